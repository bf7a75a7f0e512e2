// Find and replace in one drawing object's text and in one table. Host
// texts come plain and formatted; occurrences are counted in the plain
// text and replaced in the formatted one, never inside its tags.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/CommonMCADTexts.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Text.h"
#include "platform/forms/Events.h"

#include <algorithm>
#include <variant>

namespace {

constexpr int kValueCellTypes[] = {inventor::kPartsListCellObject, inventor::kCustomTableCellObject};
constexpr int kTextCellTypes[] = {inventor::kHoleTableCellObject, inventor::kRevisionTableCellObject};

const QString kCloseStyle = QStringLiteral("</StyleOverride>");

basic::CompareMethod Compare(qint32 nCompareMetod)
{
    return nCompareMetod == 1 ? basic::CompareMethod::Text : basic::CompareMethod::Binary;
}

// The marking that sets a dimension's own text apart, written with the
// decimal separator in force.
QString DimensionMarkOpening(const QString& sDecimalSep)
{
    return QStringLiteral("<StyleOverride FontSize='1") + sDecimalSep + QStringLiteral("1'>");
}

// The text without the markings this program writes, each with its
// closing tag; a user's own font sizes stay.
QString WithoutDimensionMark(QString text)
{
    for (const QString& sep : {QStringLiteral(","), QStringLiteral(".")}) {
        const QString opening = DimensionMarkOpening(sep);
        for (qsizetype q = text.indexOf(opening); q >= 0; q = text.indexOf(opening)) {
            text.remove(q, opening.size());
            const qsizetype close = text.indexOf(kCloseStyle, q, Qt::CaseInsensitive);
            if (close >= 0)
                text.remove(close, kCloseStyle.size());
        }
    }
    return text;
}

QString DefaultTableTitle(qint32 nTableTitle)
{
    switch (nTableTitle) {
    case 11: return QStringLiteral("Parts List");
    case 15: return QStringLiteral("Custom Table");
    case 19: return QStringLiteral("Hole Table");
    case 23: return QStringLiteral("Revision Table");
    default: return QString();
    }
}

// Whether the part indices name a kind of table the layer knows.
bool KnownTableKind(qint32 nColumnTitle)
{
    return nColumnTitle == 12 || nColumnTitle == 16 || nColumnTitle == 20 || nColumnTitle == 24;
}

} // namespace

QString clsKesp::DimensionTextMarked(const QString& sFtext, bool bSelDim)
{
    QString joint = QStringLiteral("<DimensionValue/>");
    QStringList pieces = sFtext.split(joint);
    if (pieces.size() == 1) {
        joint = QStringLiteral("<DimensionValue></DimensionValue>");
        pieces = sFtext.split(joint);
        if (pieces.size() == 1)
            joint.clear();
    }
    for (QString& piece : pieces) {
        if (piece.isEmpty())
            continue;
        const QString own = WithoutDimensionMark(piece);
        if (!bSelDim)
            piece = own;
        else if (!own.isEmpty())
            // Marked afresh from the unmarked text, so that a text marked
            // before gets one marking, not a second around the first.
            piece = DimensionMarkOpening(gsDecimalSep) + own + kCloseStyle;
    }
    return pieces.join(joint);
}

