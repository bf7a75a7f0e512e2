// The specification array into the sheet: one range write, then the
// formatting that the texts alone cannot carry. Every formatting step that
// fails is passed over.
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/ExecutionsTable.h"
#include "mavo/specification/engine/SpecFormA.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/SpecStep.h"
#include "mavo/specification/engine/SpecToExcel.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"


namespace {

using excel::Range;

// Sheet columns of the array's columns 0 to 4 (the note column is m + 1).
constexpr int kColFormat = 1;
constexpr int kColPozi = 3;
constexpr int kColOboz = 4;
constexpr int kColNaim = 5;
// A formatting pass stops at the 21st empty row in a row.
constexpr int kEmptyRowsStop = 21;
// A run of hidden execution designations looks at most this far down.
constexpr int kRunReach = 11;
constexpr int kWhiteIndex = 2;

bool IsSectionTitle(const QString& name)
{
    return SectTitles().contains(name);
}

bool HasExecutionSuffix(const QString& oboz)
{
    for (const char* pattern : {"*#[-—]##", "*#[-—]###", "*#[-—]##.##"})
        if (basic::Like(oboz, QString::fromUtf8(pattern)))
            return true;
    return false;
}

QString ObozKey(const QString& oboz)
{
    QString base, isp, code;
    return ObozSplit(oboz, base, isp, code);
}

// Counts a pass's empty rows; true at the row that ends the pass.
class EmptyRun {
public:
    bool Stops(bool empty)
    {
        m_count = empty ? m_count + 1 : 0;
        return m_count >= kEmptyRowsStop;
    }

private:
    int m_count = 0;
};

// Every cell Find returns for the text in the range, from the first one
// round to it again. The titles are whole cells, so whole-cell matching is
// asked for: part matching would take "Детали крепления" for "Детали".
template <class Visit>
void ForEachFound(const Range& where, const QString& text, Visit&& visit)
{
    const Range first = where.Find(text, Range(), excel::xlValues, excel::xlWhole);
    if (first.IsNothing())
        return;
    const QString address = first.Address();
    Range cell = first;
    do {
        visit(cell);
        cell = where.FindNext(cell);
    } while (!cell.IsNothing() && cell.Address() != address);
}

void CentreUnderlined(const Range& cell)
{
    cell.setHorizontalAlignment(excel::xlCenter);
    cell.Font().setUnderline(excel::xlUnderlineStyleSingle);
}

class SheetFormatter {
public:
    SheetFormatter(const SpecArray& arr, const excel::Worksheet& sheet)
        : arr(arr), sheet(sheet), n(arr.UBoundRow()), m(arr.UBoundCol()), colNote(m + 1)
    {
    }

    void Run()
    {
        WriteValues();
        SectionTitles();
        VariableData();
        NoteColumn();
        NotesPass();
        PositionPass();
        NotesBlockPass();
        ExecutionsAndRolledMetalPass();
        if (gbReplaceXOnMultiplicationSign)
            MultiplicationPass();
    }

private:
    // Array row r is sheet row r + 1, array column k sheet column k + 1.
    Range Cell(int r, int sheetColumn) const { return sheet.Cells(r + 1, sheetColumn); }
    const QString& Text(int r, int sheetColumn) const { return arr(r, sheetColumn - 1); }
    bool Empty(int r, std::initializer_list<int> columns) const
    {
        for (int c : columns)
            if (!Text(r, c).isEmpty())
                return false;
        return Text(r, kColNaim).isEmpty() && Text(r, colNote).isEmpty();
    }

    // The walk of the passes below: rows 1 to n, until a run of rows empty
    // in the name and note columns and in those named ends it. visit(r) may
    // move r on past rows it dealt with, and returns false to end the walk.
    template <class Visit>
    void WalkRows(std::initializer_list<int> columns, Visit visit)
    {
        EmptyRun empty;
        for (int r = 1; r <= n; ++r) {
            if (empty.Stops(Empty(r, columns)) || !visit(r))
                return;
        }
    }

    void WriteValues()
    {
        SpecStep([&] {
            basic::VariantArray values(1, n + 1, 1, m + 1);
            for (int r = 0; r <= n; ++r)
                for (int c = 0; c <= m; ++c)
                    values(r + 1, c + 1) = arr(r, c);
            sheet.Range(sheet.Cells(1, 1), sheet.Cells(n + 1, m + 1)).setValue(values);
        });
        SpecStep([&] { sheet.Application().setScreenUpdating(true); });
    }

