# Sourced by the demo and the start benchmark, with PROGRAM_DIR set: a
# platform root of its own (nothing of the user's settings is touched), the
# spreadsheet library installed (registered), and a CATIA stand-in session
# holding a drawing, as a designer's CATIA would.
source "$(dirname "${BASH_SOURCE[0]}")/demo-root.sh"

"$PROGRAM_DIR/catia" session &
SESSION=$!
demo_at_exit 'kill $SESSION 2>/dev/null || true'
wait_for_session "$PROGRAM_DIR/catia"
# The session holds the demo drawing: the part's two A3 sheets with their
# frames and a view with starred dimensions, beside the part and the product
# it links to. They are copied into the platform root, so that a save never
# touches the program folder. MAVO_DEMO_DRAWING names another drawing instead.
if [[ -n ${MAVO_DEMO_DRAWING:-} ]]; then
    cp "$MAVO_DEMO_DRAWING" "$MAVO_PLATFORM_ROOT/"
    DRAWING=$MAVO_PLATFORM_ROOT/$(basename "$MAVO_DEMO_DRAWING")
else
    mkdir -p "$MAVO_PLATFORM_ROOT/demo"
    cp "$PROGRAM_DIR/demo/"*.CAT* "$MAVO_PLATFORM_ROOT/demo/"
    DRAWING="$MAVO_PLATFORM_ROOT/demo/АБВГ.123456.001 Корпус.CATDrawing"
fi
"$PROGRAM_DIR/catia" open "$DRAWING" >/dev/null

