#!/usr/bin/env bash
# Pictures the screen of each main window on a virtual X display, with a
# window manager, and compares it with the picture the window renders of
# itself (MAVO_SCREENSHOTS). A window that leaves part of itself unpainted on
# the screen (a redraw left locked over its first showing) differs from its
# own picture, which is always fully rendered.
#   xvfb-run -a -s "-screen 0 1280x1024x24" tools/screen-check.sh PROGRAM_DIR [OUT_DIR]
# The pictures stay in OUT_DIR: <window>-screen.png as the screen shows it,
# <window>-window.png as the window rendered itself.
set -euo pipefail
PROGRAM_DIR=$(cd "$1" && pwd)
OUT=${2:-$(mktemp -d)}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
export QT_QPA_PLATFORM=xcb
export MAVO_PLATFORM_ROOT=$(mktemp -d)
export MAVO_SCREENSHOTS=$OUT/rendered
export MAVO_MESSAGE_LOG=$MAVO_PLATFORM_ROOT/messages.log
rm -rf "$MAVO_SCREENSHOTS"

openbox >/dev/null 2>&1 &
WM=$!
source "$(dirname "$0")/demo-session.sh"
# The pictures stay; the platform root the windows ran in goes.
trap 'kill $SESSION $WM 2>/dev/null || true; rm -rf "$MAVO_PLATFORM_ROOT"' EXIT

# Screen pixels that may differ from the window's own picture: a blinking
# caret, a focus frame, the hover of the pointer.
MAX_DIFFERENT_PERCENT=2
failed=0
for tool in "-ti frmTitle1" "-fr frmFrame" "-tt frmTT"; do
    read -r switch window <<<"$tool"
    "$PROGRAM_DIR/mavo" -ca "$switch" &
    MAVO=$!
    for _ in $(seq 300); do
        [[ -s $MAVO_SCREENSHOTS/$window.png ]] && break
        kill -0 $MAVO 2>/dev/null || break
        sleep 0.1
    done
    if [[ ! -s $MAVO_SCREENSHOTS/$window.png ]]; then
        echo "$window: the window was never shown" >&2
        failed=1
        kill $MAVO 2>/dev/null || true
        wait $MAVO || true
        continue
    fi
    # Its own picture is taken at its activation: let the screen settle.
    sleep 1
    read -r pictureWidth pictureHeight < <(identify -format '%w %h\n' "$MAVO_SCREENSHOTS/$window.png")
    width=$((pictureWidth - 2))
    found=""
    for id in $(xdotool search --onlyvisible --pid $MAVO 2>/dev/null); do
        # xwininfo gives the client area's place on the screen under a
        # reparenting window manager (xdotool's geometry includes the frame).
        info=$(xwininfo -id "$id")
        X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
        Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
        WIDTH=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
        HEIGHT=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
        if ((WIDTH == width)); then
            found=$id
            break
        fi
    done
    if [[ -z $found ]]; then
        echo "$window: no window of width $width on the screen" >&2
        failed=1
    else
        # The rendered picture has a 1-pixel border and a title bar above
        # the client area; the screen's window is the client area alone.
        bar=$((pictureHeight - 1 - HEIGHT))
        import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$OUT/$window-screen.png"
        convert "$MAVO_SCREENSHOTS/$window.png" -crop "${WIDTH}x${HEIGHT}+1+${bar}" +repage "$OUT/$window-window.png"
        different=$(compare -metric AE -fuzz 15% "$OUT/$window-screen.png" "$OUT/$window-window.png" null: 2>&1 || true)
        different=${different%%.*}
        total=$((WIDTH * HEIGHT))
        if ! [[ $different =~ ^[0-9]+$ ]] || ((different * 100 > total * MAX_DIFFERENT_PERCENT)); then
            echo "$window: the screen differs from the window's own picture in $different of $total pixels" >&2
            failed=1
        else
            echo "$window: painted ($different of $total pixels differ)"
        fi
    fi
    kill $MAVO 2>/dev/null || true
    wait $MAVO || true
done
echo "pictures: $OUT"
exit $failed
