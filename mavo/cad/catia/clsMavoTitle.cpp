// The title blocks of the active drawing: recognising the form, moving the
// record into every sheet's title block and back, the logo of sheet 1, and
// the reading of the active document for the title block editor.
#include "mavo/cad/catia/clsMavo.h"

#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/cad/catia/CommonMCADTitleFit.h"
#include "mavo/cad/catia/CommonMCADTitleText.h"
#include "mavo/cad/catia/ITitleBlockEditor.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/StatusBar.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kBackgroundView = QStringLiteral("Background View");

// The codes that both title-block forms carry, and those of the first-sheet
// form only.
const QStringList kSharedCodes{"INPO", "INPD", "INVZ", "INDU", "INDD", "IZME", "IZML",
                               "NDOC", "IZMD", "OBOZ", "MASS", "SCAL", "PAGE", "FIRM"};
const QStringList kFirstSheetCodes{"SPRA", "PERV", "DESI", "CHEC", "ADDB", "ADDF", "NCON",
                                   "APPR", "DESD", "CHED", "ADDD", "NCOD", "APPD", "NAIM",
                                   "MATE", "L1",   "L2",   "L3",   "PAGS"};

// "1" for the first-sheet form, "2" for the following-sheet form, "" when
// no title-block text is there.
QString TitleBlockFormGet(const catia::Texts& texts)
{
    int known = 0, shared = 0;
    const int count = texts.Count().ValueOr(0);
    for (int i = 1; i <= count; ++i) {
        const QString name = texts.Item(i).Value().Name().ValueOr(QString());
        if (kSharedCodes.contains(name))
            ++shared;
        if (kSharedCodes.contains(name) || kFirstSheetCodes.contains(name))
            ++known;
    }
    if (known == 0)
        return QString();
    return known > shared ? QStringLiteral("1") : QStringLiteral("2");
}

// The file name after the last separator, up to its last ".".
QString FileTitle(const QString& path)
{
    QString name = QDir::fromNativeSeparators(path).section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 ? name.left(dot) : name;
}

} // namespace

bool clsMavo::TitleBlockIsExist(QString& sTitBlkName, forms::Panel* pnStatus)
{
    QString sSheetSize, sOrientation;
    qint32 nSheetsCount = 1;
    return TitleBlockIsExist(sTitBlkName, sSheetSize, sOrientation, nSheetsCount, pnStatus);
}

bool clsMavo::TitleBlockIsExist(QString& sTitBlkName, QString& sSheetSize, QString& sOrientation,
                                qint32& nSheetsCount, forms::Panel* pnStatus)
{
    sTitBlkName.clear();
    if (!IsDrawDoc(pnStatus))
        return false;
    bool result = false;
    Try([&] {
        const catia::Sheets sheets = Take(mApplication->ActiveDocument()).AsDrawing().value().Sheets();
        const catia::Sheet sheet = Take(sheets.ActiveSheet());
        Try([&] { nSheetsCount = Take(sheets.Count()); });
        Try([&] {
            const int code = Take(sheet.PaperSize());
            // A user size is known by the format of its sides (a multiple).
            const QString bySize = code >= catia::kPaperA0 && code <= catia::kPaperA4
                                       ? QString()
                                       : FormatBySize(Take(sheet.GetPaperWidth()), Take(sheet.GetPaperHeight()));
            sSheetSize = code >= catia::kPaperA0 && code <= catia::kPaperA4 ? QStringLiteral("A%1").arg(code - 2)
                         : bySize.isEmpty()                                 ? QStringLiteral("A3")
                                                                            : bySize;
        });
        Try([&] { sOrientation = Take(sheet.Orientation()) == 1 ? QStringLiteral("h") : QStringLiteral("v"); });
        const QString form = TitleBlockFormGet(Take(sheet.Views().Item(kBackgroundView)).Texts());
        if (!form.isEmpty()) {
            sTitBlkName = QStringLiteral("ESKD_") + sSheetSize + sOrientation + form;
            result = true;
        }
    });
    return result;
}

