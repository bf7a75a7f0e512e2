# Sourced by the demos, with PROGRAM_DIR set: `demo_window NAME ARGS…`
# runs the program with ARGS and waits for the picture NAME.png of its
# first window. A window stays open until the person closes it, on a
# desktop and on a virtual X display alike (xvfb-run, seen through a
# viewer). Under the offscreen platform nobody can close it, so there the
# demo takes its picture and ends the program; MAVO_DEMO_CLOSE=1 does the
# same on a display (after a picture of the screen), for runs that nobody
# watches.
export MAVO_SCREENSHOTS=${MAVO_SCREENSHOTS:-$MAVO_PLATFORM_ROOT/screenshots}
demo_closes_windows() {
    [[ $QT_QPA_PLATFORM == offscreen || ${MAVO_DEMO_CLOSE:-} == 1 ]]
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
        echo "window pictured: $picture"
        if [[ -n ${MAVO_UI_SCRIPT:-} ]]; then
            # A UI script works the windows and ends the program itself.
            for _ in $(seq 600); do
                kill -0 $mavo 2>/dev/null || break
                sleep 0.1
            done
            kill $mavo 2>/dev/null || true
        elif demo_closes_windows; then
            # On a display the screen is pictured too, as a person would see it.
            if [[ $QT_QPA_PLATFORM != offscreen ]] && command -v import >/dev/null; then
                sleep 1
                import -window root "$MAVO_SCREENSHOTS/screen.png" && echo "screen pictured: $MAVO_SCREENSHOTS/screen.png"
            fi
            kill $mavo
        else
            echo "the window stays open; close it to go on"
        fi
        wait $mavo || true
    else
        wait $mavo && echo "exit code: 0" || echo "exit code: $?"
    fi
}
