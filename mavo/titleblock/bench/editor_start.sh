#!/usr/bin/env bash
# Times the start of the title block editor, from "mavo -ca -ti" to the
# window pictured with the document read into it, against the start of a
# bare Qt window on the same machine. Run by hand after a build:
#   cmake --build build --target frmTitle1BareWindow
#   mavo/titleblock/bench/editor_start.sh build [runs]
set -euo pipefail
BUILD=$(cd "$1" && pwd)
RUNS=${2:-10}
PROGRAM_DIR=$BUILD/program
export MAVO_PLATFORM_ROOT=$(mktemp -d) QT_QPA_PLATFORM=offscreen
source "$(dirname "$0")/../../../tools/demo-session.sh"
trap 'kill $SESSION 2>/dev/null || true; rm -rf "$MAVO_PLATFORM_ROOT"' EXIT

now() { date +%s%N; }

# Milliseconds until the picture stands; the program is ended then.
editor_once() {
    export MAVO_SCREENSHOTS=$MAVO_PLATFORM_ROOT/shots
    rm -rf "$MAVO_SCREENSHOTS"
    local start=$(now)
    "$PROGRAM_DIR/mavo" -ca -ti 2>/dev/null &
    local pid=$!
    local tries=0
    # A start that hangs (a message box nobody answers) ends the wait after 30 s.
    until [[ -s $MAVO_SCREENSHOTS/frmTitle1.png ]] || ((++tries > 6000)); do sleep 0.005; done
    local end=$(now)
    kill $pid
    wait $pid 2>/dev/null || true
    echo $(((end - start) / 1000000))
}

bare_once() {
    export MAVO_SCREENSHOTS=$MAVO_PLATFORM_ROOT/shots
    local start=$(now)
    "$BUILD/tests/frmTitle1BareWindow" 2>/dev/null
    echo $((($(now) - start) / 1000000))
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

editor=$(for _ in $(seq "$RUNS"); do editor_once; done | median)
bare=$(for _ in $(seq "$RUNS"); do bare_once; done | median)
echo "mavo -ca -ti to the filled window: ${editor} ms (median of $RUNS)"
echo "bare Qt window:                    ${bare} ms (median of $RUNS)"
awk -v e="$editor" -v b="$bare" 'BEGIN { printf "ratio: %.2f (goal: at most 2)\n", e / b }'
