#pragma once
// The printed pages of a sheet as plain drawing items, in points on the
// paper with the origin at its top-left corner. It knows no painter and no
// workbook: the builder fills it, a painter draws it.
#include <QByteArray>
#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace excel::render {

struct FillItem {
    QRectF rect;
    QColor colour;
};

enum class LineDash { Solid, Dash, Dot, DashDot, DashDotDot };

struct LineItem {
    QPointF from, to;
    double width = 0.75; // points
    LineDash dash = LineDash::Solid;
    QColor colour;
};

struct TextRun {
    QString text;
    QString family; // the family drawn, after the font mapping
    double size = 10; // points
    bool bold = false, italic = false, underline = false;
    QColor colour;
    double baselineShift = 0; // points, up for superscript
};

struct TextItem {
    QRectF box;      // the cell or merged area, padding not taken off
    std::vector<TextRun> runs;
    int hAlign = 0;  // -1 left, 0 centre, 1 right
    int vAlign = 1;  // -1 top, 0 centre, 1 bottom
    bool wrap = false;
    int rotation = 0; // degrees: 90 reads up, -90 reads down
    QRectF clip;     // where the text may show: the box, or wider where it spills
};

struct PictureItem {
    QRectF rect;
    QByteArray bytes; // an encoded image
};

struct DrawPage {
    double width = 0, height = 0; // points, oriented
    std::vector<FillItem> fills;
    std::vector<LineItem> lines;
    std::vector<TextItem> texts;
    std::vector<PictureItem> pictures;
};

struct DrawList {
    std::vector<DrawPage> pages;
    QStringList log; // font substitutions and scaled pages
};

} // namespace excel::render
