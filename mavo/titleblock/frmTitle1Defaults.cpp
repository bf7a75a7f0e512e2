// The computer's default texts: "&Текст по умолчанию" switches the window
// into the mode in which the 22 code fields show and take this computer's
// defaults (its SETTS row) and every field without a default is emptied and
// disabled; choosing it again stores the fields' texts as the defaults and
// brings the document's texts back. Input waits while the mode is on, for the
// fields then hold defaults, not the document.
#include "mavo/titleblock/frmTitle1.h"

#include "mavo/common/TextColors.h"
#include "mavo/common/modGlobals.h"
#include "platform/basic/BasicError.h"
#include "platform/com/ComCreate.h"
#include "platform/desktop/Guarded.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Events.h"
#include "platform/forms/Menu.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsQuorvanet.h"

namespace {

// The codes of the fields that have a default: the columns of SETTS.
const QString DefaultCodes = QStringLiteral(
    "PROJ,OBOZ,ADDB,JOB7,JOB8,JOB9,DESI,CHEC,TCON,ADDF,NCON,APPR,FAM7,FAM8,FAM9,NAIM,MATE,LITE,FIRM,ALIT,ADOC,ICUS");
const QString NoDefault = QStringLiteral("NODEF");
// &H8000000F, the button face: the back colour of the window.
constexpr quint32 WindowBackColor = 0x8000000F;
using textcolors::White;

bool TakesPart(const QString& tag) { return !tag.isEmpty() && DefaultCodes.contains(tag); }

bool IsCode(const QString& tag) { return !tag.isEmpty() && DefaultCodes.split(QLatin1Char(',')).contains(tag); }

// The record's attribute of a code: "JOB7" is aJob7, "PROJ" aProj.
QString AttributeOfCode(const QString& code) { return QLatin1Char('a') + code.left(1) + code.mid(1).toLower(); }

} // namespace

void frmTitle1::TaggedControls(const std::function<void(forms::ControlBase&)>& visit) const
{
    for (const forms::ControlSpec& row : Controls()) {
        if (forms::ControlBase* control = m_controls.Find(QString::fromUtf8(row.name), row.index);
            control && !control->Tag().isEmpty())
            visit(*control);
    }
}

void frmTitle1::mnuSettDefu_Click()
{
    forms::Menu* item = MenuItem("mnuSettDefu");
    forms::Panel* pnStatus = sbTitle1->Panels(1);
    desktop::Guarded(desktop::OnError(QStringLiteral("mnuSettDefu_Click")), [&] {
        // The command changes nothing when it has no record for the defaults.
        QString error;
        const auto oADDef = com::As<IclsAttDoc>(com::CreateObject(QStringLiteral("quorvanet.clsAttDoc"), &error));
        if (!oADDef)
            throw basic::BasicError(basic::errCannotCreateObject, error);
        const bool D = !item->Checked();
        item->Checked(D);
        for (const char* name : {"cmdInput", "cmdExit"})
            Control<forms::ControlBase>(QLatin1String(name))->Enabled(!D);
        for (const char* name : {"mnuFileInput", "mnuFileInputExit", "mnuFileLoad"})
            MenuItem(QLatin1String(name))->Enabled(!D);
        oADDef->Clear();
        if (D) {
            FormToAttribs(*goAttDoc, gsTitBlkName, gbFromSpecForm);
            if (goQuorvanet)
                goQuorvanet->AttribsGetByDefault(*oADDef, gsCmpu);
            FormAddDefault(*oADDef, true);
            pnStatus->Text(QStringLiteral("Введите текст и повторите команду Настройки > По умолчанию"));
            return;
        }
        MousePointer(forms::vbHourglass);
        pnStatus->Text(QStringLiteral("Изменение текста, загружаемого по умолчанию..."));
        forms::DoEvents();
        // Without a computer name there is no row to store into.
        bool bConn = false;
        if (goQuorvanet && !gsCmpu.isEmpty() && goQuorvanet->ConnIsExist(bConn)) {
            TaggedControls([&](forms::ControlBase& control) {
                if (!TakesPart(control.Tag()))
                    return;
                if (auto* field = dynamic_cast<forms::TextBoxBase*>(&control))
                    static_cast<void>(goQuorvanet->AttribSetByDefault(control.Tag(), field->Text(), gsCmpu));
            });
            goQuorvanet->ConnEnd(bConn);
        }
        FormIsEnabled();
        if (goQuorvanet)
            goQuorvanet->AttribsGetByDefault(*oADDef, gsCmpu);
        AttribsToForm(*goAttDoc, gsTitBlkName);
        FormAddDefault(*oADDef, false);
        FieldsModifyShow(*goAttDoc);
        MousePointer(forms::vbDefault);
        pnStatus->Text(QString());
    });
    MousePointer(forms::vbDefault);
}

void frmTitle1::FormAddDefault(IclsAttDoc& oADDef, bool bDefault)
{
    TaggedControls([&](forms::ControlBase& control) {
        const QString tag = control.Tag();
        auto* field = dynamic_cast<forms::TextBoxBase*>(&control);
        if (TakesPart(tag)) {
            if (IsCode(tag) && field)
                field->Text(AddTextByDef(field->Text(), oADDef.Property(AttributeOfCode(tag)), bDefault));
            control.Enabled(true);
        } else if (tag.contains(NoDefault) && bDefault) {
            if (field && control.Name().startsWith(QLatin1String("txt")))
                field->Text(QString());
            control.BackColor(WindowBackColor);
            control.Enabled(false);
        }
    });
}

QString frmTitle1::AddTextByDef(const QString& sText, const QString& sAttDocDef, bool bDefault)
{
    // An empty name, material or organisation reads as its line breaks: the
    // field is empty all the same and takes the default, as the reading does.
    const bool empty = QString(sText).remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).isEmpty();
    return !bDefault && !empty ? sText : sAttDocDef;
}

void frmTitle1::FormIsEnabled()
{
    TaggedControls([&](forms::ControlBase& control) {
        const QString tag = control.Tag();
        if (TakesPart(tag)) {
            if (auto* field = dynamic_cast<forms::TextBoxBase*>(&control))
                field->Text(QString());
            control.BackColor(White);
            control.Enabled(true);
        } else if (tag.contains(NoDefault)) {
            if (!control.Name().startsWith(QLatin1String("cmd")))
                control.BackColor(White);
            control.Enabled(true);
        }
    });
}
