#include "mavo/specification/window/SpecIcons.h"

#include "platform/forms/ImageList.h"
#include "platform/forms/StandardIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 16;

const char* const kSections[] = {"sbor", "deta", "stan", "prch", "mate", "othe"};

// The section colours of the window (RGB).
QColor SectionColor(const QString& key)
{
    static const struct {
        const char* section;
        QColor color;
    } colors[] = {{"sbor", QColor(102, 204, 51)}, {"deta", QColor(246, 248, 52)}, {"stan", QColor(200, 73, 255)},
                  {"prch", QColor(0, 153, 255)},  {"mate", QColor(255, 153, 51)}, {"othe", QColor(5, 55, 105)}};
    for (const auto& c : colors)
        if (key.contains(QLatin1String(c.section)))
            return c.color;
    return QColor(128, 128, 128);
}

// Keys that are no section's: a letter or two on a neutral ground.
QString GlyphText(const QString& key)
{
    static const char* const glyphs[][2] = {
        {"note", "П"},  {"nonote", "П"},     {"data_ok", "✓"}, {"data_delete", "✗"}, {"rec", "#"},
        {"nothing", ""}, {"pozi", "№"},      {"mass", "m"},    {"qty", "n"},         {"dens", "ρ"},
        {"sects", "§"}, {"size", "↔"},       {"spa", "A"},     {"spadis", "A"},      {"spb", "Б"},
        {"spbdis", "Б"}, {"attr", "@"},      {"attrlength", "L"}, {"attrarea", "S"}, {"attrvolume", "V"},
    };
    for (const auto& g : glyphs)
        if (key == QLatin1String(g[0]))
            return QString::fromUtf8(g[1]);
    return {};
}

void Lock(QPainter& p)
{
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(230, 190, 60));
    p.drawRect(9, 10, 6, 5);
    p.setBrush(Qt::NoBrush);
    p.drawArc(10, 7, 4, 6, 0, 180 * 16);
}

void Arrow(QPainter& p, bool up)
{
    QPainterPath path;
    if (up) {
        path.moveTo(12, 8);
        path.lineTo(16, 14);
        path.lineTo(8, 14);
    } else {
        path.moveTo(8, 9);
        path.lineTo(16, 9);
        path.lineTo(12, 15);
    }
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPath(path);
}

QPixmap Paint(const QString& key)
{
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QString glyph = GlyphText(key);
    const bool section = std::any_of(std::begin(kSections), std::end(kSections),
                                     [&](const char* s) { return key.contains(QLatin1String(s)); });
    if (!section) {
        p.setPen(QPen(QColor(90, 90, 90), 1));
        p.setBrush(QColor(240, 240, 240));
        p.drawRoundedRect(1, 1, 13, 13, 2, 2);
        QFont f;
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        const bool off = key.endsWith(QLatin1String("dis")) || key == QLatin1String("nonote");
        p.setPen(off ? QColor(160, 160, 160) : QColor(20, 20, 20));
        p.drawText(QRect(1, 1, 13, 13), Qt::AlignCenter, glyph);
        return pixmap;
    }

    QColor base = SectionColor(key);
    const bool disabled = key.endsWith(QLatin1String("dis"));
    if (disabled)
        base = QColor(190, 190, 190);
    const bool head = key.startsWith(QLatin1String("head"));
    const bool noModel = key.startsWith(QLatin1String("nocomp"));
    const bool virtualComponent = key.startsWith(QLatin1String("vc"));
    const bool leaderNote = key.startsWith(QLatin1String("ln"));

    // The base: a filled square, an outline for a record without a model,
    // dashed for a virtual component.
    if (noModel) {
        p.setPen(QPen(base.darker(130), 2));
        p.setBrush(Qt::NoBrush);
    } else if (virtualComponent) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(base);
    } else {
        p.setPen(QPen(base.darker(160), 1));
        p.setBrush(base);
    }
    if (head)
        p.drawRect(0, 3, 15, 9);
    else
        p.drawRect(1, 1, 12, 12);
    if (leaderNote) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(2, 12, 9, 5);
        p.drawLine(9, 5, 14, 5);
    }
    if (key.contains(QLatin1String("wire"))) {
        p.setPen(QPen(Qt::black, 1));
        p.drawText(QRect(0, 2, 16, 12), Qt::AlignCenter, QStringLiteral("Э"));
    }
    if (key.contains(QLatin1String("_adop"))) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPoint(4, 4), 2, 2);
    }
    if (key.endsWith(QLatin1String("lock")))
        Lock(p);
    if (key.endsWith(QLatin1String("up")))
        Arrow(p, true);
    else if (key.endsWith(QLatin1String("down")))
        Arrow(p, false);
    return pixmap;
}

} // namespace

QStringList OccuImageKeys()
{
    QStringList keys;
    const auto each = [&](const char* prefix, const char* suffix) {
        for (const char* s : kSections)
            keys << QLatin1String(prefix) + QLatin1String(s) + QLatin1String(suffix);
    };
    each("", "");
    each("", "_adop");
    each("", "_lock");
    each("", "_adop_lock");
    keys << QStringLiteral("note") << QStringLiteral("nonote") << QStringLiteral("data_ok")
         << QStringLiteral("data_delete") << QStringLiteral("rec") << QStringLiteral("nothing")
         << QStringLiteral("pozi") << QStringLiteral("mass") << QStringLiteral("qty") << QStringLiteral("dens");
    for (const char* s : kSections)
        keys << QLatin1String(s) + QStringLiteral("up") << QLatin1String(s) + QStringLiteral("down");
    for (const char* k : {"headsbor", "headsborwire", "headsbordis", "headsborwiredis", "headdeta", "headstan",
                          "headprch", "headmate", "sects", "size"})
        keys << QLatin1String(k);
    each("nocomp", "");
    each("nocomp", "lock");
    for (const char* k : {"nocompmatedown", "nocompmateup", "nocompprchdown", "nocompprchup", "spa", "spadis", "spb",
                          "spbdis", "attr", "attrlength", "attrarea", "attrvolume"})
        keys << QLatin1String(k);
    each("vc", "");
    each("vc", "lock");
    each("ln", "");
    each("ln", "lock");
    return keys;
}

// Painted at its first use: the list shows a few of its hundred pictures.
QIcon OccuImage(const QString& key)
{
    return forms::IconWhenUsed([key] { return QIcon(Paint(key)); });
}

void OccuImagesFill(forms::ImageList& ilOccu)
{
    for (const QString& key : OccuImageKeys())
        ilOccu.Add(key, OccuImage(key));
}

QStringList ApplyImageKeys()
{
    QStringList keys;
    for (const char* scope : {"one", "cur", "isp"})
        for (const char* s : kSections)
            keys << QLatin1String(scope) + QLatin1String(s);
    return keys;
}

void ApplyImagesFill(forms::ImageList& ilApply)
{
    // The section's square; the buttons' captions name the scope.
    for (const QString& key : ApplyImageKeys())
        ilApply.Add(key, QIcon(Paint(key.mid(3))));
}
