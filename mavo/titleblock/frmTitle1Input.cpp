// Input: the signature dates renewed as asked, the fields copied into the
// record, the record stored in the database and written into the title
// block of every sheet of the active drawing, the pick lists reloaded.
#include "mavo/titleblock/frmTitle1.h"

#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/titleblock/IZefra.h"
#include "norwel/IclsNorwel.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsFunc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QDate>

#include <initializer_list>

namespace {

// The check box, the name field that must not be blank, the date renewed.
constexpr const char* DateRenewals[][3] = {
    {"chkIzmd", "txtNdoc", "txtIzmd"}, {"chkDesd", "txtDesi", "txtDesd"}, {"chkChed", "txtChec", "txtChed"},
    {"chkTcod", "txtTcon", "txtTcod"}, {"chkAddd", "txtAddf", "txtAddd"}, {"chkNcod", "txtNcon", "txtNcod"},
    {"chkAppd", "txtAppr", "txtAppd"},
};

// The text inside the caption's first square brackets; the whole caption
// without an opening bracket.
QString FileOfCaption(const QString& caption)
{
    const qsizetype open = caption.indexOf(QLatin1Char('['));
    if (open < 0)
        return caption;
    const qsizetype close = caption.indexOf(QLatin1Char(']'), open + 1);
    return caption.mid(open + 1, close < 0 ? -1 : close - open - 1);
}

} // namespace

QString frmTitle1::StarMarkTrim(const QString& sText)
{
    const QString trimmed = basic::Trim(sText);
    if (trimmed.isEmpty() || !trimmed.endsWith(QLatin1Char('*')))
        return QString();
    return QLatin1Char(' ') + trimmed.chopped(1) + QLatin1Char(' ');
}

void frmTitle1::TodayToTextBox(forms::TextBoxBase* txt)
{
    txt->Text(QDate::currentDate().toString(QStringLiteral("dd.MM.yy")));
}

void frmTitle1::cmdInput_Click() { static_cast<void>(InputToDocument()); }

bool frmTitle1::InputToDocument()
{
    bool reached = true;
    mClose.Run([&] {
        auto* cmdInput = Control<forms::CommandButton>("cmdInput");
        forms::Panel* pnStatus = sbTitle1->Panels(1);
        cmdInput->MousePointer(forms::vbHourglass);
        MousePointer(forms::vbHourglass);
        const QString remembered = pnStatus->Text();
        forms::DoEvents();
        for (const auto& [box, name, date] : DateRenewals) {
            if (Control<forms::CheckBox>(QLatin1String(box))->Value() == 1
                && !basic::Trim(Field(QLatin1String(name))->Text()).isEmpty())
                TodayToTextBox(Field(QLatin1String(date)));
        }
        bool reload = true;
        QString restored = remembered;
        if (CadMode()) {
            if (gbFromSpecForm) {
                reload = SpecificationInput();
            } else if (CatiaTitle && CatiaTitle->IsDrawDoc()) {
                pnStatus->Text(QStringLiteral("Обновление документа и базы данных..."));
                forms::DoEvents();
                goAttDoc->aFileAI(CatiaTitle->ComponentName());
                AttribsFromFormToDocument(*goAttDoc);
                if (gbProEMode) {
                    // The model's parameters now hold what was written.
                    sModelPnum = CatiaTitle->ModelPnum();
                    CommandToObozVisible();
                }
            } else if ((gbCatiaMode || gbInventorMode) && CatiaTitle && !CatiaTitle->IsCAOpen()) {
                // The CAD session has gone since the window opened: the record
                // went nowhere, so the window keeps what was typed (IsCAOpen
                // said so).
                reload = reached = false;
            }
        } else if (gbWordMode || gbExcelMode) {
            pnStatus->Text(QStringLiteral("Обновление документа и базы данных..."));
            forms::DoEvents();
            AttribsFromFormToDocument(*goAttDoc);
            if (!gbWordMode) {
                // The sheet has its register row now: no longer a new document.
                gbExcelDocIsNew = gbShipDocIsNew = false;
                Control<forms::ControlBase>("chkSpB")->Enabled(false);
                Control<forms::ControlBase>("cboVarsCount")->Enabled(false);
                mnuDocu_Click();
                restored = Field("txtOboz")->Text();
            }
        }
        bool bConn = false;
        if (reload && goQuorvanet && goQuorvanet->ConnIsExist(bConn)) {
            sArrNaims = goQuorvanet->ExtractFromField(QStringLiteral("NAIMS"), QStringLiteral("NAIM"));
            sArrMates = goQuorvanet->ExtractFromField(QStringLiteral("MATES"), QStringLiteral("MATE"));
            sArrFirms = goQuorvanet->ExtractFromField(QStringLiteral("FIRMS"), QStringLiteral("FIRM"));
            goQuorvanet->ConnEnd(bConn);
        }
        // The marks see the reloaded lists.
        for (const char* name : {"txtObozLU", "txtNaim", "txtMate", "txtFirm"}) {
            forms::TextBoxBase* field = Field(QLatin1String(name));
            if (reload && field->Change)
                field->Change();
        }
        cmdInput->MousePointer(forms::vbDefault);
        MousePointer(forms::vbDefault);
        pnStatus->Text(restored);
    });
    return reached;
}

