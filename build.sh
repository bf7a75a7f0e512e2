#!/usr/bin/env bash
# Set-up, build and run on a Debian 12 machine.
#   ./build.sh demo   install what is missing, build, take the user manual's pictures, run the program on the demos (CATIA, Inventor, Pro/ENGINEER, the road of a specification)
#   ./build.sh test   install what is missing, build, run every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-private-dev libgl-dev libgtest-dev libgmock-dev
          libsqlcipher-dev libzip-dev sqlite3 sqlcipher fonts-osifont fonts-dejavu-core python3-fonttools
          poppler-utils fonts-liberation2 libpoppler-qt6-dev
          xvfb openbox imagemagick xdotool x11-utils mold)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if ((${#missing[@]})); then
        local sudo=""
        [[ $(id -u) -eq 0 ]] || sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
}

# Optimised, without debug information: with it, the build folder grows past
# 5 GB (every test program carries the whole program's), more than a small
# machine's free disk; a developer who needs a debugger builds RelWithDebInfo.
BUILD_TYPE=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG")

build() {
    cmake -S . -B build -G Ninja "${BUILD_TYPE[@]}" >/dev/null
    cmake --build build --parallel "$(nproc)"
}

case "${1:-}" in
demo)
    install_missing
    build
    # The user manual's pictures, taken from the program (half a minute).
    cmake --build build --target mavo_manual_pictures
    # One folder for the run, a platform root per demo in it; removed at
    # the end unless MAVO_DEMO_KEEP=1.
    export MAVO_DEMO_DIR
    MAVO_DEMO_DIR=$(mktemp -d "${TMPDIR:-/tmp}/mavo-demo.XXXXXX")
    if [[ ${MAVO_DEMO_KEEP:-} == 1 ]]; then
        trap 'echo "the demos'"'"' platform roots are kept in $MAVO_DEMO_DIR"' EXIT
    else
        trap 'rm -rf "$MAVO_DEMO_DIR"; echo "removed $MAVO_DEMO_DIR (MAVO_DEMO_KEEP=1 keeps it)"' EXIT
    fi
    echo "the demos' platform roots: $MAVO_DEMO_DIR/{catia,inventor,proe,spec}"
    bash tools/demo.sh build/program
    bash tools/demo-inventor.sh build/program
    bash tools/demo-proe.sh build/program
    bash tools/demo-spec.sh build/program
    ;;
test)
    install_missing
    build
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300
    ;;
*)
    echo "usage: $0 demo|test" >&2
    exit 2
    ;;
esac
