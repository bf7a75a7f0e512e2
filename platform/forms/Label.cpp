#include "platform/forms/Label.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/Twips.h"

#include <QMouseEvent>

namespace forms {

Label::Label(QWidget* container, const QString& name)
    : QLabel(ContainerOf(container)), ControlBase(*this, name)
{
    // A caption is plain text, whatever angle brackets it holds.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Windows draws a caption against the inside of its border; Qt would
    // indent a framed label's text by half an "x", which pushes the
    // caption of a box one line high out through its bottom edge.
    setIndent(0);
    setMouseTracking(true);
}

void Label::Caption(const QString& caption)
{
    m_caption = caption;
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i; // the marker goes; a doubled one leaves one "&"
        shown += caption.at(i);
    }
    setText(shown);
}

void Label::Alignment(int alignment)
{
    const Qt::Alignment horizontal = alignment == vbCenter ? Qt::AlignHCenter
        : alignment == vbRightJustify                      ? Qt::AlignRight
                                                           : Qt::AlignLeft;
    setAlignment(horizontal | Qt::AlignTop);
}

void Label::BorderStyle(int style)
{
    setFrameStyle(style == 1 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

void Label::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Raise(*this, "Click", Click);
}

void Label::mouseDoubleClickEvent(QMouseEvent* e)
{
    QLabel::mouseDoubleClickEvent(e);
    Raise(*this, "DblClick", DblClick);
}

void Label::mouseMoveEvent(QMouseEvent* e)
{
    QLabel::mouseMoveEvent(e);
    Raise(*this, "MouseMove", MouseMove, VbButton(e->buttons()), VbShift(e->modifiers()),
          PixelsToTwipsX(int(e->position().x())), PixelsToTwipsY(int(e->position().y())));
}

} // namespace forms
