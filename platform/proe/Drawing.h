#pragma once
// A drawing's sheets, their papers, transforms and formats, its views and
// tables. Sheets are numbered from 1; table cells from 1, the size
// indexes from 0; sizes in mm.
#include "platform/proe/DrawingItems.h"
#include "platform/proe/Model.h"
#include "platform/proe/Note.h"
#include "platform/proe/Symbol.h"
#include "platform/proe/Table.h"
#include "platform/proe/View.h"

namespace proe {

struct SheetInfo {
    int SheetSize = kPaperA3;
    int Orientation = kLandscape;
    double Width = 0;
    double Height = 0;
};

struct SheetTransform {
    double m00 = 1;
    Point Origin{0, 0};
};




class Drawing : public Model {
public:
    Drawing() = default;
    // The drawing that a model of kind 2 is; an error for another kind.
    static Result<Drawing> From(const proe::Model& model);

    Result<int> NumberOfSheets() const;
    Result<int> CurrentSheetNumber() const;
    // A switch, not a content change: the model stays unmodified.
    Status CurrentSheetNumber(int sheet) const;
    // Appends a sheet with the last one's paper, transform and format (its
    // format tables copied with new ids); its number. The current sheet stays.
    Result<int> AddSheet() const;
    Status ReorderSheet(int from, int to) const;
    Status DeleteSheet(int sheet) const;
    // Puts the format's tables on the sheet in place of its old format's
    // (new ids), with the format's paper and orientation.
    Status SetSheetFormat(int sheet, const proe::Model& format) const;
    // The sheet format's FullName; none without a format.
    Result<std::optional<QString>> SheetFormat(int sheet) const;
    Result<SheetInfo> GetSheetData(int sheet) const;
    Result<SheetTransform> GetSheetTransform(int sheet) const;
    Result<double> GetSheetScale(int sheet, const QVariant& view) const;
    Result<double> TextHeight() const;
    Status Regenerate() const;
    Status RegenerateSheet(int sheet) const;

    Result<Sequence<View>> List2DViews() const;
    Result<Sequence<Table>> ListTables() const;
    // A table on the current sheet at the origin of the instructions.
    Result<Table> CreateTable(const TableCreateInstructions& instructions) const;
    // Reads "<Path>/<Name>.tbl" (its highest version) onto the current
    // sheet, segment 0 at the origin.
    Result<Table> RetrieveTable(const TableRetrieveInstructions& instructions) const;
    // With its cell notes; layers lose it.
    Status DeleteTable(const Table& table, bool repaint) const;

    // Items of kind 8 (layers), 10 (dimensions), 14 (tables), 16 (notes),
    // 19 (symbol instances), in file order.
    Result<Sequence<Item>> ListItems(int kind) const;
    // None (no error) when absent.
    Result<std::optional<Item>> GetItemById(int kind, qint64 id) const;
    // Layers by name (case-free); none when absent.
    Result<std::optional<Item>> GetItemByName(int kind, const QString& name) const;
    // A new layer; a name taken (case-free) fails.
    Result<Layer> CreateLayer(const QString& name) const;
    // The model of the drawing: the stored one, else the first view's.
    Result<std::optional<proe::Model>> GetCurrentSolid() const;
    // The models of the views, in session with the drawing.
    Result<Sequence<proe::Model>> ListModels() const;

    // Detail items of kind 1 (notes, cell and definition notes included), 2
    // (symbol definitions) or 3 (symbol instances) on a sheet, 0: all.
    // Notes come as kind 16, instances as kind 19.
    Result<Sequence<Item>> ListDetailItems(int kind, int sheet) const;
    // None (no error) when absent.
    Result<std::optional<Item>> GetDetailItem(int kind, qint64 id) const;
    // A note or a symbol instance on the current sheet; a definition, its
    // name not taken (case-free).
    Result<Note> CreateDetailItem(const NoteInstructions& instructions) const;
    Result<SymbolInstance> CreateDetailItem(const SymbolInstructions& instructions) const;
    Result<SymbolDefinition> CreateDetailItem(const DefinitionDescription& description) const;
    // The drawing's definition of that name (case-free), else a copy of
    // "name.sym" (its highest version, case-free) from "pro_symbol_dir",
    // then from the drawing's folder; none (no error) when there is none.
    Result<std::optional<SymbolDefinition>> RetrieveSymbolDefinition(const QString& name, const QString& path,
                                                                     const QVariant& version = QVariant(),
                                                                     const QVariant& update = QVariant()) const;

private:
    Drawing(std::shared_ptr<Link> link, QString id) : Model(std::move(link), std::move(id)) {}
    Result<OpenModel*> Sheeted(const char* member, int sheet) const;
};

// The copies of a format's tables and cell notes on a sheet of a drawing,
// with new ids.
void CopyFormatTables(ModelData& drawing, const ModelData& format, int sheet);

} // namespace proe
