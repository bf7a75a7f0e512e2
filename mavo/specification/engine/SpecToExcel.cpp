#include "mavo/specification/engine/SpecToExcel.h"

#include "mavo/common/ExcelHost.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "norwel/IclsNorwel.h"
#include "platform/basic/BasicError.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/StatusBar.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

const QString gsXlsExt = QStringLiteral(".xlsx");
const QString gsXltExt = QStringLiteral(".xltx");
const QString gsXlsFilter = QStringLiteral("Microsoft Excel Files (*.xlsx)|*.xlsx");

excel::Application goExcelApp;
excel::Workbook goWorkbook;
excel::Worksheet goSheetSpec;

namespace {

constexpr int kXlMaximized = -4137;
constexpr int kExcel97Format = 56; // named under Excel 2007; the content is Office Open XML all the same
constexpr int kMaxProjFiles = 1001;

const QString kOutputLineBreak = QStringLiteral("\r\n");
const QString kChooseTitle = QStringLiteral("Выбор файла для вывода спецификации");

// The writer carries on past every failing step of the application or the
// library: a failed step leaves its result empty and the next one runs.
template <class Step>
void SpecOutputStep(Step&& step)
{
    try {
        step();
    } catch (...) {
    }
}

forms::StatusBar* StatusBarOf(ISpecOutputUi* ui)
{
    return ui ? ui->StatusBar() : nullptr;
}

QString SheetNameOfRecord()
{
    QString name = goAttDoc ? goAttDoc->aOboz() : QString();
    const QString izme = goAttDoc ? goAttDoc->aIzme() : QString();
    if (!izme.isEmpty())
        name += QLatin1Char('(') + izme + QLatin1Char(')');
    return name;
}

// A new workbook from the program's template when it is there.
excel::Workbook AddWorkbookFromTemplate()
{
    const QString tpl = SpecTemplatePath();
    return FileExists(tpl) ? goExcelApp.Workbooks().Add(tpl) : goExcelApp.Workbooks().Add();
}

// NewWorksheetName with the writer's arguments: no sheet text, no colour,
// the library leaving its own page ends alone.
void NameSheetAfterRecord(excel::Worksheet& sheet, bool bExcelDocIsNew)
{
    QString oboz = goAttDoc->aOboz(), izme = goAttDoc->aIzme(), shee;
    qint32 colour = 0;
    bool isNew = bExcelDocIsNew, noChange = true;
    goNorwel->NewWorksheetName(sheet, *goAttDoc, oboz, izme, shee, colour, isNew, noChange, gsExcelFontName);
}

// The sheet registered for the record's designation in the workbook, or Nothing.
excel::Worksheet RegisteredSheet(excel::Workbook& book)
{
    excel::Worksheet found;
    SpecOutputStep([&] {
        const excel::Worksheet spis = goNorwel->FindSPIS(book, gsExcelFontName);
        if (!spis.IsNothing())
            found = goNorwel->SheetSpecByOboz(book, goAttDoc->aOboz(), QString(), gsExcelFontName);
    });
    return found;
}

excel::Workbook OpenWorkbookNamed(const QString& fullName)
{
    for (const excel::Workbook& book : goExcelApp.Workbooks())
        if (book.FullName().compare(fullName, Qt::CaseInsensitive) == 0)
            return book;
    return {};
}

void ShowApplication()
{
    SpecOutputStep([] { goExcelApp.ActiveWindow().setZoom(100); });
    SpecOutputStep([] { goExcelApp.ActiveWindow().setWindowState(kXlMaximized); });
    // Shown again when it is visible already, so that the window brings
    // the new content forward.
    SpecOutputStep([] {
        if (goExcelApp.Visible())
            goExcelApp.setVisible(false);
        goExcelApp.setVisible(true);
    });
}

} // namespace

QString SpecTemplatePath()
{
    return PathCombine(gsAppPath, QStringLiteral("norwel") + gsXltExt);
}