bool clsKesp::FT_FormatedTextReplaced(bool bReplace, const QString& sText, QString& sFtext, const QString& sFind,
                                      const QString& sReplace, qint32& findCount, qint32& replaceCount,
                                      qint32 nCompareMetod, bool bWholeWord, bool bFinaByMask) const
{
    if (sText.isEmpty() || sFind.isEmpty())
        return false;
    const basic::CompareMethod compare = Compare(nCompareMetod);
    if (basic::InStr(sText, sFind, compare) == 0)
        return false;
    if (sFtext.compare(sText, Qt::CaseInsensitive) == 0)
        return TextReplaceCount(sFtext, bReplace, sFind, sReplace, findCount, replaceCount, nCompareMetod, bWholeWord,
                                bFinaByMask);
    for (int p = basic::InStr(sText, sFind, compare); p != 0; p = basic::InStr(p + 1, sText, sFind, compare))
        ++findCount;
    if (!bReplace)
        return false;

    bool result = false;
    const int findLength = basic::Len(sFind);
    int pos = basic::InStr(sFtext, sFind, compare);
    int start = 1;
    while (pos != 0) {
        // A tag that begins before the occurrence ends may hold it.
        int tagStart = 0;
        for (const QString& tag : sArrXMLTags) {
            const int tp = basic::InStr(start, sFtext, tag);
            if (tp != 0 && tp < pos + findLength) {
                tagStart = tp;
                break;
            }
        }
        const int gt = tagStart != 0 ? basic::InStr(tagStart, sFtext, QStringLiteral(">")) : 0;
        if (gt != 0) {
            // Inside the tag: go on behind it; an occurrence already behind
            // it is looked at again against the tags from there on.
            start = pos >= gt ? pos : gt;
        } else {
            sFtext = basic::Left(sFtext, pos - 1) + sReplace + basic::Mid(sFtext, pos + findLength);
            ++replaceCount;
            result = true;
            // Behind the replacement, so that an empty one does not skip
            // the occurrence that has moved up to pos.
            start = pos + basic::Len(sReplace);
        }
        pos = basic::InStr(start, sFtext, sFind, compare);
    }
    return result;
}

void clsKesp::FT_ObjectTextReplace(const KespTextObject& oObject, bool bReplace, const QString& sFind,
                                   const QString& sReplace, const QString& sStatusFind, const QString& sStatusReplace,
                                   qint32& findCount, qint32& replaceCount, qint32 nCompareMetod, bool bWholeWord,
                                   bool bFindByMask, forms::Panel* oPanel,
                                   const std::optional<inventor::DrawingSketch>& oDrawSketch, bool bSelDim)
{
    if (StatusTextSetStop(oPanel, sStatusFind))
        return;
    const QString plain = oObject.Text();
    forms::DoEvents();
    if (plain.isEmpty())
        return;
    QString formatted = oObject.FormattedText();
    // A dimension's marking is written only when the run marks or
    // replaces: a search that only counts leaves the drawing as it is.
    if ((bSelDim || bReplace) && oObject.Type() == inventor::kDimensionTextObject) {
        const QString marked = DimensionTextMarked(formatted, bSelDim);
        if (marked != formatted) {
            oObject.FormattedText(marked);
            formatted = marked;
        }
    }
    if (LoopStopRequested())
        return;
    const qint32 keptReplaceCount = replaceCount;
    if (!FT_FormatedTextReplaced(bReplace, plain, formatted, sFind, sReplace, findCount, replaceCount, nCompareMetod,
                                 bWholeWord, bFindByMask))
        return;
    if (StatusTextSetStop(oPanel, sStatusReplace))
        return;
    if (oDrawSketch)
        Take(oDrawSketch->Edit());
    // The host may refuse the text: then what it keeps is read back and the
    // replacements in it are not counted.
    bool taken = false;
    Try([&] {
        oObject.FormattedText(formatted);
        taken = oObject.FormattedText() == formatted;
    });
    if (!taken)
        replaceCount = keptReplaceCount;
    if (oDrawSketch)
        Try([&] { Take(oDrawSketch->ExitEdit()); });
    StatusTextSetStop(oPanel, sStatusFind);
}

