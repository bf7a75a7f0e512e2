#include "platform/forms/Buttons.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/InputEvents.h"
#include "platform/forms/Twips.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace forms {

CommandButton::CommandButton(QWidget* container, const QString& name)
    : QPushButton(ContainerOf(container)), ControlBase(*this, name)
{
    setAutoDefault(false);
    setMouseTracking(true);
    connect(this, &QPushButton::clicked, this, [this] { Raise(*this, "Click", Click); });
}

void CommandButton::mouseMoveEvent(QMouseEvent* e)
{
    QPushButton::mouseMoveEvent(e);
    if (!MouseMove)
        return;
    // The button's own handler has the last word: the move goes no further.
    e->accept();
    Raise(*this, "MouseMove", MouseMove, VbButton(e->buttons()), VbShift(e->modifiers()),
          PixelsToTwipsX(int(e->position().x())), PixelsToTwipsY(int(e->position().y())));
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

void PaintGraphicalButton(QAbstractButton& button, const QIcon& picture)
{
    QStylePainter painter(&button);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.features = QStyleOptionButton::None;
    if (button.isChecked() || button.isDown())
        option.state |= QStyle::State_Sunken | QStyle::State_On;
    else
        option.state |= QStyle::State_Raised;
    if (!picture.isNull()) {
        option.icon = picture;
        const int side = std::max(0, std::min(button.width(), button.height()) - 6);
        option.iconSize = QSize(std::min(16, side), std::min(16, side));
    } else {
        option.text = button.text();
    }
    painter.drawControl(QStyle::CE_PushButton, option);
}

CheckBox::CheckBox(QWidget* container, const QString& name)
    : QCheckBox(ContainerOf(container)), ControlBase(*this, name)
{
    connect(this, &QCheckBox::stateChanged, this, [this] { Raise(*this, "Click", Click); });
}

void CheckBox::Caption(const QString& caption)
{
    m_caption = caption;
    WrapCaption();
}

void CheckBox::resizeEvent(QResizeEvent* event)
{
    QCheckBox::resizeEvent(event);
    WrapCaption();
}

void CheckBox::changeEvent(QEvent* event)
{
    QCheckBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        WrapCaption();
}

void CheckBox::WrapCaption()
{
    // What the box leaves for the text, pixels.
    const int room = width() - style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this)
        - style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this) - 2;
    const QFontMetrics metrics(font());
    // A box one line high keeps its caption on that line: broken, the caption
    // would show only the middle of two lines.
    const bool twoLines = height() >= 2 * metrics.lineSpacing();
    if (room <= 0 || !twoLines) {
        if (m_caption != text())
            setText(m_caption);
        return;
    }
    // The access-key mark takes no room.
    static const QRegularExpression accessKeyMark(QStringLiteral("&(?!&)"));
    const auto advance = [&metrics](QString line) { return metrics.horizontalAdvance(line.remove(accessKeyMark)); };
    QStringList lines;
    for (const QString& paragraph : m_caption.split(QLatin1Char('\n'))) {
        QString line;
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && advance(longer) > room) {
                lines.append(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.append(line);
    }
    const QString shown = lines.join(QLatin1Char('\n'));
    if (shown != text())
        setText(shown);
}

void CheckBox::Style(int style)
{
    m_style = style;
    update();
}

void CheckBox::Picture(const QIcon& picture)
{
    m_picture = picture;
    update();
}

void CheckBox::paintEvent(QPaintEvent* event)
{
    if (m_style == vbButtonGraphical)
        PaintGraphicalButton(*this, m_picture);
    else
        QCheckBox::paintEvent(event);
}

bool CheckBox::hitButton(const QPoint& pos) const
{
    return m_style == vbButtonGraphical ? rect().contains(pos) : QCheckBox::hitButton(pos);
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

void OptionButton::Value(bool chosen)
{
    if (chosen || !isChecked()) {
        setChecked(chosen);
        return;
    }
    // Qt keeps the chosen button of an exclusive group on; the original
    // lets code clear it.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

void OptionButton::Style(int style)
{
    m_style = style;
    update();
}

void OptionButton::Picture(const QIcon& picture)
{
    m_picture = picture;
    update();
}

void OptionButton::paintEvent(QPaintEvent* event)
{
    if (m_style == vbButtonGraphical)
        PaintGraphicalButton(*this, m_picture);
    else
        QRadioButton::paintEvent(event);
}

bool OptionButton::hitButton(const QPoint& pos) const
{
    return m_style == vbButtonGraphical ? rect().contains(pos) : QRadioButton::hitButton(pos);
}

} // namespace forms
