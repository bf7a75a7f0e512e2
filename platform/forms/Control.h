#pragma once
// What every control has: its place in twips inside its container, the
// design-time visibility, Enabled, Tag and ToolTipText, its colours and font,
// its index in a control array, the focus, the z-order and the mouse pointer.
#include "platform/desktop/Windows.h"
#include "platform/forms/Twips.h"

#include <QPixmap>
#include <QString>
#include <optional>

class QWidget;
class QFont;

namespace forms {

enum MousePointerConstants {
    vbDefault = 0, vbArrow = 1, vbIbeam = 3, vbSizeNS = 7, vbSizeWE = 9, vbHourglass = 11, vbCustom = 99,
};
enum AppearanceConstants { vbFlat = 0, vb3D = 1 };
enum ZOrderConstants { vbBringToFront = 0, vbSendToBack = 1 };

// The shape of a mouse pointer constant; vbDefault, vbCustom (the
// control's own picture) and any unknown one give no standard shape.
std::optional<Qt::CursorShape> PointerShape(int mousePointer);
void ApplyMousePointer(QWidget& widget, int mousePointer);

class ControlBase {
public:
    virtual ~ControlBase();

    QString Name() const;

    // Twips, relative to the container.
    double Left() const;
    void Left(double twips);
    double Top() const;
    void Top(double twips);
    double Width() const;
    void Width(double twips);
    double Height() const;
    void Height(double twips);
    void Move(double left, double top, double width = -1, double height = -1);

    // As set (the original's Visible), not whether the window shows now.
    bool Visible() const;
    void Visible(bool visible);
    bool Enabled() const;
    void Enabled(bool enabled);

    QString Tag() const { return m_tag; }
    void Tag(const QString& tag) { m_tag = tag; }
    QString ToolTipText() const;
    void ToolTipText(const QString& text);

    // Colours as &H00BBGGRR. BackColor reads back the colour last set, the
    // window background (&H80000005) before any.
    void ForeColor(quint32 bgr);
    void BackColor(quint32 bgr);
    quint32 BackColor() const { return m_backColor; }
    void SetFont(const QFont& font);

    // The index in its control array; -1 for a control outside any.
    int Index() const { return m_index; }
    void Index(int index) { m_index = index; }

    // Gives the control the focus; false (and nothing changes) when it cannot
    // take it: hidden, disabled, or on a window that is not shown.
    [[nodiscard]] bool SetFocus();
    // vbBringToFront or vbSendToBack among the controls of its container.
    void ZOrder(int position = vbBringToFront);
    int MousePointer() const { return m_mousePointer; }
    void MousePointer(int pointer);
    // The picture of the pointer vbCustom.
    void MouseIcon(const QPixmap& picture);

    // The control's entry in the desktop's window table (made on first use),
    // so that LockWindowUpdate stops and resumes its redrawing alone.
    desktop::WindowHandle hWnd();

    QWidget& Widget() { return m_self; }

protected:
    ControlBase(QWidget& self, const QString& name);

private:
    QWidget& m_self;
    QString m_tag;
    int m_index = -1;
    int m_mousePointer = vbDefault;
    quint32 m_backColor = 0x80000005;
    QPixmap m_mouseIcon;
    desktop::WindowHandle m_hWnd = 0;
    ExactTwips m_left, m_top, m_width, m_height;
};

} // namespace forms
