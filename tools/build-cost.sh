#!/usr/bin/env bash
# The cost of a clean build: its CPU minutes (user + system) and its ten
# slowest units by their own CPU time, which a busy machine does not inflate
# the way it does wall time.
#   tools/build-cost.sh [BUILD_DIR]     default: build-cost, made afresh
#   JOBS=N tools/build-cost.sh          parallel jobs, default: all cores
# ccache is left out, so that the figure is the one a clean clone pays.
set -euo pipefail

# Run by the build for every compile and link: the command, timed.
if [[ ${1:-} == --unit ]]; then
    log=$2
    shift 2
    out=?
    for ((i = 1; i < $#; i++)); do
        [[ ${!i} == -o ]] && { j=$((i + 1)); out=${!j}; }
    done
    TIMEFORMAT="%U %S"
    rc=0
    { time "$@" 2>&3; } 3>&2 2>"$log.$$" || rc=$?
    echo "$(<"$log.$$") $out" >>"$log"
    rm -f "$log.$$"
    exit $rc
fi

cd "$(dirname "$0")/.."
dir=${1:-build-cost}
jobs=${JOBS:-$(nproc)}
self=$PWD/tools/build-cost.sh
units=$(realpath -m "$dir")/unit-cpu.txt

# Only a build folder is made afresh: anything else is left alone.
if [[ -e $dir && ! -f $dir/CMakeCache.txt ]] && [[ -n $(ls -A "$dir") ]]; then
    echo "$dir is not empty and holds no build: give another folder" >&2
    exit 2
fi
rm -rf "$dir"
mkdir -p "$dir"
export CCACHE_DISABLE=1
TIMEFORMAT="%U %S %R"
status=0
{
    time {
        cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
              -DCMAKE_CXX_COMPILER_LAUNCHER="$self;--unit;$units" \
              -DCMAKE_CXX_LINKER_LAUNCHER="$self;--unit;$units" &&
        cmake --build "$dir" --parallel "$jobs"
    } >"$dir/build.log" 2>&1
} 2>"$dir/build-time.txt" || status=$?
if ((status)); then
    tail -20 "$dir/build.log" >&2
    echo "the build failed (all of it in $dir/build.log)" >&2
    exit "$status"
fi
read -r user sys wall <"$dir/build-time.txt"

awk -v u="$user" -v s="$sys" -v w="$wall" -v j="$jobs" 'BEGIN {
    printf "clean build, %d jobs: %.1f CPU minutes (user %.1f, system %.1f), %.1f minutes wall\n",
           j, (u + s) / 60, u / 60, s / 60, w / 60 }'
echo "the ten slowest units (CPU seconds, user + system):"
# The ten are taken by a reader of the whole ranking: one that stopped
# early would end the sort by SIGPIPE, and with pipefail a good build would
# end in failure.
awk '{ printf "%7.1f  %s\n", $1 + $2, $3 }' "$units" | sort -rn | awk 'NR <= 10'
