#include "platform/excel/Shapes.h"

#include "platform/basic/Compare.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/Range.h"
#include "platform/excel/SheetOps.h"
#include "platform/excel/Worksheet.h"
#include "platform/fs/SafeFile.h"

#include <QFile>

namespace excel {

using namespace detail;


ShapeData& Shape::Data() const { return AliveIn(m_sheet, m_shape); }

QString Shape::Name() const { return Data().name; }

void Shape::setName(const QString& value) const
{
    Data().name = value;
    TouchLayout(*m_sheet);
}

double Shape::Left() const { return ColumnLeft(*m_sheet, Data().fromCol) + Data().fromX; }
double Shape::Top() const { return RowTop(*m_sheet, Data().fromRow) + Data().fromY; }
double Shape::Width() const { return ColumnLeft(*m_sheet, Data().toCol) + Data().toX - Left(); }
double Shape::Height() const { return RowTop(*m_sheet, Data().toRow) + Data().toY - Top(); }
excel::Range Shape::TopLeftCell() const { return excel::Worksheet(m_sheet).Cells(Data().fromRow, Data().fromCol); }
excel::Range Shape::BottomRightCell() const { return excel::Worksheet(m_sheet).Cells(Data().toRow, Data().toCol); }

void Shape::Delete() const
{
    Data().alive = false;
    std::erase(m_sheet->shapes, m_shape);
    TouchLayout(*m_sheet);
}

int Shapes::Count() const { return int(Alive(m_sheet).shapes.size()); }

Shape Shapes::Item(int index) const { return Shape(m_sheet, ItemAt(Alive(m_sheet).shapes, index)); }
Shape Shapes::Item(const QString& name) const { return Shape(m_sheet, ItemNamed(Alive(m_sheet).shapes, name)); }

Shape Shapes::AddPicture(const QString& Filename, bool, bool, double Left, double Top, double Width,
                         double Height) const
{
    SheetData& sheet = Alive(m_sheet);
    QFile file(Filename);
    if (!fs::OpenForReading(file))
        Raise(Fault::Picture);
    auto shape = std::make_shared<ShapeData>();
    shape->bytes = file.readAll();
    shape->format = PictureFormat(shape->bytes);
    if (shape->format.isEmpty() || Width < 0 || Height < 0)
        Raise(Fault::Picture);
    PlacePicture(sheet, Left, Top, Width, Height, shape.get());
    shape->name = QStringLiteral("Рисунок %1").arg(++sheet.pictureCounter);
    sheet.shapes.push_back(shape);
    TouchLayout(sheet);
    return Shape(m_sheet, shape);
}

} // namespace excel
