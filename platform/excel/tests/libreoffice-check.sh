#!/usr/bin/env bash
# Converts the sample workbooks the stand-in writes with LibreOffice
# headless (Debian package libreoffice-calc-nogui) to PDF and back to xlsx,
# and compares each PDF's page count (pdfinfo, from poppler-utils) with the
# count the stand-in's page plan gives. LibreOffice names a file it had to
# repair on its error output; any such message fails the check. Last, it
# prints what LibreOffice computes, on a forced recalculation, for the
# registration sheet's formulas over empty register cells.
#   platform/excel/tests/libreoffice-check.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: libreoffice-check.sh BUILD_DIR}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$build/tests/excel_xlsx_bench" --samples "$out"
# A profile of its own that recalculates every xlsx formula on loading.
mkdir -p "$out/profile/user"
cat >"$out/profile/user/registrymodifications.xcu" <<'XCU'
<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Calc/Formula/Load"><prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>
</oor:items>
XCU
profile="-env:UserInstallation=file://$out/profile"
status=0
for target in pdf xlsx; do
    mkdir -p "$out/$target"
    log=$(soffice "$profile" --headless --convert-to "$target" --outdir "$out/$target" "$out"/*.xlsx 2>&1 || true)
    if grep -qiE 'repair|corrupt|error' <<<"$log"; then
        echo "LibreOffice reported a problem converting to $target: $log"
        status=1
    fi
done
for book in "$out"/*.xlsx; do
    name=$(basename "$book" .xlsx)
    for target in pdf xlsx; do
        if [[ ! -s "$out/$target/$name.$target" ]]; then
            echo "$name -> $target FAILED"
            status=1
        fi
    done
    [[ -s "$out/pdf/$name.pdf" ]] || continue
    pages=$( (pdfinfo "$out/pdf/$name.pdf" 2>/dev/null || true) | awk '/^Pages:/ {print $2}')
    planned=$(awk -v n="$name.xlsx" '$1 == n {print $2}' "$out/pages.txt")
    if [[ -n "$planned" && "$pages" != "$planned" ]]; then
        echo "$name: $pages pages in LibreOffice's PDF, the page plan gives $planned"
        status=1
    else
        echo "$name: converted to PDF (${pages:-?} pages${planned:+, as planned}) and back to xlsx"
    fi
done
# The registration sheet is the second of the group specification.
soffice "$profile" --headless --convert-to 'csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,2' \
    --outdir "$out/csv" "$out/group-specification.xlsx" >/dev/null 2>&1 || true
csv=$(ls "$out"/csv/*.csv 2>/dev/null | head -n 1)
if [[ -n "$csv" ]]; then
    echo "LibreOffice's values of the registration row (B3:E3 over empty register cells):"
    sed -n 3p "$csv"
fi
exit $status
