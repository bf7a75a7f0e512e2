// The title block editor's reading in the Pro/ENGINEER mode: the record from
// the current drawing's formats, its model or the database, and for the
// drawing of a part its material and the library materials.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/CommonMCADTitleText.h"
#include "mavo/cad/catia/ITitleBlockEditor.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Text.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Events.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsQuorvanet.h"

void clsUlda::TitleForPro(ITitleBlockEditor& frmTitle, const QString& sDirPj, const QString& sPj, QString& sPnum,
                          basic::StrArray2& arrMatePE, basic::StrArray2& arrDensPE, forms::Panel* pnSataus)
{
    Q_UNUSED(sDirPj)
    try {
        IclsAttDoc& ad = *goAttDoc;
        ad.aProj(sPj);
        if (gbFromSpecForm) {
            TitleFromSpecForm(frmTitle, ad);
            return;
        }
        if (!IsDrawDoc())
            return;
        gsDocFileName = Take(oDrawing->FileName());
        frmTitle.Caption(QStringLiteral("Маво 1.01 - [") + gsDocFileName + QLatin1Char(']'));
        forms::DoEvents();
        ad.aFile(gsDocFileName);

        QString sDiplayName, ffn, sDesc;
        bool bDrawDocPart = false, bDrawDocAsse = false;
        const std::optional<proe::Model> model = ComponentPE(sDiplayName, bDrawDocPart, bDrawDocAsse, ffn, sPnum, sDesc);
        const QString sParamOboz = sPnum;
        if (!sDesc.isEmpty())
            sPnum += QLatin1Char(' ') + sDesc;

        QString sSheetSize, sOrientation;
        qint32 nSheetsCount = 1;
        if (FR_FormatIsExist(gsTitBlkName, sSheetSize, sOrientation, nSheetsCount)) {
            AttribsFromFormat(ad, pnSataus, gsZagotNaimFrom, gsObozNaimFrom, gbOnlyKg, false);
            if (ad.aOboz().isEmpty() && model) {
                // With "2" the designation is the parameter alone, without
                // the name that sPnum now carries.
                QString sOboz, sNaim;
                ObozNaimSplit(sOboz, sNaim, ffn, gsObozNaimFrom == QLatin1String("2") ? sParamOboz : sPnum, sDesc);
                QuotesNormalize(sOboz);
                QuotesNormalize(sNaim);
                ad.aOboz(sOboz);
                if (basic::Trim(ad.aNaim()).isEmpty())
                    ad.aNaim(sNaim);
            }
        } else {
            TitleFromModelRecord(ad, sDiplayName);
        }
        if (gbDrawDocPart) {
            double dDensity = 0;
            const QString sPartMate = PartMatePE(dDensity);
            TitlePartMates(frmTitle, ad, sPartMate, dDensity, [&] { arrMatePE = MatePEList(arrDensPE); },
                           PartMateKey::PartMaterial);
        }
        frmTitle.MassForeColor(0);
    } catch (...) {
        desktop::MsgBox(QStringLiteral("TitleForPro: ") + basic::CurrentError().Description, desktop::vbExclamation);
    }
}
