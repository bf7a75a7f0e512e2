#include "mavo/drawing/clsTTPlacement.h"

#include "mavo/cad/catia/CommonMCADTT.h"
#include "mavo/drawing/ITTDrawing.h"
#include "mavo/drawing/clsTTLibrary.h"
#include "mavo/drawing/clsTTPointList.h"
#include "mavo/drawing/modTTPlacement.h"
#include "mavo/drawing/modTTPoint.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Numbers.h"

#include <algorithm>

namespace {

// The spin bars' upper ends, mm: block shifts up to 999, to the right up to
// 185 (the width of the title block).
constexpr int kUpMax = 999;
constexpr int kRightMax = 185;

QString NumberText(double value)
{
    return basic::CStr(value);
}

} // namespace

clsTTPlacement::clsTTPlacement() : m_boxes(BoxCount)
{
    m_boxes[TopUp].spinMax = kUpMax;
    m_boxes[LeftUp].spinMax = kUpMax;
    m_boxes[TopRight].spinMax = kRightMax;
    m_boxes[LeftRight].spinMax = kRightMax;
    for (TTNumberBox& box : m_boxes)
        box.text = QStringLiteral("0");
}

QString clsTTPlacement::TotalCaption() const
{
    return QStringLiteral("из  ") + QString::number(m_total);
}

bool clsTTPlacement::AnyRed() const
{
    return std::any_of(m_boxes.begin(), m_boxes.end(), [](const TTNumberBox& b) { return b.red; });
}

void clsTTPlacement::BoxText(int index, const QString& text)
{
    m_boxes[size_t(index)].text = text;
    Check(index);
    if (index == Rows)
        RowsShow();
    if (Changed)
        Changed();
}

void clsTTPlacement::SpinValue(int index, int value)
{
    m_boxes[size_t(index)].spinValue = value;
    BoxText(index, QString::number(value));
}

void clsTTPlacement::Check(int index)
{
    TTNumberBox& box = m_boxes[size_t(index)];
    const TTNumberCheck check = TTNumberCheckOf(box.text, true, 0, box.spinMax);
    switch (check.action) {
    case TTNumberCheck::WriteZero:
    case TTNumberCheck::Cut:
        box.text = check.text; // the box's change checks the new text
        Check(index);
        break;
    case TTNumberCheck::Valid:
        box.red = false;
        box.spinEnabled = true;
        box.spinValue = check.value;
        break;
    case TTNumberCheck::Invalid:
        box.red = true;
        box.spinEnabled = false;
        break;
    }
}

void clsTTPlacement::RowsShow()
{
    const QString& rows = m_boxes[Rows].text;
    const bool block1 = TTBlock1Shown(rows);
    const bool block2 = TTBlock2Shown(rows, m_total);
    m_boxes[TopUp].visible = m_boxes[TopRight].visible = block1;
    m_boxes[LeftUp].visible = m_boxes[LeftRight].visible = block2;
}

void clsTTPlacement::SetSpinMax(int index, int max)
{
    TTNumberBox& box = m_boxes[size_t(index)];
    box.spinMax = max;
    // A spin bar whose range shrinks below its value takes its new end.
    if (box.spinValue > max)
        SpinValue(index, max);
}

void clsTTPlacement::RowsCountUpdate(const clsTTPointList& list, bool bKeepAllAbove)
{
    const int total = list.IsEmpty() ? 0 : TT_RowsCount(TT_TextAssemble(list.Texts(), QStringLiteral("<Br/>")));
    const bool allAbove = !m_boxes[LeftUp].visible;
    m_total = total;
    SetSpinMax(Rows, total);
    if (bKeepAllAbove) {
        if (allAbove)
            SpinValue(Rows, total);
        else
            BoxText(Rows, m_boxes[Rows].text);
    } else if (m_boxes[Rows].text == QLatin1String("0")) {
        BoxText(Rows, QString::number(total));
    } else {
        BoxText(Rows, m_boxes[Rows].text);
    }
}

void clsTTPlacement::TT_FromDocToForm(ITTDrawing& drawing, clsTTPointList& list, const clsTTLibrary& library,
                                      bool bCheck, forms::Panel* pnStatus)
{
    m_arrRefPoints = drawing.TT_FindReferences(pnStatus);
    QStringList texts{QString()};
    qint32 rows1 = 0, rows2 = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    m_bFirstInsert = !drawing.TT_Read(texts, bCheck, rows1, rows2, x1, y1, x2, y2, pnStatus);

    list.Clear();
    for (const QString& text : texts) {
        if (text.isEmpty())
            continue;
        TTPointRow row{QStringLiteral("empty"), {}, TTListFromExchange(text), {}};
        QString group, icon;
        if (library.Recognise(row.text, group, icon)) {
            row.tag = group;
            row.icon = icon;
        }
        list.Append(row);
    }
    list.NumberUpdate(m_arrRefPoints);

    m_total = rows1 + rows2;
    m_boxes[Rows].spinMax = m_total;
    BoxText(Rows, QString::number(rows1));
    m_boxes[Rows].spinValue = rows1;
    BoxText(TopUp, NumberText(y1));
    BoxText(TopRight, NumberText(x1));
    BoxText(LeftUp, NumberText(y2));
    BoxText(LeftRight, NumberText(x2));
}

bool clsTTPlacement::Insert(ITTDrawing& drawing, clsTTPointList& list, const clsTTLibrary& library,
                            const InsertSettings& settings, forms::Panel* pnStatus)
{
    if (AnyRed())
        return false;
    const qint32 rows1 = basic::CLng(basic::CDbl(m_boxes[Rows].text));
    double dXoffset1 = basic::CDbl(m_boxes[TopRight].text);
    const double dYoffset1 = basic::CDbl(m_boxes[TopUp].text);
    const double dXoffset2 = basic::CDbl(m_boxes[LeftRight].text);
    const double dYoffset2 = basic::CDbl(m_boxes[LeftUp].text);
    if (!drawing.IsDrawDoc())
        return false;
    QStringList points = TTExchangeArray(list.Texts());
    dXoffset1 = TTFirstInsertXOffset(dXoffset1, m_bFirstInsert, settings.bFirstXOffsetA4Only,
                                     settings.dFirstXOffset1, [&] { return drawing.TT_IsFirstSheetSizeA4(pnStatus); });
    if (!drawing.TT_Insert(points, rows1, dXoffset1, dYoffset1, dXoffset2, dYoffset2, settings.bModelTT, pnStatus,
                           settings.sSheetView))
        return false;
    TT_FromDocToForm(drawing, list, library, false, pnStatus);
    return true;
}
