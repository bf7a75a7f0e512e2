#include "platform/forms/Control.h"

#include "platform/forms/Font.h"
#include "platform/forms/Twips.h"

#include <QCursor>
#include <QWidget>

namespace forms {

std::optional<Qt::CursorShape> PointerShape(int mousePointer)
{
    switch (mousePointer) {
    case vbArrow: return Qt::ArrowCursor;
    case vbIbeam: return Qt::IBeamCursor;
    case vbSizeNS: return Qt::SizeVerCursor;
    case vbSizeWE: return Qt::SizeHorCursor;
    case vbHourglass: return Qt::WaitCursor;
    default: return std::nullopt;
    }
}

void ApplyMousePointer(QWidget& widget, int mousePointer)
{
    if (const auto shape = PointerShape(mousePointer))
        widget.setCursor(*shape);
    else
        widget.unsetCursor();
}

ControlBase::ControlBase(QWidget& self, const QString& name) : m_self(self)
{
    m_self.setObjectName(name);
}

ControlBase::~ControlBase()
{
    if (m_hWnd != 0)
        desktop::RemoveWindow(m_hWnd);
}

desktop::WindowHandle ControlBase::hWnd()
{
    if (m_hWnd == 0) {
        desktop::WindowHooks hooks;
        QWidget* w = &m_self;
        hooks.lockUpdate = [w](bool on) { w->setUpdatesEnabled(!on); };
        m_hWnd = desktop::AddChildWindow(std::move(hooks));
    }
    return m_hWnd;
}

QString ControlBase::Name() const { return m_self.objectName(); }

double ControlBase::Left() const { return m_left.Read(m_self.x(), TwipsPerPixelX); }
double ControlBase::Top() const { return m_top.Read(m_self.y(), TwipsPerPixelY); }
double ControlBase::Width() const { return m_width.Read(m_self.width(), TwipsPerPixelX); }
double ControlBase::Height() const { return m_height.Read(m_self.height(), TwipsPerPixelY); }
void ControlBase::Left(double twips) { Move(twips, Top()); }
void ControlBase::Top(double twips) { Move(Left(), twips); }
void ControlBase::Width(double twips) { Move(Left(), Top(), twips, Height()); }
void ControlBase::Height(double twips) { Move(Left(), Top(), Width(), twips); }

void ControlBase::Move(double left, double top, double width, double height)
{
    const double w = width < 0 ? Width() : width;
    const double h = height < 0 ? Height() : height;
    m_self.setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(w), TwipsToPixelsY(h));
    m_left = {left, m_self.x(), true};
    m_top = {top, m_self.y(), true};
    m_width = {w, m_self.width(), true};
    m_height = {h, m_self.height(), true};
}

bool ControlBase::Visible() const
{
    // A control of a window that is not shown yet counts as visible unless
    // it was hidden on purpose.
    return !(m_self.testAttribute(Qt::WA_WState_ExplicitShowHide) && m_self.testAttribute(Qt::WA_WState_Hidden));
}

void ControlBase::Visible(bool visible) { m_self.setVisible(visible); }

// As set on the control itself: a disabled container does not change it.
bool ControlBase::Enabled() const { return !m_self.testAttribute(Qt::WA_ForceDisabled); }
void ControlBase::Enabled(bool enabled) { m_self.setEnabled(enabled); }

QString ControlBase::ToolTipText() const { return m_self.toolTip(); }
void ControlBase::ToolTipText(const QString& text) { m_self.setToolTip(text); }

void ControlBase::ForeColor(quint32 bgr)
{
    QPalette palette = m_self.palette();
    const QColor color = VbColor(bgr);
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    m_self.setPalette(palette);
}

void ControlBase::BackColor(quint32 bgr)
{
    m_backColor = bgr;
    QPalette palette = m_self.palette();
    const QColor color = VbColor(bgr);
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Button, color);
    m_self.setPalette(palette);
    m_self.setAutoFillBackground(true);
}

void ControlBase::SetFont(const QFont& font) { m_self.setFont(font); }

bool ControlBase::SetFocus()
{
    // isVisible is true only when the control and its window show now.
    if (!m_self.isVisible() || !m_self.isEnabled() || m_self.focusPolicy() == Qt::NoFocus)
        return false;
    m_self.setFocus(Qt::OtherFocusReason);
    return true;
}

void ControlBase::ZOrder(int position)
{
    if (position == vbSendToBack)
        m_self.lower();
    else
        m_self.raise();
}

void ControlBase::MousePointer(int pointer)
{
    m_mousePointer = pointer;
    if (pointer == vbCustom && !m_mouseIcon.isNull())
        m_self.setCursor(QCursor(m_mouseIcon));
    else
        ApplyMousePointer(m_self, pointer);
}

void ControlBase::MouseIcon(const QPixmap& picture)
{
    m_mouseIcon = picture;
    if (m_mousePointer == vbCustom)
        MousePointer(vbCustom);
}

} // namespace forms
