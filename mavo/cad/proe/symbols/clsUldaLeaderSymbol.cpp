// The leader that roughness signs, leader notes and position numbers hang
// on: a line from the picked geometry to a shelf of an even length, placed
// on the current drawing, optionally from the around-the-contour circle.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Numbers.h"
#include "platform/desktop/MsgBox.h"

#include <limits>

std::optional<proe::Selection> clsUlda::SYM_HolmarLeaderAdd(const proe::Selection& oSel, proe::Point& oPt,
                                                            const std::optional<proe::Layer>& oLayer,
                                                            const QString& sElbowLen, const QString& sLeaderSide,
                                                            qint32 nElbowColor, bool bByContourEmpty)
{
    std::optional<proe::Selection> result;
    try {
        double circleHeight = 0;
        double scale = 1;
        if (bByContourEmpty) {
            SheetBox sheet;
            SheetGeometry(oDrawing.value(), sheet, 0);
            scale = sheet.scale;
            const QString none;
            const std::optional<proe::SymbolInstance> circle = SYM_SymbolCreate(
                oSel, QStringLiteral("HOLMAR_BY_CONTOUR"), oPt, QStringLiteral("1"), none, none, none, none, none,
                none, circleHeight);
            // Its creator has told why there is none.
            if (!circle)
                return result;
            result = proe::Selection{proe::Item(*circle), std::nullopt, std::nullopt, QString(), {}};
            if (sElbowLen.isEmpty())
                return result;
        }
        QString name = QStringLiteral("HOLMAR_LEADER_") + (sElbowLen.isEmpty() ? QStringLiteral("0") : sElbowLen);
        if (sLeaderSide.size() == 1)
            name += QLatin1Char('_') + sLeaderSide;
        const std::optional<proe::SymbolDefinition> def = SymbolDefGetOrLoad(name, nElbowColor);
        if (!def) {
            desktop::MsgBox(QStringLiteral("Символ ") + name + QStringLiteral(" не доступен"), desktop::vbExclamation,
                            gsProductTitle);
            return result;
        }
        proe::PlacementRecord placement = proe::PlacementRecord::Create();
        if (bByContourEmpty) {
            // The shelf starts at the circle's rim, not at its centre.
            if (sLeaderSide == QLatin1String("L"))
                oPt[0] += circleHeight * 0.5 * scale;
            else if (sLeaderSide == QLatin1String("R"))
                oPt[0] -= circleHeight * 0.5 * scale;
            placement.ItemAttachment = proe::Attachment::Offset(*result, oPt);
        } else {
            placement.ItemAttachment = proe::Attachment::Free(oPt, oSel.SelView2D);
            placement.Leaders.append(proe::Attachment::Parametric(oSel));
        }
        proe::SymbolInstructions instrs = Take(proe::SymbolInstructions::Create(*def));
        instrs.Placement = placement;
        const proe::SymbolInstance symbol = Take(oDrawing.value().CreateDetailItem(instrs));
        Take(symbol.Show());
        if (oLayer)
            Take(oLayer->AddItem(symbol));
        if (!bByContourEmpty)
            result = proe::Selection{proe::Item(symbol), std::nullopt, std::nullopt, QString(), {}};
    } catch (...) {
        desktop::MsgBox(QStringLiteral("SYM_HolmarLeaderAdd: ") + basic::CurrentError().Description,
                        desktop::vbExclamation);
    }
    return result;
}

QString clsUlda::EvenNumberText(const QString& text)
{
    if (text.isEmpty() || !basic::IsNumeric(text))
        return QStringLiteral("0");
    try {
        qint64 whole = basic::CLng(basic::CDbl(text));
        if (whole % 2 != 0)
            whole += 1;
        // The even length must still be a 32-bit whole number.
        if (whole > std::numeric_limits<qint32>::max())
            return QStringLiteral("0");
        return QString::number(whole);
    } catch (...) {
        return QStringLiteral("0");
    }
}
