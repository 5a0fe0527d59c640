#!/usr/bin/env bash
# Fails when a lower layer includes a higher one: src/platform/ includes nothing of ours above
# it, and the database layer and the key-value files include no control or window (ours or
# Qt's). The few exceptions are what the functions themselves take or fill.
set -eu
cd "$(dirname "$0")/.."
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
while IFS= read -r f; do
    while IFS= read -r line; do
        inc=${line:1}
        case $line in
        '"'*) # one of ours
            case $f in
            src/platform/*) [[ $inc == platform/* ]] && continue ;;
            *) [[ $inc =~ ^(controls|grids|splitter|panels|menus|app)/ ]] || continue ;;
            esac
            ;;
        *) # a library's: only Qt's widgets count, below the platform layer
            [[ $f == src/platform/* ]] && continue
            [ -e "$qtwidgets/$inc" ] || continue
            ;;
        esac
        if ! is_allowed "$f" "$inc"; then
            echo "layer check: $f includes $inc" >&2
            bad=1
        fi
    done < <(sed -n -E 's/^#include ([<"])([^>"]+)[>"].*/\1\2/p' "$f")
done < <(find src/platform src/db src/keyvalue -name '*.cpp' -o -name '*.h' | sort)
exit $bad
