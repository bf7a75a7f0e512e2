// Reading the document into the editor: the activation, the record into the
// fields, and the colours that mark what differs from the document.
#include "mavo/titleblock/TitleFields.h"
#include "mavo/titleblock/frmTitle1.h"

#include "mavo/common/ExcelHost.h"
#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecToExcel.h"
#include "mavo/titleblock/IclsShip.h"
#include "norwel/IclsNorwel.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/ImageList.h"
#include "platform/forms/Label.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Toolbar.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QScopedValueRollback>

namespace {

// Back colours, &H00BBGGRR.
constexpr quint32 Modified = 0xC0FFC0;
// Also the answer of FieldModifyColor when it compares nothing, so a caller cannot tell that case
// from an equal value.
constexpr quint32 Unchanged = 0xFFFFFF;
// Read blue first: blue FF, green CD, red 99, which is a light blue. Taken as red, green, blue it
// would be a pale orange.
constexpr quint32 BlankMaterial = 0xFFCD99;

// The leading number must equal the position of the row. AttribsToForm picks rows by position and
// uses the same number in gtArrAttrToModel, so a row inserted in the middle would shift both the
// fields and the model values.
constexpr TitleField Fields[] = {
    {0, "PROJ", "txtProj", "aProj", "", "txtProj"},
    {1, "PERV", "txtPerv", "aPerv", "", "txtPerv"},
    {2, "SPRA", "txtSpra", "aSpra", "", "txtSpra"},
    {3, "INPO", "txtInpo", "aInpo", "", "txtInpo"},
    {4, "INPD", "txtInpd", "aInpd", "", "txtInpd"},
    {5, "INVZ", "txtInvz", "aInvz", "", "txtInvz"},
    {6, "INDU", "txtIndu", "aIndu", "", "txtIndu"},
    {7, "INDD", "txtIndd", "aIndd", "", "txtIndd"},
    {8, "IZME", "txtIzme", "aIzme", "", "txtIzme"},
    {9, "IZML", "txtIzml", "aIzml", "", "txtIzml"},
    {10, "NDOC", "txtNdoc", "aNdoc", "", "txtNdoc"},
    {11, "IZMD", "txtIzmd", "aIzmd", "chkIzmd", "txtIzmd"},
    {12, "DESI", "txtDesi", "aDesi", "", "txtDesi"},
    {13, "CHEC", "txtChec", "aChec", "", "txtChec"},
    {14, "TCON", "txtTcon", "aTcon", "", "txtTcon"},
    {15, "ADDB", "txtAddb", "aAddb", "", "txtAddb"},
    {16, "ADDF", "txtAddf", "aAddf", "", "txtAddf"},
    {17, "NCON", "txtNcon", "aNcon", "", "txtNcon"},
    {18, "APPR", "txtAppr", "aAppr", "", "txtAppr"},
    {19, "DESD", "txtDesd", "aDesd", "chkDesd", "txtDesd"},
    {20, "CHED", "txtChed", "aChed", "chkChed", "txtChed"},
    {21, "TCOD", "txtTcod", "aTcod", "chkTcod", "txtTcod"},
    {22, "ADDD", "txtAddd", "aAddd", "chkAddd", "txtAddd"},
    {23, "NCOD", "txtNcod", "aNcod", "chkNcod", "txtNcod"},
    {24, "APPD", "txtAppd", "aAppd", "chkAppd", "txtAppd"},
    {25, "OBOZ", "txtOboz", "aOboz", "", "lblOboz"},
    {26, "NAIM", "txtNaim", "aNaim", "", "txtNaim"},
    {27, "TDOC", "txtTdoc", "aTdoc", "", "txtTdoc"},
    {28, "MATE", "txtMate", "aMate", "", "txtMate"},
    {29, "LITE", "txtLite", "aLite", "", "lblLite2"},
    {30, "MASS", "txtMass", "aMass", "", "lblMass2"},
    {31, "SCAL", "txtScal", "aScal", "", "lblScal2"},
    {32, "PAGE", "txtPage", "aPage", "", "lblList"},
    {33, "PAGS", "txtPags", "aPags", "", "lblListov"},
    {34, "FIRM", "txtFirm", "aFirm", "", "txtFirm"},
    {35, "ICUS", "txtIcus", "aIcus", "", "txtIcus"},
    {36, "ALIT", "txtAlit", "aAlit", "", "txtAlit"},
    {37, "ADOC", "txtAdoc", "aAdoc", "", "txtAdoc"},
};

// The designation part and the name part of a document's file name.
void FileNameParts(const QString& aFile, QString& oboz, QString& naim)
{
    // Cleared first, so an empty file name leaves both parts empty and not with the caller's old
    // text.
    oboz.clear();
    naim.clear();
    if (aFile.isEmpty())
        return;
    // Without a backslash lastIndexOf gives -1, and the text is taken from 0, that is whole.
    const QString name = aFile.mid(aFile.lastIndexOf(QLatin1Char('\\')) + 1);
    // Before the last "." when that stands at position 2 or later.
    const auto withoutExtension = [](const QString& text) {
        const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
        return dot >= 1 ? text.left(dot) : text;
    };
    // The first blank divides the parts: "AB.01 Shaft.doc" gives "AB.01" and "Shaft", the dots of
    // the designation being kept. "AB.01.doc" has no blank and gives "AB.01" with an empty name. A
    // blank in front does not divide.
    const qsizetype blank = name.indexOf(QLatin1Char(' '));
    if (blank >= 1) {
        oboz = name.left(blank);
        naim = withoutExtension(name.mid(blank + 1));
    } else {
        oboz = withoutExtension(name);
    }
}

// A value typed by hand and stored framed by blanks shows trimmed with the
// star mark.
bool HandEntered(const QString& value) { return basic::Like(value, QStringLiteral(" * ")); }

} // namespace

