#!/usr/bin/env bash
# Records where one start of "mavo -ai -sp" spends its time, started the way
# mavo/startup/bench/start_phases.sh starts it: an Inventor stand-in session
# holding the demo assembly drawing, in a platform root of its own, a first
# start done so that the recorded one finds the registrations and settings
# of every later day. The start is ended once its picture stands. Run by
# hand after
#   ninja -C build mavo_program_folder
#   mavo/specification/window/bench/window_start_profile.sh build [OUT] [PERF_OPTIONS...]
# OUT (default window-start.perf.data) is the perf file; read it with
#   perf report -i OUT --comm mavo --children --sort sym
# PERF_OPTIONS default to "-F 15000 --call-graph dwarf,16384".
set -euo pipefail
BUILD=$(cd "$1" && pwd)
OUT=$(realpath -m "${2:-window-start.perf.data}")
shift $(( $# >= 2 ? 2 : 1 ))
PERF_OPTIONS=("$@")
[[ ${#PERF_OPTIONS[@]} -gt 0 ]] || PERF_OPTIONS=(-F 15000 --call-graph dwarf,16384)
PROGRAM_DIR=$BUILD/program
export MAVO_PLATFORM_ROOT=$(mktemp -d) QT_QPA_PLATFORM=offscreen
TOOLS=$(cd "$(dirname "$0")/../../../../tools" && pwd)
source "$TOOLS/demo-session.sh"
CATIA_SESSION=$SESSION
INVENTOR="$PROGRAM_DIR/inventor"
SHOTS=$(mktemp -d)
stop_all() {
    "$INVENTOR" stop --discard >/dev/null 2>&1 || true
    kill $CATIA_SESSION 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$MAVO_PLATFORM_ROOT" "$SHOTS"
}
trap stop_all EXIT

source "$TOOLS/inventor-session.sh"
inventor_demo_session
# The session's own exit step took the trap's place: stop_all stops it too.
trap stop_all EXIT
export MAVO_SCREENSHOTS=$SHOTS

# Runs the command given until the window's picture stands, then ends the
# program: the command itself, or with "under" first, the program that the
# command (perf) started.
until_picture() {
    local under=false
    if [[ $1 == under ]]; then under=true; shift; fi
    rm -f "$SHOTS/frmSpec.png"
    "$@" >/dev/null 2>&1 &
    local started=$! program
    while [[ ! -e $SHOTS/frmSpec.png ]] && kill -0 $started 2>/dev/null; do sleep 0.001; done
    program=$started
    if $under; then program=$(pgrep -P $started || echo $started); fi
    kill -TERM $program 2>/dev/null || true
    wait $started 2>/dev/null || true
}

until_picture "$PROGRAM_DIR/mavo" -ai -sp
until_picture under perf record "${PERF_OPTIONS[@]}" -o "$OUT" -- "$PROGRAM_DIR/mavo" -ai -sp
echo "recorded: $OUT"