namespace {

// The layer's table steps, the same for parts lists and the other kinds:
// only their column and row collections and their cells differ.
inventor::TableColumns ColumnsOf(const inventor::DrawingTable& table) { return table.Columns(); }
inventor::TableRows RowsOf(const inventor::DrawingTable& table) { return table.Rows(); }
inventor::PartsListColumns ColumnsOf(const inventor::PartsList& table) { return table.PartsListColumns(); }
inventor::PartsListRows RowsOf(const inventor::PartsList& table) { return table.PartsListRows(); }

template <class Column>
void ColumnTitleReplace(const Column& oTableColumn, bool bReplace, const QString& sFind, const QString& sReplace,
                        const QString& sStatusFind, const QString& sStatusReplace, qint32& findCount,
                        qint32& replaceCount, qint32 nCompareMetod, bool bWholeWord, bool bFindByMask,
                        forms::Panel* oPanel)
{
    QString title = Take(oTableColumn.Title());
    if (StatusTextSetStop(oPanel, sStatusFind))
        return;
    if (!TextReplaceCount(title, bReplace, sFind, sReplace, findCount, replaceCount, nCompareMetod, bWholeWord,
                          bFindByMask))
        return;
    if (StatusTextSetStop(oPanel, sStatusReplace))
        return;
    Take(oTableColumn.Title(title));
    StatusTextSetStop(oPanel, sStatusFind);
}

template <class Cell>
void CellTextReplace(clsKesp& kesp, const Cell& oTableCell, bool bReplace, const QString& sFind,
                     const QString& sReplace, const QString& sStatusFind, const QString& sStatusReplace,
                     qint32& findCount, qint32& replaceCount, qint32 nCompareMetod, bool bWholeWord, bool bFindByMask,
                     forms::Panel* oPanel)
{
    Try([&] {
        const int type = Take(oTableCell.Type());
        if (std::ranges::find(kValueCellTypes, type) != std::end(kValueCellTypes)) {
            QString value = Take(oTableCell.Value());
            while (value.contains(QLatin1String("  ")))
                value.replace(QLatin1String("  "), QLatin1String(" "));
            if (!TextReplaceCount(value, bReplace, sFind, sReplace, findCount, replaceCount, nCompareMetod,
                                  bWholeWord, bFindByMask))
                return;
            if (StatusTextSetStop(oPanel, sStatusReplace))
                return;
            Try([&] { Take(oTableCell.Value(value)); });
            StatusTextSetStop(oPanel, sStatusFind);
        } else if (std::ranges::find(kTextCellTypes, type) != std::end(kTextCellTypes)) {
            if constexpr (requires { oTableCell.FormattedText(); }) {
                kesp.FT_ObjectTextReplace(oTableCell, bReplace, sFind, sReplace, sStatusFind, sStatusReplace,
                                          findCount, replaceCount, nCompareMetod, bWholeWord, bFindByMask, oPanel);
                forms::DoEvents();
            }
        }
    });
}

template <class Table>
void TableFindReplace(clsKesp& kesp, const QString& sSheetNameColon, const QString& sFind, const QString& sReplace,
                      bool bReplace, const Table& oTable, qint32& nTablesCount, const clsKesp::FindInKinds& bArrFindIn,
                      clsKesp::FindReplaceCounts& arrFindReplace, qint32 nTableTitle, qint32 nColumnTitle,
                      qint32 nCells, qint32 nCompareMetod, bool bWholeWord, bool bFindByMask, forms::Panel* oPanel)
{
    ++nTablesCount;
    QString title = Take(oTable.Title());
    if (title.isEmpty()) {
        const QString kindTitle = DefaultTableTitle(nTableTitle);
        title = kindTitle.isEmpty() ? QString() : kindTitle + QLatin1Char(' ') + QString::number(nTablesCount);
    }
    const QString base = sSheetNameColon + QStringLiteral(" > ") + title + QStringLiteral("...");
    const QString statusFind = QStringLiteral("Поиск ") + base;
    const QString statusReplace = QStringLiteral("Замена ") + base;
    if (StatusTextSetStop(oPanel, statusFind))
        return;
    if (bArrFindIn[nTableTitle] && !title.isEmpty()
        && TextReplaceCount(title, bReplace, sFind, sReplace, arrFindReplace[0][nTableTitle],
                            arrFindReplace[1][nTableTitle], nCompareMetod, bWholeWord, bFindByMask)) {
        if (StatusTextSetStop(oPanel, statusReplace))
            return;
        Take(oTable.Title(title));
        if (StatusTextSetStop(oPanel, statusFind))
            return;
    }
    if (!bArrFindIn[nColumnTitle] && !bArrFindIn[nCells])
        return;
    if (!KnownTableKind(nColumnTitle))
        return;
    const auto columns = ColumnsOf(oTable);
    const auto rows = RowsOf(oTable);
    const int columnsCount = Take(columns.Count());
    const int rowsCount = Take(rows.Count());
    for (int c = 1; c <= columnsCount; ++c) {
        const auto column = Take(columns.Item(c));
        const QString columnBase = sSheetNameColon + QStringLiteral(" > ") + title + QStringLiteral(" > ")
                                   + Take(column.Title()) + QStringLiteral("...");
        const QString columnFind = QStringLiteral("Поиск ") + columnBase;
        const QString columnReplace = QStringLiteral("Замена ") + columnBase;
        if (bArrFindIn[nColumnTitle]) {
            kesp.FT_TableColumnTitleReplace(column, bReplace, sFind, sReplace, columnFind, columnReplace,
                                            arrFindReplace[0][nColumnTitle], arrFindReplace[1][nColumnTitle],
                                            nCompareMetod, bWholeWord, bFindByMask, oPanel);
            if (LoopStopRequested())
                return;
        }
        if (bArrFindIn[nCells]) {
            for (int r = 1; r <= rowsCount; ++r) {
                kesp.FT_TableCellTextReplace(Take(Take(rows.Item(r)).Item(c)), bReplace, sFind, sReplace, columnFind,
                                             columnReplace, arrFindReplace[0][nCells], arrFindReplace[1][nCells],
                                             nCompareMetod, bWholeWord, bFindByMask, oPanel);
                if (LoopStopRequested())
                    return;
            }
        }
    }
}

} // namespace

