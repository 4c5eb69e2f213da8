#!/usr/bin/env bash
# The opening and closing animations under a window manager: each frame reaches the screen as it is made.
# Usage: e2e_animation.sh PATH_TO_KVADRELO PATH_TO_SHAPE_RECORDER (girl.jpg beside the program)
#
# The recorder logs every shape the main window takes, with its time and the colour on the
# screen at the window's centre. A frame held back in the program until the animation is over
# shows as a burst of shapes at its end; an unpainted window shows black. It also logs where the
# window stands at each shape: the window opens where it stays, so the frame it gets must not move it.
#
# Times: the animation lasts 300 ms and makes a frame about every 10 ms. A loaded machine may
# stall it, so the bounds leave room: at least 10 frames, the first and last at least 200 ms
# apart, no gap between two frames over 150 ms, and the first frame at most 1.5 s after the
# program was started (about 0.07 s on an idle machine) or after Ctrl+Q.
source "$(dirname "$0")/e2e_lib.sh"
program=${1:?usage: $0 PATH_TO_KVADRELO PATH_TO_SHAPE_RECORDER}
recorder=${2:?usage: $0 PATH_TO_KVADRELO PATH_TO_SHAPE_RECORDER}
log="$work/shapes"
min_frames=10 min_span_ms=200 max_gap_ms=150 first_frame_ms=1500

# Microseconds since the epoch, the recorder's clock.
now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }

# The main window: the first window titled Kvadrelo to be mapped.
main_window() {
  awk '$2 == "name" && $4 == "Kvadrelo" { titled[$3] = 1 } $2 == "map" && titled[$3] { print $3; exit }' "$log"
}

main_mapped() { [ -n "$(main_window)" ]; }
recorder_ready() { grep -qs ' ready$' "$log"; }
opening_over() { grep -q "^[0-9]* shape $main 0 " "$log"; }

# check_frames PHASE FROM_US TO_US: the main window's masks between the two times (the
# start or the closing key, and the end) make a proper animation; PHASE "opening" grows
# from the centre, "closing" shrinks toward it.
check_frames() {
  awk -v phase="$1" -v from="$2" -v to="$3" -v w="$main" -v started="$started" \
    -v min_frames="$min_frames" -v min_span="$min_span_ms" -v max_gap="$max_gap_ms" -v first_bound="$first_frame_ms" '
    function fail(why) { printf "%s animation: %s\n", phase, why; failed = 1 }
    $3 != w { next }
    $2 == "size" { cx = $4 / 2; cy = $5 / 2 }
    $2 == "map" { mapped = $1 }
    $1 < from || $1 > to || $2 != "shape" || $4 != 1 { next }
    phase == "opening" && !mapped { next }
    {
      key = $5 " " $6 " " $7 " " $8
      if (key == last_key) next
      last_key = key
      n++
      t[n] = ($1 - started) / 1000
      if (n == 1) first_wait = ($1 - from) / 1000
      area = $7 * $8
      # Within a pixel: the centre of an even size falls between two.
      if (!($5 - 1 <= cx && cx <= $5 + $7 + 1 && $6 - 1 <= cy && cy <= $6 + $8 + 1))
        fail(sprintf("the frame at %.0f ms (%s) leaves out the window centre %.0f,%.0f", t[n], key, cx, cy))
      if (n > 1 && (phase == "opening" ? area <= last_area : area >= last_area))
        fail(sprintf("the frame at %.0f ms (%s) does not %s", t[n], key, phase == "opening" ? "grow" : "shrink"))
      last_area = area
      if ($9 != "000000") painted++
    }
    END {
      if (n < min_frames) { fail(sprintf("%d frames, not %d or more", n, min_frames)); exit 1 }
      if (t[n] - t[1] < min_span) fail(sprintf("frames from %.0f to %.0f ms: less than %d ms apart", t[1], t[n], min_span))
      for (i = 2; i <= n; i++)
        if (t[i] - t[i - 1] > max_gap) fail(sprintf("no frame between %.0f and %.0f ms", t[i - 1], t[i]))
      for (i = 2; i <= n; i++) if (t[i] - t[i - 1] < 2) close_together++
      if (close_together > n / 2) fail(sprintf("%d of %d frames came in bursts, under 2 ms apart", close_together, n))
      if (first_wait > first_bound)
        fail(sprintf("the first frame came %.0f ms after %s", first_wait, phase == "opening" ? "the start" : "Ctrl+Q"))
      if (painted < min_frames) fail(sprintf("only %d of %d frames showed the painted window at its centre", painted, n))
      exit failed
    }' "$log"
}

start_xvfb
start_wm
"$recorder" "$log" 2>"$work/recorder.log" &
recorder_pid=$!
poll 10 recorder_ready || fail "the shape recorder did not start: $(cat "$work/recorder.log")"

started=$(now_us)
start_program "$program"
poll 10 main_mapped || fail "the main window 'Kvadrelo' was never mapped"
main=$(main_window)
poll 10 opening_over || fail "the opening animation did not end with the whole window shown"

find_window Kvadrelo || fail "the main window is not visible after its opening animation"
active=$(xdotool getactivewindow 2>/dev/null || true)
[ "$active" = "$main" ] || fail "the main window is not active after its opening animation"

# Centred with the frame that openbox draws around it, give or take the rounding of twips.
info=$(xwininfo -id "$main")
x=$(awk '/Absolute upper-left X/ { print $NF }' <<<"$info") y=$(awk '/Absolute upper-left Y/ { print $NF }' <<<"$info")
width=$(awk '/Width:/ { print $NF }' <<<"$info") height=$(awk '/Height:/ { print $NF }' <<<"$info")
IFS=', ' read -r left right top bottom <<<"$(xprop -id "$main" _NET_FRAME_EXTENTS | cut -d= -f2)"
x_off=$((2 * (x - left) + left + width + right - screen_width))
y_off=$((2 * (y - top) + top + height + bottom - screen_height))
[[ ${x_off#-} -le 2 && ${y_off#-} -le 2 ]] ||
  fail "the window with its frame at $((x - left)),$((y - top)), $((left + width + right))x$((top + height + bottom)), is not centred"

# From its first frame to the end of the opening the window stands where it stays.
places=$(awk -v w="$main" -v started="$started" '
  $3 != w { next }
  $2 == "map" { mapped = 1 }
  !mapped || $2 != "shape" { next }
  { place = $10 "," $11; if (place != last) printf "%s%s at %.0f ms", n++ ? ", " : "", place, ($1 - started) / 1000; last = place }
  $4 == 0 { exit }' "$log")
[ "$places" = "${places%%, *}" ] && [[ $places == "$x,$y at "* ]] ||
  fail "the window moved while it opened: $places; it ends at $x,$y"

opening=$(check_frames opening "$started" "$(now_us)") || fail "$opening"

exit_pressed=$(now_us)
press "$main" ctrl+q
wait_exit 5
[ "$exit_status" -eq 0 ] || fail "Ctrl+Q ended the program with status $exit_status, not 0"
[ ! -s "$work/stderr" ] || fail "the program wrote to its standard error"
kill "$recorder_pid" 2>/dev/null || true
wait "$recorder_pid" 2>/dev/null || true

grep -q "^[0-9]* unmap $main\$" "$log" || fail "the main window was not unmapped at Exit"
closing=$(check_frames closing "$exit_pressed" "$(awk -v w="$main" '$2 == "unmap" && $3 == w { print $1; exit }' "$log")") ||
  fail "$closing"
echo "PASS"