void StatusStateText(forms::StatusBar* sb, const QString& text)
{
    if (!sb)
        return;
    forms::Panel* state = sb->Panels(QStringLiteral("state"));
    if (!state)
        return;
    state->Text(QString());
    forms::DoEvents();
    state->Text(text);
    forms::DoEvents();
}

void ExcelQuit()
{
    SpecOutputStep([] { goExcelApp.setDisplayAlerts(true); });
    SpecOutputStep([] { goExcelApp.Quit(); });
    goExcelApp = excel::Application();
}

bool IsProjXlsFile(const QString& sDir, const QString& sName, const QString& fullName)
{
    const QFileInfo file(fullName);
    if (QDir::cleanPath(file.path()).compare(QDir::cleanPath(sDir), Qt::CaseInsensitive) != 0)
        return false;
    const QString name = file.fileName();
    if (name.compare(sName + gsXlsExt, Qt::CaseInsensitive) == 0)
        return true;
    const QString prefix = sName + QLatin1Char('_');
    return name.size() >= prefix.size() + gsXlsExt.size() && name.startsWith(prefix, Qt::CaseInsensitive)
           && name.endsWith(gsXlsExt, Qt::CaseInsensitive);
}

QStringList ProjXlsFiles(const QString& sDir, const QString& sName)
{
    QStringList files;
    const QString projectFile = PathCombine(sDir, sName + gsXlsExt);
    if (FileExists(projectFile))
        files << projectFile;
    const QString prefix = sName + QLatin1Char('_');
    const QStringList names = QDir(sDir).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QString& name : names) {
        if (files.size() >= kMaxProjFiles)
            break;
        const QString full = PathCombine(sDir, name);
        if (name.startsWith(prefix, Qt::CaseInsensitive) && IsProjXlsFile(sDir, sName, full))
            files << full;
    }
    return files;
}

