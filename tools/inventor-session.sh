# Sourced by the Inventor demos after demo-root.sh, with INVENTOR (the
# stand-in's command) set:
# `inventor_session PROJECTS DRAWING` starts a stand-in session with its
# projects folder, waits until it answers and opens the drawing in it; the
# session is stopped, its changes discarded, when the demo ends.
inventor_session() {
    "$INVENTOR" session --projects "$1" >/dev/null &
    SESSION=$!
    demo_at_exit '"$INVENTOR" stop --discard >/dev/null 2>&1 || kill $SESSION 2>/dev/null || true'
    wait_for_session "$INVENTOR"
    "$INVENTOR" open "$2" >/dev/null
}
