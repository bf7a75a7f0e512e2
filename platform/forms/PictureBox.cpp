#include "platform/forms/PictureBox.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"

#include <QMouseEvent>
#include <QPixmap>

namespace forms {

PictureBox::PictureBox(QWidget* container, const QString& name)
    : QLabel(ContainerOf(container)), ControlBase(*this, name)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BorderStyle(1);
}

bool PictureBox::LoadPicture(const QString& path)
{
    QPixmap picture;
    if (!picture.load(path)) {
        clear();
        return false;
    }
    setPixmap(picture);
    return true;
}

void PictureBox::Picture(const QPixmap& picture) { setPixmap(picture); }

bool PictureBox::HasPicture() const { return !pixmap().isNull(); }

void PictureBox::BorderStyle(int style)
{
    setFrameStyle(style == 0 ? QFrame::NoFrame : (QFrame::StyledPanel | QFrame::Sunken));
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Raise(*this, "Click", Click);
}

Frame::Frame(QWidget* container, const QString& name)
    : QGroupBox(ContainerOf(container)), ControlBase(*this, name)
{
}

void Frame::BorderStyle(int style)
{
    setFlat(style == 0);
    setStyleSheet(style == 0 ? QStringLiteral("QGroupBox { border: 0; margin: 0; padding: 0; }") : QString());
}

} // namespace forms
