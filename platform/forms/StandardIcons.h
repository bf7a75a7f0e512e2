#pragma once
// The style's standard pictures, read when they are first drawn or asked
// about, not when they are asked for: a window builds the pictures of every
// toolbar button and menu bar it may show, and shows few of them at first.
#include <QIcon>
#include <QProxyStyle>

#include <functional>

namespace forms {

// Forwards everything to its base style; its standardIcon answers an icon
// that asks the base style for the picture when the icon is first used.
class StandardIconsWhenUsed : public QProxyStyle {
    Q_OBJECT
public:
    // Takes ownership of base (nullptr: the application's style, as
    // QProxyStyle takes it).
    explicit StandardIconsWhenUsed(QStyle* base = nullptr);
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// An icon that make gives at its first use (drawn, asked its size): for a
// window's many pictures, of which it shows few at first.
QIcon IconWhenUsed(std::function<QIcon()> make);

// Makes the application's style one that reads its standard pictures when
// they are used. Called by the program before its first window.
void ReadStandardIconsWhenUsed();

} // namespace forms
