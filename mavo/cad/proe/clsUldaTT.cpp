// Reading the technical requirements of a drawing: the block objects on the
// layer "HOLMAR_TT" of sheet 1, where each block's anchor stands, their
// texts (or the model notes they refer to) and the dimensions marked with
// asterisks that the editor checks the starred points against. Sheet
// positions in sheet mm; anchors in drawing units.
#include "mavo/cad/proe/clsUlda.h"
#include "mavo/cad/proe/UldaItemTools.h"

#include "mavo/cad/catia/CommonMCADTT.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Text.h"

#include <cmath>

namespace {

const QString kLayerTT = QStringLiteral("HOLMAR_TT");
const QString kBr = QStringLiteral("<Br/>");

// To the nearest value at that many decimals, halves to the even neighbour
// (the default rounding mode).
double RoundEven(double value, int decimals)
{
    const double factor = std::pow(10.0, decimals);
    return std::nearbyint(value * factor) / factor;
}

// How far a block stands right of or above its anchor, whole mm; 0 when it
// stands left of or below it.
double BlockOffset(double at, double anchor)
{
    const double offset = at - anchor;
    return offset < 0 ? 0 : RoundEven(offset, 0);
}

} // namespace

void clsUlda::LostCheck(int nPoint)
{
    if (!IsConnectionLost(mErrPending))
        return;
    mErrPending.Description = QString::number(nPoint) + QLatin1Char(' ') + mErrPending.Description;
    mErrPending.Raise();
}

void clsUlda::TT_Positions(proe::Point& pt1, proe::Point& pt2, double dXoffset1, double dYoffset1, double dXoffset2,
                           double dYoffset2)
{
    SheetBox box;
    SheetGeometry(oDrawing.value(), box, 1);
    pt1 = {(box.width - kTTBlock1FromRight + dXoffset1 - box.xOrigin) * box.scale,
           (dYoffset1 + kTTBlock1Up - box.yOrigin) * box.scale};
    pt2 = {(box.width - kTTBlock2FromRight + dXoffset2 - box.xOrigin) * box.scale,
           (dYoffset2 + kTTBlock2Up - box.yOrigin) * box.scale};
}

bool clsUlda::TT_ModelItems(std::optional<proe::Item>& oTT1, std::optional<proe::Item>& oTT2, double& dXoffset1,
                            double& dYoffset1, double& dXoffset2, double& dYoffset2, forms::Panel* pnStatus)
{
    return Reconnecting(QStringLiteral("TT_ModelItems"), pnStatus, false, [&] {
        std::optional<proe::Item> layer;
        Skip([&] { layer = Take(oDrawing.value().GetItemByName(proe::kItemLayer, kLayerTT)); });
        LostCheck();
        if (!layer)
            return false;
        std::optional<proe::Sequence<proe::Item>> items;
        int count = 0;
        Skip([&] {
            items = Take(proe::Layer(*layer).ListItems());
            count = Take(items->Count());
        });
        LostCheck();
        if (count == 0)
            return false;
        SheetBox box;
        Skip([&] { SheetGeometry(*oDrawing, box, 1); });
        const double line1 = box.width - kTTBlock1FromRight;
        for (int i = 0; i < count && !(oTT1 && oTT2); ++i) {
            std::optional<proe::Item> item;
            Skip([&] { item = Take(items->Item(i)); });
            LostCheck();
            if (!item)
                continue;
            std::optional<proe::Point> anchor;
            Skip([&] {
                const int kind = Take(item->Type());
                if (kind == proe::kItemTable) {
                    anchor = Take(AsTable(*item).SegmentOrigin(0));
                } else if (kind == proe::kItemDetailNote) {
                    const proe::NoteInstructions instrs = Take(proe::Note(*item).GetInstructions(true));
                    const proe::Attachment& attachment = instrs.Leader.ItemAttachment;
                    if (instrs.IsDisplayed && attachment.Type == proe::kAttachFree)
                        anchor = attachment.Point;
                }
            });
            if (!anchor)
                continue;
            const double xs = (*anchor)[0] / box.scale + box.xOrigin;
            const double ys = (*anchor)[1] / box.scale + box.yOrigin;
            if (RoundEven(xs, 3) >= RoundEven(line1, 3)) {
                if (!oTT1) {
                    dXoffset1 = BlockOffset(xs, line1);
                    dYoffset1 = BlockOffset(ys, kTTBlock1Up);
                    oTT1 = item;
                }
            } else if (!oTT2) {
                dXoffset2 = BlockOffset(xs, box.width - kTTBlock2FromRight);
                dYoffset2 = BlockOffset(ys, kTTBlock2Up);
                oTT2 = item;
            }
        }
        return oTT1.has_value() || oTT2.has_value();
    });
}

void clsUlda::TT_ObjectsMove(const std::optional<proe::Item>& oTT1, const std::optional<proe::Item>& oTT2,
                             double dXoffset1, double dYoffset1, double dXoffset2, double dYoffset2)
{
    proe::Point pt1{0, 0}, pt2{0, 0};
    TT_Positions(pt1, pt2, dXoffset1, dYoffset1, dXoffset2, dYoffset2);
    const auto move = [](const proe::Item& item, const proe::Point& pt) {
        const int kind = Take(item.Type());
        if (kind == proe::kItemDetailNote) {
            const proe::Note note(item);
            proe::NoteInstructions instrs = Take(note.GetInstructions(false));
            instrs.Leader = proe::PlacementRecord::Create();
            instrs.Leader.ItemAttachment = proe::Attachment::Free(pt);
            Take(note.Modify(instrs));
        } else if (kind == proe::kItemTable) {
            Take(AsTable(item).MoveSegment(0, pt, false));
        }
    };
    if (oTT1)
        move(*oTT1, pt1);
    if (oTT2)
        move(*oTT2, pt2);
}

