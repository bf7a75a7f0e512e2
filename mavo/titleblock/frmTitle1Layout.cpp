// The text-document layout of the editor (text documents and specifications:
// no technical-control row, no material, mass or scale; litera, sheet and
// sheets in one row beside the name) and the markers that follow the fields.
// The load computes it from the design geometry every time, so a second
// load gives the same positions.
#include "mavo/titleblock/TitleFields.h"
#include "mavo/titleblock/frmTitle1.h"

#include "mavo/common/modGlobals.h"
#include "mavo/titleblock/IZefra.h"
#include "platform/basic/Like.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"

#include <utility>

void frmTitle1::TextDocumentLayout()
{
    using forms::ControlBase;
    const auto c = [this](const char* name) { return Control<ControlBase>(QLatin1String(name)); };
    const double h = c("lblJob2")->Height();
    const auto down = [&](std::initializer_list<const char*> names, double by) {
        for (const char* name : names)
            c(name)->Top(c(name)->Top() + by);
    };

    c("chkLU")->Top(c("chkSpB")->Top() - c("txtObozLU")->Height());
    c("txtObozLU")->Top(c("chkLU")->Top());
    // The left block drops by one row into the place of the technical-control row.
    down({"lblJob2", "txtChec", "txtChed", "chkChed", "lblJob1", "txtDesi", "txtDesd", "chkDesd", "lblIzme",
          "lblIzml", "lblNdoc", "lblDate", "txtIzme", "txtIzml", "txtNdoc", "txtIzmd", "chkIzmd", "lblIzme2",
          "lblIzml2", "lblNdoc2", "lblDate2"},
         h);
    // Each moved date box stands 80 below its row's new top, the change
    // row's too (its design place is 70 below).
    const std::pair<const char*, const char*> dateBoxes[] = {
        {"chkChed", "txtChed"}, {"chkDesd", "txtDesd"}, {"chkIzmd", "txtIzmd"}};
    for (const auto& [box, field] : dateBoxes)
        c(box)->Top(c(field)->Top() + 80);
    down({"lblPerv", "txtPerv", "lblProj", "txtProj"}, 2 * h);

    ControlBase* txtNaim = c("txtNaim");
    txtNaim->Move(txtNaim->Left(), c("txtDesi")->Top(), txtNaim->Width(), txtNaim->Height() - 10);
    c("txtTdoc")->Top(txtNaim->Top() + 1185);
    c("lblOboz")->Top(c("lblPerv")->Top() - 10);
    c("txtOboz")->Top(c("lblOboz")->Top() + 225);

    // Litera, sheet and sheets: one row at the name's top, each field in
    // the box one caption height below its caption.
    auto* lblLite = Control<forms::Label>("lblLite");
    auto* lblList = Control<forms::Label>("lblList");
    auto* lblListov = Control<forms::Label>("lblListov");
    lblLite->Top(txtNaim->Top());
    lblList->Move(lblLite->Left() + lblLite->Width(), lblLite->Top(), c("lblMass")->Width(), lblList->Height());
    lblListov->Move(lblList->Left() + lblList->Width(), lblLite->Top(), c("lblScal")->Width(), lblListov->Height());
    const struct {
        forms::Label* caption;
        const char* field;
    } cells[] = {{lblLite, "txtLite"}, {lblList, "txtPage"}, {lblListov, "txtPags"}};
    for (const auto& cell : cells) {
        if (cell.caption != lblLite)
            cell.caption->Alignment(forms::vbCenter);
        cell.caption->ZOrder(forms::vbBringToFront);
        forms::TextBoxBase* field = Field(QLatin1String(cell.field));
        field->Move(cell.caption->Left(), cell.caption->Top() + 315, cell.caption->Width(), cell.caption->Height());
        field->BorderStyle(1);
    }
    ControlBase* txtPags = c("txtPags");
    ControlBase* txtFirm = c("txtFirm");
    txtFirm->Move(txtFirm->Left(), txtPags->Top() + txtPags->Height(), txtFirm->Width(), txtFirm->Height() - 10);

    // A Word document on a template of the construction-documents system.
    if (gbWordMode && goZefra && goZefra->IsZefraTemplate(gsWordTemplate)
        && basic::Like(gsWordTemplate, QStringLiteral("*SPDS*")))
        ConstructionDocumentsLayout();
}

