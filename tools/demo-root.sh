# Sourced by the demos and benchmarks, with PROGRAM_DIR set: a platform
# root of its own (nothing of the user's settings is touched; the demos
# choose it with demo-place.sh first) and the spreadsheet libraries
# installed (registered) in it: the document library and the spreadsheet
# application that Execute and the workbook window use.
export MAVO_PLATFORM_ROOT=${MAVO_PLATFORM_ROOT:-$(mktemp -d)}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Where nobody watches, message boxes are logged and answered with their
# default button; on a display they are shown to the person (unless
# MAVO_MESSAGE_LOG is set), so the log then stays empty.
if [[ -z ${MAVO_MESSAGE_LOG:-} ]]; then
    MAVO_MESSAGE_LOG=$MAVO_PLATFORM_ROOT/messages.log
    [[ $QT_QPA_PLATFORM != offscreen && ${MAVO_DEMO_CLOSE:-} != 1 ]] || export MAVO_MESSAGE_LOG
fi
# The program publishes the drafting fonts into the user's font folder
# ($XDG_DATA_HOME/fonts, where the spreadsheet finds them) and fontconfig
# caches them: a demo's user keeps both inside the platform root, so the
# person's own folders stay as they were.
export XDG_DATA_HOME=$MAVO_PLATFORM_ROOT/home/.local/share
export XDG_CACHE_HOME=$MAVO_PLATFORM_ROOT/home/.cache
mkdir -p "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
    export XDG_RUNTIME_DIR=$MAVO_PLATFORM_ROOT/runtime
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
fi

"$PROGRAM_DIR/regsvr32" /s "$PROGRAM_DIR/libnorwel.so"
"$PROGRAM_DIR/regsvr32" /s "$PROGRAM_DIR/libexcel.so"

# `wait_for_session COMMAND`: until the stand-in's session answers its
# status (at most five seconds).
wait_for_session() {
    for _ in $(seq 50); do
        "$1" status >/dev/null 2>&1 && return 0
        sleep 0.1
    done
}

# `demo_at_exit COMMAND`: a step for the demo's end (demo-place.sh) or, for a
# script that has none, its own exit trap.
demo_at_exit() {
    if declare -F on_demo_exit >/dev/null; then
        on_demo_exit "$1"
    else
        trap "$1" EXIT
    fi
}

# `demo_messages CAD`: the boxes the program logged, or why there are none.
demo_messages() {
    if [[ -s $MAVO_MESSAGE_LOG ]]; then
        echo "messages:"
        cat "$MAVO_MESSAGE_LOG"
    else
        echo "messages: none logged (the start-up found the demo database and $1; on a display boxes are shown, not logged)"
    fi
}