// A view of the constant table, not a copy; it stays valid for the whole run.
std::span<const TitleField> TitleFields() { return Fields; }

// Reads the document again on activation, fills the fields from it and then colours the
// differences. The steps depend on their order: the reading by mode fills goAttDoc, the database
// completes it, and AttribsToForm shows it.
void frmTitle1::Form_Activate()
{
    if (!isVisible())
        return;
    tbSp->DisabledImageList(dilTbrIco);
    tbSp->HotImageList(hilTbrIco);
    bFormActivating = true;
    // Closing a dialog activates the form again, as does returning to the Excel sheet already
    // read. Reading then would overwrite what the user has typed. The dialog flag serves for one
    // activation.
    if (gbDialogClosed || ExcelSheetIsRead()) {
        gbDialogClosed = false;
        bFormActivating = false;
        return;
    }
    // Undoes the hourglass and the drawing lock. bFormActivating doubles as the sign that this has
    // not run yet, which the check after the guarded block relies on.
    const auto restore = [this] {
        bFormActivating = false;
        MousePointer(forms::vbDefault);
        desktop::LockWindowUpdate(0);
    };
    desktop::OnError onError(QStringLiteral("Form_Activate"));
    desktop::Guarded(onError, [&] {
        MousePointer(forms::vbHourglass);
        forms::DoEvents();
        // Stops the window from drawing while dozens of fields change. It must be released on
        // every way out, or the form would stay frozen on the screen.
        desktop::LockWindowUpdate(hWnd());
        bFrequentMates = gbAutoCadMode || CadMode();
        // Leaves the guarded block alone, not the method; the check at the end still restores the
        // form.
        if (!ReadByMode())
            return;
        FormState();

        // The fields show the record whether or not the database answers, so
        // that a later Input never writes empty texts over the drawing.
        bool bConn = false;
        const bool connected = goQuorvanet && goQuorvanet->ConnIsExist(bConn);
        if (connected) {
            // Loaded before the fields are filled, because FieldChange tests txtFirm against
            // sArrFirms to choose its colour.
            sArrNaims = goQuorvanet->ExtractFromField(QStringLiteral("NAIMS"), QStringLiteral("NAIM"));
            sArrMates = goQuorvanet->ExtractFromField(QStringLiteral("MATES"), QStringLiteral("MATE"));
            sArrFirms = goQuorvanet->ExtractFromField(QStringLiteral("FIRMS"), QStringLiteral("FIRM"));
            // The defaults go into goAttDoc before AttribsToForm, so they are shown together with
            // the values read.
            goQuorvanet->AttribsGetByDefault(*goAttDoc, gsCmpu);
        }
        AttribsToForm(*goAttDoc, gsTitBlkName);
        if (connected) {
            // Comes after AttribsToForm, which may just have taken an empty designation from the
            // model or the file name.
            if (!goAttDoc->aOboz().isEmpty()) {
                // A local copy, since PrimaryUsed gets its address; the change number in the
                // document is not exposed to it.
                QString izme = goAttDoc->aIzme();
                const QString perv = goQuorvanet->PrimaryUsed(goAttDoc->aOboz(), &izme);
                // The database value fills a gap and does not replace one from the document. The
                // fields are already filled by now, so txtPerv has to be set along with goAttDoc.
                if (!perv.isEmpty() && goAttDoc->aPerv().isEmpty()) {
                    goAttDoc->aPerv(perv);
                    Field("txtPerv")->Text(perv);
                }
            }
            goQuorvanet->ConnEnd(bConn);
        }
        // Runs after the last value is in place, so a primary use added from the database is
        // marked as well. The condition is the one FieldModifyColor applies to single edits.
        if (CadMode() && !gbFromSpecForm)
            FieldsModifyShow(*goAttDoc);
        // Cuts at the last dot: "AB.01.doc" becomes "AB.01", and a name without a dot stays whole.
        const qsizetype dot = gsDocFileName.lastIndexOf(QLatin1Char('.'));
        sDocFileTitle = gsDocFileName.isEmpty() ? QStringLiteral("(пусто)")
                        : dot < 0               ? gsDocFileName
                                                : gsDocFileName.left(dot);
        CommandToObozVisible();
        restore();
        desktop::ActivateWindow(Caption());
    });
    // Still true when ReadByMode refused or an error ended the block early. After a normal run
    // restore has already cleared it.
    if (bFormActivating)
        restore();
}