    void SectionTitles()
    {
        for (const QString& title : SectTitles())
            SpecStep([&] { ForEachFound(sheet.Columns(kColNaim), title, CentreUnderlined); });
    }

    void VariableData()
    {
        if (m != 6 || gsArrVar.UBound(2) <= 0)
            return;
        const Range colNaim = sheet.Columns(kColNaim);
        SpecStep([&] {
            const Range found = colNaim.Find(QStringLiteral("для исполнений"), Range(), excel::xlValues, excel::xlWhole);
            if (found.IsNothing())
                return;
            const Range heading = sheet.Range(found.Offset(0, -1), found);
            heading.ClearContents();
            heading.Merge();
            CentreUnderlined(heading);
            heading.setValue(QStringLiteral("Переменные данные для исполнений"));
        });
        if (!gbVariableDataA)
            return;
        for (int k = 0; k <= gsArrVar.UBound(2); ++k) {
            const QString numb = gsArrVar(6, k);
            const bool base = ArrVarIsBaseNumber(numb);
            // The litera and the code stand below the execution's designation
            // and are looked for after it: executions of one litera would
            // otherwise all find the first execution's line.
            Range after;
            const QString texts[] = {base ? gsArrVar(4, k) : gsArrVar(4, k) + QLatin1Char('-') + numb,
                                     QStringLiteral("Лит. \"") + gsArrVar(7, k) + QLatin1Char('"'), gsArrVar(5, k)};
            for (const QString& text : texts) {
                // An empty execution code would find any empty cell.
                if (basic::Trim(text).isEmpty())
                    continue;
                SpecStep([&] {
                    const Range found = colNaim.Find(text, after, excel::xlValues, excel::xlWhole);
                    if (found.IsNothing())
                        return;
                    CentreUnderlined(found);
                    if (after.IsNothing())
                        after = found;
                });
            }
        }
    }

    void NoteColumn()
    {
        SpecStep([&] {
            const int rows = sheet.UsedRange().Rows().Count();
            sheet.Range(sheet.Cells(1, colNote), sheet.Cells(rows, colNote)).setHorizontalAlignment(excel::xlLeft);
            sheet.Cells(1, colNote).setHorizontalAlignment(excel::xlCenter);
        });
    }

    void NotesPass()
    {
        WalkRows({}, [&](int& r) {
            const QString& note = Text(r, colNote);
            if (note.isEmpty())
                return true;
            SpecStep([&] {
                if (note == gsSymbolOriginal || note == gsSymbolBorrow) {
                    Cell(r, colNote).setHorizontalAlignment(excel::xlRight);
                } else if (basic::Like(note, QStringLiteral("*м[23]*"))) {
                    int at = basic::InStr(note, QStringLiteral("м2"));
                    if (at == 0)
                        at = basic::InStr(note, QStringLiteral("м3"));
                    Cell(r, colNote).Characters(at + 1, 1).Font().setSuperscript(true);
                }
            });
            return true;
        });
    }

    void PositionPass()
    {
        const bool isocpeur = gsExcelFontName == QStringLiteral("ISOCPEUR");
        const bool arial = gsExcelFontName == QStringLiteral("Arial");
        if (!isocpeur && !arial)
            return;
        WalkRows({kColPozi}, [&](int& r) {
            const QString pozi = basic::Trim(Text(r, kColPozi));
            if (pozi.isEmpty())
                return true;
            const bool longPozi = pozi.size() > 2;
            const int size = isocpeur ? (longPozi ? 12 : 14) : (longPozi ? 10 : 12);
            SpecStep([&] { Cell(r, kColPozi).Font().setSize(size); });
            return true;
        });
    }

    void NotesBlockPass()
    {
        WalkRows({kColOboz}, [&](int& r) {
            if (!Text(r, kColOboz).contains(QStringLiteral("Примечани")))
                return true;
            for (int q = r; q <= n && !Text(q, kColOboz).isEmpty(); ++q)
                SpecStep([&] { sheet.Range(Cell(q, kColOboz), Cell(q, kColNaim)).Merge(); });
            return false;
        });
    }

    // The next row below r with a designation, within reach; 0 when none.
    int NextDesignationRow(int r) const
    {
        for (int q = r + 1; q <= std::min(n, r + kRunReach); ++q)
            if (!Text(q, kColOboz).isEmpty())
                return q;
        return 0;
    }

