#!/usr/bin/env bash
# The road of a specification through the program timed, run by hand:
#   mavo/specification/tests/road/bench/road-program.sh BUILD_DIR [N ...]
# For each size (default 100 1000 10000) the demo product grown to N
# components in 10 executions (mavo_spec_road_product) in a platform root
# of its own, an Inventor stand-in session holding its assembly drawing,
# and `mavo -ai -sp` worked offscreen by the demo's UI script: load,
# Execute with every write-back, form, print, save, quit. Prints the whole
# road, each phase (from one script line to the next that waits for it)
# and the ratio of the whole to the size before. With MAVO_BENCH_PERF=DIR
# the program and the session are profiled into DIR/mavo-N.data and
# DIR/session-N.data (perf record -g).
set -uo pipefail
BUILD=$(cd "${1:?usage: road-program.sh BUILD_DIR [N ...]}" && pwd)
shift
SIZES=("$@")
[[ ${#SIZES[@]} -gt 0 ]] || SIZES=(100 1000 10000)
HERE=$(cd "$(dirname "$0")" && pwd)
TOOLS=$(cd "$HERE/../../../../../tools" && pwd)
PROGRAM_DIR=$BUILD/program
PRODUCT=$BUILD/tests/mavo_spec_road_product
export QT_QPA_PLATFORM=offscreen
now() { date +%s%N; }

last=0
printf '%8s %10s %7s %8s %8s %8s %8s %8s\n' compon. "whole ms" ratio start load execute print+save quit
for n in "${SIZES[@]}"; do
    R=$(mktemp -d "${TMPDIR:-/tmp}/mavo-road-bench.XXXXXX")
    (
        export MAVO_PLATFORM_ROOT=$R
        source "$TOOLS/demo-root.sh"
        cp -r "$PROGRAM_DIR/demo/inventor/Проекты" "$R/Проекты"
        PROJECT="$R/Проекты/Кронштейн"
        "$PRODUCT" "$PROJECT" "$n" || exit 1
        INVENTOR="$PROGRAM_DIR/inventor"
        PERF=()
        [[ -z ${MAVO_BENCH_PERF:-} ]] || PERF=(perf record -q -g -o "$MAVO_BENCH_PERF/session-$n.data" --)
        "${PERF[@]}" "$INVENTOR" session --projects "$R/Проекты/" >/dev/null 2>&1 &
        SESSION=$!
        wait_for_session "$INVENTOR"
        [[ -z ${MAVO_BENCH_PERF:-} ]] || PERF=(perf record -q -g -o "$MAVO_BENCH_PERF/mavo-$n.data" --)
        "$INVENTOR" open "$PROJECT/АБВГ.301000.000 СБ Кронштейн.idw" >/dev/null
        export MAVO_UI_SCRIPT=$TOOLS/demo-spec.script
        : >"$MAVO_MESSAGE_LOG"
        stamps=$R/stamps
        t0=$(now)
        "${PERF[@]}" "$PROGRAM_DIR/mavo" -ai -sp >"$R/mavo.out" 2>&1 &
        MAVO=$!
        # Stamp each script line as it lands in the log.
        seen=0
        while kill -0 $MAVO 2>/dev/null; do
            lines=$(grep -c $'^script\t' "$MAVO_MESSAGE_LOG" 2>/dev/null || true)
            while ((seen < lines)); do
                seen=$((seen + 1))
                echo "$seen $(now)" >>"$stamps"
            done
            sleep 0.01
        done
        wait $MAVO
        rc=$?
        t1=$(now)
        lines=$(grep -c $'^script\t' "$MAVO_MESSAGE_LOG")
        while ((seen < lines)); do
            seen=$((seen + 1))
            echo "$seen $t1" >>"$stamps"
        done
        "$INVENTOR" stop --discard >/dev/null 2>&1 || kill $SESSION 2>/dev/null
        wait $SESSION 2>/dev/null
        # The line numbers of the log count the boxes too: stamp by script line.
        stamp() {
            local k
            k=$(grep $'^script\t' "$MAVO_MESSAGE_LOG" | grep -n -F -- "$1" | head -1 | cut -d: -f1)
            awk -v k="$k" '$1 == k { print $2 }' "$stamps"
        }
        load=$(stamp $'frmLoad\tcmdLoad\tclick')
        sect=$(stamp $'frmSpec\tmnuSectDoku\tclick')
        exec=$(stamp $'frmExec\tcmdBtn(0)\tclick')
        book=$(stamp $'frmBook\tmnuFilePrint\tclick')
        quit=$(stamp $'*\t\tquit')
        ms() { echo $((($2 - $1) / 1000000)); }
        if grep -q $'^script\ttimeout' "$MAVO_MESSAGE_LOG" || [[ $rc -ne 0 || -z $quit ]]; then
            echo "size $n: the road did not end (exit $rc):" >&2
            grep $'^script\ttimeout' "$MAVO_MESSAGE_LOG" >&2
            exit 1
        fi
        echo "$(ms $t0 $t1) $(ms $t0 $load) $(ms $load $sect) $(ms $exec $book) $(ms $book $quit) $(ms $quit $t1)" >"$R/result"
    )
    if [[ -s $R/result ]]; then
        read -r whole start load execute printsave quit <"$R/result"
        ratio=-
        ((last > 0)) && ratio=$(awk -v a="$whole" -v b="$last" 'BEGIN { printf "%.1f", a / b }')
        printf '%8d %10d %7s %8d %8d %8d %8d %8d\n' "$n" "$whole" "$ratio" "$start" "$load" "$execute" "$printsave" "$quit"
        last=$whole
    fi
    [[ ${MAVO_BENCH_KEEP:-} == 1 ]] && echo "kept: $R" || rm -rf "$R"
done
