# Sourced by the demos, with PROGRAM_DIR set: `demo_window NAME ARGS…`
# runs the program with ARGS and waits for the picture NAME.png of its
# first window. A window stays open until it is closed; under the offscreen
# platform or on a virtual X display (xvfb-run) nobody can close it, so the
# demo takes its picture and ends it. Only on a real desktop it stays open.
export MAVO_SCREENSHOTS=${MAVO_SCREENSHOTS:-$MAVO_PLATFORM_ROOT/screenshots}
nobody_can_close() {
    [[ $QT_QPA_PLATFORM == offscreen ]] && return 0
    local display=${DISPLAY:-}
    [[ -n $display ]] || return 1
    display=${display#*:}
    pgrep -f "^(/usr/bin/)?Xvfb :${display%%.*}( |$)" >/dev/null
}
demo_window() {
    local picture=$MAVO_SCREENSHOTS/$1.png
    shift
    echo "+ mavo $*"
    "$PROGRAM_DIR/mavo" "$@" &
    local mavo=$!
    for _ in $(seq 300); do
        [[ -s $picture ]] && break
        kill -0 $mavo 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 $mavo 2>/dev/null; then
        if nobody_can_close; then
            # On a display the screen is pictured too, as a person would see it.
            if [[ $QT_QPA_PLATFORM != offscreen ]] && command -v import >/dev/null; then
                sleep 1
                import -window root "$MAVO_SCREENSHOTS/screen.png" && echo "screen pictured: $MAVO_SCREENSHOTS/screen.png"
            fi
            kill $mavo
        fi
        wait $mavo || true
        echo "window pictured: $picture"
    else
        wait $mavo && echo "exit code: 0" || echo "exit code: $?"
    fi
}
