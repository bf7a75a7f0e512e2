#!/usr/bin/env bash
# Converts the blank of every edit kind and a project workbook, as the
# library writes them, with LibreOffice headless (Debian package
# libreoffice-calc-nogui) to PDF, and fails on any file LibreOffice had to
# repair or could not convert. Each book is also exported sheet by sheet to
# CSV and must show the texts the stand-in showed in it: the blanks' headings,
# the register's attributes and the document sheets' references into it.
# A formed specification saved again by LibreOffice must roll back to the
# records it rolls back to without LibreOffice. Last, with the drafting fonts
# in the user's font folder, where the program's install step puts them,
# LibreOffice must print the formed specification in the drafting font, not
# in a fallback.
# Needs python3 and, for the page counts, pdfinfo (poppler-utils). Run by
# hand; CI does not install LibreOffice.
#   norwel/tests/libreoffice-check.sh BUILD_DIR [OUT_DIR]
# With OUT_DIR the files and their PDFs stay there.
set -euo pipefail
build=${1:?usage: libreoffice-check.sh BUILD_DIR [OUT_DIR]}
if [[ -n "${2:-}" ]]; then
    out=$2
    mkdir -p "$out"
else
    out=$(mktemp -d)
    trap 'rm -rf "$out"' EXIT
fi
"$build/tests/norwel_samples" "$out"
profile="-env:UserInstallation=file://$out/profile"
status=0
convert() { # target-filter outdir books...
    local target=$1 folder=$2
    shift 2
    soffice "$profile" --headless --convert-to "$target" --outdir "$folder" "$@" 2>&1
}
# One start of LibreOffice for all the books.
log=$(convert pdf "$out/pdf" "$out"/*.xlsx)
if grep -qiE 'repair|corrupt|error' <<<"$log"; then
    echo "conversion to PDF FAILED: $log"
    status=1
fi
for book in "$out"/*.xlsx; do
    name=$(basename "$book" .xlsx)
    if [[ ! -s "$out/pdf/$name.pdf" ]]; then
        echo "$name -> pdf FAILED"
        status=1
        continue
    fi
    pages=$( (pdfinfo "$out/pdf/$name.pdf" 2>/dev/null || true) | awk '/^Pages:/ {print $2}')
    echo "$name: converted to PDF (${pages:-?} pages)"
done

# Every sheet to its own UTF-8 file "<book>-<sheet>.csv", as the cells show.
csv='csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1'
log=$(convert "$csv" "$out/csv" "$out"/*.xlsx)
if ! python3 - "$out" <<'PY'
import csv, json, re, sys
from pathlib import Path

failures = 0
def cell(rows, address):
    letters, digits = re.fullmatch(r"([A-Z]+)(\d+)", address).groups()
    column = 0
    for ch in letters:
        column = column * 26 + ord(ch) - 64
    row = int(digits)
    if row > len(rows) or column > len(rows[row - 1]):
        return ""
    return rows[row - 1][column - 1]
for texts in sorted(Path(sys.argv[1]).glob("*.json")):
    book = texts.stem
    for sheet, cells in json.loads(texts.read_text(encoding="utf-8")).items():
        path = Path(sys.argv[1]) / "csv" / f"{book}-{sheet}.csv"
        if not path.exists():
            print(f"{book}, {sheet}: no CSV from LibreOffice")
            failures += 1
            continue
        with path.open(encoding="utf-8", newline="") as f:
            rows = list(csv.reader(f))
        for address, text in cells.items():
            # LibreOffice keeps a line break inside a cell as a line feed alone.
            text = text.replace("\r\n", "\n")
            got = cell(rows, address)
            if got != text:
                print(f"{book}, {sheet}!{address}: LibreOffice shows {got!r}, the stand-in {text!r}")
                failures += 1
        print(f"{book}, {sheet}: {len(cells)} cells compared")
sys.exit(1 if failures else 0)
PY
then
    echo "comparison of the texts FAILED: $log"
    status=1
fi
# The formed specification through LibreOffice and back, rolled back.
log=$(convert xlsx "$out/lo" "$out/formed-rollback.xlsx")
if [[ ! -s "$out/lo/formed-rollback.xlsx" ]]; then
    echo "formed -> xlsx FAILED: $log"
    status=1
else
    ours=$("$build/tests/norwel_samples" --rollback "$out/formed-rollback.xlsx")
    theirs=$("$build/tests/norwel_samples" --rollback "$out/lo/formed-rollback.xlsx")
    if [[ "$ours" != "$theirs" ]]; then
        echo "formed: rolled back after LibreOffice to $(wc -l <<<"$theirs") records, without it to $(wc -l <<<"$ours")"
        status=1
    else
        echo "formed: rolled back to the same $(wc -l <<<"$ours") records after LibreOffice"
    fi
fi
# The drafting fonts of the program folder in a font folder of the check's
# own (the user's font folder under fontconfig: $XDG_DATA_HOME/fonts).
if command -v pdffonts >/dev/null; then
    mkdir -p "$out/data/fonts"
    cp "$build"/program/isocpeur.ttf "$build"/program/gost_a.ttf "$build"/program/gost_b.ttf "$out/data/fonts/"
    log=$(XDG_DATA_HOME=$out/data XDG_CACHE_HOME=$out/cache convert pdf "$out/fonts" "$out/formed.xlsx")
    fonts=$( (pdffonts "$out/fonts/formed.pdf" 2>/dev/null || true) | awk 'NR > 2 {print $1}')
    if ! grep -q 'ISOCPEUR$' <<<"$fonts" || grep -qv -e 'ISOCPEUR$' -e 'Liberation' -e 'Arial' <<<"$fonts"; then
        echo "formed: LibreOffice printed it in $(tr '\n' ' ' <<<"$fonts")instead of the drafting font: $log"
        status=1
    else
        echo "formed: LibreOffice printed it in the drafting font ($(tr '\n' ' ' <<<"$fonts"))"
    fi
fi
exit $status
