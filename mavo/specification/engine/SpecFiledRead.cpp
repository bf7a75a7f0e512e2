/*
 * Reads a filed specification back from its Excel sheet into lists of documents, kits and notes.
 * The search for the sheet comes first, then its layout goes into the globals below and its cells
 * are copied into a SpecValues, and the section readers work on that copy. They share one row
 * cursor, which SpecRowRead moves forward before it reads, so a reader that meets a row it does
 * not own steps back by one and its caller reads that row again. The layout globals must be set
 * before SpecRowRead is called, because they decide which rows count and where the columns lie.
 */
#include "mavo/specification/engine/SpecFiledRead.h"

#include "mavo/common/ExcelHost.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecToExcel.h"
#include "norwel/IclsNorwel.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"
#include "platform/com/RunningObjects.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/StatusBar.h"
#include "quorvanet/IclsAttDoc.h"

#include <QPixmap>

// Column numbers count from 1 within the copied cells, not within the sheet, and 0 means the
// heading was not found. Only the quantity column may stay 0: SpecRowRead indexes with the others
// directly, and column 0 raises a subscript error.
qint32 gnColFormat = 0;
qint32 gnColPozi = 0;
qint32 gnColOboz = 0;
qint32 gnColNaim = 0;
qint32 gnColKoli = 0;
qint32 gnColPrim = 0;
// True means that each row of the sheet is read in turn. False means printed pages, where
// IsContentRow picks out the rows between the page headings.
bool gbSpecEdit = true;
// Also selects the form in DocKomtNoteFromSpec: 1 is read as form A, 4 as form B, and with another
// value no section is read.
qint32 gnHeadRowsCount = 0;
qint32 gnContentRows1 = 0;
qint32 gnContentRows2 = 0;
qint32 gnRows1 = 0;
qint32 gnRows2 = 0;