void frmTitle1::ConstructionDocumentsLayout()
{
    using forms::ControlBase;
    const auto c = [this](const char* name) { return Control<ControlBase>(QLatin1String(name)); };
    // Each control goes directly right of the one before it.
    const auto after = [&](const char* name, const char* before, const char* topOf) {
        c(name)->Move(c(before)->Left() + c(before)->Width(), c(topOf)->Top());
    };

    Control<forms::Label>("lblLite")->Caption(QStringLiteral("Стадия"));
    Control<forms::Label>("lblNdoc")->Caption(QStringLiteral("№ док."));
    c("txtIzmk")->ToolTipText(QStringLiteral("Количество изменяемых участков"));
    c("txtNdoc")->ToolTipText(QStringLiteral("Обозначение разрешения"));
    c("txtNaim")->ToolTipText(QStringLiteral("Наименование изделия и/или наименование документа"));
    c("txtLite")->ToolTipText(QStringLiteral("Условное обозначение стадии проектирования"));
    for (const char* name : {"lblProj", "txtProj", "lblPerv", "txtPerv", "lblSpra", "txtSpra", "lblIndu", "txtIndu",
                             "lblIndd", "txtIndd"})
        c(name)->Visible(false);
    for (const char* name : {"lblIzme2", "lblIzml2", "lblNdoc2", "lblDate2"})
        c(name)->Visible(true);

    // The change block gains the column "Кол.уч": four columns of 600.
    const double column = c("lblIzml2")->Width();
    for (const char* name : {"lblIzme2", "lblNdoc2", "txtIzme", "txtNdoc", "lblIzme", "lblNdoc"})
        c(name)->Width(column);
    // Control, its left neighbour, the control whose top the row keeps.
    static constexpr const char* Columns[][3] = {
        {"lblIzmk2", "lblIzme2", "lblIzml2"}, {"lblIzml2", "lblIzmk2", "lblIzml2"}, {"lblNdoc2", "lblIzml2", "lblIzml2"},
        {"txtIzmk", "lblIzme", "txtIzme"},    {"txtIzml", "txtIzmk", "txtIzme"},    {"txtNdoc", "txtIzml", "txtIzme"},
        {"lblIzmk", "lblIzme", "lblIzme"},    {"lblIzml", "lblIzmk", "lblIzme"},    {"lblNdoc", "lblIzml", "lblIzme"},
    };
    for (const auto& [name, before, topOf] : Columns)
        after(name, before, topOf);

    // The signature block: posts and surnames 1200 wide.
    const double post = c("txtJob8")->Width();
    for (const char* name : {"lblJob1", "lblJob2", "lblJob3", "lblJob5", "lblJob6", "txtAddb", "txtDesi", "txtChec",
                             "txtAddf", "txtNcon", "txtAppr"})
        c(name)->Width(post);
    for (const char* name : {"txtDesi", "txtChec", "txtAddf", "txtNcon", "txtAppr"})
        c(name)->Left(c("lblJob1")->Left() + c("lblJob1")->Width());

    // The approval block "Согласовано" in the extra band, right of "Вз. инв. №".
    c("lblAdju")->Move(c("lblInvz")->Left() + c("lblInvz")->Width(), c("lblInvz")->Top());
    c("txtJob7")->Move(c("lblAdju")->Left(), c("txtInvz")->Top());
    c("txtJob8")->Move(c("txtJob7")->Left(), c("txtJob7")->Top() + c("txtJob8")->Height());
    c("txtJob9")->Move(c("txtJob7")->Left(), c("txtJob8")->Top() + c("txtJob7")->Height());
    for (const char* row : {"7", "8", "9"}) {
        const QString job = QStringLiteral("txtJob") + QLatin1String(row);
        const QString fam = QStringLiteral("txtFam") + QLatin1String(row);
        const QString dat = QStringLiteral("txtDat") + QLatin1String(row);
        ControlBase* txtJob = Control<ControlBase>(job);
        ControlBase* txtFam = Control<ControlBase>(fam);
        Control<ControlBase>(fam)->Move(txtJob->Left() + post, txtJob->Top());
        Control<ControlBase>(dat)->Move(txtFam->Left() + c("txtFam8")->Width(), txtJob->Top());
    }
}

void frmTitle1::PlaceMarkers()
{
    for (const TitleField& f : TitleFields()) {
        const forms::ControlBase* at = Control<forms::ControlBase>(QString::fromUtf8(f.markerAt));
        picToParam(f.row)->Move(at->Left(), at->Top());
        picToParam(f.row)->ZOrder(forms::vbBringToFront);
    }
}
