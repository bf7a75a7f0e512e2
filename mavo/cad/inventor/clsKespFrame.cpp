// Frames of an Inventor drawing: a border and a title block whose
// definition is copied in from the template drawing "PAMKA.idw" (or its
// split copy), named by its template name ("ESKD_A3h1"); the sheets'
// deletion and the splitting of the template into one file per frame.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/cad/catia/CommonMCADProgram.h"
#include "mavo/cad/catia/FrameTemplateSplit.h"
#include "mavo/cad/inventor/KespSheetTools.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWinAPI.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Like.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/StatusBar.h"
#include "platform/inventor/InventorApplication.h"
#include "quorvanet/IclsAttDoc.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

constexpr int kCommandAfterFrame = 2344;
const QString kTemplateName = QStringLiteral("PAMKA.idw");

// The template drawing for a frame: its split copy in the folder "PAMKA"
// beside the template when there is one. Only a name of the template list
// is joined to that folder, so a name read from a drawing cannot lead the
// look-up out of it.
QString TemplateFor(const QString& sPathPAMKA, const QString& sTitBlkName)
{
    if (!TitleBlockNamesList().contains(sTitBlkName) || sTitBlkName.isEmpty())
        return sPathPAMKA;
    const QString split =
        PathCombine(PathCombine(QFileInfo(sPathPAMKA).path(), QStringLiteral("PAMKA")), sTitBlkName + QStringLiteral(".idw"));
    return QFileInfo(split).isFile() ? split : sPathPAMKA;
}

// Whether the drawing's browser lists a title block definition of that
// name: the first pane's top node, its first child, that one's third child.
bool BrowserHasDefinition(const inventor::DrawingDocument& drawing, const QString& name)
{
    const inventor::BrowserNodeData top = Take(drawing.BrowserTopNode());
    if (top.nodes.isEmpty() || top.nodes[0].nodes.size() < 3)
        return false;
    for (const inventor::BrowserNodeData& node : top.nodes[0].nodes[2].nodes) {
        if (node.label.contains(name))
            return true;
    }
    return false;
}

// Deletes every definition no sheet uses whose name holds "ESKD_"; how many
// definitions are left.
int UnusedDefinitionsDelete(const inventor::DrawingDocument& drawing)
{
    const inventor::TitleBlockDefinitions definitions = drawing.TitleBlockDefinitions();
    for (int i = Take(definitions.Count()); i >= 1; --i) {
        Try([&] {
            const inventor::TitleBlockDefinition definition = Take(definitions.Item(i));
            if (!Take(definition.IsReferenced()) && Take(definition.Name()).contains(QLatin1String("ESKD_")))
                Take(definition.Delete());
        });
    }
    return Take(definitions.Count());
}

// The sheet's position among the drawing's sheets, 0 for none.
int SheetPosition(const inventor::Sheets& sheets, const std::optional<inventor::Sheet>& sheet)
{
    for (int i = 1, n = Take(sheets.Count()); sheet && i <= n; ++i) {
        if (Take(sheets.Item(i)) == *sheet)
            return i;
    }
    return 0;
}

void BorderAndTitleBlockDelete(const inventor::Sheet& sheet)
{
    if (const std::optional<inventor::Border> border = Take(sheet.Border()))
        Take(border->Delete());
    if (const std::optional<inventor::TitleBlock> block = Take(sheet.TitleBlock()))
        Take(block->Delete());
}