// False tells Form_Activate to stop before touching the fields. That answer can come from the Word
// branch; the other modes go on even when they had nothing to read.
bool frmTitle1::ReadByMode()
{
    if (gbAutoCadMode)
        return true; // its adapter is not part of this edition
    if (CadMode()) {
        if (CatiaTitle) {
            mClose.Run([this] {
                CatiaTitle->TitleForCat(*this, dirProj, PROJ, sModelPnum, sArrMateCA, sArrDensCA, sbTitle1->Panels(1));
            });
        }
        // The title page controls are offered in the CAD modes other than Inventor.
        if (!gbInventorMode) {
            Control<forms::ControlBase>("chkTitPage")->Visible(true);
            Control<forms::ControlBase>("cmdTitPage")->Visible(true);
        }
    } else if (gbWordMode) {
        return ReadWordDocument();
    } else if (gbExcelMode) {
        ReadExcelDocument();
    }
    return true;
}

// Lets Form_Activate skip a sheet it already holds. If Excel fails to answer, same stays false and
// the sheet is read again.
bool frmTitle1::ExcelSheetIsRead() const
{
    if (!gbExcelMode || mSheetRead.IsNothing() || goHostApp.IsNothing())
        return false;
    bool same = false;
    desktop::Guarded(desktop::OnError::Kept(), [&] { same = goHostApp.ActiveWorkbook().ActiveSheet() == mSheetRead; });
    return same;
}

void frmTitle1::ReadExcelDocument()
{
    // Done before the early return, so that without Excel or goNorwel no values of an earlier
    // document remain.
    goAttDoc->Clear();
    if (goHostApp.IsNothing())
        goHostApp = ExcelHost::ExcelApplication();
    if (goHostApp.IsNothing() || !goNorwel)
        return;
    if (goHostApp.Workbooks().Count() > 0) {
        Caption(gsProductTitle + QStringLiteral("   ") + goHostApp.Name() + QStringLiteral(" - [")
                + goHostApp.ActiveWorkbook().Name() + QLatin1Char(']'));
    } else {
        // With no workbook open a new one is started, from the specification template if that file
        // exists, otherwise a plain one. Either way there is an active sheet to take below.
        const QString tpl = SpecTemplatePath();
        goWorkbook = FileExists(tpl) ? goHostApp.Workbooks().Add(tpl) : goHostApp.Workbooks().Add();
    }
    goWorksheet = goHostApp.ActiveWorkbook().ActiveSheet();
    forms::Panel* pnStatus = sbTitle1->Panels(1);
    if (!goNorwel->AttribsFromSPIS(*goAttDoc, &goWorksheet)) {
        // A sheet without its register row is a new document, unless the
        // last command has just started one and waits for its Input.
        if (!basic::Like(pnStatus->Text(), QStringLiteral("* Ввод"))) {
            // The pattern matches a status text that ends in a blank and "Ввод". For other texts
            // the status names the command, and without Kordevin the new document is also started
            // here.
            if (gbKordevinExists) {
                pnStatus->Text(QStringLiteral("Кордевин > Новая спецификация"));
                forms::DoEvents();
            } else {
                pnStatus->Text(QStringLiteral("Документ > Новый"));
                mnuDocuNew_Click();
            }
        }
    } else {
        goNorwel->PageSpliterUpdate(goWorksheet, goShip, gbNoWorkSheetChange, gbCarryOfRecords);
    }
    // Remembered once the sheet has been handled, for ExcelSheetIsRead. The early return above
    // leaves it alone, so a failed start is tried again at the next activation.
    mSheetRead = goWorksheet;
    // Form_Activate hands this name to AttribsToForm, which shows it in the second panel.
    gsTitBlkName = QStringLiteral("ESKD_A4v1");
    for (const char* name : {"chkTitPage", "cmdTitPage", "cboVarsCount", "chkSpB"})
        Control<forms::ControlBase>(QLatin1String(name))->Visible(true);
    mnuDocu_Click();
    mnuShip_Click();
    AccoCustFieldsVisible();
}

