# Sourced first by every demo: `demo_place NAME` chooses the platform root
# of this demo, and `on_demo_exit COMMAND` adds a step to run when the demo
# ends (the last added runs first).
#   MAVO_PLATFORM_ROOT set: that folder, left as it is afterwards;
#   MAVO_DEMO_DIR set (`./build.sh demo` makes one for its four demos): the
#     folder NAME in it, made afresh; whoever made MAVO_DEMO_DIR removes it;
#   else a new folder /tmp/mavo-NAME.XXXXXX, removed when the demo ends
#     unless MAVO_DEMO_KEEP=1.
[[ -n ${DEMO_EXIT_STEPS+x} ]] || DEMO_EXIT_STEPS=()
on_demo_exit() { DEMO_EXIT_STEPS+=("$1"); }
run_demo_exit_steps() {
    local i
    for ((i = ${#DEMO_EXIT_STEPS[@]} - 1; i >= 0; i--)); do
        eval "${DEMO_EXIT_STEPS[i]}" || true
    done
}
trap run_demo_exit_steps EXIT

demo_place() {
    if [[ -n ${MAVO_PLATFORM_ROOT:-} ]]; then
        mkdir -p "$MAVO_PLATFORM_ROOT"
    elif [[ -n ${MAVO_DEMO_DIR:-} ]]; then
        export MAVO_PLATFORM_ROOT=$MAVO_DEMO_DIR/$1
        rm -rf "$MAVO_PLATFORM_ROOT"
        mkdir -p "$MAVO_PLATFORM_ROOT"
    else
        export MAVO_PLATFORM_ROOT
        MAVO_PLATFORM_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/mavo-$1.XXXXXX")
        if [[ ${MAVO_DEMO_KEEP:-} == 1 ]]; then
            on_demo_exit 'echo "platform root kept: $MAVO_PLATFORM_ROOT"'
        else
            on_demo_exit 'rm -rf "$MAVO_PLATFORM_ROOT" && echo "platform root removed: $MAVO_PLATFORM_ROOT (MAVO_DEMO_KEEP=1 keeps it)"'
        fi
    fi
    MAVO_PLATFORM_ROOT=$(cd "$MAVO_PLATFORM_ROOT" && pwd)
}

# `demo_program_copy FOLDER`: a copy of the program folder FOLDER in the
# platform root becomes PROGRAM_DIR, so that what the program writes beside
# itself (the specification's database row, when it is executed) never
# lands in the build.
demo_program_copy() {
    rm -rf "$MAVO_PLATFORM_ROOT/program"
    cp -r "$(cd "$1" && pwd)" "$MAVO_PLATFORM_ROOT/program"
    PROGRAM_DIR=$MAVO_PLATFORM_ROOT/program
}