// The paper of a frame: the first base format the name holds sets the
// host's size; a multiple ("A4x3") gets its own size from the format table,
// so that its border and title block stand on the sheet.
void SheetPaperSet(const inventor::Sheet& sheet, const QString& sTitBlkName)
{
    static const char* const kBase[] = {"*A0*", "*A1*", "*A2*", "*A3*", "*A4*"};
    for (int i = 0; i < 5; ++i) {
        if (basic::Like(sTitBlkName, QLatin1String(kBase[i]))) {
            Take(sheet.Size(inventor::kA0SheetSize + i));
            break;
        }
    }
    bool portrait = false;
    if (basic::Like(sTitBlkName, QStringLiteral("*h*"))) {
        Take(sheet.Orientation(inventor::kLandscapeOrientation));
    } else if (basic::Like(sTitBlkName, QStringLiteral("*v*"))) {
        Take(sheet.Orientation(inventor::kPortraitOrientation));
        portrait = true;
    }
    const QString format = sTitBlkName.mid(5, sTitBlkName.size() - 7); // "ESKD_" + format + "h1"
    if (!format.contains(QLatin1Char('x')))
        return;
    for (int f = 0; f < kFormatsCount; ++f) {
        if (gsArrFormatNames[f] != format)
            continue;
        const double shortSide = gdArrFormatSizes[f][0] / 10, longSide = gdArrFormatSizes[f][1] / 10;
        Take(sheet.Size(inventor::kUserSheetSize));
        Take(sheet.Width(portrait ? shortSide : longSide));
        Take(sheet.Height(portrait ? longSide : shortSide));
        return;
    }
}

} // namespace

bool clsKesp::TitleBlockIsExist(QString& sTitBlkName)
{
    QString sSheetSize, sOrientation;
    qint32 nSheetsCount = 1;
    return TitleBlockIsExist(sTitBlkName, sSheetSize, sOrientation, nSheetsCount, nullptr);
}

bool clsKesp::TitleBlockIsExist(QString& sTitBlkName, QString& sSheetSize, QString& sOrientation,
                                qint32& nSheetsCount, forms::Panel* pnStatus)
{
    sTitBlkName.clear();
    QString ffnDrawDoc;
    qint32 appVer = 0, nActiveSheet = 0;
    if (!IsDrawDoc(ffnDrawDoc, appVer, nSheetsCount, nActiveSheet, pnStatus))
        return false;
    std::optional<inventor::Sheet> sheet;
    Try([&] { sheet = Take(oCurDrawDoc->Sheets().ActiveSheet()); });
    Try([&] {
        const int size = Take(sheet->Size());
        sSheetSize = size >= inventor::kA0SheetSize && size <= inventor::kA4SheetSize
                         ? QStringLiteral("A%1").arg(size - inventor::kA0SheetSize)
                         : QStringLiteral("A3");
    });
    Try([&] {
        const int orientation = Take(sheet->Orientation());
        if (orientation == inventor::kDefaultOrientation || orientation == inventor::kLandscapeOrientation)
            sOrientation = QStringLiteral("h");
        else if (orientation == inventor::kPortraitOrientation)
            sOrientation = QStringLiteral("v");
    });
    const QString where = QStringLiteral("TitleBlockIsExist: ");
    if (sSheetSize.isEmpty()) {
        desktop::MsgBox(where + QStringLiteral("oDrawDoc.ActiveSheet.Size не доступен"), desktop::vbOKOnly);
        return false;
    }
    if (sOrientation.isEmpty()) {
        desktop::MsgBox(where + QStringLiteral("oDrawDoc.ActiveSheet.Orientation не доступен"), desktop::vbOKOnly);
        return false;
    }
    Try([&] {
        if (const std::optional<inventor::TitleBlock> block = Take(sheet->TitleBlock()))
            sTitBlkName = Take(Take(block->Definition()).Name());
    });
    return !sTitBlkName.isEmpty();
}

