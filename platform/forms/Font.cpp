#include "platform/forms/Font.h"

#include "platform/forms/Twips.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QSet>
#include <QPalette>
#include <QStringList>
#include <qpa/qplatformfontdatabase.h>

#include <algorithm>

namespace forms {
namespace {

// The families that draw where a window's own family is missing, the one
// nearest the design's widths first.
const QStringList& StandInFamilies()
{
    static const QStringList families{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                      QStringLiteral("Sans Serif")};
    return families;
}

// A family that is not installed costs fontconfig a fallback search for
// every script and style that Qt asks it in, some ten searches while the
// first window is built. The windows' own families ("MS Sans Serif", the
// picker's "Tahoma"), where they are missing, become other names of the
// family that draws in their place, once: Qt then finds it at once. A font
// still names the family asked for and is drawn by the same face. Drafting
// fonts are left alone: the program installs them, maybe after their first
// use.
void NameMissingWindowFamily(const QString& family)
{
    static QSet<QString> looked;
    const bool windowFamily = family.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0
                              || family.compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0;
    if (!windowFamily || !qGuiApp || looked.contains(family))
        return;
    looked.insert(family);
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive))
        return;
    for (const QString& standIn : StandInFamilies()) {
        if (installed.contains(standIn, Qt::CaseInsensitive)) {
            QPlatformFontDatabase::registerAliasToFontFamily(standIn, family);
            return;
        }
    }
}

} // namespace

QFont MakeFont(const QString& family, double points, bool bold, bool underline)
{
    // The windows were laid out for "MS Sans Serif" (the picker for
    // "Tahoma"); where a family is missing, the next of the list is taken.
    // Liberation Sans has Arial's widths, near those the captions were
    // measured in; DejaVu Sans is some 15% wider and cuts them. The list
    // itself names the stand-in: a substitution (QFont::insertSubstitution)
    // would come too late, as every family of the list is tried before any
    // substitute.
    NameMissingWindowFamily(family);
    QFont font;
    font.setFamilies(QStringList{family} + StandInFamilies());
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QFont DefaultFont()
{
    return MakeFont(QStringLiteral("MS Sans Serif"), 8.25);
}

double TextWidth(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest * TwipsPerPixelX;
}

double TextHeight(const QFont& font, const QString& text)
{
    const QFontMetricsF metrics(font);
    return metrics.height() * (text.count(QLatin1Char('\n')) + 1) * TwipsPerPixelY;
}

QColor VbColor(quint32 bgr)
{
    if (bgr & 0x80000000u) {
        const QPalette palette = QApplication::palette();
        switch (bgr & 0xFF) {
        case 0x05: return palette.color(QPalette::Base);
        case 0x08: return palette.color(QPalette::Text);
        case 0x0F: return palette.color(QPalette::Button);
        case 0x11: return palette.color(QPalette::Disabled, QPalette::Text);
        case 0x12: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::Window);
        }
    }
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace forms
