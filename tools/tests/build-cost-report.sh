#!/usr/bin/env bash
# tools/build-cost.sh run against a stand-in cmake whose build times
# thousands of units: the report names the ten slowest, and the run ends in
# success. A real build of that size takes half an hour; the stand-in only
# writes the lines the timed compiles would have written.
#   build-cost-report.sh <tools/build-cost.sh>
set -euo pipefail
script=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/tools" "$work/bin"
cp "$script" "$work/tree/tools/build-cost.sh"

cat >"$work/bin/cmake" <<'STANDIN'
#!/usr/bin/env bash
# Configure: remembers where the timed units go. Build: the units' lines.
set -euo pipefail
if [[ $1 == --build ]]; then
    units=$(<"$2/units-path")
    for ((i = 0; i < 3000; i++)); do
        printf '%d.%02d 0.01 platform/somewhere/CMakeFiles/target.dir/a/rather/long/path/of/unit_%04d.cpp.o\n' \
               $((i % 7)) $((i % 100)) "$i"
    done >>"$units"
    exit 0
fi
dir=
units=
while (($#)); do
    case $1 in
        -B) dir=$2; shift ;;
        -DCMAKE_CXX_COMPILER_LAUNCHER=*) units=${1##*;} ;;
    esac
    shift
done
mkdir -p "$dir"
touch "$dir/CMakeCache.txt"
echo "$units" >"$dir/units-path"
STANDIN
chmod +x "$work/bin/cmake"

rc=0
PATH="$work/bin:$PATH" JOBS=2 bash "$work/tree/tools/build-cost.sh" "$work/tree/build-cost" >"$work/out" 2>&1 || rc=$?
cat "$work/out"
if ((rc != 0)); then
    echo "build-cost.sh ended with status $rc after a build that succeeded" >&2
    exit 1
fi
grep -q '^clean build, 2 jobs: ' "$work/out" || { echo "no total line" >&2; exit 1; }
slowest=$(sed -n '/^the ten slowest units/,$p' "$work/out" | tail -n +2)
if (($(wc -l <<<"$slowest") != 10)); then
    echo "not ten slowest units" >&2
    exit 1
fi
# 6.99 + 0.01 s is the most any unit took.
[[ $(head -1 <<<"$slowest") == "    7.0  platform/"*"unit_"*".cpp.o" ]] || { echo "the slowest is not first" >&2; exit 1; }
echo "build-cost.sh reports the ten slowest of 3000 units and ends in success"