void clsKesp::TitleBlockInsert(IclsAttDoc& oAD, const QString& sPathPAMKA, const QString& sTitBlkName,
                               qint32 nSheetIndex, bool bSheetAdd, const QString& ffnLogo, forms::Panel* pnStatus)
{
    if (!IsDrawDoc(pnStatus))
        return;
    const auto clear = [&] {
        if (pnStatus)
            pnStatus->Text(QString());
    };
    clear();
    if (sTitBlkName.isEmpty() || !basic::Like(sTitBlkName, QStringLiteral("*[hv][12]")))
        return;
    const inventor::DrawingDocument drawing = *oCurDrawDoc;
    std::optional<inventor::DrawingDocument> templ;
    const auto templateClose = [&] {
        if (templ)
            Try([&] { Take(templ->Close(true)); });
        templ.reset();
    };
    std::optional<KespRedrawLock> lock;
    QList<inventor::Sheet> receiving;
    QStringList arrTextTT;
    bool ttRead = false;
    qint32 iRowsCount1 = 0, iRowsCount2 = 0;
    double dX1 = 0, dY1 = 0, dX2 = 0, dY2 = 0;
    int nSheets = 0;
    const bool ready = desktop::Guarded(desktop::OnError(QStringLiteral("TitleBlockIsInsert"), desktop::vbOKOnly), false, [&] {
        try {
            StatusTextSet(pnStatus, QStringLiteral("Вставка рамки ") + sTitBlkName + QStringLiteral("..."));
            forms::DoEvents();
            lock.emplace(*oAipApp);
            // The definition in the template drawing.
            const QString ffnTemplate = TemplateFor(sPathPAMKA, sTitBlkName);
            bool found = false;
            if (QFileInfo(ffnTemplate).isFile()) {
                templ = inventor::AsDrawing(Take(Take(oAipApp->Documents()).Open(ffnTemplate, false)));
                found = templ && BrowserHasDefinition(*templ, sTitBlkName);
                if (!found)
                    templateClose();
            }
            if (!found) {
                lock.reset();
                desktop::MsgBox(QStringLiteral("Рамка ") + sTitBlkName + QStringLiteral(" не доступна"),
                                desktop::vbExclamation);
                return false;
            }
            QString sheetName, nameTitle, sObozNaimFrom;
            AttribsFromDrawDoc(oAD, gsZagotNaimFrom, sheetName, nameTitle, sObozNaimFrom);
            const inventor::Sheets sheets = drawing.Sheets();
            if (bSheetAdd)
                Take(sheets.Add());
            nSheets = Take(sheets.Count());
            const int active = SheetPosition(sheets, Take(sheets.ActiveSheet()));
            const int target = SheetIndexChoose(active, nSheets, nSheetIndex, bSheetAdd);
            if (target < 1 || target > nSheets) {
                templateClose();
                lock.reset();
                clear();
                return false;
            }
            const inventor::Sheet sheet = Take(sheets.Item(target));
            Take(sheet.Activate());
            // The technical requirements belong to the sheet that gets the
            // frame: they are read there and written back there.
            if (!bSheetAdd)
                ttRead = TT_Read(arrTextTT, true, iRowsCount1, iRowsCount2, dX1, dY1, dX2, dY2, pnStatus);
            if (target == 1) {
                SketchesWithAttribSetDelete(sheet, QStringLiteral("TT"));
                SketchesWithAttribSetDelete(sheet, QStringLiteral("OBOZ_LU"));
            }
            BorderAndTitleBlockDelete(sheet);
            SheetPaperSet(sheet, sTitBlkName);
            receiving.append(sheet);
            Try([&] { desktop::ActivateWindow(Take(oAipApp->Caption())); });
            return true;
        } catch (...) {
            templateClose();
            lock.reset();
            clear();
            throw;
        }
    });
    if (!ready)
        return;

    // From here every failing step is skipped.
    std::optional<inventor::TitleBlockDefinition> definition;
    Try([&] {
        const inventor::TitleBlockDefinitions definitions = drawing.TitleBlockDefinitions();
        std::optional<inventor::TitleBlockDefinition> old;
        Try([&] { old = Take(definitions.Item(sTitBlkName)); });
        if (!old)
            return;
        if (Take(old->IsReferenced())) {
            const inventor::Sheets sheets = drawing.Sheets();
            for (int s = 1, n = Take(sheets.Count()); s <= n; ++s) {
                const inventor::Sheet other = Take(sheets.Item(s));
                if (receiving.contains(other))
                    continue;
                const std::optional<inventor::TitleBlock> block = Take(other.TitleBlock());
                if (!block || Take(Take(block->Definition()).Name()) == sTitBlkName) {
                    BorderAndTitleBlockDelete(other);
                    receiving.append(other);
                }
            }
        }
        Take(old->Delete());
    });
    desktop::Guarded(desktop::OnError(QStringLiteral("TitleBlockDefIsInsert")), [&] {
        const auto closing = qScopeGuard(templateClose);
        definition = Take(Take(templ->TitleBlockDefinitions().Item(sTitBlkName)).CopyTo(drawing));
        templateClose();
        if (!ffnLogo.isEmpty())
            TitleBlockLogoInsert(*definition, ffnLogo);
    });
    const QStringList prompts = TitleBlockPromptStrings(oAD, sTitBlkName);
    Try([&] {
        const inventor::Sheets sheets = drawing.Sheets();
        for (int s = 1, n = Take(sheets.Count()); s <= n; ++s) {
            const inventor::Sheet sheet = Take(sheets.Item(s));
            if (!receiving.contains(sheet))
                continue;
            Try([&] { Take(sheet.AddDefaultBorder(false, false, 0.5, 0.5, 2, 0.5)); });
            if (!definition)
                continue;
            QStringList strings = prompts;
            if (nSheets > 1 && strings.size() == 46) {
                const QString name = Take(sheet.Name());
                qsizetype i = name.size();
                while (i > 0 && name[i - 1].isDigit())
                    --i;
                strings[45] = name.mid(i);
            }
            Try([&] { Take(sheet.AddTitleBlock(*definition, strings)); });
        }
    });
    Try([&] { LU_Insert(Take(drawing.Sheets().Item(1)), oAD.ObozLU()); });
    Try([&] { UnusedDefinitionsDelete(drawing); });
    if (!bSheetAdd) {
        if (ttRead)
            Try([&] { TT_Insert(arrTextTT, iRowsCount1, dX1, dY1, dX2, dY2, pnStatus); });
    } else {
        QString sheetName, nameTitle, sObozNaimFrom;
        AttribsFromDrawDoc(oAD, QStringLiteral(" "), sheetName, nameTitle, sObozNaimFrom);
        AttribsToTitleBlocks(oAD);
    }
    Try([&] { Take(Take(oAipApp->CommandManager()).StartCommand(kCommandAfterFrame)); });
    lock.reset();
    clear();
}