namespace {

constexpr int kCandidateSlots = 31;
// The highest cell index of a record and not the number of cells, so a document record has 12
// cells and a kit record 9.
constexpr int kDokuCells = 11;
constexpr int kKomtCells = 8;

const QString kPeda = QStringLiteral("Переменные данные");
const QString kUsta = QStringLiteral("Устанавливают ");
const QString kApprovalCode = QStringLiteral("-ЛУ");
const QString kApprovalName = QStringLiteral(" Лист утверждения");
const QString kDocuments = QStringLiteral("Документация");
const QString kKits = QStringLiteral("Комплекты");
const QString kNotesCaption = QStringLiteral("Примечани");

// Page tracking follows the execution heading of form B's pages. Form A has
// none to follow: tracking there would take the page's column titles for
// execution numbers and drop the documents of every following page.
bool Tracking(qint32 rowHeadVar)
{
    return !gbSpecEdit && rowHeadVar != 0;
}

// A name cell equal to one of these titles ends the section being read, apart from the documents
// title inside the documents section itself.
const QStringList& ReaderSectionTitles()
{
    static const QStringList titles{kDocuments,
                                    QStringLiteral("Комплексы"),
                                    QStringLiteral("Сборочные единицы"),
                                    QStringLiteral("Детали"),
                                    QStringLiteral("Стандартные изделия"),
                                    QStringLiteral("Прочие изделия"),
                                    QStringLiteral("Материалы"),
                                    kKits};
    return titles;
}

// Swallows whatever the step throws, so the steps after it still run. What the step had already
// assigned stays, so callers test the results afterwards instead of expecting an error.
template <class Step>
void ReaderStep(Step&& step)
{
    try {
        step();
    } catch (...) {
    }
}

QString CellText(const basic::Variant& v)
{
    try {
        return basic::Trim(v.toString());
    } catch (const basic::BasicError&) {
        return QString(); // an error value reads as no text
    }
}

// The index of the next record of a list: 0 while record 0 is still empty.
int NextRecord(basic::StrArray2& list, int lastCell)
{
    if (list.IsEmpty()) {
        list.ReDim(lastCell, 0);
        return 0;
    }
    if (list(0, 0).isEmpty())
        return 0;
    const int at = list.UBound(2) + 1;
    list.ReDimPreserve(lastCell, at);
    return at;
}

// An execution number as the lists keep it: one with any non-digit is "00".
QString StoredExecutionNumber(const QString& numb)
{
    for (QChar ch : numb)
        if (!ch.isDigit())
            return QStringLiteral("00");
    return numb;
}

// The columns right of the name column that carry quantities, with their
// execution numbers: every one but the note column under an execution
// heading row, else the quantity column: the one headed "Кол.", which on
// printed pages stands right of the name's merged columns, or the one
// directly right of the name column.
struct QuantityColumn {
    int col;
    QString numb;
    bool headed;
};

std::vector<QuantityColumn> QuantityColumns(const SpecValues& arr, qint32 rowHeadVar, const QString& sVarNumb)
{
    std::vector<QuantityColumn> columns;
    if (rowHeadVar == 0) {
        // With the name in column 5 and no quantity heading this gives column 6. If column 6 is
        // the note column the result is empty, and the row then yields no record.
        const int c = gnColKoli > 0 ? gnColKoli : gnColNaim + 1;
        if (c != gnColPrim && c <= arr.Cols())
            columns.push_back({c, sVarNumb, false});
        return columns;
    }
    // Columns whose heading cell is empty are returned too, so callers have to skip an empty
    // number themselves.
    for (int c = gnColNaim + 1; c <= arr.Cols(); ++c)
        if (c != gnColPrim)
            columns.push_back({c, arr(rowHeadVar, c), true});
    return columns;
}

// The first page simply ends at gnContentRows1; later pages repeat with a period of gnRows2 - 1
// counted from gnRows1. With gnRows1 = 30, gnRows2 = 31, one heading row and 28 content rows, row
// 31 gives 1 and is a heading, rows 32 to 59 give 2 to 29 and are content, and row 60 gives 0 and
// is not.
bool IsContentRow(qint32 r)
{
    if (r <= gnContentRows1)
        return true;
    const qint32 period = gnRows2 - 1;
    // Guards the remainder below against a division by zero when no following page is described.
    if (period <= 0)
        return false;
    const qint32 m = (r - gnRows1) % period; // the sign of the dividend, as Mod
    return m > gnHeadRowsCount && m <= gnHeadRowsCount + gnContentRows2;
}

void ClearSheetColumns()
{
    gnColFormat = gnColPozi = gnColOboz = gnColNaim = gnColKoli = gnColPrim = 0;
}

void HeaderScan(const SpecValues& arr, qint32 rowHead)
{
    // Without this, a heading absent from this sheet would keep the column found on the sheet read
    // before.
    ClearSheetColumns();
    for (int c = 1; c <= arr.Cols(); ++c) {
        const QString text = arr(rowHead, c);
        if (text.isEmpty())
            continue;
        // Titles must match exactly, and a repeated title leaves the last column found. The note
        // title is matched by pattern instead, so that one broken in the middle, such as
        // "Приме-чание", is still recognised.
        if (text == QStringLiteral("Формат"))
            gnColFormat = c;
        else if (text == QStringLiteral("Поз."))
            gnColPozi = c;
        else if (text == QStringLiteral("Обозначение"))
            gnColOboz = c;
        else if (text == QStringLiteral("Наименование"))
            gnColNaim = c;
        else if (text == QStringLiteral("Кол."))
            gnColKoli = c;
        else if (basic::Like(text, QStringLiteral("Приме*чание")))
            gnColPrim = c;
    }
}

// The variable data of form A: one block per execution, headed by the
// execution's designation.
void VariablePartRead(const SpecValues& arr, qint32& row, qint32 lastRow, const basic::StrArray2& arrVar,
                      const basic::StrArray2& arrTDoc, basic::StrArray2& arrDoku, basic::StrArray2& arrKomt)
{
    // The designation of the first execution serves as the common stem: a name containing it is
    // taken for an execution heading, and it is handed to the section readers as their stop text.
    const QString base = arrVar(4, 0);
    // Stays 0 throughout, since page tracking is off, and so the section readers use the single
    // quantity column.
    qint32 noHead = 0;
    while (row < lastRow) {
        const SpecRow head = SpecRowRead(arr, row, lastRow, false, noHead);
        if (base.isEmpty() || !head.naim.contains(base))
            continue;
        int exec = -1;
        // The heading may be the bare designation or the designation with its number. For
        // designation "АБВ.001" and number "01", both "АБВ.001" and "АБВ.001-01" match, and the
        // first execution that fits wins.
        for (int k = 0; k <= arrVar.UBound(2) && exec < 0; ++k)
            if (arrVar(4, k) == head.naim || arrVar(4, k) + QLatin1Char('-') + arrVar(6, k) == head.naim)
                exec = k;
        // A heading that matches no execution is passed over, and so are the rows below it until a
        // known heading comes.
        if (exec < 0)
            continue;
        const QString numb = arrVar(6, exec);
        while (row < lastRow) {
            const qint32 remembered = row;
            const SpecRow next = SpecRowRead(arr, row, lastRow, false, noHead);
            if (next.naim == kDocuments) {
                SectDokuRead(arr, row, lastRow, noHead, numb, arrDoku, arrTDoc, base);
            } else if (next.naim == kKits) {
                SectRead(arr, row, lastRow, noHead, numb, arrKomt, QStringLiteral("7"), base);
            } else if (next.naim.contains(base)) {
                row = remembered; // read again as the next execution's heading
                break;
            }
        }
    }
}

// Documents marked in the columns of every execution become one document
// common to all; the others keep their execution numbers.
void CollapseToCommon(basic::StrArray2& arrDoku, const basic::StrArray2& arrVar)
{
    // An empty number in the first record means the documents were not read by execution, so there
    // is nothing to merge.
    if (arrDoku.IsEmpty() || arrDoku(1, 0).isEmpty())
        return;
    // The merge works on a copy in three passes: keep the records of known executions, fold those
    // present in each execution into one, then write the survivors back. With three executions, a
    // document recorded for 00, 01 and 02 becomes one record without a number, while one recorded
    // for 00 and 01 stays as two.
    const int nExec = arrVar.UBound(2) + 1;
    std::vector<QStringList> kept;
    for (int d = 0; d <= arrDoku.UBound(2); ++d) {
        // A record whose number is not among the executions is dropped here, because it could
        // never be counted towards a full set.
        bool ofExecution = false;
        for (int k = 0; k < nExec && !ofExecution; ++k)
            ofExecution = arrDoku(1, d) == arrVar(6, k);
        if (!ofExecution)
            continue;
        QStringList record;
        for (int c = 0; c <= kDokuCells; ++c)
            record << arrDoku(c, d);
        kept.push_back(record);
    }
    // Designation stem, execution part and document code together identify a document. The code
    // includes the approval suffix, so an approval sheet is never merged with the document it
    // approves.
    auto key = [](const QStringList& r) { return r[2] + r[3] + r[4]; };
    for (size_t i = 0; i < kept.size(); ++i) {
        // An empty code marks a record already folded into an earlier one; the last pass leaves
        // such records out.
        if (kept[i][4].isEmpty())
            continue;
        // The first record with a given key has already decided for the whole group, so later ones
        // are not counted again.
        bool earlier = false;
        for (size_t j = 0; j < i && !earlier; ++j)
            earlier = !kept[j][4].isEmpty() && key(kept[j]) == key(kept[i]);
        if (earlier)
            continue;
        int count = 0;
        for (size_t j = i; j < kept.size(); ++j)
            count += key(kept[j]) == key(kept[i]) ? 1 : 0;
        // The count is of records, so it relies on a document being recorded once per execution.
        if (count != nExec)
            continue;
        const QString common = key(kept[i]);
        kept[i][1].clear();
        for (size_t j = i + 1; j < kept.size(); ++j) {
            if (key(kept[j]) == common) {
                kept[j][4].clear();
                kept[j][1].clear();
            }
        }
    }
    int count = 0;
    for (const QStringList& r : kept)
        count += r[4].isEmpty() ? 0 : 1;
    // With no survivors one blank record remains, which NextRecord treats as free.
    arrDoku.ReDim(kDokuCells, std::max(count - 1, 0));
    int d = 0;
    for (const QStringList& r : kept) {
        if (r[4].isEmpty())
            continue;
        for (int c = 0; c <= kDokuCells; ++c)
            arrDoku(c, d) = r[c];
        ++d;
    }
}

void ReaderError(const QString& member)
{
    desktop::MsgBox(member + QStringLiteral(": ") + basic::CurrentError().Description, desktop::vbOKOnly);
}

} // namespace

