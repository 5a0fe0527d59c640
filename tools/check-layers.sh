#!/usr/bin/env bash
# Fails when a lower layer includes a higher one (docs/ARCHITECTURE.md draws the layers):
# - src/platform/ includes nothing of ours above it, and the database layer and the key-value
#   files include no control or window (ours or Qt's); the few exceptions are what the
#   functions themselves take or fill;
# - nothing outside src/app/ and src/main.cpp includes src/app/;
# - the window's interface (src/window/) includes no page, grid or sport;
# - ftp/, find/, import/, iphone/ and web/ include nothing of panels/;
# - grids/ and sports/ include no page: nothing of panels/, ftp/, find/, import/, iphone/ and
#   no window of web/.
# Usage: check-layers.sh [root], the root of the source tree (this repository by default).
set -eu
cd "${1:-$(dirname "$0")/..}"
qtwidgets=$(pkg-config --variable=includedir Qt6Widgets 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)/QtWidgets

# file:include pairs that are allowed, with the reason.
allowed=(
    # Window bounds and placement take the window itself.
    "src/db/Globals.cpp:QWidget" "src/db/DatabaseGlobals.cpp:QWidget"
    "src/db/QuorvantGlobals.cpp:QWidget" "src/keyvalue/FileClass.cpp:QWidget"
    "src/db/QuorvantGlobals.cpp:QApplication"
    # A window is placed below its toolbar.
    "src/db/Globals.cpp:QToolBar"
    # Popup menus are read and filled from records and preference arrays.
    "src/db/Globals.cpp:QComboBox" "src/db/DatabaseGlobals.cpp:QComboBox"
    "src/keyvalue/FileClass.cpp:QComboBox"
    # Edit listboxes are stored in and read from preference files.
    "src/keyvalue/FileClass.cpp:grids/EditListbox.h"
)
is_allowed() {
    local f=$1 inc=$2 a
    for a in "${allowed[@]}"; do
        [ "$a" = "$f:$inc" ] || [ "$a" = "$f:*" ] && return 0
    done
    return 1
}

bad=0
complain() {
    echo "layer check: $1 includes $2" >&2
    bad=1
}

pages='panels|ftp|find|import|iphone'
web_windows='web/(w[A-Z][^/]*|WebWindow\.h)$'
include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'

# Every include of the tree, read in one pass: "file:line:text".
while IFS=: read -r f _ text; do
    [[ $text =~ $include_line ]] || continue
    kind=${BASH_REMATCH[1]} inc=${BASH_REMATCH[2]}
    case $f in
    src/platform/* | src/db/* | src/keyvalue/*)
        # The lowest layers: what they may include at all.
        if [ "$kind" = '"' ]; then
            case $f in
            src/platform/*) [[ $inc == platform/* ]] && continue ;;
            *) [[ $inc =~ ^(controls|grids|splitter|panels|menus|app|window)/ ]] || continue ;;
            esac
        else
            # A library's: only Qt's widgets count, below the platform layer.
            [[ $f == src/platform/* ]] && continue
            [ -e "$qtwidgets/$inc" ] || continue
        fi
        is_allowed "$f" "$inc" || complain "$f" "$inc"
        continue
        ;;
    src/app/* | src/main.cpp) continue ;;
    esac
    # Above them: which folder may include which of ours.
    [ "$kind" = '"' ] || continue
    if [[ $inc == app/* ]]; then
        complain "$f" "$inc"
        continue
    fi
    case $f in
    src/window/*)
        [[ $inc =~ ^($pages|web|grids|sports)/ ]] && complain "$f" "$inc"
        ;;
    src/ftp/* | src/find/* | src/import/* | src/iphone/* | src/web/*)
        [[ $inc == panels/* ]] && complain "$f" "$inc"
        ;;
    src/grids/* | src/sports/*)
        [[ $inc =~ ^($pages)/ || $inc =~ $web_windows ]] && complain "$f" "$inc"
        ;;
    esac
done < <(grep -rn -E '^[[:space:]]*#[[:space:]]*include' src --include='*.cpp' --include='*.h' | sort)
exit $bad
