#!/usr/bin/env bash
# Runs the program in the Pro/ENGINEER mode on the demo product "Редуктор",
# in a platform root of its own: the demo is copied there, a Pro/ENGINEER
# stand-in session is started with the demo's config.pro and answers picks
# from `proe answer`, it holds the group drawing, the settings name the
# designation, name and litera parameters of the models, and the program
# starts its title block tool against it (with MAVO_DEMO_SPEC=1 the
# specification window instead).
set -euo pipefail
TOOLS=$(cd "$(dirname "$0")" && pwd)
source "$TOOLS/demo-cad.sh" proe "$1"
# The search-path file names the folder it was written in: the copy's.
printf '%s/project/\r\n' "$DEMO" >"$DEMO/search.pro"
PROE="$PROGRAM_DIR/proe"

"$PROE" session --config "$DEMO/config.pro" --picks wait --pro-directory "$DEMO/install" --cd "$DEMO/project" \
    >/dev/null &
SESSION=$!
demo_at_exit '"$PROE" stop --discard >/dev/null 2>&1 || kill $SESSION 2>/dev/null || true'
wait_for_session "$PROE"
"$PROE" open "$DEMO/project/ab301234005_sb_reduktor.drw" >/dev/null

# The default settings name no model parameters for the title block's
# designation (row 25), name (26) and litera (29); the demo's models use these.
HIVE="$MAVO_PLATFORM_ROOT/registry/HKEY_CURRENT_USER.hive"
SECTION='[Software\mavo\Settings]'
mkdir -p "$(dirname "$HIVE")"
[[ -s $HIVE ]] || echo "MAVO-HIVE 1" >"$HIVE"
grep -qxF "$SECTION" "$HIVE" || echo "$SECTION" >>"$HIVE"
# A section is written once, its values below it: the three go right under
# it, in place of any they had.
SECTION=$SECTION awk '
    /^"AttrubuteToModel(25|26|29)"=/ { next }
    { print }
    $0 == ENVIRON["SECTION"] {
        print "\"AttrubuteToModel25\"=sz:\"ОБОЗНАЧЕНИЕ\""
        print "\"AttrubuteToModel26\"=sz:\"НАИМЕНОВАНИЕ\""
        print "\"AttrubuteToModel29\"=sz:\"ЛИТЕРА\""
    }' "$HIVE" >"$HIVE.new"
mv "$HIVE.new" "$HIVE"

source "$TOOLS/demo-window.sh"
# With MAVO_DEMO_SPEC=1 the specification window, for a person to walk the
# road of a specification by hand; the demo ends when it is closed.
if [[ ${MAVO_DEMO_SPEC:-} == 1 ]]; then
    demo_window frmSpec -pe -sp
    echo "project folder (the workbook and its PDF): $DEMO/project"
    exit 0
fi
demo_window frmTitle1 -pe -ti
echo "Pro/ENGINEER's current model: $("$PROE" status | awk -F'\t' '$1 == "model" && $5 == "current" {print $7}')"
demo_messages Pro/ENGINEER
# Sheet 1 of the group drawing as SVG and, where rsvg-convert is, as PNG.
draw_sheet1() {
    local out=$MAVO_PLATFORM_ROOT/$1
    "$PROE" svg "$DEMO/project/ab301234005_sb_reduktor.drw" --sheet 1 -o "$out.svg" 2>/dev/null
    if command -v rsvg-convert >/dev/null; then
        rsvg-convert -b white -o "$out.png" "$out.svg"
        echo "sheet 1 drawn: $out.svg, $out.png"
    else
        echo "sheet 1 drawn: $out.svg"
    fi
}
draw_sheet1 sheet1

# The position numbers after the specification's numbering: the
# specification window loads both executions from the group drawing and
# executes with the position numbers and their references in the drawing's
# notes, symbols and tables updated. The session shows when the drawing is
# done (changed, and the same a second later); offscreen or on a virtual
# display the program is then ended, on a desktop it stays open.
SCRIPT=$MAVO_PLATFORM_ROOT/demo-proe-pozi.script
printf '%s\n' $'frmSpec\tmnuFileLoad\tclick' $'frmLoad\tcmdLoad\tclick' $'frmSpec\tmnuFileExec\tclick' \
    $'frmExec\tchkBox(7)\tcheck 0 1' $'frmExec\tchkBox(14)\tcheck 0 1' $'frmExec\tchkBox(15)\tcheck 0 1' \
    $'frmExec\tchkBox(12)\tcheck 0 1' $'frmExec\t\tscreenshot frmExec' $'frmExec\tcmdBtn(0)\tclick' >"$SCRIPT"
DRAWING="$DEMO/project/ab301234005_sb_reduktor.drw"
before=$("$PROE" inspect "$DRAWING" 2>/dev/null)
echo "+ mavo -pe -sp ($SCRIPT)"
MAVO_UI_SCRIPT=$SCRIPT "$PROGRAM_DIR/mavo" -pe -sp &
MAVO=$!
last=$before
for _ in $(seq 120); do
    sleep 1
    now=$("$PROE" inspect "$DRAWING" 2>/dev/null)
    [[ $now != "$before" && $now == "$last" ]] && break
    last=$now
    kill -0 $MAVO 2>/dev/null || break
done
grep $'^script\t' "$MAVO_MESSAGE_LOG" 2>/dev/null | sed 's/^script\t/  /' || true
echo "the drawing's texts and symbols that changed:"
diff <(echo "$before" | grep -E '^(note|symbol)') <("$PROE" inspect "$DRAWING" 2>/dev/null | grep -E '^(note|symbol)') |
    sed -n 's/^[<>] /  &/p' || true
draw_sheet1 sheet1-renumbered
if kill -0 $MAVO 2>/dev/null; then
    if demo_closes_windows; then
        kill $MAVO
    else
        echo "the specification window stays open; close it to end the demo"
    fi
fi
wait $MAVO 2>/dev/null || true
