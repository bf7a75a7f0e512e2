#!/usr/bin/env bash
# Converts the sample workbooks the stand-in writes with LibreOffice
# headless (Debian package libreoffice-calc-nogui) to PDF and back to xlsx,
# and prints each PDF's page count (pdfinfo, from poppler-utils). LibreOffice names a file it had to
# repair on its error output; any such message fails the check.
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
exit $status