bool frmTitle1::SpecificationInput()
{
    const QString crLf = QStringLiteral("\r\n");
    FormToAttribs(*goAttDoc, sbTitle1->Panels(2)->Text(), gbFromSpecForm);
    if (gbDovrelDocSystem)
        goAttDoc->aProj(PROJ);
    const QString oboz = goAttDoc->aOboz();
    if (oboz.isEmpty()) {
        desktop::MsgBox(QStringLiteral("Отсутствует обозначение спецификации.") + crLf
                            + QStringLiteral("Пожалуйста, введите обозначение."),
                        desktop::vbInformation);
        return false;
    }
    if (oboz.contains(QLatin1Char(' '))) {
        desktop::MsgBox(QStringLiteral("Обозначение спецификации не должно содержать пробелы.") + crLf
                            + QStringLiteral("Пожалуйста, введите обозначение без пробелов."),
                        desktop::vbInformation);
        Field("txtOboz")->Text(QString(oboz).remove(QLatin1Char(' ')));
        return false;
    }
    QString base, isp, code;
    ObozSplit(oboz, base, isp, code);
    if (isp.isEmpty())
        isp = QStringLiteral("00");
    // The smallest execution number loaded, by character code; the first of equals.
    int smallest = 0;
    for (int i = 1; i <= gsArrVar.UBound(2); ++i) {
        if (gsArrVar(6, i) < gsArrVar(6, smallest))
            smallest = i;
    }
    if (isp > gsArrVar(6, smallest)) {
        desktop::MsgBox(QStringLiteral("Номер исполнения не должен превышать минимальный из числа введенных при загрузке")
                            + crLf + QStringLiteral("Пожалуйста, введите правильный номер исполнения"),
                        desktop::vbInformation);
        return false;
    }
    bool changed = false;
    if (isp < gsArrVar(6, smallest)) {
        gsArrVar(6, smallest) = isp;
        changed = true;
    }
    if (base != gsArrVar(4, 0)) {
        for (int i = 0; i <= gsArrVar.UBound(2); ++i)
            gsArrVar(4, i) = base;
        changed = true;
    }
    if (changed && SpecWindow)
        SpecWindow->FillingSpecAndOccu(true, QString(), false, false, 0);
    if (goQuorvanet)
        static_cast<void>(goQuorvanet->AttribsToDB(*goAttDoc, gsCmpu, QString()));
    if (goFunc && SpecWindow) {
        const QString dash = QStringLiteral("—");
        goFunc->StrCon(msCaptionBuffer, gsProductTitle, QStringLiteral(" "), QStringLiteral("Спецификация"));
        goFunc->StrCon(msCaptionBuffer, basic::RTrim(msCaptionBuffer), QStringLiteral("   "), QStringLiteral("["),
                       QStringLiteral("Проект"), QStringLiteral(" "), dash, QStringLiteral(" "), PROJ,
                       QStringLiteral("]"));
        goFunc->StrCon(msCaptionBuffer, basic::RTrim(msCaptionBuffer), QStringLiteral(" "), QStringLiteral("["),
                       QStringLiteral("Спецификация"), QStringLiteral(" "), dash, QStringLiteral(" "),
                       goAttDoc->aOboz(), QStringLiteral(" "), goAttDoc->aNaimDB(), QStringLiteral("]"));
        SpecWindow->Caption(basic::RTrim(msCaptionBuffer));
    }
    return true;
}

void frmTitle1::cmdExit_Click()
{
    if (InputToDocument())
        Unload();
}

void frmTitle1::mnuFileLoad_Click()
{
    if (goAttDoc)
        goAttDoc->Clear();
    mSheetRead = excel::Worksheet();
    Form_Load();
    Form_Activate();
}

