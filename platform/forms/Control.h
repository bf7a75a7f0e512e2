#pragma once
// What every control has: its place in twips inside its container, the
// design-time visibility, Enabled, Tag and ToolTipText, its colours and font.
#include "platform/forms/Twips.h"

#include <QString>

class QWidget;
class QFont;

namespace forms {

class ControlBase {
public:
    virtual ~ControlBase() = default;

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

    // Colours as &H00BBGGRR.
    void ForeColor(quint32 bgr);
    void BackColor(quint32 bgr);
    void SetFont(const QFont& font);

    QWidget& Widget() { return m_self; }

protected:
    ControlBase(QWidget& self, const QString& name);

private:
    QWidget& m_self;
    QString m_tag;
    ExactTwips m_left, m_top, m_width, m_height;
};

} // namespace forms
