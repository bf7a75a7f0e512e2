#!/usr/bin/env bash
# The road of a specification once through the real program: the demo's
# road (tools/demo-spec.sh with its UI script) in a fresh platform root
# against a real Inventor stand-in session, then the files it left are
# checked: the message log, the project workbook's register row, records
# and forming, the printed PDF, the database row and the write-back into
# the assembly.
#   road-e2e.sh PROGRAM_DIR CHECK_HELPER
set -uo pipefail
PROGRAM_DIR=$(cd "$1" && pwd)
CHECK=$2
HERE=$(cd "$(dirname "$0")" && pwd)
TOOLS=$(cd "$HERE/../../../../tools" && pwd)
export MAVO_PLATFORM_ROOT=$(mktemp -d)
export QT_QPA_PLATFORM=offscreen
trap 'rm -rf "$MAVO_PLATFORM_ROOT"' EXIT
R=$MAVO_PLATFORM_ROOT
PROJECT="$R/Проекты/Кронштейн"
BOOK="$PROJECT/Кронштейн.xlsx"
PDF="$PROJECT/Кронштейн-АБВГ.301000.000.pdf"
SHEET="АБВГ.301000.000"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# has WHAT TEXT PATTERN…: every fixed-string pattern is a line part of TEXT.
has() {
    local what=$1 text=$2 p
    shift 2
    for p in "$@"; do
        grep -qF -- "$p" <<<"$text" || fail "$what lacks: $p"
    done
}

# The person's own data folder, which the demo leaves alone.
USER_DATA=$(mktemp -d)
trap 'rm -rf "$MAVO_PLATFORM_ROOT" "$USER_DATA"' EXIT
out=$(XDG_DATA_HOME=$USER_DATA timeout 110 bash "$TOOLS/demo-spec.sh" "$PROGRAM_DIR" 2>&1)
rc=$?
[[ -z $(ls -A "$USER_DATA") ]] || fail "the demo wrote into the user's data folder: $(ls -A "$USER_DATA")"
ls "$R/home/.local/share/fonts/"*.ttf >/dev/null 2>&1 || fail "the demo's user has no drafting fonts"
echo "$out"
[[ $rc -eq 0 ]] || fail "the road ended with $rc"
grep -qx "exit code: 0" <<<"$out" || fail "the program did not exit with 0"

# Every text of the printed pages shows whole (the renderer logs a cut one).
if grep -q 'не помещается' <<<"$out"; then
    fail "a text of the printed pages is cut"
    grep 'не помещается' <<<"$out"
fi

# The message log: every script line in order and the one box of a first
# load in the document-filing mode (no filed specification yet), no timeout.
diff "$HERE/expected-messages.txt" "$R/messages.log" >"$R/messages.diff" || {
    fail "the message log differs from the expected one"
    cat "$R/messages.diff"
}

# The workbook: the register row and the formed specification.
[[ -s $BOOK ]] || fail "no workbook $BOOK"
dump=$("$PROGRAM_DIR/excel" dump "$BOOK" 2>/dev/null)
has "the workbook" "$dump" 'sheet "список"' "sheet \"$SHEET\""
register=$("$PROGRAM_DIR/excel" dump "$BOOK" --sheet "список" 2>/dev/null)
has "the register row" "$register" 'cell A2 Value="Кронштейн.xlsx"' "cell B2 Value=\"$SHEET\"" \
    "cell C2 Value=\"$SHEET\""
formed=$("$PROGRAM_DIR/excel" dump "$BOOK" --sheet "$SHEET" 2>/dev/null)
has "the formed sheet" "$formed" "View=2" "name Print_Area RefersTo=\"='$SHEET'!\$A:\$Z\"" "break 38"
grep -q '^cell [A-Z]*[0-9]* Formula="=список!' <<<"$formed" || fail "the title block refers to no register cell"
# Every expected record, in this order, among the sheet's rows.
records=$(awk -f "$HERE/sheet-records.awk" <<<"$formed")
rest=$records
while IFS= read -r line; do
    if ! grep -qxF -- "$line" <<<"$rest"; then
        fail "the formed sheet lacks, at its place: $line"
        continue
    fi
    rest=$(awk -v l="$line" 'found {print} $0 == l && !found {found = 1}' <<<"$rest")
done <"$HERE/expected-records.txt"
[[ $failures -eq 0 ]] || printf 'the sheet\x27s records:\n%s\n' "$records"
state=$("$CHECK" state "$BOOK" "$SHEET" 2>&1)
[[ $state == 2 ]] || fail "the sheet's state is '$state', not 2 (form A formed)"

