#!/usr/bin/env bash
# Times the start of the title block editor phase by phase, then the whole
# start of every mode against a bare Qt window, on the demo's drawings: a
# CATIA, an Inventor and a Pro/ENGINEER stand-in session run side by side in
# one platform root. Run by hand after
#   ninja -C build mavo_program_folder mavo_start_phases frmTitle1BareWindow
#   mavo/startup/bench/start_phases.sh build [runs] [BARE_WINDOW]
# BARE_WINDOW names the yardstick to use (by default the build's own), so
# that two builds compared in turn share one.
set -euo pipefail
BUILD=$(cd "$1" && pwd)
RUNS=${2:-20}
BARE=${3:-$BUILD/tests/frmTitle1BareWindow}
PROGRAM_DIR=$BUILD/program
export MAVO_PLATFORM_ROOT=$(mktemp -d) QT_QPA_PLATFORM=offscreen
TOOLS=$(cd "$(dirname "$0")/../../../tools" && pwd)
source "$TOOLS/demo-session.sh"
CATIA_SESSION=$SESSION
INVENTOR="$PROGRAM_DIR/inventor"
PROE="$PROGRAM_DIR/proe"
stop_all() {
    "$INVENTOR" stop --discard >/dev/null 2>&1 || true
    "$PROE" stop --discard >/dev/null 2>&1 || true
    kill $CATIA_SESSION 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$MAVO_PLATFORM_ROOT"
}
trap stop_all EXIT

# The Inventor demo product, its assembly drawing open.
source "$TOOLS/inventor-session.sh"
inventor_demo_session
# The session's own exit step took the trap's place: stop_all stops it too.
trap stop_all EXIT

# The Pro/ENGINEER demo product, its group drawing open.
cp -r "$PROGRAM_DIR/demo/proe" "$MAVO_PLATFORM_ROOT/demo/"
DEMO="$MAVO_PLATFORM_ROOT/demo/proe"
printf '%s/project/\r\n' "$DEMO" >"$DEMO/search.pro"
"$PROE" session --config "$DEMO/config.pro" --picks wait --pro-directory "$DEMO/install" --cd "$DEMO/project" \
    >/dev/null &
wait_for_session "$PROE"
"$PROE" open "$DEMO/project/ab301234005_sb_reduktor.drw" >/dev/null

# A first start registers everything on the new platform root; the runs
# measured are the starts of every day after it.
"$BUILD/tests/mavo_start_phases" "$PROGRAM_DIR" "$BARE" 1 >/dev/null
"$BUILD/tests/mavo_start_phases" "$PROGRAM_DIR" "$BARE" "$RUNS"
if [[ -s $MAVO_MESSAGE_LOG ]]; then
    echo "messages of the starts:"
    sort "$MAVO_MESSAGE_LOG" | uniq -c
fi
