#!/usr/bin/env bash
# Runs the program from its folder on the demo database, in a platform root
# of its own so that nothing of the user's settings is touched: the
# spreadsheet library is installed (registered), a CATIA stand-in session is
# started, and the program starts its title block tool against it.
set -euo pipefail
PROGRAM_DIR=$(cd "$1" && pwd)
export MAVO_PLATFORM_ROOT=${MAVO_PLATFORM_ROOT:-$(mktemp -d)}
export MAVO_MESSAGE_LOG=${MAVO_MESSAGE_LOG:-$MAVO_PLATFORM_ROOT/messages.log}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    export XDG_RUNTIME_DIR=$MAVO_PLATFORM_ROOT/runtime
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi
echo "platform root: $MAVO_PLATFORM_ROOT"

"$PROGRAM_DIR/regsvr32" /s "$PROGRAM_DIR/libnorwel.so"

"$PROGRAM_DIR/catia" session &
SESSION=$!
trap 'kill $SESSION 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    "$PROGRAM_DIR/catia" status >/dev/null 2>&1 && break
    sleep 0.1
done
# The session holds a drawing, as a designer's CATIA would.
DRAWING=${MAVO_DEMO_DRAWING:-$(dirname "$0")/../platform/catia/tests/data/sheets.CATDrawing}
cp "$DRAWING" "$MAVO_PLATFORM_ROOT/"
"$PROGRAM_DIR/catia" open "$MAVO_PLATFORM_ROOT/$(basename "$DRAWING")" >/dev/null

echo "+ mavo -ca -ti"
"$PROGRAM_DIR/mavo" -ca -ti
echo "exit code: $?"
echo "CATIA's active document: $("$PROGRAM_DIR/catia" status | awk -F'\t' '$1 == "document" && $5 == "active" {print $6}')"
if [[ -s $MAVO_MESSAGE_LOG ]]; then
    echo "messages:"
    cat "$MAVO_MESSAGE_LOG"
else
    echo "messages: none (the start-up found the demo database and CATIA)"
fi
echo "classes registered in the platform root:"
grep -o '^\[[^]\\]*' "$MAVO_PLATFORM_ROOT/registry/HKEY_CLASSES_ROOT.hive" | tr -d '[' | grep -v '^CLSID$' | sort -u | sed 's/^/  /'
echo "fonts installed: $(ls "$MAVO_PLATFORM_ROOT/Fonts" | tr '\n' ' ')"
