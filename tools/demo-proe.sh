#!/usr/bin/env bash
# Runs the program in the Pro/ENGINEER mode on the demo product "Редуктор",
# in a platform root of its own: the demo is copied there, a Pro/ENGINEER
# stand-in session is started with the demo's config.pro and answers picks
# from `proe answer`, it holds the group drawing, the settings name the
# designation, name and litera parameters of the models, and the program
# starts its title block tool against it.
set -euo pipefail
PROGRAM_DIR=$(cd "$1" && pwd)
source "$(dirname "$0")/demo-root.sh"
echo "platform root: $MAVO_PLATFORM_ROOT"

# A copy, so that a save never touches the program folder.
mkdir -p "$MAVO_PLATFORM_ROOT/demo"
cp -r "$PROGRAM_DIR/demo/proe" "$MAVO_PLATFORM_ROOT/demo/"
DEMO="$MAVO_PLATFORM_ROOT/demo/proe"
# The search-path file names the folder it was written in: the copy's.
printf '%s/project/\r\n' "$DEMO" >"$DEMO/search.pro"
PROE="$PROGRAM_DIR/proe"

"$PROE" session --config "$DEMO/config.pro" --picks wait --pro-directory "$DEMO/install" --cd "$DEMO/project" \
    >/dev/null &
SESSION=$!
trap '"$PROE" stop --discard >/dev/null 2>&1 || kill $SESSION 2>/dev/null || true' EXIT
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

source "$(dirname "$0")/demo-window.sh"
demo_window frmTitle1 -pe -ti
echo "Pro/ENGINEER's current model: $("$PROE" status | awk -F'\t' '$1 == "model" && $5 == "current" {print $7}')"
if [[ -s $MAVO_MESSAGE_LOG ]]; then
    echo "messages:"
    cat "$MAVO_MESSAGE_LOG"
else
    echo "messages: none (the start-up found the demo database and Pro/ENGINEER)"
fi
"$PROE" svg "$DEMO/project/ab301234005_sb_reduktor.drw" --sheet 1 -o "$MAVO_PLATFORM_ROOT/sheet1.svg" 2>/dev/null
echo "sheet 1 drawn: $MAVO_PLATFORM_ROOT/sheet1.svg"