void frmTitle1::AttribsToForm(IclsAttDoc& oAD, const QString& sTitBlkName)
{
    // The change number is shown before the designation; the sheet already
    // bears the name of the record, or waits for the one the user types.
    const QScopedValueRollback<bool> showing(mbRecordShowing, true);
    desktop::OnError onError(QStringLiteral("AttribsToForm"), desktop::vbOKOnly);
    desktop::Guarded(onError, [&] {
        QString fileOboz, fileNaim;
        FileNameParts(oAD.aFile(), fileOboz, fileNaim);
        // The attribute of a row, completed from the model when it is empty.
        const auto attribute = [&](int row) {
            // Reading has a side effect: in the CAD modes an empty attribute is filled from the
            // model in oAD itself, so later code and the comparison see the completed value. The
            // value is read back from oAD, not taken from the model directly.
            const QString name = QString::fromUtf8(Fields[row].attribute);
            if (CadMode() && basic::Trim(oAD.Property(name)).isEmpty())
                static_cast<void>(oAD.SetProperty(name, gtArrAttrToModel(kAttrToModelValue, row)));
            return oAD.Property(name);
        };
        const auto show = [&](int row) { Field(QString::fromUtf8(Fields[row].field))->Text(attribute(row)); };

        show(8);
        const QString izml = attribute(9);
        // The document's own text is not shown. If the attribute or the change number has a value,
        // the field gets gsIzmlRecord, otherwise it is empty. The row for the change number was
        // completed just above, so aIzme is up to date.
        Field("txtIzml")->Text(!izml.isEmpty() || !oAD.aIzme().isEmpty() ? gsIzmlRecord : QString());
        show(10);
        show(11);
        // The designation is sought in three places in turn: the document, then the model through
        // attribute, then the file name.
        if (basic::Trim(attribute(25)).isEmpty())
            oAD.aOboz(fileOboz);
        Field("txtOboz")->Text(oAD.aOboz());
        Field("txtPage")->Text(oAD.aPage());
        sbTitle1->Panels(2)->Text(sTitBlkName);
        // In the AutoCAD mode a title block whose name ends in "2" gets just the change,
        // designation and sheet fields; the remaining fields keep their texts.
        if (sTitBlkName.endsWith(QLatin1Char('2')) && gbAutoCadMode)
            return;
        Field("txtIzmk")->Text(oAD.aIzmk());
        QString proj = basic::Trim(attribute(0));
        // The project name found this way goes into the field but not into oAD, so the document
        // still counts as having none.
        if (proj.isEmpty() && (gbAutoCadMode || gbInventorMode || gbCatiaMode || gbWordMode)) {
            QString path;
            proj = ProjectNameFromWorkbook(nullptr, path);
        }
        Field("txtProj")->Text(proj);
        show(1);
        show(2);
        const bool titlePage = !oAD.TitYes().isEmpty();
        auto* chkLU = Control<forms::CheckBox>("chkLU");
        // The tick and its designation are shown when ObozLU has a value and there is no title
        // page; a title page rules them out.
        chkLU->Value(!oAD.ObozLU().isEmpty() && !titlePage ? 1 : 0);
        Field("txtObozLU")->Text(titlePage ? QString() : oAD.ObozLU());
        show(15);
        for (int row : {12, 13, 14, 16, 17, 18})
            show(row);
        // These six are not in the Fields table. Their names are built from one stem, "Fam7"
        // giving txtFam7 and aFam7, and they are not completed from the model.
        for (const char* name : {"Fam7", "Fam8", "Fam9", "Dat7", "Dat8", "Dat9"})
            Field(QStringLiteral("txt") + QLatin1String(name))->Text(oAD.Property(QStringLiteral("a") + QLatin1String(name)));
        for (int row = 19; row <= 24; ++row)
            show(row);
        // An empty name reads as its line breaks.
        if (TextToSingleLine(attribute(26)).isEmpty())
            oAD.aNaim(fileNaim);
        Field("txtNaim")->Text(oAD.aNaim());
        const QString tdoc = attribute(27);
        forms::TextBoxBase* txtTdoc = Field("txtTdoc");
        // Fills the document type in these four modes and just when the box is empty, so a text
        // already there survives a new reading.
        if ((gbAutoCadMode || gbInventorMode || gbProEMode || gbExcelMode) && txtTdoc->Text().isEmpty())
            txtTdoc->Text(tdoc);
        const QString mate = attribute(28);
        forms::TextBoxBase* txtMate = Field("txtMate");
        txtMate->Text(mate);
        // Blanks are taken out of a copy before the search, so a word spaced out in letters is
        // still found, while the field shows the text as stored.
        txtMate->BackColor(QString(mate).remove(QLatin1Char(' ')).contains(QStringLiteral("Загот")) ? BlankMaterial
                                                                                                  : Unchanged);
        if (!CadMode() && !oAD.aShee().isEmpty())
            sbTitle1->Panels(1)->Text(oAD.aShee());
        show(29);
        QString mass;
        // " 12 " is shown as "12*". A reference such as "См. табл." is kept as written, in Latin
        // or Cyrillic letters; anything else comes from TrueMass. The unit is cut off afterwards,
        // so "12 кг" reads "12".
        if (HandEntered(oAD.aMass()))
            mass = basic::Trim(oAD.aMass()) + QLatin1Char('*');
        else if (basic::Like(basic::Trim(oAD.aMass()), QStringLiteral("[CcСс][МмMm].*")))
            mass = oAD.aMass();
        else
            mass = oAD.TrueMass();
        Field("txtMass")->Text(basic::Trim(mass.remove(QStringLiteral("кг"))));
        // Follows the mass: " 1:2 " shows as "1:2*", and a value without the framing blanks comes
        // from TrueScal.
        Field("txtScal")->Text(HandEntered(oAD.aScal()) ? basic::Trim(oAD.aScal()) + QLatin1Char('*')
                                                        : oAD.TrueScal());
        Field("txtPags")->Text(oAD.aPags());
        show(34);
        auto* chkTitPage = Control<forms::CheckBox>("chkTitPage");
        auto* cmdTitPage = Control<forms::ControlBase>("cmdTitPage");
        chkTitPage->Value(titlePage ? 1 : 0);
        cmdTitPage->Visible(titlePage);
        // With a title page the box is locked as well as cleared, so the user cannot tick it while
        // the two exclude each other.
        chkLU->Enabled(!titlePage);
        if (titlePage) {
            chkLU->Value(0);
            Field("txtObozLU")->Text(QString());
            Field("txtObozLU")->Visible(false);
        }
        for (int row : {36, 37, 35})
            show(row);
        for (int row = 3; row <= 7; ++row)
            show(row);
    });
}