void clsKesp::TitleBlockLogoInsert(const inventor::TitleBlockDefinition& oTitleBlockDef, const QString& ffnLogo)
{
    if (ffnLogo.isEmpty())
        return;
    if (!FileExists(ffnLogo)) {
        desktop::MsgBox(QStringLiteral("Файл логотипа не найден"), desktop::vbExclamation);
        return;
    }
    Try([&] {
        if (!basic::Like(Take(oTitleBlockDef.Name()), QStringLiteral("*[hv]1")))
            return;
        const KespRedrawLock lock(*oAipApp);
        double left = 0, top = 0;
        bool corner = false;
        const inventor::TextBoxes boxes = oTitleBlockDef.Sketch().TextBoxes();
        for (int i = 1, count = Take(boxes.Count()); i <= count; ++i) {
            const inventor::TextBox box = Take(boxes.Item(i));
            const QString f = Take(box.FormattedText());
            if (basic::Like(f, QStringLiteral("*Prompt*")) && basic::Like(f, QStringLiteral("*FIRM1*"))) {
                const inventor::Point2 origin = Take(box.Origin());
                left = origin[0] - Take(box.Width()) / 2;
                top = origin[1] + Take(box.Height()) / 2;
                corner = true;
            }
        }
        if (!corner)
            return;
        const inventor::DrawingSketch sketch = Take(oTitleBlockDef.Edit());
        const auto done = qScopeGuard([&] { Try([&] { Take(oTitleBlockDef.ExitEdit(true)); }); });
        const inventor::SketchImages images = sketch.SketchImages();
        for (int i = Take(images.Count()); i >= 1; --i)
            Take(Take(images.Item(i)).Delete());
        const inventor::SketchImage image = Take(images.Add(ffnLogo, {left + 0.025, top - 0.025}, true));
        Take(image.Height(1.45));
        Take(image.Width(4.95));
    });
}

