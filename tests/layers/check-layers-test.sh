#!/usr/bin/env bash
# The layer check on a copy of the source tree: it passes on the tree as it is, fails on a
# planted include of each forbidden kind and names it, and lets the includes the layers allow.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
check=$root/tools/check-layers.sh
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -r "$root/src" "$copy/src"

failed=0
fail() {
    echo "FAILED: $*"
    failed=1
}

out=$(bash "$check" "$copy" 2>&1) || fail "the tree itself: $out"

# expected result, file, include
plants=(
    # Nothing outside src/app/ and main.cpp includes src/app/.
    "fail src/ftp/ccFTP.cpp app/wMainWin.h"
    "fail src/viewer/wViewer.cpp app/App.h"
    "fail src/platform/UIServices.cpp app/FileTypes.h"
    "pass src/main.cpp app/wMainWin.h"
    "pass src/app/MainWindowPanels.cpp panels/reports/ccReports.h"
    # The window's interface stays below the pages.
    "fail src/window/MainWindowServices.cpp app/wMainWin.h"
    "fail src/window/WindowMenuWindow.h panels/reports/ccReports.h"
    "fail src/window/MainWindowServices.h grids/DatabaseListbox.h"
    # The pages of ftp/, find/, import/, iphone/ and web/ reach no page of panels/.
    "fail src/ftp/ccFTPUploads.cpp panels/reports/ccReports.h"
    "fail src/find/ccFindReplaceReplace.cpp panels/editor/ccAddReport.h"
    "fail src/import/ccImport.cpp panels/data/ccRoster.h"
    "fail src/iphone/ccImportiPhone.h panels/data/ccGames.h"
    "fail src/web/wCSS.cpp panels/reports/ccReports.h"
    "pass src/ftp/ccFTPUploads.cpp iphone/iPhoneWriter.h"
    "pass src/panels/reports/ccReportsWeb.cpp web/wCSS.h"
    # Grids and sports include no page.
    "fail src/grids/DatabaseListbox.cpp panels/data/ccStats.h"
    "fail src/grids/SelectListbox.cpp find/ccFindReplace.h"
    "fail src/grids/DatabaseListbox.h iphone/ccImportiPhone.h"
    "fail src/sports/SportBase.cpp ftp/ccFTP.h"
    "fail src/sports/soccer.cpp import/ccImport.h"
    "fail src/sports/baseball.cpp web/wCSS.h"
    "fail src/sports/SportInterface.cpp web/WebWindow.h"
    "fail src/grids/EditListbox.cpp app/wMainWin.h"
    "pass src/sports/baseball.cpp web/ReportGlobals.h"
    "pass src/grids/DatabaseListbox.cpp window/MainWindowServices.h"
    # The lowest layers.
    "fail src/platform/Database.cpp db/Globals.h"
    "fail src/db/Globals.cpp window/MainWindowServices.h"
    "fail src/keyvalue/FileClass.cpp <QPushButton>"
    "pass src/keyvalue/FileClass.cpp grids/EditListbox.h"
)
for plant in "${plants[@]}"; do
    read -r expected file include <<<"$plant"
    target=$copy/$file
    [ -f "$target" ] || {
        fail "no file $file to plant in"
        continue
    }
    cp "$target" "$target.kept"
    if [[ $include == '<'* ]]; then
        printf '#include %s\n' "$include" >>"$target"
        named=${include:1:-1}
    else
        printf '#include "%s"\n' "$include" >>"$target"
        named=$include
    fi
    if out=$(bash "$check" "$copy" 2>&1); then result=pass; else result=fail; fi
    if [ "$result" != "$expected" ]; then
        fail "$file including $include: ${result}ed, should ${expected}: $out"
    elif [ "$expected" = fail ] && [ "$out" != "layer check: $file includes $named" ]; then
        fail "$file including $include: said \"$out\""
    fi
    mv "$target.kept" "$target"
done
[ "$failed" = 0 ] && echo "check-layers: ${#plants[@]} planted includes judged as expected"
exit $failed
