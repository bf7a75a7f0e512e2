#!/usr/bin/env bash
# Converts the sample workbooks the stand-in writes with LibreOffice
# headless (Debian package libreoffice-calc-nogui) to PDF and back to xlsx,
# and prints each PDF's page count (pdfinfo, from poppler-utils). LibreOffice names a file it had to
# repair on its error output; any such message fails the check.
#
# Then it compares formula results: LibreOffice opens formulas.xlsx with
# recalculation on load forced, exports the document sheet as text as
# shown, and every formula cell's text is set beside the one the stand-in
# cached (formulas-ours.tsv). A reference to an empty cell shows "" with us
# and 0 in LibreOffice (our empty-reference rule); those rows are listed as
# such, and so are the cells of a cycle (0 with us, as in Excel; Err:522 in
# LibreOffice). Any other difference fails the check. Needs python3.
#   platform/excel/tests/libreoffice-check.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: libreoffice-check.sh BUILD_DIR}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$build/tests/excel_xlsx_bench" --samples "$out"
profile="-env:UserInstallation=file://$out/profile"
status=0
for book in "$out"/*.xlsx; do
    name=$(basename "$book" .xlsx)
    for target in pdf xlsx; do
        mkdir -p "$out/$target"
        log=$(soffice "$profile" --headless --convert-to "$target" --outdir "$out/$target" "$book" 2>&1)
        if [[ ! -s "$out/$target/$name.$target" ]] || grep -qiE 'repair|corrupt|error' <<<"$log"; then
            echo "$name -> $target FAILED: $log"
            status=1
        fi
    done
    if [[ -s "$out/pdf/$name.pdf" ]]; then
        pages=$( (pdfinfo "$out/pdf/$name.pdf" 2>/dev/null || true) | awk '/^Pages:/ {print $2}')
        echo "$name: converted to PDF (${pages:-?} pages) and back to xlsx"
    fi
done

# A second profile that recalculates every xlsx formula on load, so that
# LibreOffice's own results are read, not our cached ones.
recalc="$out/recalc"
mkdir -p "$recalc/user" "$out/csv"
cat >"$recalc/user/registrymodifications.xcu" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
EOF
# Tab-separated, UTF-8, texts as shown, every sheet to its own file.
soffice "-env:UserInstallation=file://$recalc" --headless \
    --convert-to 'csv:Text - txt - csv (StarCalc):9,34,76,1,,0,false,true,true,false,false,-1' \
    --outdir "$out/csv" "$out/formulas.xlsx" >/dev/null 2>&1 || true
python3 - "$out/formulas-ours.tsv" "$out/csv" <<'EOF' || status=1
import csv, os, re, sys

ours_file, csv_dir = sys.argv[1], sys.argv[2]

def column(letters):
    n = 0
    for ch in letters:
        n = n * 26 + ord(ch) - 64
    return n

sheets = {}
def theirs(sheet, address):
    if sheet not in sheets:
        path = os.path.join(csv_dir, f"formulas-{sheet}.csv")
        if not os.path.exists(path):
            sys.exit(f"LibreOffice wrote no {path}")
        with open(path, encoding="utf-8", newline="") as f:
            sheets[sheet] = list(csv.reader(f, delimiter="\t", quotechar='"'))
    m = re.fullmatch(r"([A-Z]+)(\d+)", address)
    row, col = int(m.group(2)) - 1, column(m.group(1)) - 1
    rows = sheets[sheet]
    return rows[row][col] if row < len(rows) and col < len(rows[row]) else ""

# LibreOffice here speaks English; the stand-in shows Russian Booleans.
words = {"TRUE": "ИСТИНА", "FALSE": "ЛОЖЬ"}
reference = re.compile(r"=('(?:[^']|'')+'|[^!'=]+)?!?\$?[A-Z]+\$?\d+")
agree = rule = cycle = differ = 0
with open(ours_file, encoding="utf-8") as f:
    for line in f:
        sheet, address, formula, mine = line.rstrip("\n").split("\t")
        other = words.get(theirs(sheet, address), theirs(sheet, address))
        if mine == other:
            verdict = "agree"
            agree += 1
        elif mine == "" and other == "0" and reference.fullmatch(formula):
            verdict = "empty-reference rule"
            rule += 1
        elif mine == "0" and other == "Err:522":
            verdict = "cycle"
            cycle += 1
        else:
            verdict = "DIFFERS"
            differ += 1
        print(f"{verdict:22} {address:5} {formula:45} ours {mine!r:24} LibreOffice {other!r}")
print(f"formulas: {agree} agree, {rule} differ by the empty-reference rule, {cycle} on a cycle, "
      f"{differ} differ otherwise")
sys.exit(1 if differ else 0)
EOF
exit $status
