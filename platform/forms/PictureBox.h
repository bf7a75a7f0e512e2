#pragma once
// Picture boxes (also containers of other controls) and frames.
#include "platform/forms/Control.h"

#include <QGroupBox>
#include <QLabel>
#include <functional>

namespace forms {

class PictureBox : public QLabel, public ControlBase {
    Q_OBJECT
public:
    PictureBox(QWidget* container, const QString& name);

    // Loads a picture file; false (and no picture) when it cannot be read.
    bool LoadPicture(const QString& path);
    void Picture(const QPixmap& picture);
    bool HasPicture() const;
    void Cls() { clear(); }
    // 0 draws no border.
    void BorderStyle(int style);

    std::function<void()> Click;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

class Frame : public QGroupBox, public ControlBase {
    Q_OBJECT
public:
    Frame(QWidget* container, const QString& name);

    QString Caption() const { return title(); }
    void Caption(const QString& caption) { setTitle(caption); }
    // 0: no border and no caption line.
    void BorderStyle(int style);
};

} // namespace forms