    bool TitleBetween(int from, int to) const
    {
        for (int q = from; q >= to && q >= 1; --q)
            if (IsSectionTitle(Text(q, kColNaim)))
                return true;
        return false;
    }

    // The row shows only its execution suffix: the repeated base of the
    // designation and the format are drawn white.
    void HideRepeat(int r, int keyLength, bool titleBetween)
    {
        SpecStep([&] { Cell(r, kColFormat).Font().setColorIndex(kWhiteIndex); });
        if (!titleBetween)
            SpecStep([&] { Cell(r, kColOboz).Characters(1, keyLength).Font().setColorIndex(kWhiteIndex); });
    }

    void ExecutionsAndRolledMetalPass()
    {
        WalkRows({kColOboz}, [&](int& r) {
            const QString& oboz = Text(r, kColOboz);
            if (oboz.isEmpty()) {
                RolledMetal(r);
                return true;
            }
            if (!HasExecutionSuffix(oboz))
                return true;
            const QString key = ObozKey(oboz);
            int above = r - 1;
            while (above >= 1 && Text(above, kColOboz).isEmpty())
                --above;
            bool between = r >= 2 && Text(r - 1, kColOboz).isEmpty() && TitleBetween(r - 2, std::max(above, 1));
            int q = above >= 1 && ObozKey(Text(above, kColOboz)) == key ? r : NextDesignationRow(r);
            int prev = r;
            while (q > 0 && ObozKey(Text(q, kColOboz)) == key) {
                if (q != r)
                    between = TitleBetween(q - 1, prev + 1);
                HideRepeat(q, int(key.size()), between);
                prev = q;
                q = NextDesignationRow(q);
            }
            // The pass goes on after the row that ended the run.
            r = q > 0 ? q : prev;
            return true;
        });
    }

    // Two name lines of a rolled metal under each other make a fraction:
    // the profile over the material.
    void RolledMetal(int r)
    {
        if (r < 2 || (Text(r, kColNaim).isEmpty() && Text(r, colNote).isEmpty()))
            return;
        if (!basic::Trim(Text(r, kColPozi)).isEmpty() || !basic::Trim(Text(r - 1, kColPozi)).isEmpty())
            return;
        const QString gost = QStringLiteral("ГОСТ");
        if (!Text(r, kColNaim).contains(gost) || !Text(r - 1, kColNaim).contains(gost))
            return;
        SpecStep([&] { Cell(r - 2, kColNaim).setHorizontalAlignment(excel::xlCenter); });
        SpecStep([&] {
            const Range upper = Cell(r - 1, kColNaim);
            upper.setHorizontalAlignment(excel::xlCenter);
            upper.setVerticalAlignment(excel::xlBottom);
            upper.Font().setUnderline(excel::xlUnderlineStyleSingle);
        });
        SpecStep([&] {
            const Range lower = Cell(r, kColNaim);
            lower.setHorizontalAlignment(excel::xlCenter);
            lower.setVerticalAlignment(excel::xlTop);
        });
    }

    // The letter x of a thread size after "M" becomes the sign ×.
    void MultiplicationPass()
    {
        WalkRows({}, [&](int& r) {
            const QString& name = Text(r, kColNaim);
            if (!basic::Like(name, QStringLiteral("*M#*[xXхХ]#*")) && !basic::Like(name, QStringLiteral("*M#* [xXхХ] #*")))
                return true;
            SpecStep([&] {
                const Range cell = Cell(r, kColNaim);
                int from = name.indexOf(QLatin1Char('M'));
                while (from >= 0) {
                    int at = -1;
                    for (const QString& letters : {QStringLiteral("xX"), QStringLiteral("хХ")}) {
                        for (int i = from + 1; i < name.size() && at < 0; ++i)
                            if (letters.contains(name[i]))
                                at = i;
                        if (at >= 0)
                            break;
                    }
                    if (at < 0)
                        break;
                    const excel::Characters sign = cell.Characters(at + 1, 1);
                    sign.setText(QString(QChar(0x00D7)));
                    sign.Font().setSize(20);
                    sign.Font().setItalic(false);
                    from = at;
                }
            });
            return true;
        });
    }

    const SpecArray& arr;
    const excel::Worksheet& sheet;
    const int n;
    const int m;
    const int colNote;
};

} // namespace

void ArraySpToSheet(const SpecArray& arr)
{
    if (goSheetSpec.IsNothing() || arr.IsEmpty())
        return;
    SheetFormatter(arr, goSheetSpec).Run();
}
