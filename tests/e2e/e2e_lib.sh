# Shared by the end-to-end tests: a private X server, the program run under it, its windows, keys and exit.
# shellcheck shell=bash
set -euo pipefail

screen_width=1024
screen_height=768
work=$(mktemp -d)
xvfb_pid=''
program_pid=''

cleanup() {
  if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  if [ -s "$work/stderr" ]; then
    echo "--- the program's standard error:" >&2
    cat "$work/stderr" >&2
  fi
  exit 1
}

# poll SECONDS COMMAND...: true as soon as COMMAND succeeds, false when time runs out.
poll() {
  local tries=$(($1 * 20))
  shift
  while ! "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.05
  done
}

# A server of our own: -displayfd picks a free display, so tests can run side by side.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  poll 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
  export QT_QPA_PLATFORM=xcb
  # Keeps Qt's warning about a missing runtime folder out of the program's standard error.
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# start_program PATH [FOLDER]: runs it from FOLDER ($work by default), its standard error kept in $work/stderr.
start_program() {
  (cd "${2:-$work}" && exec "$1" 2>"$work/stderr") &
  program_pid=$!
}

# The program's visible windows titled exactly TITLE, oldest (lowest id) first.
windows_titled() {
  xdotool search --all --onlyvisible --pid "$program_pid" --name "^$1\$" 2>/dev/null | sort -nu || true
}

# find_window TITLE: sets $window to the program's newest visible window with that title.
find_window() {
  window=$(windows_titled "$1" | tail -n 1)
  [ -n "$window" ]
}

window_gone() { [ -z "$(windows_titled "$1")" ]; }

# press WINDOW KEY...: gives WINDOW the keyboard focus, then types the keys as a user would.
press() {
  local window=$1
  shift
  timeout 5 xdotool windowfocus --sync "$window" || fail "window $window did not take the keyboard focus"
  xdotool key --delay 20 "$@"
}

# answer_box TITLE WHAT: waits for the box, presses its default button, waits until it closes.
answer_box() {
  poll 5 find_window "$1" || fail "no '$1' box $2"
  press "$window" Return
  poll 5 window_gone "$1" || fail "the '$1' box did not close on Return"
}

# An ended child stays a zombie until waited for, so kill -0 cannot tell.
program_ended() {
  local stat
  stat=$(cat "/proc/$program_pid/stat" 2>/dev/null) || return 0
  stat=${stat##*) }
  [ "${stat%% *}" = Z ]
}

# wait_exit SECONDS: sets exit_status to the program's status once it has ended.
wait_exit() {
  poll "$1" program_ended || fail "the program was still running $1 s later"
  exit_status=0
  wait "$program_pid" || exit_status=$?
  program_pid=''
}

# A window manager, as a player has one: openbox reparents, decorates and focuses the windows.
# Its own settings folder keeps any user's configuration out.
start_wm() {
  mkdir -p "$work/wm"
  XDG_CONFIG_HOME="$work/wm" XDG_CACHE_HOME="$work/wm" openbox --sm-disable >"$work/wm.log" 2>&1 &
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  poll 10 wm_running || fail "openbox did not start: $(cat "$work/wm.log")"
}
