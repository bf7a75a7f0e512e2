#pragma once
// The colours of a file as the model holds them: an indexed colour of a
// custom palette, a theme colour with its tint, RGB or automatic.
#include <QByteArray>
#include <QString>
#include <vector>

namespace excel::detail {

class FileColours {
public:
    // The custom palette of the styles part ("indexedColors"), as
    // "FFRRGGBB" texts in index order.
    void SetPalette(const QStringList& argb);
    // The colour scheme of the theme part; a missing or foreign theme
    // leaves Office's default scheme.
    void ReadTheme(const QByteArray& themePart);

    // A colour element's attributes as a Colour code; empty texts are
    // attributes not given.
    int Resolve(bool automatic, const QString& indexed, const QString& rgb, const QString& theme,
                const QString& tint) const;

private:
    std::vector<int> m_palette; // RRGGBB by file index, empty for the default
    std::vector<int> m_theme;   // RRGGBB in the file's theme order
};

} // namespace excel::detail