excel::Worksheet SheetSpecForOutput(const QString& ffnPj, const QString& sDirPj, const QString& sPj, ISpecOutputUi* ui)
{
    forms::StatusBar* sb = StatusBarOf(ui);
    excel::Worksheet sheet;
    if (!goNorwel || !goAttDoc)
        return sheet;

    if (!QFileInfo(ffnPj).isFile()) {
        // A new project workbook, saved once while it is still empty.
        excel::Workbook book;
        SpecOutputStep([&] { book = AddWorkbookFromTemplate(); });
        SpecOutputStep([&] {
            if (goExcelApp.Version().startsWith(QStringLiteral("12")))
                book.SaveAs(ffnPj, kExcel97Format);
            else
                book.SaveAs(ffnPj);
        });
        SpecOutputStep([&] { goNorwel->FindSPIS(book, gsExcelFontName); });
        SpecOutputStep([&] {
            sheet = book.Worksheets().Add();
            NameSheetAfterRecord(sheet, true);
        });
    } else {
        const QStringList candidates = ProjXlsFiles(sDirPj, sPj);
        std::vector<bool> open(size_t(candidates.size()), false);
        SpecOutputStep([&] {
            for (excel::Workbook book : goExcelApp.Workbooks()) {
                for (int i = 0; i < candidates.size() && sheet.IsNothing(); ++i) {
                    if (book.FullName().compare(candidates[i], Qt::CaseInsensitive) != 0)
                        continue;
                    sheet = RegisteredSheet(book);
                    if (sheet.IsNothing())
                        open[size_t(i)] = true;
                }
                if (!sheet.IsNothing())
                    break;
            }
        });
        if (sheet.IsNothing()) {
            SpecOutputStep([] { goExcelApp.setScreenUpdating(false); });
            for (int i = 0; i < candidates.size() && sheet.IsNothing(); ++i) {
                if (open[size_t(i)])
                    continue;
                excel::Workbook book;
                SpecOutputStep([&] { book = goExcelApp.Workbooks().Open(candidates[i], false); });
                if (book.IsNothing())
                    continue;
                sheet = RegisteredSheet(book);
                if (sheet.IsNothing())
                    SpecOutputStep([&] { book.Close(); });
            }
            SpecOutputStep([] { goExcelApp.setScreenUpdating(true); });
        }

        if (sheet.IsNothing()) {
            // A new sheet, in the workbook that the user chooses.
            QString chosen;
            if (candidates.size() == 1) {
                chosen = candidates.front();
            } else if (ui) {
                ui->ActivateByTitle(kChooseTitle);
                chosen = ui->ChooseWorkbook(kChooseTitle, gsXlsFilter, sDirPj);
            }
            if (chosen.isEmpty() || !candidates.contains(chosen, Qt::CaseSensitive)) {
                desktop::MsgBox(QStringLiteral("Файл не выбран. Cпецификация выведена не будет"), desktop::vbExclamation);
                return {};
            }
            excel::Workbook book = OpenWorkbookNamed(chosen);
            QString reason; // why the file cannot be opened, for the person to mend it
            if (book.IsNothing()) {
                SpecOutputStep([&] {
                    try {
                        book = goExcelApp.Workbooks().Open(chosen, false);
                    } catch (const basic::BasicError& e) {
                        reason = e.Description;
                    }
                });
            }
            if (book.IsNothing()) {
                desktop::MsgBox(QStringLiteral("Не доступен файл") + kOutputLineBreak + chosen
                                    + (reason.isEmpty() ? QString() : kOutputLineBreak + reason),
                                desktop::vbExclamation);
                return {};
            }
            excel::Worksheet spis;
            SpecOutputStep([&] { spis = goNorwel->FindSPIS(book, gsExcelFontName); });
            excel::Worksheet added;
            bool isNew = false;
            SpecOutputStep([&] { isNew = goNorwel->DocumentIsNew(spis, gsExcelFontName, &added); });
            if (!isNew || added.IsNothing())
                return {};
            sheet = added;
            SpecOutputStep([&] { NameSheetAfterRecord(sheet, true); });
        } else {
            qint32 state = 0;
            SpecOutputStep([&] { state = goNorwel->StateOfDocument(&sheet); });
            const bool isSpec = state == goNorwel->SPA_EDIT() || state == goNorwel->SPA_FORM()
                                || state == goNorwel->SPB_EDIT() || state == goNorwel->SPB_FORM();
            if (!isSpec) {
                StatusStateText(sb, QStringLiteral("Спецификация не найдена"));
                desktop::MsgBox(QStringLiteral("Это не спецификация!"), desktop::vbExclamation);
                return {};
            }
            StatusStateText(sb, QStringLiteral("Спецификация найдена"));
            if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                QApplication::beep();
            const QString question = QStringLiteral("Срецификация ") + goAttDoc->aOboz()
                                     + QStringLiteral(" содержит данные.") + kOutputLineBreak
                                     + QStringLiteral("При продолжении все данные будут замещены.") + kOutputLineBreak + kOutputLineBreak
                                     + QStringLiteral("Для продолжения нажмите OK.");
            if (desktop::MsgBox(question, desktop::vbOKCancel | desktop::vbQuestion) == desktop::vbCancel)
                return {};
        }
    }

    if (sheet.IsNothing())
        return sheet;
    StatusStateText(sb, QStringLiteral("Заполнение базы данных..."));
    // The document's attributes are read at the load only when the filing
    // mode was on there: ticked in the Execute dialog alone, the document
    // has no designation to be filed by, and the person is told the way out.
    if (goAttDoc->aOboz().isEmpty() && (goAttDoc->aProj().isEmpty() || goAttDoc->aFileAI().isEmpty())) {
        desktop::MsgBox(QStringLiteral("Документ в базу данных не добавлен: данные документа не были прочитаны при "
                                       "загрузке.")
                            + kOutputLineBreak
                            + QStringLiteral("Отметьте в окне «Загрузка» «Считывать данные из спецификаций, "
                                             "размещенных по системе ДоврелДок» и загрузите спецификацию снова."),
                        desktop::vbInformation);
    } else {
        SpecOutputStep([] {
            if (goQuorvanet)
                goQuorvanet->AttribsToDB(*goAttDoc, QString(), QString());
        });
    }
    SpecOutputStep([&] { NameSheetAfterRecord(sheet, false); });
    StatusStateText(sb, QStringLiteral("Заполнение листа \"список\"..."));
    SpecOutputStep([&] { goNorwel->AttribsToSPIS(sheet, *goAttDoc, gsExcelFontName); });
    return sheet;
}