SpecValues::SpecValues(const basic::Variant& value)
{
    // Excel returns a plain value instead of an array for a range of one cell, so that case
    // becomes a 1 by 1 table.
    if (!value.IsArray()) {
        *this = SpecValues(1, 1);
        (*this)(1, 1) = CellText(value);
        return;
    }
    const basic::VariantArray& a = value.array();
    *this = SpecValues(a.UBound(1) - a.LBound(1) + 1, a.UBound(2) - a.LBound(2) + 1);
    // Shifts the source bounds so that rows and columns count from 1 whatever the array's lower
    // bounds are.
    for (int r = 1; r <= m_rows; ++r)
        for (int c = 1; c <= m_cols; ++c)
            (*this)(r, c) = CellText(a(a.LBound(1) + r - 1, a.LBound(2) + c - 1));
}

const QString& SpecValues::operator()(int row, int col) const
{
    // Checked before the index is computed, since a column of 0 would otherwise land on the last
    // cell of the row above. Cells are stored row by row: with 3 columns, (2, 1) is element 3.
    if (row < 1 || row > m_rows || col < 1 || col > m_cols)
        throw basic::BasicError(basic::errSubscript);
    return m_cells[size_t(row - 1) * size_t(m_cols) + size_t(col - 1)];
}

QString& SpecValues::operator()(int row, int col)
{
    if (row < 1 || row > m_rows || col < 1 || col > m_cols)
        throw basic::BasicError(basic::errSubscript);
    return m_cells[size_t(row - 1) * size_t(m_cols) + size_t(col - 1)];
}