# The PDF: the formed pages, A4 portrait, each closed by its title block.
if [[ -s $PDF ]]; then
    info=$(pdfinfo "$PDF")
    pages=$(awk '/^Pages:/ {print $2}' <<<"$info")
    # Three pages of records (long names continue on a second line) and the
    # change-registration sheet that a document of three pages gets.
    [[ ${pages:-0} -eq 4 ]] || fail "the PDF has ${pages:-no} pages, not the 4 of the page plan"
    grep -q '^Page size: *595.* x 842' <<<"$info" || fail "the PDF's pages are not A4 portrait"
    text=$(pdftotext -layout "$PDF" -)
    has "the PDF" "$text" "АБВГ.741234.001" "Плита" "Документация" "Сборочный чертеж" \
        "Переменные данные для исполнений" "АБВГ.301000.000-01"
    # Every section of an assembly's specification, and the title block the
    # road filled: name, people, firm.
    has "the PDF" "$text" "Сборочные единицы" "Детали" "Стандартные изделия" "Прочие изделия" "Материалы"
    first=$(pdftotext -f 1 -l 1 "$PDF" -)
    has "the first page's title block" "$first" "Кронштейн" "Иванов" "Петров" "Сидоров" "Кузнецов" \
        "12.11.26" 'АО "Маво"'
    for ((p = 1; p <= ${pages:-0}; p++)); do
        page=$(pdftotext -f $p -l $p "$PDF" -)
        has "page $p of the PDF" "$page" "Копировал" "Формат А4"
    done
else
    fail "no PDF $PDF"
fi

# The database: one row of the specification.
rows=$(sqlite3 "$R/program/BAZA.mdb" "SELECT count(*) FROM DOCUS WHERE OBOZ = 'АБВГ.301000.000'" 2>&1)
[[ $rows == 1 ]] || fail "DOCUS rows of АБВГ.301000.000: $rows"

# The write-back: the assembly's BOM carries the specification's positions.
for row in "2	1	АБВГ.711234.001 Втулка.ipt" "3	1	АБВГ.741234.001 Плита.ipt" \
    "4	4	Стандартные/Болт М10х30 ГОСТ 7798-70.ipt" "5	4	Стандартные/Гайка М10 ГОСТ 5915-70.ipt" \
    "6	4	Стандартные/Шайба 10 ГОСТ 11371-78.ipt" "8	2	АБВГ.741234.002 Ребро.ipt"; do
    grep -qxF "  bomrow	$row" <<<"$out" || fail "the BOM after the write-back lacks: $row"
done

# The drawing's notes: the item references renumbered, and the leader note
# of the grease, whose record has no position, keeps its text.
for note in $'general\t3\t9\t-\t-\tПоз. 4, 6 ставить на краску' \
    $'leader\t30\t12\t1\tKesp\tСмазка ЦИАТИМ-201 ГОСТ 6267-74'; do
    grep -qE "^  note	[0-9]+	[0-9]+	$note\$" <<<"$out" || fail "the drawing's notes lack: $note"
done

# The models read back: for every component that both the formed sheet and
# an execution's BOM hold (known by its name, which the write-back leaves
# alone), the BOM's item number is the sheet's position, its quantity the
# sheet's, and the part's written-back part number the sheet's
# designation. The sheet's rows before the first execution's heading hold
# for every execution. A material's quantity on the sheet is in its unit
# (grams of glue), while the BOM counts its virtual component: only its item
# and part number are compared.
model=$(awk -f "$HERE/model-records.awk" "$R/models.txt" 2>/dev/null)
compared=$(awk -F'|' -v model="$model" '
    BEGIN {
        n = split(model, lines, "\n")
        for (i = 1; i <= n; i++) {
            if (split(lines[i], m, "|") != 5 || m[1] == "")
                continue
            executions[m[1]] = 1
            bom[m[1] "|" m[4]] = m[2] "|" m[3] "|" m[5]
        }
    }
    $1 == "" && $2 == "" && ($3 in executions) { current = $3; material = 0; next }
    $1 == "" && $2 == "" && $3 ~ /^(Документация|Комплексы|Сборочные единицы|Детали|Стандартные изделия|Прочие изделия|Материалы|Комплекты)$/ {
        material = ($3 == "Материалы"); next
    }
    $1 ~ /^[0-9]+$/ && $3 != "" {
        for (e in executions) {
            if ((current != "" && e != current) || !((e "|" $3) in bom))
                continue
            split(bom[e "|" $3], b, "|")
            if (b[1] != $1 || b[2] != $2 || (!material && b[3] != $4))
                printf "%s, %s: the model has item %s, part number \"%s\", quantity %s; the sheet %s, \"%s\", %s\n",
                    e, $3, b[1], b[2], b[3], $1, $2, $4
            agreed[e]++
        }
    }
    END {
        for (e in executions)
            if (!(e in agreed))
                print e ": none of its BOM is on the sheet"
    }' <<<"$records")
[[ -n $model ]] || fail "no models read back from $R/models.txt"
while IFS= read -r line; do
    [[ -n $line ]] && fail "the write-back: $line"
done <<<"$compared"

# Every window pictured, none blank.
for w in frmSpec frmLoad frmSect frmExec frmBook; do
    png="$R/screenshots/$w.png"
    if [[ ! -s $png ]]; then
        fail "no picture of $w"
    elif [[ $(identify -format '%k' "$png" 2>/dev/null) -le 1 ]]; then
        fail "the picture of $w is blank"
    fi
done

((failures == 0)) && echo "the road holds" || echo "$failures checks failed"
exit $((failures > 0))
