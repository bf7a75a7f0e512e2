// The title block editor's reading in the Inventor mode: the record from
// the active drawing's title blocks, its model and the database, and the
// parts of the window that depend on them.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/CommonMCADTitleText.h"
#include "mavo/cad/catia/ITitleBlockEditor.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/forms/Events.h"
#include "platform/forms/StatusBar.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QFileInfo>

void clsKesp::TitleForAip(ITitleBlockEditor& frmTitle, const QString& sDirPj, const QString& sPj, QString& sPnum,
                          basic::StrArray2& sArrPartMate, basic::StrArray2& sArrPartDens, forms::Panel* sbTitle)
{
    IclsAttDoc& ad = *goAttDoc;
    ad.aProj(sPj);
    if (gbFromSpecForm) {
        TitleFromSpecForm(frmTitle, ad);
        if (sbTitle)
            sbTitle->Text(sDirPj + sPj + QStringLiteral(".xls"));
        return;
    }
    if (!gbIsDrawDoc || !IsDrawDoc())
        return;
    // The print hand-off around this reading has no window to drive on
    // this platform (AipPrintBegin and AipPrintEnd are inert).
    const inventor::DrawingDocument drawing = *oCurDrawDoc;
    const QString display = Take(drawing.DisplayName());
    frmTitle.Caption(TitleCaption(Take(oAipApp->Caption()), display));
    forms::DoEvents();
    ad.aFile(Take(oAipApp->SoftwareVersionMajor()) == 10 ? Take(drawing.FullFileName())
                                                           : Take(drawing.FullDocumentName()));

    QString sDiplayName, ffn, sDesc, ffnZagot, sZagotPnum, sZagotDesc;
    bool bDrawDocPart = false, bDrawDocAsse = false;
    const std::optional<inventor::Document> model =
        ComponentAI(sDiplayName, bDrawDocPart, bDrawDocAsse, ffn, sPnum, sDesc, ffnZagot, sZagotPnum, sZagotDesc);

    QString sSheetSize, sOrientation;
    qint32 nSheetsCount = 1;
    if (TitleBlockIsExist(gsTitBlkName, sSheetSize, sOrientation, nSheetsCount, nullptr)) {
        QString sheetName, sObozNaimFrom = gsObozNaimFrom;
        AttribsFromDrawDoc(ad, gsZagotNaimFrom, sheetName, gsTitBlkName, sObozNaimFrom, gbOnlyKg);
        if (ad.aOboz().isEmpty() && model) {
            QString sOboz, sNaim, sZagot;
            ObozNaimSplit(sOboz, sNaim, ffn, sPnum, sDesc);
            if (gsObozNaimFrom == QLatin1String("0"))
                sZagot = ffnZagot.isEmpty() ? QString() : QFileInfo(ffnZagot).completeBaseName();
            else if (gsObozNaimFrom == QLatin1String("1"))
                sZagot = sZagotPnum;
            else if (gsObozNaimFrom == QLatin1String("2"))
                sZagot = sZagotDesc;
            QuotesNormalize(sOboz);
            QuotesNormalize(sNaim);
            ad.aOboz(sOboz);
            if (ad.aNaim().trimmed().isEmpty())
                ad.aNaim(sNaim);
            // An empty material reads as its three empty lines.
            if (ad.aMate().trimmed().isEmpty() && !sZagot.isEmpty()) {
                ad.aMate1(QStringLiteral("Заготовка"));
                ad.aMate2(sZagot);
            }
        }
    } else {
        if (!model)
            return;
        TitleFromModelRecord(ad, sDiplayName);
    }
    if (gbDrawDocPart) {
        double dDensity = 0;
        const QString sPartMate = PartMaterialRead(dDensity);
        TitlePartMates(frmTitle, ad, sPartMate, dDensity, [&] { sArrPartMate = PartMateList(sArrPartDens); },
                       PartMateKey::RecordMaterial);
    }
    frmTitle.MassForeColor(0);
}
