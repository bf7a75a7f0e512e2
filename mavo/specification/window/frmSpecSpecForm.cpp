// The specification window as the executions loader, the Execute options
// and the sections dialog see it. A member object answers for the window:
// the window's own names (its status bar sbOccu, its Show with a modal
// argument) would otherwise stand in the interface's way.
#include "mavo/specification/ISpecCad.h"
#include "mavo/specification/engine/SpecMarkers.h"
#include "mavo/specification/window/SpecFormForSect.h"
#include "mavo/specification/window/frmSpec.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TextBox.h"

namespace {

class SpecFormOfWindow final : public ISpecForm {
public:
    explicit SpecFormOfWindow(frmSpec& w)
        : m_w(w), m_marker(w.Control<forms::PictureBox>("picLimit", 1)->Widget()),
          m_box(w.Control<forms::MultiLineTextBox>("txtPrim")->Widget()),
          m_sign(w.Control<forms::PictureBox>("picVarSp")->Widget()),
          m_letter(w.Control<forms::TextBox>("txtVarSp")->Widget())
    {
    }

    basic::StrArray2 arrDoku() const override { return m_w.arrDoku(); }
    void arrDoku(const basic::StrArray2& value) override { m_w.arrDoku(value); }
    basic::StrArray2 arrKomt() const override { return m_w.arrKomt(); }
    void arrKomt(const basic::StrArray2& value) override { m_w.arrKomt(value); }
    QStringList arrNote() const override { return m_w.arrNote(); }
    void arrNote(const QStringList& value) override { m_w.arrNote(value); }
    void PROJ(const QString& newPj) override { m_w.PROJ(newPj); }
    void ProjDir(const QString& newDirPj) override { m_w.ProjDir(newDirPj); }
    QString pj() const override { return m_w.pj(); }
    QString dirPj() const override { return m_w.dirPj(); }
    void FormSectShow(bool value) override { m_w.FormSectShow(value); }
    void mbLoad(bool value) override { m_w.st.mbLoad = value; }
    bool mbLoad() const override { return m_w.st.mbLoad; }
    void LoadData(bool bOneVar) override { m_w.LoadData(bOneVar); }
    void Execute(int nFirstPageNumber) override { m_w.Execute(nFirstPageNumber); }
    void FillingSpecAndOccu(bool& bSort, const QString& sNaimForSel, bool bMove, bool bFillOccu,
                            int lastIndex) override
    {
        m_w.Work->FillingSpecAndOccu(bSort, sNaimForSel, bMove, bFillOccu, lastIndex);
    }
    // The sections dialog asks on closing, when the documentation may
    // have changed.
    void FillingDocsForWiring() override { m_w.FillingDocsForWiring(true); }
    void NaimToPnum(bool value) override
    {
        m_w.Control<forms::CheckBox>("chkNaimToPnum")->Value(value ? forms::vbChecked : forms::vbUnchecked);
    }
    void CodeView(bool value) override
    {
        m_w.Control<forms::CheckBox>("chkCodeView")->Value(value ? forms::vbChecked : forms::vbUnchecked);
    }
    forms::StatusBar* sbOccu() override { return m_w.sbOccu; }
    void Show() override { m_w.Show(); }
    ISpecCad* Cad() override { return gpSpecCad; }
    QString SelectedOccuName() const override { return SectSelectedOccuName(m_w); }
    void NotesPicture(bool bHasNotes) override { SectNotesPicture(m_w, bHasNotes); }
    bool GridVisible(int index) const override { return SectGridVisible(m_w, index); }
    IMarkerControl* NoteMarker() override { return &m_marker; }
    IMarkerControl* NoteBox() override { return &m_box; }
    IMarkerControl* NoteSign() override { return &m_sign; }
    IMarkerControl* NoteLetter() override { return &m_letter; }

private:
    frmSpec& m_w;
    WidgetMarkerControl m_marker, m_box, m_sign, m_letter;
};

} // namespace

ISpecForm& frmSpec::SpecForm()
{
    if (!m_specForm)
        m_specForm = std::make_unique<SpecFormOfWindow>(*this);
    return *m_specForm;
}
