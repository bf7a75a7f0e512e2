#!/usr/bin/env bash
# Pictures for the user manual, taken from the program itself: every tool's
# window as the program renders it (MAVO_SCREENSHOTS, worked by short UI
# scripts) and the printed pages of the demo's specification
# (`excel render --png`), written into the manual's picture folder beside
# it. Run by the build target `mavo_manual_pictures` (part of `./build.sh
# demo`), offscreen, in platform roots of its own that it removes.
#   tools/manual-pictures.sh PROGRAM_DIR [OUT_DIR]
set -euo pipefail
TOOLS=$(cd "$(dirname "$0")" && pwd)
PROGRAM=$(cd "$1" && pwd)
OUT=${2:-$PROGRAM/Маво 1.01.files}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
export QT_QPA_PLATFORM=offscreen
unset MAVO_PLATFORM_ROOT MAVO_DEMO_DIR MAVO_UI_SCRIPT MAVO_SCREENSHOTS MAVO_MESSAGE_LOG
WORK=$(mktemp -d "${TMPDIR:-/tmp}/mavo-manual.XXXXXX")
trap 'rm -rf "$WORK"' EXIT

# `take NAME DEMO ARGS…`: runs a demo in a root of its own and keeps its
# window pictures as NAME-<window>.png.
take() {
    local name=$1 demo=$2
    shift 2
    local root=$WORK/$name
    mkdir -p "$root"
    MAVO_PLATFORM_ROOT=$root MAVO_SCREENSHOTS=$root/screenshots "$@" bash "$TOOLS/$demo" "$PROGRAM" >"$root.log" 2>&1 \
        || { cat "$root.log" >&2; return 1; }
    local f
    for f in "$root"/screenshots/*.png; do
        [[ -e $f ]] && cp "$f" "$OUT/$name-$(basename "$f")"
    done
}
# UI scripts for the CATIA tools: each shows its window, opens its dialogs
# and closes.
printf '%s\n' $'frmTitle1\tmnuSettOpt\tclick' $'frmOptions\t\tscreenshot frmOptions' $'frmOptions\tcmdCancel\tclick' \
    $'frmTitle1\tchkTitPage\tcheck 0 1' $'frmTitle1\tcmdTitPage\tclick' $'frmTitlePage\t\tscreenshot frmTitlePage' \
    $'frmTitlePage\tbtnExit\tclick' $'frmTitle1\tmnuHelpAbout\tclick' $'*\t\tquit' >"$WORK/ti.script"
printf '%s\n' $'frmFrame\t\tscreenshot frmFrame' $'*\t\tquit' >"$WORK/fr.script"
printf '%s\n' $'frmTT\t\tscreenshot frmTT' $'*\t\tquit' >"$WORK/tt.script"

take catia-ti demo.sh env MAVO_UI_SCRIPT="$WORK/ti.script"
take catia-fr demo.sh env MAVO_DEMO_TOOL=-fr MAVO_UI_SCRIPT="$WORK/fr.script"
take catia-tt demo.sh env MAVO_DEMO_TOOL=-tt MAVO_UI_SCRIPT="$WORK/tt.script"
take inventor demo-inventor.sh env
take proe demo-proe.sh env
cp "$WORK/proe/sheet1.png" "$OUT/proe-sheet1.png" 2>/dev/null || true
take spec demo-spec.sh env
rm -f "$OUT"/spec-page-*.png
i=0
for page in "$WORK"/spec/pages/*.png; do
    i=$((i + 1))
    cp "$page" "$OUT/spec-page-$i.png"
done
echo "manual pictures: $(ls "$OUT" | wc -l) in $OUT"
