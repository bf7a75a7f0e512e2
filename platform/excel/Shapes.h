#pragma once
// Pictures on a sheet, anchored to cells: they move and size with them.
#include "platform/excel/Collection.h"
#include "platform/excel/Handles.h"

#include <QString>

namespace excel {

class Shape {
public:
    Shape() = default; // Nothing
    bool IsNothing() const { return !m_shape; }
    QString Name() const;
    void setName(const QString& value) const;
    // Points.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    excel::Range TopLeftCell() const;
    excel::Range BottomRightCell() const;
    void Delete() const;

private:
    friend class Shapes;
    Shape(std::shared_ptr<detail::SheetData> sheet, std::shared_ptr<detail::ShapeData> shape)
        : m_sheet(std::move(sheet)), m_shape(std::move(shape)) {}
    detail::ShapeData& Data() const;
    std::shared_ptr<detail::SheetData> m_sheet;
    std::shared_ptr<detail::ShapeData> m_shape;
};

class Shapes : public Enumerable<Shapes, Shape> {
public:
    int Count() const;
    // In z-order, 1-based, or by name; else error 9.
    Shape Item(int index) const;
    Shape Item(const QString& name) const;
    Shape operator()(int index) const { return Item(index); }
    Shape operator()(const QString& name) const { return Item(name); }
    // Embeds a PNG, JPEG, BMP or GIF file stretched to the box (points);
    // any other file raises 1004. Named "Рисунок "n.
    Shape AddPicture(const QString& Filename, bool LinkToFile, bool SaveWithDocument, double Left, double Top,
                     double Width, double Height) const;

private:
    friend class Worksheet;
    explicit Shapes(std::shared_ptr<detail::SheetData> sheet) : m_sheet(std::move(sheet)) {}
    std::shared_ptr<detail::SheetData> m_sheet;
};

} // namespace excel