// Moves r to the next row that holds something and returns its cells. Blank rows are skipped,
// except that the last row is returned even when blank. If no row is left, r ends at lastRow + 1
// with an empty result, so callers compare r with lastRow before using the row.
SpecRow SpecRowRead(const SpecValues& arr, qint32& r, qint32 lastRow, bool bPageTrack, qint32& rowHeadVar)
{
    for (;;) {
        const qint32 h = r;
        if (gbSpecEdit) {
            ++r;
        } else {
            do
                ++r;
            while (r <= lastRow && !IsContentRow(r));
            // A jump of more than one row means a page heading was crossed, and the row just above
            // the new content carries the execution numbers. Going from row 30 to row 35 sets
            // rowHeadVar to 34.
            if (bPageTrack && r > h + 1)
                rowHeadVar = r - 1;
        }
        SpecRow row;
        if (r > lastRow)
            return row;
        row.format = arr(r, gnColFormat);
        row.pozi = arr(r, gnColPozi);
        row.oboz = arr(r, gnColOboz);
        row.naim = arr(r, gnColNaim);
        if (gnColKoli > 0) {
            row.koli = arr(r, gnColKoli);
        } else {
            // Without a quantity heading, the first filled cell right of the name, note column
            // aside, stands for the quantity. It shows that the row has one; the readers take the
            // values per column from QuantityColumns.
            for (int c = gnColNaim + 1; c <= arr.Cols() && row.koli.isEmpty(); ++c)
                if (c != gnColPrim)
                    row.koli = arr(r, c);
        }
        row.hasKoli = !row.koli.isEmpty();
        row.prim = arr(r, gnColPrim);
        const bool empty = row.format.isEmpty() && row.pozi.isEmpty() && row.oboz.isEmpty() && row.naim.isEmpty()
                           && row.koli.isEmpty() && row.prim.isEmpty();
        if (!empty || r == lastRow)
            return row;
    }
}