bool clsKesp::FR_SheetIsDelete(qint32 nSheetIndex)
{
    if (!oCurDrawDoc)
        return false;
    const inventor::DrawingDocument drawing = *oCurDrawDoc;
    const inventor::Sheets sheets = drawing.Sheets();
    const int before = Take(sheets.Count());
    if (before == 1) {
        desktop::MsgBox(QStringLiteral("Единственный лист не может быть удален"), desktop::vbExclamation,
                        gsProductTitle);
        return false;
    }
    const int target = SheetIndexChoose(SheetPosition(sheets, Take(sheets.ActiveSheet())), before, nSheetIndex, false);
    if (target < 1)
        return false;
    Take(Take(sheets.Item(target)).Delete());
    const int dropped = before - Take(sheets.Count());
    if (dropped > 0) {
        if (UnusedDefinitionsDelete(drawing) > 0 && goAttDoc) {
            QString sheetName, nameTitle, sObozNaimFrom;
            AttribsFromDrawDoc(*goAttDoc, QStringLiteral(" "), sheetName, nameTitle, sObozNaimFrom);
            AttribsToTitleBlocks(*goAttDoc);
        }
        Try([&] { Take(Take(oAipApp->CommandManager()).StartCommand(kCommandAfterFrame)); });
    }
    return dropped > 0;
}

namespace {

class InventorTemplateSplitter final : public FrameTemplateSplitter {
public:
    explicit InventorTemplateSplitter(inventor::IInventorApplication& application)
        : FrameTemplateSplitter(QStringLiteral(".idw"), QStringLiteral("Поиск дефиниций в файле PAMKA.idw...")),
          oAipApp(application)
    {
    }

    bool OpenTemplate(const QString& path) override
    {
        Try([&] { oTemplate = inventor::AsDrawing(Take(Take(oAipApp.Documents()).Open(path, false))); });
        return oTemplate.has_value();
    }

    bool TemplateHolds(const QString& name) override
    {
        bool found = false;
        // A name the list holds twice is split once.
        Try([&] { found = !seen.contains(name) && BrowserHasDefinition(*oTemplate, name); });
        if (found)
            seen.append(name);
        QCoreApplication::processEvents();
        return found;
    }

    void ReduceCopy(const QString& path, const QString& name) override
    {
        oCopy = inventor::AsDrawing(Take(Take(oAipApp.Documents()).Open(path, false)));
        const inventor::Sheets sheets = oCopy->Sheets();
        for (int s = Take(sheets.Count()); s >= 1; --s)
            Take(Take(sheets.Item(s)).Delete());
        const inventor::TitleBlockDefinitions definitions = oCopy->TitleBlockDefinitions();
        for (int d = Take(definitions.Count()); d >= 1; --d) {
            const inventor::TitleBlockDefinition definition = Take(definitions.Item(d));
            if (Take(definition.Name()) != name)
                Take(definition.Delete());
        }
        QCoreApplication::processEvents();
        Take(oCopy->Save());
        Take(oCopy->Close(true));
        oCopy.reset();
    }

    void CloseTemplate() override
    {
        Take(oTemplate->Close(true));
        oTemplate.reset();
    }

    void CloseOpen() override
    {
        for (std::optional<inventor::DrawingDocument>* open : {&oCopy, &oTemplate}) {
            if (*open)
                Try([&] { Take((*open)->Close(true)); });
            open->reset();
        }
    }

private:
    inventor::IInventorApplication& oAipApp;
    std::optional<inventor::DrawingDocument> oTemplate, oCopy;
    QStringList seen;
};

} // namespace

void clsKesp::SplitRAMKA()
{
    const QString ffnPAMKA = PathCombine(gsAppPath, kTemplateName);
    desktop::Guarded(desktop::OnError(QStringLiteral("SplitPAMKA"), desktop::vbOKOnly), [&] {
        if (!FileExists(ffnPAMKA)) {
            desktop::MsgBox(QStringLiteral("Не найден файл: ") + ffnPAMKA, desktop::vbExclamation, gsProductTitle);
            return;
        }
        if (!oAipApp)
            throw basic::BasicError(91, QStringLiteral("Object variable or With block variable not set"));
        InventorTemplateSplitter cad(*oAipApp);
        SplitFrameTemplate(ffnPAMKA, cad);
    });
}
