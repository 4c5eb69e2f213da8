#!/usr/bin/env bash
# Plays one game on the real program in a private X server: start, the hidden code, restart, win, exit.
# The program runs from a folder whose name is not UTF-8, with girl.jpg beside it.
# Usage: e2e_play.sh PATH_TO_KVADRELO (girl.jpg beside it)
source "$(dirname "$0")/e2e_lib.sh"
program=${1:?usage: $0 PATH_TO_KVADRELO}

# "été" in Latin-1: bytes that Qt cannot read as text.
folder="$work/"$'\xe9t\xe9'
mkdir "$folder"
cp "$program" "$folder/kvadrelo"
cp "$(dirname "$program")/girl.jpg" "$folder/girl.jpg"

start_xvfb
# Run from another folder: the program finds girl.jpg by its own path's bytes.
start_program "$folder/kvadrelo"
poll 10 find_window Kvadrelo || fail "the main window 'Kvadrelo' did not show"
# A box about a bad picture would carry the same title; the main window came first.
main=$(windows_titled Kvadrelo | head -n 1)

eval "$(xdotool getwindowgeometry --shell "$main")"
[[ $WIDTH -eq 360 && $HEIGHT -gt 367 ]] || fail "main window is ${WIDTH}x${HEIGHT}, not 360 wide with a menu bar above 367"
menu_bar=$((HEIGHT - 367))
# Centred on the screen, give or take the rounding of twips.
x_off=$((X - (screen_width - WIDTH) / 2)) y_off=$((Y - (screen_height - HEIGHT) / 2))
[[ ${x_off#-} -le 1 && ${y_off#-} -le 1 ]] || fail "main window at $X,$Y is not centred (about $(((screen_width - WIDTH) / 2)),$(((screen_height - HEIGHT) / 2)) would be)"

press "$main" F2
press "$main" 6 2 7 9 Return
answer_box "Секрет" "after typing the hidden code"

press "$main" F2
answer_box "Думай!!!" "on F2 while a game runs"

# The hidden code laid the tiles in order, so tile 1 wins at once.
xdotool mousemove --sync --window "$main" 63 $((menu_bar + 63)) click 1
answer_box "Результат" "after clicking tile 1 of a board in order"

press "$main" ctrl+q
wait_exit 5
[ "$exit_status" -eq 0 ] || fail "Ctrl+Q ended the program with status $exit_status, not 0"
[ ! -s "$work/stderr" ] || fail "the program wrote to its standard error"
echo "PASS"