// Expects r on the section title and adds one record per document and marked execution. Rows whose
// code is not in arrTDoc are passed over. On return r is either the row before the one that ended
// the section, or at or past lastRow.
void SectDokuRead(const SpecValues& arr, qint32& r, qint32 lastRow, qint32& rowHeadVar, const QString& sVarNumb,
                  basic::StrArray2& arrDoku, const basic::StrArray2& arrTDoc, const QString& sStop)
{
    try {
        for (;;) {
            const SpecRow row = SpecRowRead(arr, r, lastRow, Tracking(rowHeadVar), rowHeadVar);
            if (r > lastRow)
                return;
            if (!row.oboz.isEmpty()) {
                // The notes caption ends the section too, so that the notes
                // after it are read and not passed over as unknown rows.
                if (row.oboz.contains(kPeda) || row.oboz.contains(kUsta) || row.oboz.contains(kNotesCaption)) {
                    // Steps back so that the caller's next SpecRowRead returns this same row and
                    // can act on it.
                    --r;
                    return;
                }
                QString base, isp, rest;
                ObozSplit(row.oboz, base, isp, rest);
                // The remainder of the designation is compared with the known codes, with and
                // without the approval suffix. For a type with code "РЭ", both "РЭ" and "РЭ-ЛУ"
                // find it.
                int type = -1;
                for (int t = 0; t <= arrTDoc.UBound(2) && type < 0; ++t)
                    if (arrTDoc(4, t) == rest || arrTDoc(4, t) + kApprovalCode == rest)
                        type = t;
                if (type < 0)
                    continue;
                const bool approval = rest.contains(kApprovalCode);
                // Remembers which records this row produced, because a note continued below has to
                // be appended to each of them.
                std::vector<int> added;
                for (const QuantityColumn& q : QuantityColumns(arr, rowHeadVar, sVarNumb)) {
                    const QString numb = q.headed ? q.numb : sVarNumb;
                    // Under an execution heading a document belongs just to the executions whose
                    // cell is filled. Without such a heading one record is made whatever the
                    // quantity cell holds.
                    if (q.headed && (numb.isEmpty() || arr(r, q.col).isEmpty()))
                        continue;
                    const int d = NextRecord(arrDoku, kDokuCells);
                    arrDoku(0, d) = arrTDoc(0, type);
                    arrDoku(1, d) = StoredExecutionNumber(numb);
                    arrDoku(2, d) = base;
                    arrDoku(3, d) = isp;
                    arrDoku(4, d) = rest;
                    // An approval sheet borrows its names from the type of the document it
                    // approves, but has its own fixed format and note, so the format and note in
                    // the row are ignored.
                    if (approval) {
                        arrDoku(5, d) = arrTDoc(5, type) + kApprovalName;
                        arrDoku(6, d) = arrTDoc(6, type) + kApprovalName;
                        arrDoku(7, d) = QStringLiteral("А4");
                        arrDoku(8, d) = gsPageApprovalNote;
                    } else {
                        arrDoku(5, d) = arrTDoc(5, type);
                        arrDoku(6, d) = arrTDoc(5, type);
                        arrDoku(7, d) = row.format;
                        arrDoku(8, d) = row.prim;
                        for (int c = 9; c <= 11; ++c)
                            arrDoku(c, d) = arrTDoc(c, type);
                    }
                    added.push_back(d);
                }
                if (approval || row.prim.isEmpty())
                    continue;
                // Notes continued on the rows below.
                for (;;) {
                    const qint32 before = r;
                    const SpecRow more = SpecRowRead(arr, r, lastRow, Tracking(rowHeadVar), rowHeadVar);
                    // A continuation has a note but neither format nor designation. A row that
                    // fails this is given back by restoring r, so the outer loop reads it as a row
                    // of its own.
                    if (r > lastRow || !more.format.isEmpty() || !more.oboz.isEmpty() || more.prim.isEmpty()) {
                        r = before;
                        break;
                    }
                    for (int d : added)
                        arrDoku(8, d) += QLatin1Char(' ') + more.prim;
                }
            } else if (!row.naim.isEmpty()) {
                // The documents title is exempt, so a repeated one does not end the section.
                const bool otherSection = row.naim != kDocuments && ReaderSectionTitles().contains(row.naim);
                if (otherSection || (!sStop.isEmpty() && row.naim.contains(sStop))) {
                    --r;
                    return;
                }
            }
            if (r >= lastRow)
                return;
        }
    } catch (...) {
        // Records added before the error stay in the list, and the caller goes on from the row
        // where reading stopped.
        ReaderError(QStringLiteral("SectDokuRead"));
    }
}

