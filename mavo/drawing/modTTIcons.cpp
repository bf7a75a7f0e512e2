#include "mavo/drawing/modTTIcons.h"

#include "platform/forms/ImageList.h"

#include <QPainter>
#include <QPixmap>
#include <QStringList>

namespace {

constexpr int kSize = 16; // pixels

// The colour of a family of groups (the key's part before the first "_").
QColor FamilyColour(const QString& family)
{
    static const QHash<QString, QColor> colours = {
        {"tt", QColor(0x1f, 0x5f, 0xbf)},   {"mat", QColor(0x8a, 0x5a, 0x2b)}, {"dim", QColor(0x2e, 0x8b, 0x57)},
        {"sur", QColor(0x6a, 0x5a, 0xcd)},  {"adj", QColor(0xb2, 0x22, 0x22)}, {"gap", QColor(0x20, 0x8a, 0x9a)},
        {"qua", QColor(0xc7, 0x7c, 0x0e)},  {"pro", QColor(0x55, 0x6b, 0x2f)}, {"mar", QColor(0x8b, 0x00, 0x8b)},
        {"sto", QColor(0x70, 0x70, 0x70)},  {"exp", QColor(0x00, 0x64, 0x9c)}, {"ref", QColor(0x4b, 0x4b, 0x9b)},
        {"ttcur", QColor(0xd4, 0x6a, 0x00)}, {"stor", QColor(0x9b, 0x7b, 0x2b)},
    };
    return colours.value(family, QColor(0x80, 0x80, 0x80));
}

// A rounded square in the family's colour, lighter for each level below the
// top group, with the family's first letter.
QPixmap GroupPicture(const QString& key)
{
    const QStringList parts = key.split(QLatin1Char('_'));
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = FamilyColour(parts.first()).lighter(100 + 25 * int(parts.size() - 1));
    p.setBrush(colour);
    p.setPen(colour.darker(140));
    p.drawRoundedRect(QRectF(1.5, 1.5, kSize - 3, kSize - 3), 3, 3);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, parts.first().left(1).toUpper());
    return picture;
}

QPixmap Drawn(const std::function<void(QPainter&)>& draw)
{
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return picture;
}

} // namespace

void TTGroupIconsFill(forms::ImageList& images)
{
    static const char* const kKeys[] = {
        "tt", "mat", "mat_half", "mat_term", "mat_prop", "mat_prop_elec", "mat_prop_magn", "mat_prop_hard",
        "mat_prop_diel", "mat_prop_humi", "mat_prop_hygr", "mat_prop_other", "mat_subs", "dim", "dim_dim",
        "dim_dim_aster", "dim_dim_unrec", "dim_dim_other", "dim_dim_ref", "dim_tol", "dim_tol_dim", "dim_tol_form",
        "dim_tol_rela", "dim_tol_mass", "dim_tol_other", "sur", "sur_fin", "sur_sur", "sur_other", "adj", "gap",
        "gap_rela", "qua", "qua_text", "qua_text_text", "qua_text_img", "qua_text_sym", "qua_elmo", "qua_pcb",
        "qua_conn", "qua_conn_perm", "qua_conn_incut", "qua_conn_other", "qua_airt", "qua_tech", "pro", "mar",
        "mar_mark", "mar_stamp", "mar_mark_stamp", "sto", "sto_cons", "sto_pack", "sto_carr", "sto_stor", "exp",
        "exp_moun", "exp_exp", "exp_repa", "exp_old", "exp_old2", "ref", "ttcur", "stor",
    };
    for (const char* key : kKeys)
        images.Add(QString::fromLatin1(key), QIcon(GroupPicture(QString::fromLatin1(key))));
    images.Add(QStringLiteral("empty"), QIcon(Drawn([](QPainter& p) {
                   p.setPen(QColor(0xa0, 0xa0, 0xa0));
                   p.drawRoundedRect(QRectF(2.5, 2.5, kSize - 5, kSize - 5), 2, 2);
               })));
    images.Add(QStringLiteral("exclam"), QIcon(Drawn([](QPainter& p) {
                   p.setBrush(QColor(0xe0, 0x30, 0x30));
                   p.setPen(Qt::NoPen);
                   p.drawEllipse(QRectF(1, 1, kSize - 2, kSize - 2));
                   p.setPen(QPen(Qt::white, 2));
                   p.drawLine(QPointF(8, 4), QPointF(8, 9.5));
                   p.drawPoint(QPointF(8, 12));
               })));
    images.Add(QStringLiteral("db"), QIcon(Drawn([](QPainter& p) {
                   p.setBrush(QColor(0x3a, 0x7b, 0xd5));
                   p.setPen(QColor(0x1d, 0x4a, 0x8a));
                   p.drawRect(QRectF(3, 4, 10, 9));
                   p.drawEllipse(QRectF(3, 1.5, 10, 5));
               })));
    images.Add(QStringLiteral("arrow_up"), QIcon(Drawn([](QPainter& p) {
                   p.setPen(QPen(Qt::black, 1.5));
                   p.drawLine(QPointF(8, 14), QPointF(8, 2));
                   p.drawLine(QPointF(8, 2), QPointF(4, 6));
                   p.drawLine(QPointF(8, 2), QPointF(12, 6));
               })));
    images.Add(QStringLiteral("arrow_right"), QIcon(Drawn([](QPainter& p) {
                   p.setPen(QPen(Qt::black, 1.5));
                   p.drawLine(QPointF(2, 8), QPointF(14, 8));
                   p.drawLine(QPointF(14, 8), QPointF(10, 4));
                   p.drawLine(QPointF(14, 8), QPointF(10, 12));
               })));
}
