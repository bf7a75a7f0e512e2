#include "platform/excel/xlsx/XlsxMaps.h"

#include "platform/excel/ExcelConstants.h"
#include "platform/excel/SheetOps.h"

#include <QLocale>
#include <QStringList>
#include <array>
#include <cmath>
#include <utility>

namespace excel::detail {

namespace {

// In the order of EdgeStyle.
constexpr std::array<const char*, 14> kEdgeNames = {
    "", "thin", "medium", "dashed", "dotted", "thick", "double", "hair", "mediumDashed", "dashDot",
    "mediumDashDot", "dashDotDot", "mediumDashDotDot", "slantDashDot"};

using Pair = std::pair<int, const char*>;

constexpr std::array<Pair, 7> kHorizontal = {{{xlLeft, "left"},
                                              {xlCenter, "center"},
                                              {xlRight, "right"},
                                              {xlFill, "fill"},
                                              {xlJustify, "justify"},
                                              {xlCenterAcrossSelection, "centerContinuous"},
                                              {xlDistributed, "distributed"}}};
constexpr std::array<Pair, 4> kVertical = {
    {{xlTop, "top"}, {xlCenter, "center"}, {xlJustify, "justify"}, {xlDistributed, "distributed"}}};
constexpr std::array<Pair, 4> kUnderline = {{{xlUnderlineStyleSingle, "single"},
                                             {xlUnderlineStyleDouble, "double"},
                                             {4, "singleAccounting"},
                                             {5, "doubleAccounting"}}};
constexpr std::array<Pair, 11> kBuiltinFormats = {{{0, "General"},
                                                   {1, "0"},
                                                   {2, "0.00"},
                                                   {3, "#,##0"},
                                                   {4, "#,##0.00"},
                                                   {9, "0%"},
                                                   {10, "0.00%"},
                                                   {11, "0.00E+00"},
                                                   {14, "mm-dd-yy"},
                                                   {20, "h:mm"},
                                                   {49, "@"}}};

template <size_t N>
QString NameOf(const std::array<Pair, N>& table, int value)
{
    for (const Pair& p : table) {
        if (p.first == value)
            return QString::fromLatin1(p.second);
    }
    return {};
}

template <size_t N>
int ValueOf(const std::array<Pair, N>& table, QStringView name, int fallback)
{
    for (const Pair& p : table) {
        if (name == QLatin1String(p.second))
            return p.first;
    }
    return fallback;
}

constexpr int kContext = -5002, kLeftToRight = -5003, kRightToLeft = -5004;

} // namespace

QString EdgeStyleName(EdgeStyle style) { return QString::fromLatin1(kEdgeNames[size_t(style)]); }

std::optional<EdgeStyle> EdgeStyleFromName(QStringView name)
{
    if (name.isEmpty() || name == u"none")
        return EdgeStyle::None;
    for (size_t i = 1; i < kEdgeNames.size(); ++i) {
        if (name == QLatin1String(kEdgeNames[i]))
            return EdgeStyle(i);
    }
    return std::nullopt;
}

QString HorizontalName(int value) { return NameOf(kHorizontal, value); }
int HorizontalFromName(QStringView name) { return ValueOf(kHorizontal, name, xlGeneral); }
QString VerticalName(int value) { return NameOf(kVertical, value); }
int VerticalFromName(QStringView name) { return ValueOf(kVertical, name, xlBottom); }
QString UnderlineName(int value) { return NameOf(kUnderline, value); }
int UnderlineFromName(QStringView name) { return ValueOf(kUnderline, name, xlUnderlineStyleNone); }

int TextRotation(int orientation)
{
    switch (orientation) {
    case xlHorizontal:
        return 0;
    case xlUpward:
        return 90;
    case xlDownward:
        return 180;
    case xlVertical:
        return 255;
    default:
        return orientation >= 0 ? orientation : 90 - orientation;
    }
}

int OrientationFromRotation(int rotation)
{
    if (rotation == 0)
        return xlHorizontal;
    if (rotation == 255)
        return xlVertical;
    // Excel itself reads a quarter turn back by its name.
    if (rotation == 90)
        return xlUpward;
    if (rotation == 180)
        return xlDownward;
    return rotation < 90 ? rotation : 90 - rotation;
}

int ReadingOrderCode(int readingOrder)
{
    return readingOrder == kLeftToRight ? 1 : readingOrder == kRightToLeft ? 2 : 0;
}

int ReadingOrderFromCode(int code) { return code == 1 ? kLeftToRight : code == 2 ? kRightToLeft : kContext; }

int BuiltinFormatId(const QString& format)
{
    for (const Pair& p : kBuiltinFormats) {
        if (format == QLatin1String(p.second))
            return p.first;
    }
    return -1;
}

QString BuiltinFormat(int id) { return NameOf(kBuiltinFormats, id); }

QString XmlNumber(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

QString ZeroHidingFormat(const QString& format)
{
    if (format.contains(QLatin1Char(';')) || format.contains(QLatin1Char('"')) || format == QLatin1String("@"))
        return format;
    return format + QStringLiteral(";-") + format + QLatin1Char(';');
}

QString ZeroShowingFormat(const QString& format)
{
    const QStringList sections = format.split(QLatin1Char(';'));
    if (sections.size() == 3 && sections[2].isEmpty() && sections[1] == QLatin1Char('-') + sections[0] &&
        ZeroHidingFormat(sections[0]) == format)
        return sections[0];
    return format;
}

double ModelColumnWidth(double fileWidth)
{
    const double chars = fileWidth >= kNarrowColumn ? fileWidth - kColumnPadding : fileWidth / kNarrowColumn;
    // To hundredths: other programs keep a width to 1/256 of a character
    // (LibreOffice gives 30 back as 29.995714), which restores any width
    // given to two decimals, as the callers give them.
    return std::round(chars * 100) / 100;
}

} // namespace excel::detail
