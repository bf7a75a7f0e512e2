// Carrying the numbered specification onto the assembly drawings: each
// execution's drawing is found beside its assembly and opened once; each
// gets its executions table and the new item numbers of its texts, leader
// notes, balloons and parts lists.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/cad/inventor/KespOccuTools.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/BasicError.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Events.h"
#include "platform/inventor/InventorDrawing.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// The first drawing in the folder whose name is the prefix, any text and
// ".idw" in any letter case. The names are compared as they are, so that
// characters of a designation never act as a pattern.
QString DrawingFileFind(const QString& folder, const QString& prefix)
{
    const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (name.size() >= prefix.size() + 4 && name.startsWith(prefix)
            && name.endsWith(QLatin1String(".idw"), Qt::CaseInsensitive))
            return folder + name;
    }
    return QString();
}

// The assembly drawing of execution b: the drawing of its own number, else
// (for a whole number) the base drawing. "" when there is none; an error
// for a number of another form.
QString ExecutionDrawingFind(const basic::StrArray2& arrVar, int b)
{
    const QString ffnAsse = arrVar(15, b);
    const QString folder = ffnAsse.left(ffnAsse.lastIndexOf(QDir::separator()) + 1);
    const QString d = arrVar(4, b);
    const QString n = arrVar(6, b);
    const QString sBase = d + QStringLiteral(" СБ ");
    static const QRegularExpression kDotted(QStringLiteral("^\\d\\d\\.\\d\\d$"));
    static const QRegularExpression kWhole(QStringLiteral("^\\d+$"));
    if (kDotted.match(n).hasMatch())
        return DrawingFileFind(folder, d + QLatin1Char('-') + n + QStringLiteral(" СБ "));
    if (!kWhole.match(n).hasMatch())
        throw basic::BasicError(basic::errTypeMismatch);
    const qint64 number = n.toLongLong();
    QString ffn;
    if (number != 0)
        ffn = DrawingFileFind(folder, d + QLatin1Char('-') + QString::number(number).rightJustified(n.size(), QLatin1Char('0'))
                                          + QStringLiteral(" СБ "));
    return ffn.isEmpty() ? DrawingFileFind(folder, sBase) : ffn;
}

} // namespace

void clsKesp::SP_DrawingUpdate(basic::StrArray2& arrVar, const QString& sIndexName, bool bItemsUpdate,
                               bool bTableProdsUpdate, const QString& sTitleItem, const QString& sTitlePnum,
                               const QString& sTitleDesc, forms::StatusBar* sbOccu, qint32& appVer)
{
    IsDrawDoc();
    desktop::OnError onError(QStringLiteral("SP_DrawingUpdate"), desktop::vbOKOnly);
    // A run ended by the user's stop says nothing more.
    onError.quiet = [](const basic::ErrObject&) { return gbStop; };
    m_unnumberedNotes.clear();
    desktop::Guarded(onError, [&] {
        try {
            // The session is written once for the whole update, not at every pump.
            const std::shared_ptr<void> held = Aip().HoldFlushes();
            const int last = arrVar.UBound(2);
            QList<inventor::DrawingDocument> drawings;
            for (int b = 0; b <= last; ++b) {
                const QString ffn = ExecutionDrawingFind(arrVar, b);
                if (ffn.isEmpty())
                    continue;
                std::optional<inventor::Document> oDoc = OpenDocumentNamed(ffn);
                if (!oDoc)
                    oDoc = Take(Take(Aip().Documents()).Open(ffn, true));
                const std::optional<inventor::DrawingDocument> oDrawDoc =
                    oDoc ? inventor::AsDrawing(*oDoc) : std::nullopt;
                if (!oDrawDoc)
                    continue;
                if (!drawings.contains(*oDrawDoc))
                    drawings.append(*oDrawDoc);
                arrVar(11, b) = ffn;
            }

            for (const inventor::DrawingDocument& oDrawDoc : std::as_const(drawings)) {
                appVer = Take(Aip().SoftwareVersionMajor());
                const QString ffnDoc = Take(appVer == 10 ? oDrawDoc.FullFileName() : oDrawDoc.FullDocumentName());
                Take(oDrawDoc.Activate());
                // The executions this drawing shows: the first run of
                // executions naming it, all of them when none does.
                int v1 = -1, v2 = -1;
                for (int v = 0; v <= last; ++v) {
                    const bool mine = arrVar(11, v).compare(ffnDoc, Qt::CaseInsensitive) == 0;
                    if (mine) {
                        if (v1 < 0)
                            v1 = v;
                        v2 = v;
                    } else if (v1 >= 0) {
                        break;
                    }
                }
                if (v1 < 0) {
                    v1 = 0;
                    v2 = last;
                }
                const QString sDrawOboz = PrefixWithDash(arrVar(4, v1), arrVar(6, v1)) + QStringLiteral(" СБ");

                const inventor::Sheets sheets = oDrawDoc.Sheets();
                const int nSheets = Take(sheets.Count());
                for (int s = 1; s <= nSheets; ++s) {
                    const inventor::Sheet oSheet = Take(sheets.Item(s));
                    if (s == 1 && bTableProdsUpdate && v1 < v2) {
                        TableProdsAddUpdate(oSheet, arrVar, v1, v2, sIndexName, arrVar(3, 0), sbOccu);
                        if (LoopStopRequested())
                            return;
                    }
                    if (!bItemsUpdate)
                        break;
                    PanelText(sbOccu, QStringLiteral("rec"), QString());
                    PanelText(sbOccu, QStringLiteral("state"),
                              ProgressText({sDrawOboz, QStringLiteral(" > "), Take(oSheet.Name()), QStringLiteral(" > "),
                                          QStringLiteral(" Обновление номеров позиций в тексте"),
                                          QStringLiteral("...")}));
                    if (LoopStopRequested())
                        return;
                    SP_ItemsRenumberInToDrawingTexts(oSheet);
                    if (LoopStopRequested())
                        return;
                    qint32 b = 0, bc = 0;
                    if (!LeaderNotesUpdate(oSheet, s, b, bc, sDrawOboz, sbOccu))
                        return;
                    SP_BalloonUpdate(oSheet, b, bc, sbOccu);
                    if (LoopStopRequested())
                        return;
                    PanelText(sbOccu, QStringLiteral("rec"), QString());
                    PanelText(sbOccu, QStringLiteral("state"), QString());
                    if (LoopStopRequested())
                        return;
                }
                if (bItemsUpdate) {
                    SP_PartsListsUpdate(oDrawDoc, arrVar, v1, v2, sTitleItem, sTitlePnum, sTitleDesc, sbOccu);
                    if (LoopStopRequested())
                        return;
                }
            }

            // Only a complete run makes the new numbers the ones the
            // drawings show.
            for (size_t i = 1; i < goArrOccu.size(); ++i)
                goArrOccu[i]->PoziOld(goArrOccu[i]->Pozi);
            PanelText(sbOccu, QStringLiteral("rec"), QString());
            PanelText(sbOccu, QStringLiteral("state"), QString());
            forms::DoEvents();
            if (!m_unnumberedNotes.isEmpty())
                desktop::MsgBox(QStringLiteral("Номер позиции не проставлен на полках линий-выносок, записи которых "
                                               "не имеют номера позиции (текст оставлен прежним):\r\n")
                                    + m_unnumberedNotes.join(QStringLiteral("\r\n")),
                                desktop::vbInformation, gsProductTitle);
        } catch (...) {
            PanelText(sbOccu, QStringLiteral("rec"), QString());
            PanelText(sbOccu, QStringLiteral("state"), QString());
            forms::DoEvents();
            throw;
        }
    });
}
