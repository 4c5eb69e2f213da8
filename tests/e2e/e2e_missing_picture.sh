#!/usr/bin/env bash
# The program alone in a folder, without girl.jpg: a box and standard error say why, then it exits with 1.
# Usage: e2e_missing_picture.sh PATH_TO_KVADRELO
source "$(dirname "$0")/e2e_lib.sh"
program=${1:?usage: $0 PATH_TO_KVADRELO}

mkdir "$work/alone"
cp "$program" "$work/alone/kvadrelo"
picture="$work/alone/girl.jpg"

start_xvfb
# Run from the folder that does have girl.jpg: only the program's own folder counts.
start_program "$work/alone/kvadrelo" "$(dirname "$program")"

# The box carries the main window's title; it is the later of the two windows.
two_windows() { [ "$(windows_titled Kvadrelo | wc -l)" -ge 2 ]; }
poll 10 two_windows || fail "no 'Kvadrelo' box beside the main window ($(windows_titled Kvadrelo | wc -l) window(s) shown)"
box=$(windows_titled Kvadrelo | tail -n 1)
program_ended && fail "the program ended before its box was answered"
press "$box" Return
wait_exit 5
[ "$exit_status" -eq 1 ] || fail "closing the box ended the program with status $exit_status, not 1"

error=$(cat "$work/stderr")
[[ $error == "kvadrelo: "* ]] || fail "standard error does not start with 'kvadrelo: '"
[[ $error == *"$picture"* ]] || fail "standard error does not name $picture"
reason=${error##*"$picture"}
[[ $reason == *[[:alnum:]]* ]] || fail "standard error gives no reason after the path"
echo "PASS"