void clsMavo::AttribsToTitleBlocks(IclsAttDoc& oAD, const QString& ffnLogo, bool bInsertFormat)
{
    QString ffn;
    qint32 nSheets = 0, nCurrent = 0;
    if (!IsDrawDoc(ffn, nSheets, nCurrent))
        return;
    const catia::Sheets sheets = mDrawingDocument->Sheets();
    for (qint32 s = 1; s <= nSheets; ++s) {
        Try([&] {
            const catia::Sheet sheet = Take(sheets.Item(s));
            const catia::Texts texts = Take(sheet.Views().Item(kBackgroundView)).Texts();
            const int count = Take(texts.Count());
            if (count == 0)
                return;
            for (int i = 1; i <= count; ++i) {
                Try([&] {
                    const catia::Text text = Take(texts.Item(i));
                    const QString name = Take(text.Name());
                    bool bWrite = false, bFraction = false;
                    QString sProfile, sSize, sGrade;
                    QString value =
                        AttribToTitleText(name, bWrite, bInsertFormat, nSheets, s, bFraction, sProfile, sSize, sGrade);
                    if (!bWrite)
                        return;
                    value.replace(QLatin1String("\r\n"), QLatin1String("\n"));
                    Take(text.Content(value));
                    // A long name gets a smaller font where its wrapped
                    // lines would leave the cell.
                    if (const TitleCell cell = TitleCellOf(name); cell.height > 0) {
                        const double width = Take(text.WrappingWidth());
                        if (width > 0)
                            Take(text.FontSize(TitleTextFontToFit(value, width, cell.height, cell.fontSize)));
                    }
                    // The digit of a litera such as "О1" is written as an index.
                    if ((name == oAD.A_L1() || name == oAD.A_L2() || name == oAD.A_L3())
                        && basic::Like(value, QStringLiteral("[А-ЯAO]#")))
                        Take(text.SetSubStringProperty(5, 2, 1, 1));
                });
            }
            if (s == 1)
                LogoInsert(sheet, ffnLogo);
        });
    }
    if (AttrToTitleIsOn(29)) {
        oAD.aLiteFirst(oAD.aLite());
        gtArrAttrToModel(kAttrToModelValue, 29) = TextToSingleLine(oAD.aLite());
    }
}

void clsMavo::AttribsFromTitleBlock(IclsAttDoc& oAD, forms::Panel* pnStatus, const QString& /*sZagotNaimFrom*/,
                                    const QString& /*sObozNaimFrom*/, bool bOnlyKg, bool /*bOnlyPage*/)
{
    QString ffn;
    qint32 nSheets = 0, nCurrent = 0;
    if (!IsDrawDoc(ffn, nSheets, nCurrent))
        return;
    Try([&] {
        const catia::Texts texts =
            Take(Take(mDrawingDocument->Sheets().Item(1)).Views().Item(kBackgroundView)).Texts();
        const int count = Take(texts.Count());
        if (count == 0)
            return;
        QString sScal, sMass;
        Try([&] { sScal = GetFirstDrawViewScale(); });
        Try([&] { sMass = GetComponentMass(bOnlyKg, nullptr, false); });
        for (int i = 1; i <= count; ++i) {
            Try([&] {
                const catia::TextData text = Take(Take(texts.Item(i)).Data());
                AttribFromTitleText(oAD, text.name.toUpper(), text.text, sMass, sScal, nSheets, text.angle == 0, true);
            });
        }
    });
    StatusTextSet(pnStatus, QString());
    if (basic::Trim(oAD.aOboz()).isEmpty()) {
        oAD.aOboz(QString());
        oAD.aNaim(QString());
    }
}

void clsMavo::LogoInsert(const catia::Sheet& sheet, const QString& ffnLogo)
{
    std::optional<catia::Pictures> pictures;
    Try([&] { pictures = Take(sheet.Views().Item(kBackgroundView)).Pictures(); });
    if (!pictures)
        return;
    for (int i = pictures->Count().ValueOr(0); i >= 1; --i) {
        Try([&] {
            if (Take(Take(pictures->Item(i)).Name()).compare(QLatin1String("LOGO"), Qt::CaseInsensitive) == 0)
                Take(pictures->Remove(i));
        });
    }
    if (ffnLogo.isEmpty())
        return;
    if (!QFileInfo::exists(ffnLogo)) {
        desktop::MsgBox(QStringLiteral("Файл логотипа не найден"), desktop::vbExclamation);
        return;
    }
    // The 50 × 15 mm field in the lower right corner of the title block,
    // 0.25 mm inside its lines.
    Try([&] {
        const catia::Picture picture = Take(pictures->Add(ffnLogo, Take(sheet.GetPaperWidth()) - 54.75, 5.25));
        Try([&] { Take(picture.Name(QStringLiteral("LOGO"))); });
        Try([&] { Take(picture.Height(14.5)); });
        Try([&] { Take(picture.Width(49.5)); });
    });
}

