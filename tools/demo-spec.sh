#!/usr/bin/env bash
# The road of a specification on the demo product "Кронштейн": a platform
# root of its own with a copy of the program (so that the database row of
# the specification never lands in the build), the demo's projects folder,
# an Inventor stand-in session holding the assembly drawing, and the
# program's specification window worked by the UI script (MAVO_UI_SCRIPT,
# tools/demo-spec.script unless set). Afterwards the files the road made are
# listed and the formed pages rendered as pictures. On a desktop the script
# plays visibly and the windows stay open until the person closes them.
#   tools/demo-spec.sh PROGRAM_DIR
set -euo pipefail
TOOLS=$(cd "$(dirname "$0")" && pwd)
source "$TOOLS/demo-place.sh"
demo_place spec
R=$MAVO_PLATFORM_ROOT
demo_program_copy "$1"
source "$TOOLS/demo-root.sh"
export MAVO_SCREENSHOTS=${MAVO_SCREENSHOTS:-$R/screenshots}
SCRIPT=${MAVO_UI_SCRIPT:-$TOOLS/demo-spec.script}

rm -rf "$R/Проекты"
cp -r "$PROGRAM_DIR/demo/inventor/Проекты" "$R/Проекты"
PROJECT="$R/Проекты/Кронштейн"
echo "platform root: $R"
echo "project folder: $PROJECT"

# Nobody can close a window offscreen: there (or with MAVO_DEMO_CLOSE=1)
# the script's own last line closes them. On a display it is left out.
source "$TOOLS/demo-window.sh"
if demo_closes_windows; then
    export MAVO_UI_SCRIPT=$SCRIPT
else
    export MAVO_UI_SCRIPT=$R/demo-spec.script
    grep -v $'^\*\tquit\r\?$' "$SCRIPT" >"$MAVO_UI_SCRIPT"
fi

INVENTOR="$PROGRAM_DIR/inventor"
source "$TOOLS/inventor-session.sh"
inventor_session "$R/Проекты/" "$PROJECT/АБВГ.301000.000 СБ Кронштейн.idw"

echo "+ mavo -ai -sp"
"$PROGRAM_DIR/mavo" -ai -sp &
MAVO=$!
# The script's last picture says the workbook is formed, printed and saved.
for _ in $(seq 1200); do
    [[ -s $MAVO_SCREENSHOTS/frmBook.png ]] && break
    grep -q $'^script\ttimeout' "$MAVO_MESSAGE_LOG" 2>/dev/null && break
    kill -0 $MAVO 2>/dev/null || break
    sleep 0.1
done
if demo_closes_windows; then
    wait $MAVO && echo "exit code: 0" || echo "exit code: $?"
fi

echo "script lines run:"
grep $'^script\t' "$MAVO_MESSAGE_LOG" 2>/dev/null | sed 's/^script\t/  /' || true
# The one box the road shows: a first load in the document-filing mode
# finds no filed specification of the product yet (Execute files it).
EXPECTED=$'warning\tMavo\tСпецификация, размещенная по системе ДоврелДок, не найдена'
boxes=$(grep -v $'^script\t' "$MAVO_MESSAGE_LOG" 2>/dev/null || true)
if [[ $boxes == "$EXPECTED" ]]; then
    echo "message boxes: the one expected on a first load (no filed specification yet):"
    echo "  $boxes"
elif [[ -z $boxes ]]; then
    echo "message boxes: none"
else
    echo "message boxes (expected only the first load's «не найдена»):"
    sed 's/^/  /' <<<"$boxes"
fi

BOOK="$PROJECT/Кронштейн.xlsx"
PDF="$PROJECT/Кронштейн-АБВГ.301000.000.pdf"
echo "files:"
for f in "$BOOK" "$PDF" "$PROGRAM_DIR/BAZA.mdb" "$R"/registry/*; do
    [[ -e $f ]] && printf '  %8d  %s\n' "$(stat -c %s "$f")" "$f"
done
echo "workbook: $BOOK"
if [[ -s $PDF ]]; then
    echo "PDF: $PDF"
    pdfinfo "$PDF" | grep -E '^(Pages|Page size):' | sed 's/^/  /'
else
    echo "PDF: not written"
fi
if [[ -s $BOOK ]]; then
    rm -rf "$R/pages"
    "$PROGRAM_DIR/excel" render "$BOOK" --png "$R/pages" --sheet "АБВГ.301000.000" >/dev/null \
        && echo "pages: $(ls "$R/pages" | sed "s|^|$R/pages/|" | tr '\n' ' ')"
fi
echo "window pictures: $(ls "$MAVO_SCREENSHOTS"/*.png 2>/dev/null | tr '\n' ' ')"
echo "the assembly's BOM after the write-back:"
"$INVENTOR" inspect "$PROJECT/АБВГ.301000.000 Кронштейн.iam" --bom | grep '^bomrow' | sed 's/^/  /' || true
# The models as the write-back left them in the session: every assembly
# with its occurrences, their attributes and its BOM, every part with its
# properties.
MODELS="$R/models.txt"
find "$PROJECT" \( -name '*.iam' -o -name '*.ipt' \) -print0 | sort -z | while IFS= read -r -d '' f; do
    "$INVENTOR" inspect "$f" --bom
done >"$MODELS" 2>&1 || true
echo "the models after the write-back: $MODELS"
echo "the assembly drawing's notes after the update:"
"$INVENTOR" inspect "АБВГ.301000.000 СБ Кронштейн.idw" | grep '^note' | sed 's/^/  /' || true

if kill -0 $MAVO 2>/dev/null; then
    echo "the windows stay open; close them to end the demo"
    wait $MAVO || true
fi