// Colours the whole form in one pass from the document's own IsModify answers, where
// FieldModifyColor compares the text on the screen for one field.
void frmTitle1::FieldsModifyShow(IclsAttDoc& oAD)
{
    struct Mark {
        const char* field;
        const char* label; // "" when none
        bool (IclsAttDoc::*modified)() const;
    };
    // The flags are pointers to members, so a new field needs a row here besides its row in Rules.
    // txtPags has no row, just as it has no compared value there.
    static constexpr Mark Marks[] = {
        {"txtIzme", "", &IclsAttDoc::aIzmeIsModify}, {"txtIzml", "", &IclsAttDoc::aIzmlIsModify},
        {"txtNdoc", "", &IclsAttDoc::aNdocIsModify}, {"txtIzmd", "", &IclsAttDoc::aIzmdIsModify},
        {"txtOboz", "lblOboz", &IclsAttDoc::aObozIsModify}, {"txtObozLU", "", &IclsAttDoc::ObozLUIsModify},
        {"txtProj", "", &IclsAttDoc::aProjIsModify}, {"txtPerv", "", &IclsAttDoc::aPervIsModify},
        {"txtIzmk", "", &IclsAttDoc::aIzmkIsModify}, {"txtAddb", "", &IclsAttDoc::aAddbIsModify},
        {"txtJob7", "", &IclsAttDoc::aJob7IsModify}, {"txtJob8", "", &IclsAttDoc::aJob8IsModify},
        {"txtJob9", "", &IclsAttDoc::aJob9IsModify}, {"txtDesi", "", &IclsAttDoc::aDesiIsModify},
        {"txtChec", "", &IclsAttDoc::aChecIsModify}, {"txtTcon", "", &IclsAttDoc::aTconIsModify},
        {"txtAddf", "", &IclsAttDoc::aAddfIsModify}, {"txtNcon", "", &IclsAttDoc::aNconIsModify},
        {"txtAppr", "", &IclsAttDoc::aApprIsModify}, {"txtFam7", "", &IclsAttDoc::aFam7IsModify},
        {"txtFam8", "", &IclsAttDoc::aFam8IsModify}, {"txtFam9", "", &IclsAttDoc::aFam9IsModify},
        {"txtDesd", "", &IclsAttDoc::aDesdIsModify}, {"txtChed", "", &IclsAttDoc::aChedIsModify},
        {"txtTcod", "", &IclsAttDoc::aTcodIsModify}, {"txtAddd", "", &IclsAttDoc::aAdddIsModify},
        {"txtNcod", "", &IclsAttDoc::aNcodIsModify}, {"txtAppd", "", &IclsAttDoc::aAppdIsModify},
        {"txtDat7", "", &IclsAttDoc::aDat7IsModify}, {"txtDat8", "", &IclsAttDoc::aDat8IsModify},
        {"txtDat9", "", &IclsAttDoc::aDat9IsModify}, {"txtNaim", "", &IclsAttDoc::aNaimIsModify},
        {"txtTdoc", "", &IclsAttDoc::aTdocIsModify}, {"txtMate", "", &IclsAttDoc::aMateIsModify},
        {"txtLite", "lblLite2", &IclsAttDoc::aLiteIsModify}, {"txtMass", "lblMass2", &IclsAttDoc::aMassIsModify},
        {"txtScal", "lblScal2", &IclsAttDoc::aScalIsModify}, {"txtPage", "lblList", &IclsAttDoc::aPageIsModify},
        {"txtFirm", "", &IclsAttDoc::aFirmIsModify}, {"txtInpo", "", &IclsAttDoc::aInpoIsModify},
        {"txtInpd", "", &IclsAttDoc::aInpdIsModify}, {"txtInvz", "", &IclsAttDoc::aInvzIsModify},
        {"txtIndu", "", &IclsAttDoc::aInduIsModify}, {"txtIndd", "", &IclsAttDoc::aInddIsModify},
        {"txtSpra", "", &IclsAttDoc::aSpraIsModify}, {"txtAlit", "", &IclsAttDoc::aAlitIsModify},
        {"txtAdoc", "", &IclsAttDoc::aAdocIsModify}, {"txtIcus", "", &IclsAttDoc::aIcusIsModify},
    };
    for (const Mark& mark : Marks) {
        // Unchanged fields are painted too, which removes a mark left from an earlier document.
        const quint32 colour = (oAD.*mark.modified)() ? Modified : Unchanged;
        Field(QLatin1String(mark.field))->BackColor(colour);
        if (*mark.label)
            Control<forms::ControlBase>(QLatin1String(mark.label))->BackColor(colour);
    }
}

// Marks one field during editing and returns the colour used. Outside the CAD modes, or when
// opened from the specification form, it paints nothing.
quint32 frmTitle1::FieldModifyColor(forms::TextBoxBase* txt, QString sValue, forms::ControlBase* lbl)
{
    if (!CadMode() || gbFromSpecForm)
        return Unchanged;
    // Both sides are put on one line first, so a text that differs just in its line breaks is not
    // marked as changed.
    const quint32 colour = TextToSingleLine(txt->Text()) != TextToSingleLine(sValue) ? Modified : Unchanged;
    txt->BackColor(colour);
    if (lbl)
        lbl->BackColor(colour);
    return colour;
}