void clsMavo::TitleForCat(ITitleBlockEditor& frmTitle, const QString& sDirPj, const QString& sPj, QString& sPnum,
                          basic::StrArray2& sArrMateCA, basic::StrArray2& /*sArrDensCA*/, forms::Panel* pnStatus)
{
    desktop::Guarded(desktop::OnError(QStringLiteral("TitleForCat"), desktop::vbOKOnly, gsProductTitle), [&] {
        IclsAttDoc& ad = *goAttDoc;
        ad.aProj(sPj);
        if (gbFromSpecForm) {
            TitleFromSpecForm(frmTitle, ad);
            if (pnStatus)
                pnStatus->Text(sDirPj + sPj + QStringLiteral(".xls"));
            return;
        }
        if (!IsDrawDoc())
            return;
        gsDocFileName = Take(Take(mApplication->ActiveDocument()).Name());
        frmTitle.Caption(TitleCaption(Take(mApplication->Caption()), gsDocFileName));
        QCoreApplication::processEvents();
        ad.aFile(gsDocFileName);

        QString sDiplayName, ffn, sDesc, ffnZagot, sZagotPnum, sZagotDesc;
        bool bDrawDocPart = false, bDrawDocAsse = false;
        const std::optional<catia::Document> model =
            ComponentCA(sDiplayName, bDrawDocPart, bDrawDocAsse, ffn, sPnum, sDesc, ffnZagot, sZagotPnum, sZagotDesc);
        if (TitleBlockIsExist(gsTitBlkName)) {
            AttribsFromTitleBlock(ad, pnStatus, gsZagotNaimFrom, gsObozNaimFrom, gbOnlyKg, false);
            if (ad.aOboz().isEmpty() && model) {
                QString sOboz, sNaim, sZagotNaim;
                if (gsObozNaimFrom == QLatin1String("0") || gsObozNaimFrom == QLatin1String("1")
                    || gsObozNaimFrom == QLatin1String("2"))
                    ObozNaimSplit(sOboz, sNaim, ffn, sPnum, sDesc);
                if (gsObozNaimFrom == QLatin1String("0") && !ffnZagot.isEmpty())
                    sZagotNaim = FileTitle(ffnZagot);
                else if (gsObozNaimFrom == QLatin1String("1"))
                    sZagotNaim = sZagotPnum;
                else if (gsObozNaimFrom == QLatin1String("2"))
                    sZagotNaim = sZagotDesc;
                QuotesNormalize(sOboz);
                QuotesNormalize(sNaim);
                ad.aOboz(sOboz);
                // An emptied name reads as its three empty lines joined by
                // CR-LF; it counts as empty all the same.
                if (basic::Trim(QString(ad.aNaim()).remove(QStringLiteral("\r\n"))).isEmpty())
                    ad.aNaim(sNaim);
                if (ad.aMate().isEmpty() && !sZagotNaim.isEmpty()) {
                    ad.aMate1(QStringLiteral("Заготовка"));
                    ad.aMate2(sZagotNaim);
                }
            }
        } else {
            if (!model)
                return;
            TitleFromModelRecord(ad, sDiplayName);
        }
        if (gbDrawDocPart) {
            double density = 0;
            ad.aPartMate(PartMaterialGet(density));
            ad.aPartDens(basic::CStr(density));
            if (frmTitle.MatesVisible()) {
                QString sPartDens;
                const QString sMate = goQuorvanet->MateAIByObozMate(ad.aMateDB(), sPartDens);
                frmTitle.MatesComboFill(sArrMateCA, sArrMateCA, sMate, false);
            }
        }
        frmTitle.MassForeColor(0);
    });
}
