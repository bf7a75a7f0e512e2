#pragma once
// The column markers of the specification window and the sections dialog:
// grey bars over the name, note and notes boxes that show the approximate
// right border of a printed column, placed from and saved to the
// "LimitFor..." settings. All positions are in twips.
#include <QString>

class QWidget;

// What the helpers need of a control: its place, and the text of a box.
class IMarkerControl {
public:
    virtual ~IMarkerControl() = default;
    virtual double Left() const = 0;
    virtual double Top() const = 0;
    virtual double Width() const = 0;
    virtual double Height() const = 0;
    virtual void Move(double left, double top, double width, double height) = 0;
    virtual QString Text() const = 0;
    virtual void Text(const QString& text) = 0;
};

// A control over a widget (15 twips to the pixel); the text is that of a
// line edit, a plain or rich text edit, or a label.
class WidgetMarkerControl final : public IMarkerControl {
public:
    explicit WidgetMarkerControl(QWidget& widget) : m_widget(widget) {}
    double Left() const override;
    double Top() const override;
    double Width() const override;
    double Height() const override;
    void Move(double left, double top, double width, double height) override;
    QString Text() const override;
    void Text(const QString& text) override;

private:
    QWidget& m_widget;
};

// Marker indexes: 0 over the name box, 1 over the note box, 2 over the
// notes box (sections dialog only).
void MarkerPlaceBySetting(IMarkerControl& marker, const IMarkerControl& box, const QString& key,
                          IMarkerControl* letterBox = nullptr);
void MarkerCenterBelow(const IMarkerControl& marker, IMarkerControl& sign);
void NoteColumnLayout(IMarkerControl& marker, IMarkerControl& noteBox, IMarkerControl& sign,
                      IMarkerControl& letterBox, const QString& windowName);
// Saves the dragged marker's offset from its box under its key; false when
// the settings store refused it (nothing is saved for another index).
[[nodiscard]] bool LimitSettingKey(int index, const IMarkerControl& marker, const IMarkerControl& nameBox,
                                   const IMarkerControl& noteBox, const QString& windowName,
                                   const IMarkerControl* notesBox = nullptr);
void MarkerDragDispatch(int index, IMarkerControl& marker, IMarkerControl& sign, const IMarkerControl& nameBox,
                        const IMarkerControl& noteBox, double mouseX, const IMarkerControl* notesBox = nullptr);
void MarkerMoveWithin(IMarkerControl& marker, const IMarkerControl& box, double mouseX);
