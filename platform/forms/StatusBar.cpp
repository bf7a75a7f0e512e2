#include "platform/forms/StatusBar.h"

#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"

#include <QEvent>
#include <QPainter>

namespace forms {

Panel::Panel(QWidget* bar, const QString& key, int index) : QLabel(bar), m_index(index)
{
    setObjectName(key);
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
}

double Panel::Width() const { return PixelsToTwipsX(width()); }

void Panel::Width(double twips)
{
    setFixedWidth(TwipsToPixelsX(twips));
}

void Panel::Picture(const QPixmap& picture)
{
    m_picture = picture;
    // The text starts after the picture.
    setIndent(picture.isNull() ? -1 : picture.width() + 4);
    update();
}

void Panel::paintEvent(QPaintEvent* e)
{
    QLabel::paintEvent(e);
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.drawPixmap(inside.left() + 2, inside.top() + (inside.height() - m_picture.height()) / 2, m_picture);
}

StatusBar::StatusBar(QWidget* container, const QString& name)
    : QStatusBar(ContainerOf(container)), ControlBase(*this, name)
{
    setSizeGripEnabled(false);
    if (parentWidget())
        parentWidget()->installEventFilter(this);
    Align();
}

Panel* StatusBar::AddPanel(const QString& key, const QString& text, double widthTwips)
{
    auto* panel = new Panel(this, key, int(m_panels.size()) + 1);
    panel->setText(text);
    if (widthTwips > 0) {
        panel->Width(widthTwips);
        addPermanentWidget(panel, 0);
    } else {
        addPermanentWidget(panel, 1);
    }
    m_panels.append(panel);
    return panel;
}

Panel* StatusBar::Panels(int index) const
{
    return index >= 1 && index <= m_panels.size() ? m_panels.at(index - 1) : nullptr;
}

Panel* StatusBar::Panels(const QString& key) const
{
    for (Panel* panel : m_panels)
        if (panel->Key() == key)
            return panel;
    return nullptr;
}

void StatusBar::Align()
{
    // Aligned to the bottom: the full width of its container.
    if (!parentWidget())
        return;
    // A bar given a fixed height keeps it.
    const int height = maximumHeight() < QWIDGETSIZE_MAX ? maximumHeight() : sizeHint().height();
    setGeometry(0, parentWidget()->height() - height, parentWidget()->width(), height);
}

bool StatusBar::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        Align();
    return QStatusBar::eventFilter(watched, e);
}

} // namespace forms
