# The rows of a formed form-A sheet from its dump: "Поз.|Обозначение|Наименование|Кол."
# for each row that names something (columns E, G, P and V of the form).
/^cell [A-Z]+[0-9]+ Value="/ {
    match($2, /^[A-Z]+/); col = substr($2, 1, RLENGTH); row = substr($2, RLENGTH + 1) + 0
    v = $0; sub(/^cell [A-Z]+[0-9]+ Value="/, "", v); sub(/" .*$/, "", v)
    cells[row, col] = v; if (row > last) last = row
}
END {
    for (r = 1; r <= last; r++)
        if ((r, "P") in cells || (r, "G") in cells)
            print cells[r, "E"] "|" cells[r, "G"] "|" cells[r, "P"] "|" cells[r, "V"]
}
