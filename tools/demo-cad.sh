# Sourced first by the demos of a CAD mode on its demo product, as
# `source demo-cad.sh NAME PROGRAM_FOLDER`: the platform root of the demo
# NAME (demo-place.sh) with a copy of the program (PROGRAM_DIR) and the
# spreadsheet libraries registered in it (demo-root.sh), and a copy of the
# program's demo folder NAME (DEMO), so that a save never touches the
# program folder.
source "$(dirname "${BASH_SOURCE[0]}")/demo-place.sh"
demo_place "$1"
demo_program_copy "$2"
source "$(dirname "${BASH_SOURCE[0]}")/demo-root.sh"
echo "platform root: $MAVO_PLATFORM_ROOT"
mkdir -p "$MAVO_PLATFORM_ROOT/demo"
cp -r "$PROGRAM_DIR/demo/$1" "$MAVO_PLATFORM_ROOT/demo/"
DEMO=$MAVO_PLATFORM_ROOT/demo/$1
