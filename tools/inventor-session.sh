# Sourced by the Inventor demos, with INVENTOR (the stand-in's command) set:
# `inventor_session PROJECTS DRAWING` starts a stand-in session with its
# projects folder, waits until it answers and opens the drawing in it; the
# session is stopped, its changes discarded, when the demo ends.
inventor_session() {
    "$INVENTOR" session --projects "$1" >/dev/null &
    SESSION=$!
    trap '"$INVENTOR" stop --discard >/dev/null 2>&1 || kill $SESSION 2>/dev/null || true' EXIT
    for _ in $(seq 50); do
        "$INVENTOR" status >/dev/null 2>&1 && break
        sleep 0.1
    done
    "$INVENTOR" open "$2" >/dev/null
}
