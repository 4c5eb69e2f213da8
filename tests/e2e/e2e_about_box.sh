#!/usr/bin/env bash
# The About box under a window manager: where its client area lies, F1 bringing it back from
# minimised, and the focus coming back to it after its message.
# Usage: e2e_about_box.sh PATH_TO_KVADRELO
source "$(dirname "$0")/e2e_lib.sh"
program=${1:?usage: $0 PATH_TO_KVADRELO}
program=$(cd "$(dirname "$program")" && pwd)/$(basename "$program")

start_xvfb
start_wm

# No System Information program on the way, so System Info says it is unavailable.
mkdir "$work/no-programs"
(cd "$(dirname "$program")" && PATH="$work/no-programs" exec "$program" 2>"$work/stderr") &
program_pid=$!
poll 10 find_window Kvadrelo || fail "no main window"
main=$window

press "$main" F1
poll 5 find_window "About Kvadrelo" || fail "F1 opened no About box"
about=$window

# 2340 and 1935 twips from the corner of the available area, which is the whole screen here.
client_corner() { xwininfo -id "$about" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x "," y}'; }
# The window manager may still be framing it when it first shows.
at_its_place() { [ "$(client_corner)" = "156,129" ]; }
poll 5 at_its_place || fail "the About box's client area lies at $(client_corner), not 156,129"

mapped() { xwininfo -id "$about" | grep -q 'Map State: IsViewable'; }
about_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$about" ]; }
xdotool windowminimize --sync "$about"
mapped && fail "the About box did not minimise"
press "$main" F1
poll 5 mapped || fail "F1 left the About box minimised"
poll 5 about_active || fail "F1 restored the About box but did not activate it"
[ "$(windows_titled "About Kvadrelo" | wc -l)" -eq 1 ] || fail "F1 opened a second About box"

# The message carries the application's title, as the main window does.
press "$about" alt+s
two_windows() { [ "$(windows_titled Kvadrelo | wc -l)" -ge 2 ]; }
poll 5 two_windows || fail "System Info showed no message"
message=$(windows_titled Kvadrelo | grep -vx "$main" | tail -n 1)
press "$message" Return
poll 5 about_active || fail "the About box did not get the activation back after the message"
# Alt+S left the focus on OK, so Space now closes the box.
xdotool key space
poll 5 window_gone "About Kvadrelo" || fail "Space after the message did not press OK"
echo "PASS"
