#!/usr/bin/env bash
# Runs the program from its folder on the demo database, in a platform root
# of its own so that nothing of the user's settings is touched: the
# spreadsheet library is installed (registered), a CATIA stand-in session is
# started, and the program starts its title block tool against it.
set -euo pipefail
PROGRAM_DIR=$(cd "$1" && pwd)
source "$(dirname "$0")/demo-place.sh"
demo_place catia
source "$(dirname "$0")/demo-session.sh"
echo "platform root: $MAVO_PLATFORM_ROOT"

source "$(dirname "$0")/demo-window.sh"
# MAVO_DEMO_TOOL=-fr or -tt starts the frame tool or the technical
# requirements editor instead.
case ${MAVO_DEMO_TOOL:--ti} in
-fr) demo_window frmFrame -ca -fr ;;
-tt) demo_window frmTT -ca -tt ;;
*) demo_window frmTitle1 -ca -ti ;;
esac
echo "CATIA's active document: $("$PROGRAM_DIR/catia" status | awk -F'\t' '$1 == "document" && $5 == "active" {print $6}')"
demo_messages CATIA
echo "classes registered in the platform root:"
grep -o '^\[[^]\\]*' "$MAVO_PLATFORM_ROOT/registry/HKEY_CLASSES_ROOT.hive" | tr -d '[' | grep -v '^CLSID$' | sort -u | sed 's/^/  /'
echo "fonts installed: $(ls "$MAVO_PLATFORM_ROOT/Fonts" | tr '\n' ' ')"