// An item starts at a row with both a quantity and a name; rows without a quantity either end the
// section or are passed over. The result is one record per execution that counts the item: cells
// "2", empty and "1" under 01, 02 and 03 give two records, for 01 and 03.
void SectRead(const SpecValues& arr, qint32& r, qint32 lastRow, qint32& rowHeadVar, const QString& sVarNumb,
              basic::StrArray2& arrKomt, const QString& sSect, const QString& sStop)
{
    try {
        for (;;) {
            SpecRow row = SpecRowRead(arr, r, lastRow, Tracking(rowHeadVar), rowHeadVar);
            if (r > lastRow)
                return;
            if (!row.hasKoli) {
                if (ReaderSectionTitles().contains(row.naim) || (!sStop.isEmpty() && row.naim.contains(sStop))
                    || row.oboz.contains(kPeda) || row.oboz.contains(kUsta) || row.oboz.contains(kNotesCaption)) {
                    --r;
                    return;
                }
                continue;
            }
            if (row.naim.isEmpty())
                continue;
            // Looking ahead for continued names and notes moves r, so the item's own row is kept
            // for reading its quantities afterwards.
            const qint32 first = r;
            QString name = row.naim, note = row.prim;
            for (;;) {
                const qint32 before = r;
                const SpecRow more = SpecRowRead(arr, r, lastRow, Tracking(rowHeadVar), rowHeadVar);
                const bool continued = r <= lastRow && more.format.isEmpty() && more.oboz.isEmpty()
                                       && !more.hasKoli && (!more.naim.isEmpty() || !more.prim.isEmpty());
                if (!continued) {
                    r = before;
                    break;
                }
                if (!more.naim.isEmpty())
                    name = basic::Trim(name + QLatin1Char(' ') + more.naim);
                if (!more.prim.isEmpty())
                    note = basic::Trim(note + QLatin1Char(' ') + more.prim);
            }
            // Matters where no quantity heading was found. The row may then owe its quantity to a
            // column further right while the cell beside the name is empty, and a note giving
            // pieces still lets the item in, with an empty quantity.
            const bool pieces = row.prim.contains(QStringLiteral("шт."), Qt::CaseInsensitive);
            for (const QuantityColumn& q : QuantityColumns(arr, rowHeadVar, sVarNumb)) {
                const QString cell = arr(first, q.col);
                const bool counted = q.headed ? !q.numb.isEmpty() && !cell.isEmpty() : !cell.isEmpty() || pieces;
                if (!counted)
                    continue;
                const int k = NextRecord(arrKomt, kKomtCells);
                // Must not be empty, as NextRecord would otherwise take the first record for a
                // free one.
                arrKomt(0, k) = QStringLiteral("0");
                arrKomt(1, k) = StoredExecutionNumber(q.headed ? q.numb : sVarNumb);
                arrKomt(2, k) = row.pozi;
                arrKomt(3, k) = row.format;
                arrKomt(4, k) = row.oboz;
                arrKomt(5, k) = name;
                arrKomt(6, k) = basic::Trim(cell);
                arrKomt(7, k) = note;
                arrKomt(8, k) = sSect;
            }
            if (r >= lastRow)
                return;
        }
    } catch (...) {
        ReaderError(QStringLiteral("SectRead"));
    }
}

// Expects r on the caption row itself and reads the caption before moving on. "Примечание — Текст"
// starts the list with "Текст", while the plural caption starts it empty. With any other caption
// arrNote is left as it was.
void SectNoteRead(const SpecValues& arr, QStringList& arrNote, qint32& r, qint32 lastRow)
{
    const QString caption = arr(r, gnColOboz);
    const QString single = QStringLiteral("Примечание — ");
    if (caption.contains(single)) {
        arrNote = QStringList{basic::Trim(QString(caption).remove(single))};
    } else if (caption.contains(QStringLiteral("Примечания."))) {
        arrNote.clear();
    } else {
        return;
    }
    qint32 noHead = 0;
    while (r < lastRow) {
        const SpecRow row = SpecRowRead(arr, r, lastRow, false, noHead);
        // Blank rows were already skipped, so the notes end at a row that has text elsewhere but
        // no designation, or at the end of the sheet.
        if (row.oboz.isEmpty())
            break;
        arrNote << row.oboz;
    }
}

