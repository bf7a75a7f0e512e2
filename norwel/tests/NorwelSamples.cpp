// Writes the files that libreoffice-check.sh converts: the blank of every
// edit kind, each in its own workbook ("<kind>.xlsx"), and a project
// workbook ("project.xlsx") with the texts the stand-in reads from it
// ("project.json": sheet name -> cell address -> text).
//   norwel_samples DIR
#include "SampleBooks.h"
#include "platform/basic/BasicError.h"
#include "platform/desktop/MsgBox.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

// The texts of the register and of the reference cells of each document.
QJsonObject Texts(const excel::Workbook& book)
{
    QJsonObject sheets;
    const excel::Worksheet spis = book.Sheets()(1);
    QJsonObject register_;
    const QMap<QString, QString> texts = norwel::tests::CellTexts(spis);
    for (auto it = texts.begin(); it != texts.end(); ++it)
        register_.insert(it.key(), it.value());
    sheets.insert(spis.Name(), register_);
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
    if (argc != 2) {
        err << "usage: norwel_samples DIR\n";
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    registry::TempPlatformRoot root;
    desktop::MsgBoxRecorder boxes;
    excel::Application app = excel::Application::Create();
    clsNorwel norwel;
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
    for (const norwel::tests::EditBlank& blank : norwel::tests::kEditBlanks) {
        const QString name = QString::fromLatin1(blank.name);
        excel::Workbook book = app.Workbooks().Add();
        excel::Worksheet ws = book.Sheets()(1);
        norwel.DocumentBlank(ws, blank.sod, QStringLiteral("ISOCPEUR"), true);
        check(name);
        book.SaveAs(dir.filePath(name + QStringLiteral(".xlsx")));
        book.Close(false);
    }
    excel::Workbook project = norwel::tests::MakeProjectWorkbook(app, norwel);
    check(QStringLiteral("project"));
    project.SaveAs(dir.filePath(QStringLiteral("project.xlsx")));
    QFile texts(dir.filePath(QStringLiteral("project.json")));
    if (!texts.open(QIODevice::WriteOnly)
        || texts.write(QJsonDocument(Texts(project)).toJson()) < 0) {
        err << texts.fileName() << ": " << texts.errorString() << "\n";
        status = 1;
    }
    project.Close(false);
    app.Quit();
    return status;
}
