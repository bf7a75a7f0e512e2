#include "platform/proe/MemberNames.h"

#include <QSet>

namespace proe {

const QStringList& CountableMembers()
{
    static const QStringList names{
        // Connection and session.
        "Connection.Session", "Connection.IsRunning", "Session.ConfigOption", "Session.SetConfigOption",
        "Session.EnvironmentVariable", "Session.WorkingDirectory", "Session.ChangeDirectory", "Session.ListModels",
        "Session.CurrentModel", "Session.ModelFromFileName", "Session.ListModelsByKind", "Session.Retrieve",
        "Session.CreateModelWindow", "Session.CurrentWindow", "Session.ListFiles", "Session.ListFolders",
        "Window.Activate", "Window.Refresh", "Window.Repaint", "Window.Model", "Sequence.Count", "Sequence.Item",
        "CellDescriptor.Create",
        // Models.
        "Model.Type", "Model.Origin", "Model.FileName", "Model.FullFileName", "Model.FullName", "Model.IsModified",
        "Model.Save", "Model.Display", "Model.Erase", "Model.GetItemByName", "Model.GetItemById", "Model.ListItems",
        // Drawings.
        "Drawing.NumberOfSheets", "Drawing.CurrentSheetNumber", "Drawing.AddSheet", "Drawing.ReorderSheet",
        "Drawing.DeleteSheet", "Drawing.SetSheetFormat", "Drawing.SheetFormat", "Drawing.Regenerate",
        "Drawing.RegenerateSheet", "Drawing.GetSheetData", "Drawing.GetSheetTransform", "Drawing.GetSheetScale",
        "Drawing.TextHeight", "Drawing.List2DViews", "Drawing.ListModels", "Drawing.GetCurrentSolid",
        "Drawing.ListTables", "Drawing.CreateTable", "Drawing.RetrieveTable", "Drawing.DeleteTable",
        "Drawing.ListDetailItems", "Drawing.ListDetailItems(1)", "Drawing.ListDetailItems(2)",
        "Drawing.ListDetailItems(3)", "Drawing.GetDetailItem", "Drawing.CreateDetailItem", "Drawing.CreateLayer",
        "Drawing.GetItemByName", "Drawing.GetItemById", "Drawing.ListItems", "Drawing.ListItems(8)",
        "Drawing.ListItems(10)", "Drawing.ListItems(14)", "Drawing.ListItems(16)", "Drawing.ListItems(19)",
        "Drawing.GetItemById(8)", "Drawing.GetItemById(10)", "Drawing.GetItemById(14)", "Drawing.GetItemById(16)",
        "Drawing.GetItemById(19)", "Drawing.GetItemByName(8)", "Item.Type", "Item.ID",
        // Views, tables, layers, dimensions.
        "View.Name", "View.Sheet", "View.Model", "View.ModelName", "View.Scale", "View.Outline", "View.Refresh", "Table.ID",
        "Table.GetRowCount", "Table.GetColumnCount", "Table.GetRowSize", "Table.GetColumnSize", "Table.GetText",
        "Table.SetText", "Table.GetCellNote", "Table.CheckIfIsFromFormat", "Table.DeleteRow", "Table.DeleteColumn",
        "Table.SegmentSheet", "Table.SegmentOrigin", "Table.MoveSegment", "Layer.Name", "Layer.ListItems",
        "Layer.AddItem", "Layer.RemoveItem", "Layer.Delete", "Dimension.ID", "Dimension.Texts",
        "Dimension.SetTexts", "Dimension.IsDisplayed", "Dimension.Sheet",
        // Notes, symbols and their instructions.
        "Note.ID", "Note.GetInstructions", "Note.GetInstructions(True)", "Note.GetInstructions(False)", "Note.Modify",
        "Note.Delete", "Note.Show", "Note.LineEnvelope", "Note.SymbolDef", "Note.Sheet", "Symbol.IsDisplayed",
        "Symbol.GetInstructions", "Symbol.Modify", "Symbol.Delete", "Symbol.Show", "Symbol.ListGroups",
        "Instructions.TextLines", "Drawing.RetrieveSymbolDefinition", "Definition.ID", "Definition.GetInstructions",
        "Definition.ListGroups", "Definition.VariableTexts", "Definition.ListItems", "Definition.AddItem",
        "Definition.AddNote", "Definition.Delete", "Entity.ID", "Entity.GetInstructions",
        // Parameters, features and what parts and assemblies hold.
        "Session.ModelForDescriptor", "Model.GetParam", "Model.CreateParam", "Model.GetMassProperty",
        "Model.CreateNote", "Model.ListCrossSections", "Model.CurrentMaterial", "Model.SetCurrentMaterial",
        "Model.ListMaterials", "Model.RetrieveMaterial", "Model.ListFeaturesByType", "Model.GetFeatureById",
        "Model.Regenerate", "Parameter.Name", "Parameter.Value", "Parameter.SetValue", "Parameter.Delete",
        "Material.Name", "Material.GetPropertyValue", "Feature.Number", "Feature.Type", "Feature.ModelDescr",
        "Feature.IsBulk", "Feature.IsVisible", "Feature.ListChildren", "Feature.ListParents", "Feature.GetParam",
        "Feature.CreateParam", "ModelNote.Name", "ModelNote.SetName", "ModelNote.Lines", "ModelNote.SetLines",
        "ModelNote.Delete", "CrossSection.Name", "CrossSection.SetName", "CrossSection.Regenerate", "Datum.Name",
        "Datum.SetName", "Datum.Visible", "Edge.CurveType", "Edge.Radius", "Edge.Surfaces", "Surface.Owner",
        // Picks, logs and colours.
        "Session.SelectionBuffer", "SelectionBuffer.Contents", "SelectionBuffer.AddSelection", "SelectionBuffer.Clear",
        "Session.Select", "Session.MousePosition", "Session.NextMousePick", "Session.OpenFileDialog", "Session.RunMacro",
        "Session.CurrentGraphicsMode", "Session.SetPenPosition", "Session.DrawLine", "Session.StdColorRGB"};
    return names;
}

bool IsCountable(const QString& member)
{
    static const QSet<QString> set(CountableMembers().begin(), CountableMembers().end());
    return set.contains(member);
}

} // namespace proe
