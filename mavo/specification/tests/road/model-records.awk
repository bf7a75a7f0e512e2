# The models' side of the formed specification, from the stand-in's
# `inspect --bom` of every assembly and part: for each BOM row of an
# assembly "assembly's part number|item|part number|description|quantity",
# the part number and description being those of the row's part (a virtual
# component: no part number, its name as description).
BEGIN { FS = "\t" }
$1 == "document" { doc = $4; dir = doc; sub(/\/[^\/]*$/, "", dir) }
$1 == "property" && $2 == 3 && $3 == 2 { number[doc] = $5 }
$1 == "property" && $2 == 3 && $3 == 14 { description[doc] = $5 }
$1 == "bomrow" { rows[++n] = doc "\t" $2 "\t" $3 "\t" dir "/" $4 "\t" $4 }
END {
    for (i = 1; i <= n; i++) {
        split(rows[i], r, "\t")
        part = r[4]
        name = part in description ? description[part] : r[5]
        print number[r[1]] "|" r[2] "|" number[part] "|" name "|" r[3]
    }
}
