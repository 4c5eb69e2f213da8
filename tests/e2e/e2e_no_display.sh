#!/usr/bin/env bash
# The program with no display to reach: standard error says so in its own words, and it exits with 1.
# Usage: e2e_no_display.sh PATH_TO_KVADRELO
source "$(dirname "$0")/e2e_lib.sh"
program=${1:?usage: $0 PATH_TO_KVADRELO}

# A display number that no server holds: neither its lock file nor its socket is there.
unused=400
while [ -e "/tmp/.X$unused-lock" ] || [ -e "/tmp/.X11-unix/X$unused" ]; do unused=$((unused + 1)); done

# run_without_display WHAT NAMED [VAR=VALUE...]: runs the program with that environment and checks
# how it ended; NAMED is what standard error must name.
run_without_display() {
  local what=$1 named=$2
  shift 2
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" 2>"$work/stderr" &
  program_pid=$!
  wait_exit 5
  [ "$exit_status" -eq 1 ] || fail "$what: the program ended with status $exit_status, not 1"
  local error
  error=$(cat "$work/stderr")
  [[ $error == "kvadrelo: "* ]] || fail "$what: standard error does not start with 'kvadrelo: '"
  [[ $error == *"$named"* ]] || fail "$what: standard error does not name $named"
  [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "$what: standard error holds more than the program's one line"
}

run_without_display "DISPLAY unset" DISPLAY
run_without_display "DISPLAY empty" DISPLAY DISPLAY=
# The game runs through XWayland, so Wayland alone is no display for it.
run_without_display "Wayland only" "дисплея X" WAYLAND_DISPLAY=wayland-0
run_without_display "no server on :$unused" ":$unused" DISPLAY=":$unused"
run_without_display "xcb named, no server on :$unused" ":$unused" DISPLAY=":$unused" QT_QPA_PLATFORM=xcb
echo "PASS"