// Finds the section titles and hands the cursor to the matching reader, then goes on from where
// that reader stopped. Errors are shown in a message and not passed on, so the lists may come back
// partly filled.
void DocKomtNoteFromSpec(const SpecValues& arr, qint32 rowHead, const basic::StrArray2& arrVar,
                         const basic::StrArray2& arrTDoc, basic::StrArray2& arrDoku, basic::StrArray2& arrKomt,
                         QStringList& arrNote)
{
    try {
        const qint32 lastRow = arr.Rows();
        HeaderScan(arr, rowHead);
        if (gnHeadRowsCount == 1) {
            qint32 row = rowHead, noHead = 0;
            while (row < lastRow) {
                const SpecRow next = SpecRowRead(arr, row, lastRow, false, noHead);
                if (next.naim == kDocuments) {
                    // The empty execution number records these documents as common to all
                    // executions.
                    SectDokuRead(arr, row, lastRow, noHead, QString(), arrDoku, arrTDoc, QString());
                } else if (next.naim == kKits) {
                    SectRead(arr, row, lastRow, noHead, QString(), arrKomt, QStringLiteral("7"), QString());
                } else if (next.oboz.contains(kPeda)) {
                    VariablePartRead(arr, row, lastRow, arrVar, arrTDoc, arrDoku, arrKomt);
                    break;
                } else if (next.oboz.contains(kNotesCaption)) {
                    SectNoteRead(arr, arrNote, row, lastRow);
                    break;
                }
            }
        } else if (gnHeadRowsCount == 4) {
            // In form B the execution numbers stand directly below the column titles. Being
            // nonzero, this row makes the readers split quantities by execution.
            qint32 rowHeadVar = rowHead + 1;
            // The cursor is moved before reading, so row 6 is the earliest one read.
            qint32 row = 5;
            while (row < lastRow) {
                const SpecRow next = SpecRowRead(arr, row, lastRow, !gbSpecEdit, rowHeadVar);
                if (next.naim == kDocuments) {
                    SectDokuRead(arr, row, lastRow, rowHeadVar, QString(), arrDoku, arrTDoc, QString());
                } else if (next.naim == kKits) {
                    SectRead(arr, row, lastRow, rowHeadVar, QString(), arrKomt, QStringLiteral("7"), QString());
                } else if (next.oboz.contains(kNotesCaption)) {
                    SectNoteRead(arr, arrNote, row, lastRow);
                    break;
                }
            }
            // Has to wait until the whole sheet is read, as a document counts as common only once
            // its records for all executions are there. Kits are not merged, since their
            // quantities may differ by execution.
            CollapseToCommon(arrDoku, arrVar);
        }
    } catch (...) {
        ReaderError(QStringLiteral("DocKomtNoteFromSpec"));
    }
}

// Fills the layout globals for this sheet and then reads it. Without goNorwel, or if the sheet is
// not a specification, the three lists stay untouched. The status bar may be null.
void SpecSheetRead(excel::Worksheet& oSheet, IclsAttDoc& oAD, const basic::StrArray2& arrVar,
                   const basic::StrArray2& arrTDoc, basic::StrArray2& arrDoku, basic::StrArray2& arrKomt,
                   QStringList& arrNote, forms::StatusBar* sbOccu)
{
    auto status = [sbOccu](const QString& text) {
        if (!sbOccu)
            return;
        if (forms::Panel* state = sbOccu->Panels(QStringLiteral("state")))
            state->Text(text);
        // Lets the window repaint, so the new text shows before the long reading starts.
        forms::DoEvents();
    };
    if (sbOccu) {
        if (forms::Panel* rec = sbOccu->Panels(QStringLiteral("rec"))) {
            rec->Text(QString());
            rec->Picture(QPixmap());
        }
    }
    status(QStringLiteral("Поиск данных для основной надписи..."));
    if (!goNorwel)
        return;
    goNorwel->AttribsFromSPIS(oAD, &oSheet);

    bool isSp = false, edit = false;
    qint32 rowHead = 0, colFrmt = 0, colPrim = 0;
    goNorwel->ParamOfSpec(oSheet, isSp, edit, gnHeadRowsCount, gnContentRows1, gnContentRows2, gnRows1, gnRows2,
                          rowHead, colFrmt, colPrim);
    // ParamOfSpec reports the mode through a local variable, and it has to reach the global before
    // any row is read.
    gbSpecEdit = edit;
    if (!isSp)
        return;

    SpecValues values;
    ReaderStep([&] {
        const excel::Range used = oSheet.UsedRange();
        // The used range need not begin at row 1: one starting at row 3 with 10 rows ends at row
        // 12.
        const int lastRow = used.Row() + used.Rows().Count() - 1;
        const int lastCol = used.Column() + used.Columns().Count() - 1;
        // Starting at row 1 keeps row numbers equal to those of the sheet, on which rowHead and
        // the page arithmetic depend. Columns start at the format column instead, so with colFrmt
        // = 3 sheet column 5 becomes column 3. The lower limit of 1 covers a format column
        // reported as 0.
        values = SpecValues(oSheet.Range(oSheet.Cells(1, std::max(colFrmt, 1)), oSheet.Cells(lastRow, lastCol)).Value());
    });
    // Also catches a failed copy, which leaves the table as it was constructed.
    if (values.Rows() < 2)
        return;
    status(QStringLiteral("Поиск содержания спецификации..."));
    DocKomtNoteFromSpec(values, rowHead, arrVar, arrTDoc, arrDoku, arrKomt, arrNote);
}

