// Sheets and views of a drawing.
#include "platform/catia/CatiaDocuments.h"
#include "platform/catia/Session.h"

#include <QDir>
#include <QFileInfo>

namespace catia {
Result<QString> View::Name() const { return Field(ViewOf(m_id), &ViewData::name); }

Status View::Activate() const
{
    SheetData* sheet = nullptr;
    auto view = ViewOf(m_id, &sheet);
    if (!view)
        return view.Error();
    const qint64 sheetId = sheet->id;
    const qint64 viewId = m_id;
    const QString document = m_document;
    m_session->SessionChange([=](SessionState& state) { ActivateView(state, document, sheetId, viewId); });
    return Success();
}

Result<int> View::KindCode() const { return Field(ViewOf(m_id), &ViewData::kind); }

Result<double> View::Scale() const
{
    SheetData* sheet = nullptr;
    auto view = ViewOf(m_id, &sheet);
    if (!view)
        return view.Error();
    if (view.Value()->kind == kMainViewKind)
        return sheet->scale;
    if (view.Value()->kind == kBackgroundViewKind)
        return 1.0;
    return view.Value()->scale;
}

Result<Document> View::LinkedDocument() const
{
    auto view = ViewOf(m_id);
    if (!view)
        return view.Error();
    if (!view.Value()->link)
        return Failure(QStringLiteral("LinkedDocument: the view shows no 3D document"));
    const OpenDocument* drawing = Doc().Value();
    const QString base = drawing->fullName.isEmpty() ? QDir::currentPath() : QFileInfo(drawing->fullName).path();
    const QString path = QDir::cleanPath(QDir(base).absoluteFilePath(*view.Value()->link));
    for (const OpenDocument& open : std::as_const(m_session->State().documents)) {
        if (!open.fullName.isEmpty() && QDir::cleanPath(open.fullName) == path)
            return Document(m_session, open.id);
    }
    return Document(m_session, QString(), QDir::toNativeSeparators(path));
}

catia::Texts View::Texts() const { return catia::Texts(m_session, m_document, 0, m_id); }
catia::Pictures View::Pictures() const { return catia::Pictures(m_session, m_document, 0, m_id); }
catia::Lines View::Lines() const { return catia::Lines(m_session, m_document, 0, m_id); }
catia::Dimensions View::Dimensions() const { return catia::Dimensions(m_session, m_document, 0, m_id); }

Result<Views> View::Parent() const
{
    SheetData* sheet = nullptr;
    auto view = ViewOf(m_id, &sheet);
    if (!view)
        return view.Error();
    return catia::Views(m_session, m_document, sheet->id);
}

Result<ViewData> View::Data() const
{
    return Reading<ViewData>(ViewOf(m_id), [&](auto& view) { return view; });
}

Result<int> Views::Count() const
{
    return Reading<int>(SheetOf(m_id), [&](auto& sheet) { return static_cast<int>(sheet.views.size()); });
}

Result<View> Views::Item(int index) const
{
    auto sheet = SheetOf(m_id);
    if (!sheet)
        return sheet.Error();
    if (index < 1 || index > sheet.Value()->views.size())
        return Failure(QStringLiteral("Item: no view %1").arg(index));
    return View(m_session, m_document, sheet.Value()->views[index - 1].id, m_id);
}

Result<View> Views::Item(const QString& name) const
{
    auto sheet = SheetOf(m_id);
    if (!sheet)
        return sheet.Error();
    for (const ViewData& view : std::as_const(sheet.Value()->views)) {
        if (view.name == name)
            return View(m_session, m_document, view.id, m_id);
    }
    return Failure(QStringLiteral("Item: no view named '%1'").arg(name));
}

Result<View> Views::ActiveView() const
{
    return Reading<View>(SheetOf(m_id), [&](auto& sheet) {
        return View(m_session, m_document, sheet.activeView, m_id);
    });
}

Result<Sheet> Views::Parent() const
{
    auto sheet = SheetOf(m_id);
    if (!sheet)
        return sheet.Error();
    return Sheet(m_session, m_document, m_id);
}

Result<QString> Sheet::Name() const { return Field(SheetOf(m_id), &SheetData::name); }

Status Sheet::Name(const QString& name) const { return SetField(SheetOf(m_id), &SheetData::name, name); }

Status Sheet::Activate() const
{
    auto sheet = SheetOf(m_id);
    if (!sheet)
        return sheet.Error();
    const qint64 sheetId = m_id;
    const QString document = m_document;
    m_session->SessionChange([=](SessionState& state) { ActivateSheet(state, document, sheetId); });
    return Success();
}

Result<int> Sheet::PaperSize() const { return Field(SheetOf(m_id), &SheetData::paperSize); }

Status Sheet::PaperSize(int code) const { return SetField(SheetOf(m_id), &SheetData::paperSize, code); }

Result<int> Sheet::Orientation() const { return Field(SheetOf(m_id), &SheetData::orientation); }

Status Sheet::Orientation(int value) const
{
    return Changing(SheetOf(m_id), [&](auto& sheet) -> Status {
        if (value != 0 && value != 1)
            return Failure(QStringLiteral("Orientation: not 0 or 1"));
        sheet.orientation = value;
        return Success();
    });
}

Result<double> Sheet::GetPaperWidth() const
{
    return Reading<double>(SheetOf(m_id), [&](auto& sheet) { return sheet.PaperWidth(); });
}

Result<double> Sheet::GetPaperHeight() const
{
    return Reading<double>(SheetOf(m_id), [&](auto& sheet) { return sheet.PaperHeight(); });
}

Status Sheet::SetPaperSize(double width, double height) const
{
    return Changing(SheetOf(m_id), [&](auto& sheet) -> Status {
        if (!(width > 0) || !(height > 0))
            return Failure(QStringLiteral("SetPaperSize: not a positive size"));
        sheet.paperSize = kPaperUser;
        sheet.width = width;
        sheet.height = height;
        return Success();
    });
}

Result<double> Sheet::Scale() const { return Field(SheetOf(m_id), &SheetData::scale); }

Status Sheet::Scale(double value) const
{
    return SetPositive(SheetOf(m_id), value, QStringLiteral("Scale: not a positive scale"),
                       [](SheetData& sheet, double scale) { sheet.scale = scale; });
}

Status Sheet::Update() const
{
    auto sheet = SheetOf(m_id);
    if (!sheet)
        return sheet.Error();
    m_session->SessionChange([](SessionState& state) { ++state.extra.sheetUpdates; });
    return Success();
}

catia::Views Sheet::Views() const { return catia::Views(m_session, m_document, m_id); }

Result<Sheets> Sheet::Parent() const
{
    auto sheet = SheetOf(m_id);
    if (!sheet)
        return sheet.Error();
    return catia::Sheets(m_session, m_document);
}

Result<int> Sheets::Count() const
{
    return Reading<int>(Drawing(), [&](auto& drawing) { return static_cast<int>(drawing.sheets.size()); });
}

Result<Sheet> Sheets::Item(int index) const
{
    auto drawing = Drawing();
    if (!drawing)
        return drawing.Error();
    if (index < 1 || index > drawing.Value()->sheets.size())
        return Failure(QStringLiteral("Item: no sheet %1").arg(index));
    return Sheet(m_session, m_document, drawing.Value()->sheets[index - 1].id);
}

Result<Sheet> Sheets::Item(const QString& name) const
{
    auto drawing = Drawing();
    if (!drawing)
        return drawing.Error();
    for (const SheetData& sheet : std::as_const(drawing.Value()->sheets)) {
        if (sheet.name == name)
            return Sheet(m_session, m_document, sheet.id);
    }
    return Failure(QStringLiteral("Item: no sheet named '%1'").arg(name));
}

Result<Sheet> Sheets::ActiveSheet() const
{
    return Reading<Sheet>(Drawing(), [&](auto& drawing) { return Sheet(m_session, m_document, drawing.activeSheet); });
}

Result<Sheet> Sheets::Add() const
{
    auto drawing = Drawing();
    if (!drawing)
        return drawing.Error();
    DrawingData& data = *drawing.Value();
    int next = 1;
    for (const SheetData& sheet : std::as_const(data.sheets)) {
        if (sheet.name.startsWith(QLatin1String("Sheet.")))
            next = std::max(next, sheet.name.mid(6).toInt() + 1);
    }
    const SheetData& last = data.sheets.last();
    SheetData sheet = data.NewSheet(QStringLiteral("Sheet.%1").arg(next), last.paperSize, last.orientation, last.scale);
    sheet.width = last.width;
    sheet.height = last.height;
    data.sheets.append(sheet);
    data.activeSheet = sheet.id;
    Changed();
    return Sheet(m_session, m_document, sheet.id);
}

Status Sheets::Remove(int index) const
{
    return Changing(Drawing(), [&](auto& drawing) -> Status {
        DrawingData& data = drawing;
        if (index < 1 || index > data.sheets.size())
            return Failure(QStringLiteral("Remove: no sheet %1").arg(index));
        if (data.sheets.size() == 1)
            return Failure(QStringLiteral("Remove: the only sheet cannot be removed"));
        const bool active = data.sheets[index - 1].id == data.activeSheet;
        data.sheets.removeAt(index - 1);
        if (active)
            data.activeSheet = data.sheets[std::max(0, index - 2)].id;
        return Success();
    });
}

Result<DrawingDocument> Sheets::Parent() const
{
    auto drawing = Drawing();
    if (!drawing)
        return drawing.Error();
    return *Document(m_session, m_document).AsDrawing();
}

} // namespace catia
