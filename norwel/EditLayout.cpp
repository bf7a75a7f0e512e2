#include "norwel/EditLayout.h"

#include "norwel/clsNorwel.h"
#include "platform/excel/Excel.h"

namespace norwel {

double SizeFor(const QString& sFontName, const SizePair& size)
{
    return clsNorwel::FontSizeByName(sFontName, size.isocpeur, size.arial);
}

namespace {

bool IsSet(const SizePair& size) { return size.isocpeur > 0; }

void LayWholeColumn(const excel::Worksheet& ws, const LayoutColumn& c, const QString& sFontName, bool bEdit,
                    bool bFontItalic)
{
    const excel::Range column = ws.Columns(QString::fromUtf8(c.columns));
    if (c.width > 0)
        column.setColumnWidth(c.width);
    if (c.clear)
        column.ClearContents();
    if (c.numberFormat)
        column.setNumberFormat(QString::fromUtf8(c.numberFormat));
    if (c.italic)
        column.Font().setItalic(bFontItalic);
    if (IsSet(c.font))
        column.Font().setSize(SizeFor(sFontName, c.font));
    if (c.hAlign && !(c.hAlignNew && bEdit))
        column.setHorizontalAlignment(c.hAlign);
    if (c.vAlign)
        column.setVerticalAlignment(c.vAlign);
    if (c.shrink >= 0)
        column.setShrinkToFit(c.shrink == 1);
}

void LayHeading(const excel::Worksheet& ws, const LayoutColumn& c, const QString& sFontName, bool bEdit,
                bool writeText)
{
    const excel::Range head = ws.Range(QString::fromUtf8(c.head));
    if (IsSet(c.headFont))
        head.Font().setSize(SizeFor(sFontName, c.headFont));
    if (c.merge)
        head.Merge();
    const bool fresh = !(c.headNew && bEdit);
    if (c.headOrientation && fresh)
        head.setOrientation(c.headOrientation);
    if (c.headHAlign && fresh)
        head.setHorizontalAlignment(c.headHAlign);
    if (c.headVAlign)
        head.setVerticalAlignment(c.headVAlign);
    if (c.headWrap)
        head.setWrapText(true);
    if (c.text && writeText)
        head.Cells(1, 1).setValue(QString::fromUtf8(c.text));
}

} // namespace

void LayColumns(const excel::Worksheet& ws, const LayoutTable& table, const QString& sFontName, bool bEdit,
                bool bFontItalic, bool writeTexts)
{
    for (const LayoutColumn& c : table) {
        if (c.columns)
            LayWholeColumn(ws, c, sFontName, bEdit, bFontItalic);
        if (c.head)
            LayHeading(ws, c, sFontName, bEdit, writeTexts);
    }
}

QStringList HeadingTexts(const LayoutTable& table)
{
    QStringList texts;
    for (const LayoutColumn& c : table)
        if (c.text)
            texts << QString::fromUtf8(c.text);
    return texts;
}

void WriteRow(const excel::Worksheet& ws, const QString& range, const QStringList& texts)
{
    basic::VariantArray values(1, 1, 1, int(texts.size()));
    for (int i = 0; i < texts.size(); ++i)
        values(1, i + 1) = texts[i];
    ws.Range(range).setValue(values);
}

void LinkToRegister(const excel::Range& oRange, const QString& sFontName)
{
    constexpr double kLinkWidth = 7; // characters
    oRange.EntireColumn().setColumnWidth(kLinkWidth);
    oRange.Font().setSize(SizeFor(sFontName, {14, 12}));
    oRange.setVerticalAlignment(excel::xlCenter);
    if (oRange.Count() > 1)
        oRange.Merge();
    oRange.Worksheet().Hyperlinks().Add(oRange.Cells(1, 1), QString(), QStringLiteral("список!A1"), QString(),
                                        QStringLiteral("список"));
}

} // namespace norwel
