#pragma once
// Parts lists and the item numbers of balloons: both are views over the
// BOM of an assembly, which holds the item numbers.
//
// A parts list (117444096) is added for a view whose model is an assembly,
// at a point, with the level 46593 (the first level). Its columns are the
// drawing's parts-list columns (ITEM, QTY, PART NUMBER, DESCRIPTION when it
// names none); its rows are the rows of the model's structured BOM, in the
// list's own order, which `Sort` changes. A cell (117462528) of ITEM sets
// the row's item number, of PART NUMBER or DESCRIPTION the component's
// Design Tracking property 2 or 14 (a file's or a virtual component's), of
// QTY the BOM quantity of a virtual row; any other column keeps the value
// in the list. The model documents become unsaved.
//
// A balloon value stands for the BOM row of its component in the assembly
// of the balloon's view (its leader's, else the sheet's first view of an
// assembly): its ItemNumber is that row's, and setting it sets the row's.
// Without such a row the balloon keeps the number it was last given.
#include "platform/inventor/InventorAnnotations.h"
#include "platform/inventor/InventorBom.h"

namespace inventor {

constexpr int kPartsListObject = 117444096;
constexpr int kPartsListCellObject = 117462528;
constexpr int kFirstLevelPartsList = 46593;

// The columns of a new parts list of a drawing.
QList<PartsListColumnData> PartsListColumnsOf(const DrawingData& drawing);

// A row of a parts list as it now shows: the BOM row and its cells.
struct PartsListShownRow {
    BomRowData bom;
    QStringList cells;
    qsizetype stored = -1; // its index in the list's kept rows; -1 not kept yet
};

// A parts list's model: the clean path of its view's assembly.
// Errors name `member`.
Result<QString> PartsListModel(const SheetData& sheet, const PartsListData& list, const QString& folder,
                               const QString& member = QStringLiteral("PartsList"));
// The rows of a parts list of a drawing in `folder`, in its order.
Result<QList<PartsListShownRow>> PartsListRowsOf(const SheetData& sheet, const PartsListData& list,
                                                 const QString& folder, const ContentOf& content,
                                                 const QString& member = QStringLiteral("PartsList"));

// The clean path of the assembly whose BOM numbers a balloon; "" for none.
QString BalloonAssembly(const SheetData& sheet, const BalloonData& balloon, const QString& folder,
                        const ContentOf& content);
// The row of that BOM a balloon value stands for; none when it has none.
std::optional<BomRowData> BalloonRow(const QList<BomRowData>& rows, const BalloonValueData& value,
                                     const QString& folder);
// The item number a balloon value shows: its BOM row's, else its own.
QString BalloonItem(const SheetData& sheet, const BalloonData& balloon, const BalloonValueData& value,
                    const QString& folder, const ContentOf& content);

class PartsListCell : public Handle {
public:
    Result<QString> Value() const;
    Status Value(const QString& value) const;
    Result<int> Type() const;

private:
    friend class PartsListRow;
    PartsListCell(std::shared_ptr<Session> session, QString document, qint64 list, qint64 sheet, QString key,
                  int column)
        : Handle(std::move(session), std::move(document), list, sheet), m_key(std::move(key)), m_column(column)
    {
    }
    QString m_key;
    int m_column = 0; // 0-based
};

class PartsListRow : public Handle {
public:
    // The cell of column `column` (1-based).
    Result<PartsListCell> Item(int column) const;
    // The component's file; none for a virtual component.
    Result<QList<DocumentDescriptor>> ReferencedFiles() const;

private:
    friend class PartsListRows;
    friend class PartsListCell;
    PartsListRow(std::shared_ptr<Session> session, QString document, qint64 list, qint64 sheet, QString key)
        : Handle(std::move(session), std::move(document), list, sheet), m_key(std::move(key))
    {
    }
    QString m_key; // the BOM row's
};

class PartsListRows : public Handle {
public:
    Result<int> Count() const;
    Result<PartsListRow> Item(int index) const;

private:
    friend class PartsList;
    using Handle::Handle;
};

class PartsListColumn : public Handle {
public:
    Result<QString> Title() const;
    Status Title(const QString& title) const;

private:
    friend class Elements<PartsListColumn>;
    PartsListColumn(std::shared_ptr<Session> session, QString document, qint64 list, qint64 sheet, int index)
        : Handle(std::move(session), std::move(document), list, sheet), m_index(index)
    {
    }
    // The column's data, or why it is gone.
    Result<PartsListColumnData*> Column() const;
    int m_index = 0; // 0-based
};

class PartsListColumns : public Elements<PartsListColumn> {
private:
    friend class PartsList;
    using Elements::Elements;
};

class PartsList : public SheetElement<PartsList, PartsListData> {
public:
    Result<QString> Title() const;
    Status Title(const QString& title) const;
    // "PartsListColumns" and "PartsListRows".
    inventor::PartsListColumns PartsListColumns() const
    {
        return inventor::PartsListColumns(m_session, m_document, m_id, m_owner);
    }
    inventor::PartsListRows PartsListRows() const { return inventor::PartsListRows(m_session, m_document, m_id, m_owner); }
    // A stable sort by the column of that title (case ignored): whole
    // numbers numerically and first, then texts; an error for no such column.
    Status Sort(const QString& title) const;
    // The top-left corner, cm.
    Result<Point2> Position() const;
    Result<int> Type() const;
    Status Delete() const;

private:
    friend class PartsLists;
    friend class DrawingObject;
    using SheetElement::SheetElement;
};

class PartsLists : public Elements<PartsList> {
public:
    // A list over the BOM of the view's model at `at` (its top-left corner);
    // the level must be 46593, and the model a loaded assembly.
    Result<PartsList> Add(const DrawingView& view, Point2 at, int level = kFirstLevelPartsList) const;

private:
    friend class Sheet;
    using Elements::Elements;
};

} // namespace inventor
