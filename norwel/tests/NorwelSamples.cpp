// Writes the files that libreoffice-check.sh converts: the blank of every
// edit kind, each in its own workbook ("<kind>.xlsx"), and a project
// workbook ("project.xlsx"); beside each, the texts the stand-in shows in it
// ("<book>.json": sheet name -> cell address -> text); the project's
// specification and list of elements formed into printed pages for
// printing ("formed.xlsx"): five sheets and one; two group specifications
// formed for printing ("formed-spb15.xlsx", "formed-spb25.xlsx"); and a
// formed specification
// ("formed-rollback.xlsx"), which the check rolls back before and after
// LibreOffice saved it; --rollback prints the records a rolled back file
// keeps, one a line.
//   norwel_samples DIR
//   norwel_samples --rollback FILE
#include "SampleBooks.h"
#include "platform/basic/BasicError.h"
#include "platform/desktop/MsgBox.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

QJsonObject Json(const QMap<QString, QString>& texts)
{
    QJsonObject cells;
    for (auto it = texts.begin(); it != texts.end(); ++it)
        cells.insert(it.key(), it.value());
    return cells;
}

// The texts of a blank: all of its sheet.
QJsonObject BlankTexts(const excel::Workbook& book)
{
    const excel::Worksheet ws = book.Sheets()(1);
    return {{ws.Name(), Json(norwel::tests::CellTexts(ws))}};
}

// The texts of the project workbook: all of the register, and the
// reference cells of each document.
QJsonObject ProjectTexts(const excel::Workbook& book)
{
    const excel::Worksheet spis = book.Sheets()(1);
    QJsonObject sheets{{spis.Name(), Json(norwel::tests::CellTexts(spis))}};
    for (const norwel::tests::ProjectDocument& doc : norwel::tests::ProjectDocuments()) {
        const excel::Worksheet ws = book.Sheets()(doc.sheet);
        QJsonObject cells;
        for (const char* address : {norwel::tests::kObozRefCell, norwel::tests::kNaimRefCell})
            cells.insert(QString::fromLatin1(address), ws.Range(QString::fromLatin1(address)).Text().toString());
        sheets.insert(doc.sheet, cells);
    }
    return sheets;
}

} // namespace

int main(int argc, char** argv)
{
    QTextStream err(stderr);
    const bool rollback = argc == 3 && QByteArray(argv[1]) == "--rollback";
    if (argc != 2 && !rollback) {
        err << "usage: norwel_samples DIR | --rollback FILE\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    registry::TempPlatformRoot root;
    desktop::MsgBoxRecorder boxes;
    excel::Application app = excel::Application::Create();
    clsNorwel norwel;
    if (rollback) {
        try {
            excel::Workbook book = app.Workbooks().Open(QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath());
            excel::Worksheet ws = book.Sheets()(1);
            norwel.Rollback(ws, QStringLiteral("ISOCPEUR"));
            QTextStream out(stdout);
            for (const QString& record : norwel::tests::RolledBackRecords(ws))
                out << record << "\n";
        } catch (const basic::BasicError& e) {
            err << e.Description << "\n";
            return 1;
        }
        app.setDisplayAlerts(false);
        app.Quit();
        return basic::Err().Number == 0 ? 0 : 1;
    }
    int status = 0;
    const auto check = [&](const QString& what) {
        if (basic::Err().Number != 0 || !boxes.Boxes().empty()) {
            err << what << ": error " << basic::Err().Number << " " << basic::Err().Description << " "
                << boxes.Prompts().join(QLatin1Char('\n')) << "\n";
            status = 1;
        }
        basic::Err().Clear();
        boxes.Clear();
    };
    // Saves and closes the book, with its texts beside it.
    const auto save = [&](excel::Workbook book, const QString& name, const QJsonObject& texts) {
        book.SaveAs(dir.filePath(name + QStringLiteral(".xlsx")));
        book.Close(false);
        QFile file(dir.filePath(name + QStringLiteral(".json")));
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(texts).toJson()) < 0) {
            err << file.fileName() << ": " << file.errorString() << "\n";
            status = 1;
        }
    };
    for (const norwel::tests::EditBlank& blank : norwel::tests::kEditBlanks) {
        const QString name = QString::fromLatin1(blank.name);
        excel::Workbook book = app.Workbooks().Add();
        excel::Worksheet ws = book.Sheets()(1);
        norwel.DocumentBlank(ws, blank.sod, QStringLiteral("ISOCPEUR"), true);
        check(name);
        save(book, name, BlankTexts(book));
    }
    excel::Workbook project = norwel::tests::MakeProjectWorkbook(app, norwel);
    check(QStringLiteral("project"));
    save(project, QStringLiteral("project"), ProjectTexts(project));

    excel::Workbook formed = norwel::tests::MakeProjectWorkbook(app, norwel);
    QJsonObject formedTexts;
    for (const norwel::tests::ProjectDocument& doc : norwel::tests::ProjectDocuments()) {
        excel::Worksheet ws = formed.Sheets()(doc.sheet);
        // The specification: three pages, the registration sheet and the
        // title page; the list of elements: one page; the ledger of
        // purchased items: three A3 pages and the registration sheet.
        norwel::tests::FormProjectDocument(norwel, ws, doc);
        check(QStringLiteral("formed ") + doc.sheet);
        formedTexts.insert(doc.sheet, Json(norwel::tests::CellTexts(ws)));
    }
    save(formed, QStringLiteral("formed"), formedTexts);
    // Group specifications formed for printing: 15 executions on seven
    // sheets, and 25 in two groups on six sheets, each with its
    // registration sheet.
    for (const auto& [executions, records] : {std::pair{15, 20}, std::pair{25, 11}}) {
        excel::Worksheet ws = norwel::tests::MakeGroupSpecification(app, norwel, executions, records);
        clsAttDoc record;
        (void)norwel::tests::FillRecord(record, ws.Name());
        norwel.Forming(record, ws, QStringLiteral("Код"), 1, true, true, true, true, QStringLiteral("1"),
                       QStringLiteral("3"), QStringLiteral("ISOCPEUR"), true);
        const QString name = QStringLiteral("formed-spb%1").arg(executions);
        check(name);
        save(ws.Parent(), name, {{ws.Name(), Json(norwel::tests::CellTexts(ws))}});
    }
    excel::Workbook toRollBack = norwel::tests::MakeFormedSpecification(app);
    toRollBack.SaveAs(dir.filePath(QStringLiteral("formed-rollback.xlsx")));
    toRollBack.Close(false);
    app.Quit();
    return status;
}
