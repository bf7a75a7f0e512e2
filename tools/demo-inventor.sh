#!/usr/bin/env bash
# Runs the program in the Inventor mode on the demo product "Кронштейн", in
# a platform root of its own: the demo is copied there, an Inventor
# stand-in session is started with its projects folder and holds the
# assembly drawing, and the program starts its title block tool against it
# (with MAVO_DEMO_SPEC=1 the specification window instead, for a person to
# walk the road of a specification by hand).
set -euo pipefail
TOOLS=$(cd "$(dirname "$0")" && pwd)
source "$TOOLS/demo-cad.sh" inventor "$1"
PROJECT="$DEMO/Проекты/Кронштейн"
INVENTOR="$PROGRAM_DIR/inventor"

source "$TOOLS/inventor-session.sh"
inventor_session "$DEMO/Проекты/" "$PROJECT/АБВГ.301000.000 СБ Кронштейн.idw"

source "$TOOLS/demo-window.sh"
if [[ ${MAVO_DEMO_SPEC:-} == 1 ]]; then
    demo_window frmSpec -ai -sp
else
    demo_window frmTitle1 -ai -ti
fi
echo "Inventor's active document: $("$INVENTOR" status | awk -F'\t' '$1 == "document" && $5 == "active" {print $7}')"
demo_messages Inventor
echo "the assembly's BOM and browser: $MAVO_PLATFORM_ROOT/assembly.txt"
"$INVENTOR" inspect "$PROJECT/АБВГ.301000.000 Кронштейн.iam" --bom --browser >"$MAVO_PLATFORM_ROOT/assembly.txt"
grep '^bomrow' "$MAVO_PLATFORM_ROOT/assembly.txt" | sed 's/^/  /'
"$INVENTOR" svg "АБВГ.301000.000 СБ Кронштейн.idw" --sheet 1 -o "$MAVO_PLATFORM_ROOT/sheet1.svg" 2>/dev/null
echo "sheet 1 drawn: $MAVO_PLATFORM_ROOT/sheet1.svg"
