#include "mavo/specification/dialogs/SectDocRows.h"

#include "mavo/common/modCommon.h"
#include "mavo/specification/engine/ExecutionsTable.h"

namespace sect {

const QString LuSuffix = QStringLiteral("-ЛУ");

namespace {

bool IsBaseSuffix(const QString& s)
{
    return s.isEmpty() || ArrVarIsBaseNumber(s);
}

Row EmptyRow(int cells)
{
    return Row(cells);
}

} // namespace

Rows ToRows(const basic::StrArray2& arr)
{
    Rows rows;
    if (arr.IsEmpty())
        return rows;
    const int cells = arr.UBound(1) + 1;
    for (int r = 0; r <= arr.UBound(2); ++r) {
        Row row(cells);
        for (int c = 0; c < cells; ++c)
            row[c] = arr(c, r);
        rows.append(row);
    }
    return rows;
}

basic::StrArray2 FromRows(const Rows& rows, int cells)
{
    basic::StrArray2 arr(cells - 1, qMax(0, int(rows.size()) - 1));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < cells && c < rows[r].size(); ++c)
            arr(c, r) = rows[r][c];
    }
    return arr;
}

bool HasDocuments(const Rows& rows)
{
    return !rows.isEmpty() && !rows[0].value(Code).isEmpty();
}

bool IsApprovalRow(const Row& row)
{
    return row.value(Code).contains(LuSuffix);
}

int ApprovalRowOf(const Rows& rows, int r)
{
    if (r < 0 || r + 1 >= rows.size())
        return -1;
    const Row& next = rows[r + 1];
    return next.value(Code) == rows[r].value(Code) + LuSuffix && next.value(Var) == rows[r].value(Var) ? r + 1 : -1;
}

Row ApprovalRow(const Row& doc, const QString& e, const QString& approvalNote)
{
    Row lu(DocCells);
    lu[Id] = doc.value(Id);
    lu[Var] = e;
    lu[Base] = doc.value(Base);
    lu[Suffix] = doc.value(Suffix);
    lu[Code] = doc.value(Code) + LuSuffix;
    lu[Name] = doc.value(Name) + QStringLiteral(" Лист утверждения");
    lu[NameBr] = doc.value(NameBr) + QStringLiteral(" Лист утверждения");
    lu[Format] = QStringLiteral("А4");
    lu[Note] = approvalNote;
    lu[Group] = doc.value(Group);
    lu[Order] = doc.value(Order);
    lu[Weight] = doc.value(Weight);
    return lu;
}

QString RowDesignation(const Row& row)
{
    return PrefixWithDash(row.value(Base), row.value(Suffix));
}

QString DocObozNaim(const Rows& rows, int d)
{
    if (d < 0 || d >= rows.size())
        return QString();
    const Row& row = rows[d];
    const QString blank = QStringLiteral(" ");
    QString text = row.value(Base);
    if (!IsBaseSuffix(row.value(Suffix)))
        text += QStringLiteral("-") + row.value(Suffix);
    return text + blank + row.value(Code) + blank + row.value(Name);
}

CheckResult DocumentChecked(const Rows& rows, const Row& t, const QString& e, const QString& s, int countVar)
{
    CheckResult res;
    Row fresh = t;
    fresh[Var] = e;
    fresh[Suffix] = s;
    if (!HasDocuments(rows)) {
        res.rows = {fresh};
        return res;
    }
    const QString x = t.value(Order);
    res.rows = rows;
    Rows& out = res.rows;
    // The document rows (not approval sheets) of the type, in order.
    QList<int> ofType;
    for (int r = 0; r < out.size(); ++r) {
        if (out[r].value(Order) == x && !IsApprovalRow(out[r]))
            ofType.append(r);
    }
    const auto firstWhere = [&](auto pred) {
        for (int r : ofType) {
            if (pred(out[r]))
                return r;
        }
        return -1;
    };
    bool added = false;
    if (const int a = firstWhere([&](const Row& row) { return row.value(Var) == e; }); a >= 0) {
        out[a][Suffix] = s; // its approval sheet keeps its own
        added = true;
    } else if (const int b = e.isEmpty() ? -1 : firstWhere([](const Row& row) { return row.value(Var).isEmpty(); });
               b >= 0) {
        out[b][Var] = e;
        res.statusRow = b;
        if (const int lu = ApprovalRowOf(rows, b); lu >= 0) {
            out[lu][Var] = e;
            res.statusRow = lu;
        }
        res.madeOwn = added = true;
    } else if (e.isEmpty() && !ofType.isEmpty()) {
        // The first execution's row becomes common; the others go.
        const int first = ofType.first();
        QList<int> gone;
        for (int i = 1; i < ofType.size(); ++i) {
            gone.append(ofType[i]);
            if (const int lu = ApprovalRowOf(rows, ofType[i]); lu >= 0)
                gone.append(lu);
        }
        if (const int lu = ApprovalRowOf(rows, first); lu >= 0)
            out[lu][Var].clear();
        out[first][Var].clear();
        std::sort(gone.begin(), gone.end(), std::greater<int>());
        for (int r : gone)
            out.removeAt(r);
        res.madeCommon = added = true;
        res.removed = !gone.isEmpty();
    }
    if (!added) {
        int at = int(out.size());
        for (int r = 0; r < out.size(); ++r) {
            if (out[r].value(Order) > x) {
                at = r;
                break;
            }
        }
        out.insert(at, fresh);
    }
    if (countVar > 1 && !res.madeOwn && !res.madeCommon && !res.removed)
        res.merged = FindConstData(countVar, out);
    return res;
}

CheckResult DocumentUnchecked(const Rows& rows, const Row& t, const QString& e)
{
    CheckResult res;
    res.rows = rows;
    for (int r = 0; r < rows.size(); ++r) {
        const Row& row = rows[r];
        if (row.value(Order) != t.value(Order) || row.value(Var) != e || IsApprovalRow(row))
            continue;
        const int lu = ApprovalRowOf(rows, r);
        if (lu >= 0)
            res.rows.removeAt(lu);
        res.rows.removeAt(r);
        res.removed = true;
        break;
    }
    if (res.rows.isEmpty())
        res.rows = {EmptyRow(rows.isEmpty() ? DocCells : int(rows[0].size()))};
    return res;
}

bool FindConstData(int countVar, Rows& rows)
{
    if (countVar <= 1)
        return false;
    bool result = false;
    int counter = 1;
    int before = 0; // the row the next one is compared with
    for (int r = 1; r < rows.size(); ++r) {
        if (IsApprovalRow(rows[r]))
            continue; // the next row is compared with the one before it
        const Row& cmp = rows[before];
        if (rows[r].value(Code) != cmp.value(Code) || rows[r].value(Suffix) != cmp.value(Suffix))
            counter = 1;
        else
            ++counter;
        before = r;
        if (counter == countVar) {
            result = true;
            int w = r;
            while (w > 0) {
                const QString a = rows[w].value(Name);
                const QString b = rows[w - 1].value(Name);
                if (rows[w].value(Suffix) != rows[w - 1].value(Suffix) || !(a.contains(b) || b.contains(a)))
                    break;
                for (QString& cell : rows[w])
                    cell.clear();
                --w;
            }
            rows[w][Var].clear();
        }
    }
    if (result) {
        Rows kept;
        for (const Row& row : rows) {
            if (!row.value(Weight).isEmpty())
                kept.append(row);
        }
        rows = kept;
    }
    return result;
}

} // namespace sect