// Looks first in the workbook the user has open, then in the project's files, and reads the first
// sheet found for the designation in oAD. If none is found it shows a message and leaves the lists
// alone.
void DocKomtNoteFromFiledSpec(IclsAttDoc& oAD, const QString& sDirPj, const QString& sPj,
                              const basic::StrArray2& arrVar, const basic::StrArray2& arrTDoc,
                              basic::StrArray2& arrDoku, basic::StrArray2& arrKomt, QStringList& arrNote,
                              forms::StatusBar* sbOccu, const QString& sFontName)
{
    const QStringList candidates = ProjXlsFiles(sDirPj, sPj).mid(0, kCandidateSlots);
    const QString projectFile = PathCombine(sDirPj, sPj + gsXlsExt);
    excel::Worksheet sheet;
    // Holds just the application started here, apart from the user's running one, so that the
    // cleanup at the end cannot quit the user's Excel.
    excel::Application created;
    bool searched = false;

    if (goNorwel) {
        // The user's own application, when its active workbook is the project's.
        ReaderStep([&] {
            // Raises an error when no Excel is running; the step swallows it and the search moves
            // on to the files.
            const excel::Application running(com::GetObject(QStringLiteral("Excel.Application")));
            if (running.IsNothing())
                return;
            excel::Workbook active = running.ActiveWorkbook();
            if (active.IsNothing())
                return;
            const QString full = active.FullName();
            if (full != projectFile && !IsProjXlsFile(sDirPj, sPj, full))
                return;
            for (const excel::Worksheet& ws : active.Worksheets()) {
                if (ws.Name() == QStringLiteral("список")) {
                    // Set before the lookup, so once the user's open project workbook has this
                    // sheet the files are not searched, even if the lookup finds nothing.
                    searched = true;
                    sheet = goNorwel->SheetSpecByOboz(active, oAD.aOboz(), QString(), sFontName);
                    break;
                }
            }
        });
        if (!searched && !candidates.isEmpty()) {
            ReaderStep([&] { created = ExcelHost::NewExcelApplication(); });
            for (const QString& file : candidates) {
                // Stops if Excel could not be started or the sheet has been found. The workbook
                // that holds the sheet stays open, because its cells are read further down.
                if (created.IsNothing() || !sheet.IsNothing())
                    break;
                ReaderStep([&] {
                    excel::Workbook book = created.Workbooks().Open(file, true);
                    goNorwel->FindSPIS(book, sFontName);
                    sheet = goNorwel->SheetSpecByOboz(book, oAD.aOboz(), QString(), sFontName);
                    // Opened read-only only to be searched: nothing of it is kept.
                    if (sheet.IsNothing())
                        book.Close(false);
                });
            }
        }
    }

    if (sheet.IsNothing())
        desktop::MsgBox(QStringLiteral("Спецификация, размещенная по системе ДоврелДок, не найдена"),
                        desktop::vbExclamation);
    else
        SpecSheetRead(sheet, oAD, arrVar, arrTDoc, arrDoku, arrKomt, arrNote, sbOccu);

    // An application made for the reading never outlives it, found or not:
    // a later attach would take it for the user's own.
    if (!created.IsNothing()) {
        // The workbook may still be open here, and with alerts on Quit could stop at a prompt to
        // save it. The two calls are separate steps so that a failure of the first does not
        // prevent Quit.
        ReaderStep([&] { created.setDisplayAlerts(false); });
        ReaderStep([&] { created.Quit(); });
    }
}
