#pragma once
// A toolbar along the top of its window; its buttons are found by key
// ("wtop"). Value 1 shows a button pressed. ButtonClick runs for the user's
// click (and Trigger); setting Value in code runs nothing.
#include "platform/forms/Control.h"

#include <QToolBar>
#include <functional>

class QAction;

namespace forms {

class ImageList;

enum ButtonStyleConstants { tbrDefault = 0, tbrCheck = 1, tbrButtonGroup = 2, tbrSeparator = 3, tbrPlaceholder = 4, tbrDropdown = 5 };
enum ValueConstants { tbrUnpressed = 0, tbrPressed = 1 };

class Toolbar;

class ToolButton : public QObject {
    Q_OBJECT
public:
    ToolButton(Toolbar& bar, QAction* action, const QString& key, int style);

    QString Key() const { return objectName(); }
    int Style() const { return m_style; }
    int Value() const;
    void Value(int value);
    bool Enabled() const { return m_enabled; }
    void Enabled(bool enabled);
    bool Visible() const;
    void Visible(bool visible);
    QString ToolTipText() const;
    void ToolTipText(const QString& text);
    QString Caption() const;
    void Caption(const QString& caption);
    // Clicks the button as the user does.
    void Trigger();

    QAction* Action() const { return m_action; }

private:
    QAction* m_action;
    int m_style;
    bool m_pressed = false;
    bool m_enabled = true; // Qt reports hidden actions as disabled
};

class Toolbar : public QToolBar, public ControlBase {
    Q_OBJECT
public:
    Toolbar(QWidget* container, const QString& name);

    void ImageList(forms::ImageList* images) { m_images = images; }
    ToolButton* AddButton(const QString& key, const QString& caption = QString(), int style = tbrDefault,
                          const QString& image = QString());
    // The button of that key, or nullptr.
    ToolButton* Buttons(const QString& key) const;
    int ButtonCount() const { return int(m_buttons.size()); }

    std::function<void(ToolButton&)> ButtonClick;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Align();

    forms::ImageList* m_images = nullptr;
    QList<ToolButton*> m_buttons;
};

} // namespace forms