void frmTitle1::AttribsFromFormToDocument(IclsAttDoc& oAD)
{
    desktop::Guarded(desktop::OnError(QStringLiteral("AttribsFromFormToDocument")), [&] {
        FormToAttribs(oAD, sbTitle1->Panels(2)->Text(), false);
        // The drawing is written even when the database refused the record.
        if (goQuorvanet)
            static_cast<void>(goQuorvanet->AttribsToDB(oAD, gsCmpu, QString()));
        if (CadMode()) {
            if (gbIsDrawDoc || gbIsPartDoc) {
                if (goQuorvanet)
                    goQuorvanet->MateAIToDB(oAD);
            }
            if (gbIsDrawDoc && (gbCatiaMode || gbInventorMode) && CatiaTitle)
                CatiaTitle->AttribsToTitleBlocks(oAD, gbLogoAdd ? gsLogoPath : QString());
            else if (gbIsDrawDoc && gbProEMode && CatiaTitle)
                CatiaTitle->AttribsToFormats(oAD, sbTitle1->Panels(1));
        } else if (gbExcelMode) {
            gbNoWorkSheetChange = true;
            if (goNorwel)
                goNorwel->AttribsToSPIS(goWorksheet, oAD, gsExcelFontName);
            gbNoWorkSheetChange = false;
        } else if (gbWordMode) {
            if (goZefra)
                goZefra->AttribsToWordDoc(oAD, *Control<forms::PictureBox>("picOboz180"), gbApprovedLU,
                                          gsApprovedLUText, gbLogoAdd ? gsLogoPath : QString());
        }
        if (CadMode() && !gbFromSpecForm)
            FieldsModifyShow(oAD);
    });
}

void frmTitle1::FormToAttribs(IclsAttDoc& oAD, const QString& sTitBlkName, bool bFromSpec)
{
    const auto text = [this](const char* name) { return Field(QLatin1String(name))->Text(); };
    // The field txtX, or the label lblX, goes into the document's aX.
    const auto field = [this](QLatin1String name) { return Field(QStringLiteral("txt") + name)->Text(); };
    const auto label = [this](QLatin1String name) {
        return Control<forms::Label>(QStringLiteral("lbl") + name)->Caption();
    };
    const auto toAttribs = [&oAD](std::initializer_list<const char*> names, const auto& value) {
        for (const char* name : names)
            static_cast<void>(oAD.SetProperty(QStringLiteral("a") + QLatin1String(name), value(QLatin1String(name))));
    };
    oAD.aFile(gbInventorMode && (gbIsPartDoc || gbIsAsseDoc) ? QString() : FileOfCaption(Caption()));
    toAttribs({"Izme", "Izml", "Ndoc", "Izmd", "Oboz", "Page"}, field);
    if (sTitBlkName.endsWith(QLatin1Char('2')) && gbAutoCadMode)
        return;
    if (oAD.TitYes().isEmpty())
        oAD.ObozLU(text("txtObozLU"));
    gsApprovedLUText = gbWordMode && Control<forms::CheckBox>("chkLU")->Value() == 1
                           ? QStringLiteral("Утвержден\r\n") + text("txtObozLU")
                           : QString();
    toAttribs({"Izmk", "Proj", "Perv"}, field);
    toAttribs({"Job1", "Job2", "Job3"}, label);
    toAttribs({"Addb"}, field);
    toAttribs({"Job5", "Job6"}, label);
    toAttribs({"Job7", "Job8", "Job9", "Desi", "Chec", "Tcon", "Addf", "Ncon", "Appr", "Fam7", "Fam8", "Fam9", "Desd",
               "Ched", "Tcod", "Addd", "Ncod", "Appd", "Dat7", "Dat8", "Dat9"},
              field);
    QString naim = text("txtNaim");
    if (bFromSpec || gbExcelMode)
        TextJoinLines(naim);
    oAD.aNaim(naim);
    toAttribs({"Tdoc", "Mate", "Lite"}, field);
    // A value not typed by hand is the model's.
    QString mass = StarMarkTrim(text("txtMass"));
    if (mass.isEmpty()) {
        mass = basic::Trim(QString(oAD.TrueMass()).remove(QStringLiteral("кг"), Qt::CaseInsensitive));
        Field("txtMass")->Text(mass);
    }
    oAD.aMass(mass);
    QString scal = StarMarkTrim(text("txtScal"));
    if (scal.isEmpty()) {
        scal = oAD.TrueScal();
        Field("txtScal")->Text(scal);
    }
    oAD.aScal(scal);
    toAttribs({"Pags", "Firm"}, field);
    oAD.TitYes(Control<forms::CheckBox>("chkTitPage")->Value() == 1 ? QStringLiteral("Да") : QString());
    const QString sheet = sbTitle1->Panels(2)->Text();
    const qsizetype a = sheet.indexOf(QLatin1Char('A'));
    oAD.aForm(a < 0 ? QString() : sheet.mid(a, 2));
    for (const char* name : {"Inpo", "Inpd", "Invz", "Indu", "Indd", "Spra", "Alit", "Adoc", "Icus"}) {
        const QString field = QStringLiteral("txt") + QLatin1String(name);
        static_cast<void>(oAD.SetProperty(QStringLiteral("a") + QLatin1String(name), Field(field)->Text()));
    }
}
