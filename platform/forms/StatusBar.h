#pragma once
// A status bar along the bottom of its window. Its panels are found by
// 1-based index or by key ("state", "rec"); a panel is what long operations
// are handed to show their progress in. A panel given a width keeps exactly
// that width; a panel may show a picture before its text.
#include "platform/forms/Control.h"

#include <QLabel>
#include <QStatusBar>

namespace forms {

class Panel : public QLabel {
    Q_OBJECT
public:
    Panel(QWidget* bar, const QString& key, int index);

    QString Key() const { return objectName(); }
    int Index() const { return m_index; }
    QString Text() const { return text(); }
    void Text(const QString& text) { setText(text); }
    QString ToolTipText() const { return toolTip(); }
    void ToolTipText(const QString& text) { setToolTip(text); }
    // Width in twips; the panel keeps it whatever its text.
    double Width() const;
    void Width(double twips);
    void Picture(const QPixmap& picture);
    QPixmap Picture() const { return m_picture; }
    bool HasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_index;
    QPixmap m_picture;
};

class StatusBar : public QStatusBar, public ControlBase {
    Q_OBJECT
public:
    StatusBar(QWidget* container, const QString& name);

    // Adds a panel at the end; widthTwips 0 lets it take the room left.
    Panel* AddPanel(const QString& key = QString(), const QString& text = QString(), double widthTwips = 0);
    Panel* Panels(int index) const;
    Panel* Panels(const QString& key) const;
    int PanelCount() const { return int(m_panels.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Align();

    QList<Panel*> m_panels;
};

} // namespace forms