bool SpecToExcel(const SpecArray& arr, qint32 nFirstPageNumber, bool bForPrint, bool bForming, const QString& sPj,
                 const QString& sDirPj, ISpecOutputUi* ui)
{
    forms::StatusBar* sb = StatusBarOf(ui);
    const QString ffnPj = PathCombine(sDirPj, sPj + gsXlsExt);
    const bool bSpA = arr.UBoundCol() == 6;
    bool result = false;

    SpecOutputStep([] { goExcelApp = ExcelHost::ExcelApplication(); });
    if (goExcelApp.IsNothing()) {
        desktop::MsgBox(QStringLiteral("Нет доступа к MS Excel"), desktop::vbExclamation);
        return false;
    }

    if (gbDovrelDocSystem) {
        StatusStateText(sb, QStringLiteral("Поиск спецификации..."));
        goSheetSpec = SheetSpecForOutput(ffnPj, sDirPj, sPj, ui);
    } else {
        StatusStateText(sb, QStringLiteral("Создание листа для спецификации..."));
        SpecOutputStep([] { goExcelApp.setSheetsInNewWorkbook(1); });
        SpecOutputStep([] { goWorkbook = AddWorkbookFromTemplate(); });
        SpecOutputStep([] { goSheetSpec = goExcelApp.ActiveSheet(); });
        SpecOutputStep([] { goSheetSpec.setName(SheetNameOfRecord()); });
    }

    if (goSheetSpec.IsNothing()) {
        if (gbDovrelDocSystem) {
            bool visible = false;
            SpecOutputStep([&] { visible = goExcelApp.Visible(); });
            if (!visible)
                ExcelQuit();
        } else {
            ShowApplication();
        }
    } else {
        StatusStateText(sb, QStringLiteral("Создание бланка спецификации..."));
        if (goNorwel) {
            IclsNorwel& norwel = *goNorwel;
            SpecOutputStep([&] { norwel.Blank(gsExcelFontName, gbFontItalic, goSheetSpec); });
            if (bSpA)
                SpecOutputStep([&] { norwel.ColumnsWidthAndHead_SPA(gsExcelFontName, false); });
            else
                SpecOutputStep([&] { norwel.ColumnsWidthAndHead_SPB(gsExcelFontName, false); });
        }
        StatusStateText(sb, QStringLiteral("Заполнение спецификации..."));
        ArraySpToSheet(arr);
        if (goNorwel) {
            IclsNorwel& norwel = *goNorwel;
            bool noChange = false;
            SpecOutputStep([&] { norwel.PageSpliterUpdate(goSheetSpec, nullptr, noChange, gbCarryOfRecords); });
            SpecOutputStep([&] { norwel.PageSpliterDelete(&goSheetSpec); });
            if (bForming && goAttDoc) {
                StatusStateText(sb, QStringLiteral("Оформление спецификации..."));
                SpecOutputStep([&] {
                    norwel.Forming(*goAttDoc, goSheetSpec, gsProjIndexName, nFirstPageNumber, gbCustomFields,
                                   gbAccountFields, bForPrint, gbAddListOfRegistration, gsLinesIntWeight,
                                   gsLinesExtWeight, gsExcelFontName, gbFontItalic, gbCarryOfRecords,
                                   gbPedaWithNewPage, gbLogoAdd ? gsLogoPath : QString());
                });
                if (gbDovrelDocSystem)
                    SpecOutputStep([&] { norwel.AttribsFromSPIS(*goAttDoc, &goSheetSpec); });
            }
        }
        ShowApplication();
        result = true;
    }

    goSheetSpec = excel::Worksheet();
    goWorkbook = excel::Workbook();
    goExcelApp = excel::Application();
    return result;
}