void clsKesp::FT_TableColumnTitleReplace(const AnyTableColumn& oTableColumn, bool bReplace, const QString& sFind,
                                         const QString& sReplace, const QString& sStatusFind,
                                         const QString& sStatusReplace, qint32& findCount, qint32& replaceCount,
                                         qint32 nCompareMetod, bool bWholeWord, bool bFindByMask, forms::Panel* oPanel)
{
    std::visit(
        [&](const auto& column) {
            ColumnTitleReplace(column, bReplace, sFind, sReplace, sStatusFind, sStatusReplace, findCount,
                               replaceCount, nCompareMetod, bWholeWord, bFindByMask, oPanel);
        },
        oTableColumn);
}

void clsKesp::FT_TableCellTextReplace(const AnyTableCell& oTableCell, bool bReplace, const QString& sFind,
                                      const QString& sReplace, const QString& sStatusFind,
                                      const QString& sStatusReplace, qint32& findCount, qint32& replaceCount,
                                      qint32 nCompareMetod, bool bWholeWord, bool bFindByMask, forms::Panel* oPanel)
{
    std::visit(
        [&](const auto& cell) {
            CellTextReplace(*this, cell, bReplace, sFind, sReplace, sStatusFind, sStatusReplace, findCount,
                            replaceCount, nCompareMetod, bWholeWord, bFindByMask, oPanel);
        },
        oTableCell);
}

void clsKesp::FT_TableFindReplace(const QString& sSheetNameColon, const QString& sFind, const QString& sReplace,
                                  bool bReplace, const AnyTable& oTable, qint32& nTablesCount,
                                  const FindInKinds& bArrFindIn, FindReplaceCounts& arrFindReplace,
                                  qint32 nTableTitle, qint32 nColumnTitle, qint32 nCells, qint32 nCompareMetod,
                                  bool bWholeWord, bool bFindByMask, forms::Panel* oPanel)
{
    std::visit(
        [&](const auto& table) {
            TableFindReplace(*this, sSheetNameColon, sFind, sReplace, bReplace, table, nTablesCount, bArrFindIn,
                             arrFindReplace, nTableTitle, nColumnTitle, nCells, nCompareMetod, bWholeWord,
                             bFindByMask, oPanel);
        },
        oTable);
}
