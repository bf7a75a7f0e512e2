#include "platform/forms/PictureBox.h"

#include "platform/forms/Events.h"
#include "platform/forms/InputEvents.h"
#include "platform/forms/Form.h"

#include "platform/forms/Font.h"
#include "platform/forms/Twips.h"
#include "platform/fs/SafeFile.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace forms {

PictureBox::PictureBox(QWidget* container, const QString& name)
    : QLabel(ContainerOf(container)), ControlBase(*this, name)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BorderStyle(1);
}

PictureBox::~PictureBox()
{
    if (m_dc != 0)
        desktop::ReleaseDC(0, m_dc);
}

bool PictureBox::LoadPicture(const QString& path)
{
    // Read as a file first: a name that is a pipe is never waited on.
    QByteArray bytes;
    QPixmap picture;
    if (!fs::ReadFileBytes(path, &bytes) || !picture.loadFromData(bytes)) {
        clear();
        return false;
    }
    setPixmap(picture);
    return true;
}

void PictureBox::Picture(const QPixmap& picture) { setPixmap(picture); }

bool PictureBox::HasPicture() const { return !pixmap().isNull(); }

void PictureBox::Cls()
{
    clear();
    if (autoFillBackground()) {
        // The persistent surface takes the back colour.
        QPixmap surface(contentsRect().size());
        surface.fill(palette().color(QPalette::Window));
        setPixmap(surface);
    }
    CurrentX = 0;
    CurrentY = 0;
}

double PictureBox::ScaleWidth() const { return PixelsToTwipsX(contentsRect().width()); }
double PictureBox::ScaleHeight() const { return PixelsToTwipsY(contentsRect().height()); }

void PictureBox::FontSize(double points)
{
    QFont sized = font();
    sized.setPointSizeF(points);
    setFont(sized);
}

double PictureBox::TextWidth(const QString& text) const { return forms::TextWidth(font(), text); }
double PictureBox::TextHeight(const QString& text) const { return forms::TextHeight(font(), text); }

desktop::GdiHandle PictureBox::hDC()
{
    if (m_dc == 0)
        m_dc = desktop::GetDC(0);
    return m_dc;
}

QFont PictureBox::PrintFont(double& angleDegrees) const
{
    angleDegrees = 0;
    const auto selected = m_dc != 0 ? desktop::FontOfHandle(desktop::SelectedFont(m_dc)) : std::nullopt;
    if (!selected)
        return font();
    QFont chosen = MakeFont(selected->FaceName(), font().pointSizeF(), selected->lfWeight >= 700,
                            selected->lfUnderline != 0);
    chosen.setItalic(selected->lfItalic != 0);
    // A negative height asks for the character height in pixels.
    if (selected->lfHeight != 0)
        chosen.setPixelSize(std::abs(selected->lfHeight));
    angleDegrees = selected->lfEscapement / 10.0;
    return chosen;
}

void PictureBox::Print(const QString& text)
{
    QPixmap canvas = pixmap();
    if (canvas.size() != contentsRect().size()) {
        QPixmap sized(contentsRect().size());
        sized.fill(Qt::transparent);
        if (!canvas.isNull()) {
            QPainter copy(&sized);
            copy.drawPixmap(0, 0, canvas);
        }
        canvas = sized;
    }
    double angle = 0;
    const QFont printFont = PrintFont(angle);
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList parts = lines.split(QLatin1Char('\n'));
    // The frame turned with the text (counter-clockwise), in twips: u runs
    // along the line, v down to the next line.
    const double radians = angle * M_PI / 180.0;
    const QPointF u(std::cos(radians), -std::sin(radians));
    const QPointF v(std::sin(radians), std::cos(radians));
    const QPointF start(CurrentX, CurrentY);
    const double down = QPointF::dotProduct(start, v);
    const double lineHeight = forms::TextHeight(printFont, QStringLiteral("Ag"));
    QPointF at = start;
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(printFont);
        painter.setPen(palette().color(QPalette::WindowText));
        const double ascent = QFontMetricsF(printFont).ascent();
        for (qsizetype k = 0; k < parts.size(); ++k) {
            if (k > 0)
                at = v * (down + double(k) * lineHeight); // x = 0 in the turned frame
            painter.save();
            // The print position is the top left corner of the text, which
            // turns with it.
            painter.translate(at.x() / TwipsPerPixelX, at.y() / TwipsPerPixelY);
            painter.rotate(-angle);
            painter.drawText(QPointF(0, ascent), parts[k]);
            painter.restore();
        }
    }
    setPixmap(canvas);
    const QPointF end = at + u * forms::TextWidth(printFont, parts.last());
    if (parts.size() == 1) {
        CurrentX += forms::TextWidth(printFont, text);
    } else {
        CurrentX = end.x();
        CurrentY = end.y();
    }
}

void PictureBox::BorderStyle(int style)
{
    m_borderStyle = style;
    if (style == 0)
        setFrameStyle(QFrame::NoFrame);
    else if (m_appearance == 0)
        setFrameStyle(QFrame::Box | QFrame::Plain);
    else
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void PictureBox::Appearance(int appearance)
{
    m_appearance = appearance;
    BorderStyle(m_borderStyle);
}

namespace {

template <class Handler>
void RaiseMouse(const QObject& box, const char* event, const Handler& handler, int button, const QMouseEvent& e)
{
    Raise(box, event, handler, button, VbShift(e.modifiers()), PixelsToTwipsX(int(e.position().x())),
          PixelsToTwipsY(int(e.position().y())));
}

} // namespace

void PictureBox::mousePressEvent(QMouseEvent* e)
{
    QLabel::mousePressEvent(e);
    RaiseMouse(*this, "MouseDown", MouseDown, VbButton(e->button()), *e);
}

void PictureBox::mouseMoveEvent(QMouseEvent* e)
{
    QLabel::mouseMoveEvent(e);
    RaiseMouse(*this, "MouseMove", MouseMove, VbButton(e->buttons()), *e);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    RaiseMouse(*this, "MouseUp", MouseUp, VbButton(e->button()), *e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Raise(*this, "Click", Click);
}

Frame::Frame(QWidget* container, const QString& name)
    : QGroupBox(ContainerOf(container)), ControlBase(*this, name)
{
}

void Frame::BorderStyle(int style)
{
    // Drawn by hand rather than by a style sheet: a style sheet would take
    // over the look of every control inside, whose back colours then no
    // longer show.
    m_borderless = style == 0;
    setFlat(m_borderless);
    update();
}

void Frame::paintEvent(QPaintEvent* event)
{
    if (!m_borderless)
        QGroupBox::paintEvent(event);
}

} // namespace forms
