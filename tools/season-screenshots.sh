#!/usr/bin/env bash
# Walks a short season in the real application under a virtual display, typing with xdotool as
# a coach would, and saves a screenshot of each page of the main window into docs/.
# Usage: tools/season-screenshots.sh [BUILD_DIR]   (default: build; run ./run.sh or ./test.sh first)
# The run uses a home folder of its own, so no preference or team file of the user is touched.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
app=$PWD/$build/quorvant
[ -x "$app" ] || { echo "no $app: build first (./test.sh)" >&2; exit 1; }
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v import >/dev/null || need+=(imagemagick)
if [ ${#need[@]} -gt 0 ]; then
    if [ "$(id -u)" = 0 ]; then apt-get install -y -qq "${need[@]}" >/dev/null
    else sudo apt-get install -y -qq "${need[@]}" >/dev/null; fi
fi

work=$(mktemp -d)
disp=:$((90 + RANDOM % 400))
Xvfb "$disp" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
apid=
cleanup() {
    [ -n "$apid" ] && kill "$apid" 2>/dev/null || true
    kill "$xpid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
sleep 1
export DISPLAY=$disp HOME=$work XDG_DATA_HOME=$work/.local/share XDG_CONFIG_HOME=$work/.config
export XDG_CACHE_HOME=$work/.cache QT_QPA_PLATFORM=xcb
mkdir -p docs "$work/Documents"

win() { xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1; }
# Without a window manager nothing gives the keyboard back to a window when a sheet closes:
# keys go to the window named in $into (the main window unless a sheet is open).
into=
focus() {
    local w
    w=$(win "${into:-$title}")
    [ -n "$w" ] && xdotool windowfocus --sync "$w" 2>/dev/null || true
}
key() { focus; for k in "$@"; do xdotool key --clearmodifiers "$k"; sleep 0.3; done; }
type_text() { focus; xdotool type --delay 40 "$1"; sleep 0.2; }
shot() {
    sleep 1
    import -window "$(win "$title")" "docs/$1.png"
    echo "docs/$1.png"
}
# A click at a place of the main window (the toolbar has no keys of its own for some pages).
click() {
    xdotool mousemove --window "$(win "$title")" "$1" "$2" click 1
    sleep 0.8
}
# The toolbar items' places from the left, at the window's default width.
declare -A item=([Roster]=224 [Games]=282 [Reports]=343 [Find]=402 [Import]=451 [FTP]=500
    [iPhone]=549 [Prefs]=609)
toolbar() { click "${item[$1]}" 50; }
# A double click opens a grid's cell for typing.
open_cell() {
    xdotool mousemove --window "$(win "$title")" "$1" "$2" click --repeat 2 --delay 80 1
    sleep 0.5
}

"$app" >"$work/app.log" 2>&1 &
apid=$!
sleep 5
# The New File dialog: the first sport, baseball, is chosen.
xdotool key Return
sleep 3
title=Untitled
wid=$(win "$title")
[ -n "$wid" ] || { echo "the main window did not open" >&2; cat "$work/app.log" >&2; exit 1; }
xdotool windowmove "$wid" 0 0 windowsize "$wid" 1100 720
sleep 1

# The roster: the first player's first name is open for typing; Ctrl+Y adds the next player.
players=("Ana Alvarez 1" "Ben Brooks 2" "Cal Chen 3" "Dee Dorsey 4" "Eli Evans 5"
    "Fay Fischer 6" "Gus Garcia 7" "Hal Hughes 8" "Ivy Ito 9" "Jo Jensen 10" "Kai Kowalski 11"
    "Lou Lindqvist 12")
first=1
for p in "${players[@]}"; do
    read -r f l j <<<"$p"
    [ $first = 1 ] || key ctrl+y
    first=0
    type_text "$f"; key Tab; type_text "$l"; key Tab; type_text "$j"; key Return
done
shot page0-roster

# The games: the games page's add button opens the game sheet, where Tab reaches the opponent.
key ctrl+2
for opp in Riverside Lakeview Hillcrest; do
    click 33 96
    sleep 1
    into="Game Information"
    key Tab Tab Tab Tab Tab
    type_text "$opp"; key Return
    into=
    sleep 1
done
# The first game's box score: a double click on a player's first batting cell, then values and
# Tab.
click 200 135
for row in 0 1 2 3 4 5 6 7 8; do
    open_cell 577 $((133 + row * 20))
    for v in 4 $((row % 2)) $((row % 4 == 0)) 0 0 $((row % 2)) $((row % 3)) 0; do
        type_text "$v"; key Tab
    done
    key Return
done
# Two pitchers: innings, hits, runs, earned runs, walks and strikeouts.
open_cell 589 407
for v in 4 3 1 1 2 5; do type_text "$v"; key Tab; done
key Return
open_cell 589 427
for v in 3 2 0 0 1 4; do type_text "$v"; key Tab; done
key Return
shot page1-games

toolbar Reports
sleep 1
click 100 148 # "Season Batting", the first report of the list
shot page2-reports
# The report editor: the reports list's add button opens a new report; the editor's Cancel
# (on the toolbar while a report is open) goes back.
click 30 108
sleep 1
shot page3-editor
click "${EDITOR_CANCEL_X:-673}" 50
toolbar Prefs
shot page4-preferences
# The maintenance page, from the Preferences page's button.
click 540 626
shot page7-maintenance
toolbar Import
shot page5-import
toolbar FTP
# The coach's server, as typed before the first upload.
click 168 141; type_text "ftp.example.org"
click 168 267; type_text "coach"
shot page6-ftp
toolbar iPhone
# The companion file saved under its suggested name, then loaded back to show its rows.
click 60 187; into="Save iPhone Plist File"; key Return; into=
sleep 1
plist=$(ls "$work"/Documents/*.plist | head -1)
click 60 133; into="Select a PLIST File to Open"; key ctrl+a; type_text "$plist"; key Return; into=
shot page8-iphone
key ctrl+f
sleep 1
# "Search in Games" from the place popup, then the opponent typed into the search field.
# (the popup's list is a window of its own: the keys go to it as it is)
click 1012 103; xdotool key Down; sleep 0.3; xdotool key Return; sleep 0.5
click 783 103
type_text "Lakeview"; key Return
shot page9-find
echo "screenshots in docs/"
