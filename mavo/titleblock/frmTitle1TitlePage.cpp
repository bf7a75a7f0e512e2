// Whether the document has a title page, and the title page editor opened
// from the title block editor. With a title page the approval sheet lives on
// that page, so the editor's own approval-sheet box steps aside.
#include "mavo/titleblock/frmTitle1.h"

#include "mavo/common/modGlobals.h"
#include "mavo/titleblock/frmTitlePage.h"
#include "platform/basic/Text.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Events.h"
#include "platform/forms/TextBox.h"
#include "quorvanet/IclsAttDoc.h"

void frmTitle1::chkTitPage_Click()
{
    const bool f = Control<forms::CheckBox>("chkTitPage")->Value() == forms::vbChecked;
    auto* cmdTitPage = Control<forms::CommandButton>("cmdTitPage");
    auto* chkLU = Control<forms::CheckBox>("chkLU");
    cmdTitPage->Visible(f);
    chkLU->Enabled(!f);
    if (f) {
        chkLU->Value(forms::vbUnchecked);
        Field("txtObozLU")->Text(QString());
        static_cast<void>(cmdTitPage->SetFocus());
        return;
    }
    const QString obozLU = goAttDoc ? basic::Trim(goAttDoc->ObozLU()) : QString();
    chkLU->Value(obozLU.isEmpty() ? forms::vbUnchecked : forms::vbChecked);
    Field("txtObozLU")->Text(obozLU);
}

void frmTitle1::cmdTitPage_Click()
{
    Hide();
    forms::DoEvents();
    frmTitlePage::Default().Show(forms::vbModal);
    forms::DoEvents();
    Show();
}
