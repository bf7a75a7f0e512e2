// What a drawing view shows (its type, scale, parent and model) and the
// paper of a sheet of a size of its own.
#include "platform/inventor/InventorDrawing.h"

#include <QDir>
#include <QFileInfo>

namespace inventor {

namespace {

const QString kGone = QStringLiteral("The object has been deleted");

} // namespace

// Searches only the sheet this handle names as owner. The pointer leads into the document's view
// list, so fetch it anew in each call instead of keeping it.
Result<ViewData*> DrawingView::View() const
{
    auto data = Handle::Data();
    if (!data)
        return data.Error();
    if (SheetData* sheet = data.Value()->drawing.FindSheet(m_owner)) {
        for (ViewData& view : sheet->views) {
            if (view.id == m_id)
                return &view;
        }
    }
    return Failure(kGone);
}

Result<int> DrawingView::ViewType() const
{
    auto view = View();
    if (!view)
        return view.Error();
    return view.Value()->viewType;
}

Result<double> DrawingView::Scale() const
{
    auto view = View();
    if (!view)
        return view.Error();
    return view.Value()->scale;
}

Result<std::optional<DrawingView>> DrawingView::ParentView() const
{
    auto view = View();
    if (!view)
        return view.Error();
    // Parent id 0 means the view has no parent, which is a successful empty result and not an
    // error.
    const qint64 parent = view.Value()->parent;
    if (parent == 0)
        return std::optional<DrawingView>();
    // The parent may stand on another sheet.
    auto data = Handle::Data();
    // The data is used without a test because View() has just succeeded through the same call. The
    // found sheet's id goes into the new handle, as View() searches only the owner sheet.
    for (const SheetData& sheet : data.Value()->drawing.sheets) {
        for (const ViewData& other : sheet.views) {
            if (other.id == parent)
                return std::optional<DrawingView>(DrawingView(m_session, m_document, parent, sheet.id));
        }
    }
    // A parent id that matches no view is also answered with an empty result.
    return std::optional<DrawingView>();
}

Result<QString> DrawingView::ReferencedFileName() const
{
    auto view = View();
    if (!view)
        return view.Error();
    auto document = Doc();
    if (!document)
        return document.Error();
    const QString model = view.Value()->model;
    if (model.isEmpty())
        return Failure(QStringLiteral("ReferencedFile: the view shows no model"));
    const QString folder = QFileInfo(document.Value()->fullName).path();
    // Resolves the model against the drawing's folder: for a drawing in /jobs/pump,
    // "..\parts\a.ipt" becomes /jobs/parts/a.ipt, and an absolute path stays as it is. Backslashes
    // are turned first because Qt's paths use forward slashes, and on a copy so that the stored
    // model is untouched.
    return QDir::toNativeSeparators(
        QDir::cleanPath(QDir(folder).absoluteFilePath(QString(model).replace(QLatin1Char('\\'), QLatin1Char('/')))));
}

Result<QString> DrawingView::ReferencedFullDocumentName() const
{
    // The version is tested before the view is looked up, so in version 10 this error comes even
    // for a deleted view.
    if (m_session && m_session->State().extra.version == 10)
        return Failure(QStringLiteral("FullDocumentName: not available in version 10"));
    return ReferencedFileName();
}

Result<Document> DrawingView::ReferencedDocument() const
{
    auto file = ReferencedFileName();
    if (!file)
        return file.Error();
    // Tests the disk first, so a missing file gets its own message instead of a failed lookup by
    // name.
    if (!QFileInfo(file.Value()).isFile())
        return Failure(QStringLiteral("ReferencedDocument: the file '%1' is missing").arg(file.Value()));
    return inventor::Documents(m_session).ItemByName(file.Value());
}

Status Sheet::Width(double width) const
{
    auto sheet = Data();
    if (!sheet)
        return sheet.Error();
    // Only a sheet of user size takes its own measures; the size code itself is not changed here.
    if (sheet.Value()->size != kUserSheetSize)
        return Failure(QStringLiteral("Width: the sheet has a standard size"));
    // The negated comparison refuses NaN as well as zero and negative widths.
    if (!(width > 0))
        return Failure(QStringLiteral("Width: not a positive size"));
    sheet.Value()->width = width;
    Changed();
    return Success();
}

// Follows the same order as Width: sheet, size code, value, then the write and Changed().
Status Sheet::Height(double height) const
{
    auto sheet = Data();
    if (!sheet)
        return sheet.Error();
    if (sheet.Value()->size != kUserSheetSize)
        return Failure(QStringLiteral("Height: the sheet has a standard size"));
    if (!(height > 0))
        return Failure(QStringLiteral("Height: not a positive size"));
    sheet.Value()->height = height;
    Changed();
    return Success();
}

} // namespace inventor
