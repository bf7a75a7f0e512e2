#include "platform/forms/ControlSpec.h"

#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Font.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"

#include <QtGlobal>

namespace forms {
namespace {

QString Utf8(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

int AlignmentOf(unsigned flags)
{
    return flags & AlignCenter ? vbCenter : flags & AlignRight ? vbRightJustify : vbLeftJustify;
}

// A new control takes its place and its font before its caption or text:
// the text is laid out once, for the size and font it is shown in (a check
// box breaks its caption into lines once, not at each change).
template <class T>
T* Placed(const ControlSpec& row, T* control)
{
    control->Move(row.left, row.top, row.width, row.height);
    if (row.font.family)
        control->SetFont(MakeFont(Utf8(row.font.family), row.font.points, row.font.bold, row.font.underline));
    return control;
}

// Caption, alignment and borders by kind; the common properties after.
ControlBase* Make(const ControlSpec& row, QWidget* container)
{
    const QString name = Utf8(row.name);
    const QString caption = Utf8(row.caption);
    const unsigned flags = row.flags;
    switch (row.kind) {
    case ControlKind::Label: {
        auto* c = Placed(row, new Label(container, name));
        c->Caption(caption);
        c->Alignment(AlignmentOf(flags));
        if (flags & Bordered)
            c->BorderStyle(1);
        if (flags & NoWrap)
            c->setWordWrap(false);
        return c;
    }
    case ControlKind::TextBox:
    case ControlKind::MultiLineTextBox: {
        TextBoxBase* c = Placed(row, row.kind == ControlKind::TextBox
                                         ? static_cast<TextBoxBase*>(new TextBox(container, name))
                                         : new MultiLineTextBox(container, name));
        c->Text(caption);
        c->Alignment(AlignmentOf(flags));
        c->Locked(flags & Locked);
        if (flags & Borderless)
            c->BorderStyle(0);
        return c;
    }
    case ControlKind::CommandButton: {
        auto* c = Placed(row, new CommandButton(container, name));
        c->Caption(caption);
        c->Default(flags & DefaultButton);
        c->Cancel(flags & CancelButton);
        return c;
    }
    case ControlKind::CheckBox: {
        auto* c = Placed(row, new CheckBox(container, name));
        c->Caption(caption);
        return c;
    }
    case ControlKind::OptionButton: {
        auto* c = Placed(row, new OptionButton(container, name));
        c->Caption(caption);
        return c;
    }
    case ControlKind::ComboBox:
    case ControlKind::ComboList:
    case ControlKind::ImageCombo: {
        const int style = row.kind == ControlKind::ComboList ? vbComboDropdownList : vbComboDropdown;
        // A combo hidden by design makes its style and edit field when it
        // first shows.
        const bool whenShown = flags & Hidden;
        ComboBox* c = Placed(row, row.kind == ControlKind::ImageCombo
                                      ? new ImageCombo(container, name, style, whenShown)
                                      : new ComboBox(container, name, style, whenShown));
        c->Text(caption);
        c->Locked(flags & Locked);
        return c;
    }
    case ControlKind::PictureBox: {
        auto* c = Placed(row, new PictureBox(container, name));
        c->Stretch(flags & Stretch);
        if (flags & Borderless)
            c->BorderStyle(0);
        return c;
    }
    case ControlKind::Frame: {
        auto* c = Placed(row, new Frame(container, name));
        c->Caption(caption);
        if (flags & Borderless)
            c->BorderStyle(0);
        return c;
    }
    case ControlKind::VScrollBar:
        return Placed(row, new VScrollBar(container, name));
    case ControlKind::ListView:
        return Placed(row, new ListView(container, name));
    case ControlKind::TreeView:
        return Placed(row, new TreeView(container, name));
    case ControlKind::ListBox:
    case ControlKind::CheckListBox:
        return Placed(row, new ListBox(container, name,
                                       row.kind == ControlKind::CheckListBox ? vbListBoxCheckbox : vbListBoxStandard));
    case ControlKind::TabStrip:
        return Placed(row, new TabStrip(container, name));
    case ControlKind::FlexGrid:
        return Placed(row, new FlexGrid(container, name));
    }
    return nullptr;
}

} // namespace

void BuiltControls::Add(const QString& name, int index, ControlBase* control)
{
    m_controls[{name, index}] = control;
}

ControlBase* BuiltControls::Find(const QString& name, int index) const
{
    const auto found = m_controls.find({name, index});
    return found == m_controls.end() ? nullptr : found->second;
}

void* BuiltControls::Checked(void* control, const QString& name, int index)
{
    if (!control)
        qFatal("The window has no control %s(%d) of that kind", qUtf8Printable(name), index);
    return control;
}

BuiltControls BuildControls(Form& form, std::span<const ControlSpec> table)
{
    BuiltControls built;
    for (const ControlSpec& row : table) {
        const QString container = Utf8(row.container);
        QWidget* parent = &form;
        if (!container.isEmpty()) {
            // "fraOptions(2)" names element 2 of a control array.
            const qsizetype open = container.indexOf(QLatin1Char('('));
            parent = open < 0 ? &built.Get<ControlBase>(container)->Widget()
                              : &built.Get<ControlBase>(container.left(open), container.mid(open + 1).chopped(1).toInt())
                                     ->Widget();
        }
        ControlBase* c = Make(row, parent);
        c->Index(row.index);
        c->Tag(Utf8(row.tag));
        if (row.toolTip && *row.toolTip)
            c->ToolTipText(Utf8(row.toolTip));
        if (row.flags & Hidden)
            c->Visible(false);
        if (row.flags & Disabled)
            c->Enabled(false);
        built.Add(Utf8(row.name), row.index, c);
    }
    return built;
}

void ApplyGeometry(const BuiltControls& controls, std::span<const ControlSpec> table)
{
    for (const ControlSpec& row : table) {
        if (ControlBase* c = controls.Find(Utf8(row.name), row.index))
            c->Move(row.left, row.top, row.width, row.height);
    }
}

} // namespace forms
