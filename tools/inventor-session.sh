# Sourced by the Inventor demos after demo-root.sh, with INVENTOR (the
# stand-in's command) set:
# `inventor_session PROJECTS DRAWING` starts a stand-in session with its
# projects folder, waits until it answers and opens the drawing in it; the
# session is stopped, its changes discarded, when the demo ends.
# `inventor_demo_session` does so on a copy of the program folder's demo
# product in the platform root, holding its assembly drawing (PROGRAM_DIR
# set), as the start benchmarks want it.
inventor_session() {
    "$INVENTOR" session --projects "$1" >/dev/null &
    SESSION=$!
    demo_at_exit '"$INVENTOR" stop --discard >/dev/null 2>&1 || kill $SESSION 2>/dev/null || true'
    wait_for_session "$INVENTOR"
    "$INVENTOR" open "$2" >/dev/null
}

inventor_demo_session() {
    cp -r "$PROGRAM_DIR/demo/inventor" "$MAVO_PLATFORM_ROOT/demo/"
    local projects="$MAVO_PLATFORM_ROOT/demo/inventor/Проекты"
    inventor_session "$projects/" "$projects/Кронштейн/АБВГ.301000.000 СБ Кронштейн.idw"
}