qint32 clsUlda::TT_DimensionCount(qint32& a1c, qint32& a2c, qint32& a3c, qint32& a4c, forms::Panel* pnStatus)
{
    qint32 result = 0;
    const std::array<qint32*, 4> counts{&a1c, &a2c, &a3c, &a4c};
    Reconnecting(QStringLiteral("TT_DimensionCount"), pnStatus, false, [&] {
        result = 0;
        for (qint32* count : counts)
            *count = 0;
        std::optional<proe::Sequence<proe::Item>> dimensions;
        int count = 0;
        Skip([&] {
            dimensions = Take(oDrawing.value().ListItems(proe::kItemDimension));
            count = Take(dimensions->Count());
        });
        LostCheck(2);
        if (count == 0)
            return false;
        StatusTextSet(pnStatus, QStringLiteral("Анализ текста в размерах..."));
        for (int i = 0; i < count; ++i) {
            std::optional<proe::Item> item;
            Skip([&] { item = Take(dimensions->Item(i)); });
            if (!item)
                continue;
            ++result;
            QStringList lines;
            Skip([&] { lines = Take(proe::Dimension(*item).Texts()); });
            LostCheck(1);
            QStringList trimmed;
            for (const QString& line : lines)
                trimmed.append(basic::Trim(line));
            QString text = trimmed.join(QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            while (text.contains(QStringLiteral("  ")))
                text.replace(QStringLiteral("  "), QStringLiteral(" "));
            if (const int stars = TT_DimensionStars(basic::Trim(text)); stars > 0)
                ++*counts[size_t(stars - 1)];
        }
        StatusClear(pnStatus);
        return true;
    });
    return result;
}

QString clsUlda::ModelNoteText(const QString& sText, const QString& sSeparator)
{
    // "&" and a name: the block's text lives in the model note of that name.
    if (!IsReference(sText))
        return sText;
    std::optional<QStringList> lines;
    TextSolidModelNote(sText.mid(1), lines, false);
    return lines ? lines->join(sSeparator) : QString();
}

bool clsUlda::TT_Read(QStringList& arrTextTT, bool bCheckDimAster, qint32& iRowsCount1, qint32& iRowsCount2,
                      double& dXoffset1, double& dYoffset1, double& dXoffset2, double& dYoffset2,
                      forms::Panel* pnStatus)
{
    arrTextTT = QStringList{QString()};
    if (!IsDrawDoc(pnStatus))
        return false;
    return Reconnecting(QStringLiteral("TT_Read"), pnStatus, false, [&] {
        qint32 a1c = 0, a2c = 0, a3c = 0, a4c = 0;
        const qint32 nDimsCount = TT_DimensionCount(a1c, a2c, a3c, a4c, pnStatus);
        StatusTextSet(pnStatus, QStringLiteral("Поиск ТТ..."));
        std::optional<proe::Item> oTT1, oTT2;
        std::array<QString, 2> texts;
        if (TT_ModelItems(oTT1, oTT2, dXoffset1, dYoffset1, dXoffset2, dYoffset2, pnStatus)) {
            StatusTextSet(pnStatus, QStringLiteral("Считывание ТТ..."));
            const std::array<const std::optional<proe::Item>*, 2> blocks{&oTT1, &oTT2};
            for (size_t b = 0; b < blocks.size(); ++b) {
                if (!*blocks[b])
                    continue;
                const proe::Item& item = **blocks[b];
                int kind = -1;
                Skip([&] { kind = Take(item.Type()); });
                if (kind == proe::kItemTable) {
                    QStringList lines;
                    Skip([&] { lines = Take(AsTable(item).GetText(proe::CellDescriptor::Create(1, 1), 0)); });
                    LostCheck();
                    for (QString& line : lines) {
                        // The header that a table template may bring along
                        // is not part of the requirements.
                        line.remove(QStringLiteral("header_of_expansion"), Qt::CaseInsensitive);
                        line = basic::RTrim(line);
                    }
                    QString text = lines.join(kBr);
                    while (basic::RTrim(text).endsWith(kBr)) {
                        text = basic::RTrim(text);
                        text.chop(kBr.size());
                    }
                    texts[b] = ModelNoteText(text, kBr);
                } else if (kind == proe::kItemDetailNote) {
                    std::optional<proe::NoteInstructions> instrs;
                    Skip([&] { instrs = Take(proe::Note(item).GetInstructions(true)); });
                    LostCheck();
                    QString text;
                    QStringList parts;
                    Skip([&] { text = NoteTextLines(instrs ? &*instrs : nullptr, parts, false); });
                    texts[b] = ModelNoteText(text, kBr).replace(QStringLiteral("\r\n"), kBr);
                }
            }
        } else {
            const std::array<QString, 2> names{QStringLiteral("HOLMAR_TT1"), QStringLiteral("HOLMAR_TT2")};
            for (size_t b = 0; b < names.size(); ++b) {
                std::optional<QStringList> lines;
                texts[b] = TextSolidModelNote(names[b], lines, false).replace(QStringLiteral("\r\n"), kBr);
            }
        }
        iRowsCount1 = TT_RowsCount(texts[0]);
        if (!texts[1].isEmpty())
            iRowsCount2 = TT_RowsCount(texts[1]);
        arrTextTT = TT_TextToItems(texts[0], texts[1], bCheckDimAster, nDimsCount, a1c, a2c, a3c, a4c);
        StatusClear(pnStatus);
        return !arrTextTT.value(0).isEmpty();
    });
}
