#include "platform/forms/Buttons.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"

namespace forms {

CommandButton::CommandButton(QWidget* container, const QString& name)
    : QPushButton(ContainerOf(container)), ControlBase(*this, name)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Raise(*this, "Click", Click); });
}

void CommandButton::Value(bool pressed)
{
    if (pressed)
        click();
}

void CommandButton::Default(bool on)
{
    m_default = on;
    setDefault(on);
}

CheckBox::CheckBox(QWidget* container, const QString& name)
    : QCheckBox(ContainerOf(container)), ControlBase(*this, name)
{
    connect(this, &QCheckBox::stateChanged, this, [this] { Raise(*this, "Click", Click); });
}

int CheckBox::Value() const
{
    switch (checkState()) {
    case Qt::Checked: return vbChecked;
    case Qt::PartiallyChecked: return vbGrayed;
    default: return vbUnchecked;
    }
}

void CheckBox::Value(int value)
{
    if (value == vbGrayed)
        setTristate(true);
    setCheckState(value == vbChecked ? Qt::Checked : value == vbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

OptionButton::OptionButton(QWidget* container, const QString& name)
    : QRadioButton(ContainerOf(container)), ControlBase(*this, name)
{
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Raise(*this, "Click", Click);
    });
}

} // namespace forms
