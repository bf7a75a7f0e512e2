// The Word-document mode of the editor: the title block of the active Word
// document read through the Word document library, and the designation
// drawn upside down for the library to print. The library is absent in this
// edition: without it the mode reads nothing and the editor stays as it is.
#include "mavo/titleblock/frmTitle1.h"

#include "mavo/common/CLogFont.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/titleblock/IZefra.h"
#include "platform/desktop/Gdi.h"
#include "platform/desktop/Windows.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"
#include "quorvanet/IclsAttDoc.h"

namespace {

// Sizes tried for the designation, largest first; the last one below the
// smallest is taken whatever its width.
constexpr double kLargestSize = 22;
constexpr double kSmallestSize = 8;
constexpr double kSizeStep = 2;

} // namespace

bool frmTitle1::ReadWordDocument()
{
    if (!goZefra || !goAttDoc)
        return true;
    goAttDoc->Clear();
    QString sTemplate;
    if (!goZefra->IsZefraTemplate(sTemplate)) {
        // Not a document of the library's templates: nothing to edit.
        desktop::LockWindowUpdate(0);
        MousePointer(forms::vbDefault);
        Unload();
        return false;
    }
    goZefra->AttribsFromWordDoc(*goAttDoc, gbWordLibFlag, gbSpraField, gbAccountFields, gbCustomFields);
    gsTitBlkName = QStringLiteral("ESKD_A4v1");
    const bool titlePage = sTemplate.contains(QLatin1String("_Tit"));
    auto* chkLU = Control<forms::CheckBox>("chkLU");
    forms::TextBoxBase* txtObozLU = Field("txtObozLU");
    if (titlePage) {
        chkLU->Visible(false);
        chkLU->Value(0);
        txtObozLU->Visible(false);
        txtObozLU->Text(QString());
    } else {
        chkLU->Visible(true);
    }
    Control<forms::ControlBase>("chkTitPage")->Visible(false);
    Control<forms::ControlBase>("cmdTitPage")->Visible(titlePage);
    goAttDoc->TitYes(titlePage ? QStringLiteral("Да") : QString());
    goAttDoc->aShee(sTemplate);
    AccoCustFieldsVisible();
    return true;
}

void frmTitle1::ObozRotatedPicture(const QString& sText)
{
    auto* picOboz180 = Control<forms::PictureBox>("picOboz180");
    picOboz180->Cls();
    picOboz180->FontSize(kLargestSize);
    while (picOboz180->TextWidth(sText) > picOboz180->Width()) {
        picOboz180->FontSize(picOboz180->FontSize() - kSizeStep);
        if (picOboz180->FontSize() < kSmallestSize)
            break;
    }
    CLogFont font;
    font.LogFont(StdFontOf(picOboz180->font()));
    font.Rotation(180);
    // Turned by half a circle about its own start, the text is centred when
    // it starts right of and below the middle by half its size.
    picOboz180->CurrentX = (picOboz180->Width() + picOboz180->TextWidth(sText)) / 2;
    picOboz180->CurrentY = (picOboz180->Height() + picOboz180->TextHeight(sText)) / 2;
    const desktop::GdiHandle dc = picOboz180->hDC();
    const desktop::GdiHandle previous = desktop::SelectObject(dc, font.Handle());
    picOboz180->Print(sText);
    desktop::SelectObject(dc, previous);
}
