# Sourced by the demo and the start benchmark, with PROGRAM_DIR set: a
# platform root of its own (nothing of the user's settings is touched), the
# spreadsheet library installed (registered), and a CATIA stand-in session
# holding a drawing, as a designer's CATIA would.
export MAVO_PLATFORM_ROOT=${MAVO_PLATFORM_ROOT:-$(mktemp -d)}
export MAVO_MESSAGE_LOG=${MAVO_MESSAGE_LOG:-$MAVO_PLATFORM_ROOT/messages.log}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    export XDG_RUNTIME_DIR=$MAVO_PLATFORM_ROOT/runtime
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi

"$PROGRAM_DIR/regsvr32" /s "$PROGRAM_DIR/libnorwel.so"

"$PROGRAM_DIR/catia" session &
SESSION=$!
trap 'kill $SESSION 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    "$PROGRAM_DIR/catia" status >/dev/null 2>&1 && break
    sleep 0.1
done
DRAWING=${MAVO_DEMO_DRAWING:-$(dirname "${BASH_SOURCE[0]}")/../platform/catia/tests/data/sheets.CATDrawing}
cp "$DRAWING" "$MAVO_PLATFORM_ROOT/"
"$PROGRAM_DIR/catia" open "$MAVO_PLATFORM_ROOT/$(basename "$DRAWING")" >/dev/null

