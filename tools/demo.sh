#!/usr/bin/env bash
# Runs the program from its folder on the demo database, in a platform root
# of its own so that nothing of the user's settings is touched.
set -euo pipefail
PROGRAM_DIR=$(cd "$1" && pwd)
export MAVO_PLATFORM_ROOT=${MAVO_PLATFORM_ROOT:-$(mktemp -d)}
export MAVO_MESSAGE_LOG=${MAVO_MESSAGE_LOG:-$MAVO_PLATFORM_ROOT/messages.log}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
echo "platform root: $MAVO_PLATFORM_ROOT"
"$PROGRAM_DIR/mavo" -ti
echo "exit code: $?"
[[ -f $MAVO_MESSAGE_LOG ]] && { echo "messages:"; cat "$MAVO_MESSAGE_LOG"; } || echo "messages: none"
