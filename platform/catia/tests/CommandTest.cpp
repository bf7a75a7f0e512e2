// The command `catia`, driven as a person or a script drives it.
#include "platform/fs/tests/FullDisk.h"
#include "platform/cadsession/tests/CommandRunner.h"
#include "platform/catia/CatiaApplication.h"
#include "platform/catia/tests/CatiaTestData.h"
#include "platform/com/RunningObjects.h"
#include "platform/desktop/MsgBox.h"
#include "platform/fs/Ansi.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QString kProgramDir = QStringLiteral(MAVO_PROGRAM_DIR);

using Outcome = cadsession::CommandOutcome;

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CommandTest : public ::testing::Test {
protected:
    CommandTest() { m_runner.SetEnvironment(QStringLiteral("MAVO_MESSAGE_LOG"), root.Path() + QStringLiteral("/messages.log")); }

    Outcome Catia(const QStringList& args) const { return m_runner.Call(args); }
    bool StartSession() { return m_runner.StartSession(); }

    // A start macro exactly as the installation writes it.
    QString Macro(const QString& folder, const QString& name, const QString& command)
    {
        const QString path = folder + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(fs::ToAnsi(QStringLiteral("Language = \"VBSCRIPT\"\r\nSub CATMain()\r\n"
                                             "CATIA.SystemService.ExecuteBackgroundProcessus \"%1\"\r\nEnd Sub\r\n")
                                  .arg(command)));
        return path;
    }

    // A program that writes its arguments, one a line, beside itself.
    QString FakeProgram(const QString& folder)
    {
        QDir().mkpath(folder);
        const QString path = folder + QStringLiteral("/mavo");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.argv\"\nexit 7\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    cadsession::CommandRunner m_runner{QStringLiteral("catia")};
    registry::TempPlatformRoot& root = m_runner.root;
    const QProcessEnvironment& m_env = m_runner.Environment();
    QProcess& m_session = m_runner.Host();
};

TEST_F(CommandTest, SessionOpenMacrosStatusAndStop)
{
    ASSERT_TRUE(StartSession());
    EXPECT_EQ(Catia({"session"}).code, 1) << "one session per platform root";
    ASSERT_TRUE(QFile::copy(kCatiaTestData + "/sheets.CATDrawing", root.Path() + "/sheets.CATDrawing"));
    const Outcome opened = Catia({"open", root.Path() + "/sheets.CATDrawing"});
    ASSERT_EQ(opened.code, 0) << qPrintable(opened.err);
    EXPECT_EQ(opened.out, QStringLiteral("document\t1\tdrawing\tsaved\tactive\tsheets.CATDrawing\t%1\n")
                              .arg(root.Path() + "/sheets.CATDrawing"));

    struct Case {
        const char* folder;
        const char* macro;
        const char* switches;
    };
    const Case cases[] = {
        {"prog", "Mavo_FR.CATScript", " -ca -fr"},
        {"prog", "Mavo_TI.CATScript", " -ca -ti"},
        {"prog", "Mavo_TT.CATScript", " -ca -tt"},
        {"Program Files/Mavo", "Mavo_FR.CATScript", " -ca -fr"},
        {"Program Files/Mavo", "Mavo_TI.CATScript", " -ca -ti"},
        {"Program Files/Mavo", "Mavo_TT.CATScript", " -ca -tt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.macro);
        const QString program = FakeProgram(root.Path() + "/" + c.folder);
        const QString quoted = program.contains(' ') ? "'" + program + "'" : program;
        const QString macro = Macro(QFileInfo(program).path(), c.macro, quoted + c.switches);
        const Outcome run = Catia({"run-macro", macro, "--wait"});
        EXPECT_EQ(run.code, 7) << qPrintable(run.err);
        EXPECT_TRUE(run.out.startsWith("started\t")) << qPrintable(run.out);
        EXPECT_TRUE(run.out.endsWith("exit\t7\n")) << qPrintable(run.out);
        EXPECT_EQ(Read(program + ".argv"), QString(c.switches).mid(1).replace(' ', '\n').toUtf8() + "\n");
    }

    ASSERT_EQ(Catia({"new", "drawing"}).code, 0);
    const Outcome wrongKind = Catia({"save", "Drawing1", "--as", root.Path() + "/Drawing1.CATPart"});
    EXPECT_EQ(wrongKind.code, 1);
    EXPECT_EQ(wrongKind.err, "catia: SaveAs: '" + root.Path() + "/Drawing1.CATPart' does not end in .CATDrawing\n");
    ASSERT_EQ(Catia({"activate", "sheets.CATDrawing", "--sheet", "2"}).code, 0);
    const Outcome status = Catia({"status"});
    ASSERT_EQ(status.code, 0);
    const QStringList lines = status.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7) << qPrintable(status.out);
    EXPECT_TRUE(lines[0].startsWith("session\trunning\t")) << qPrintable(lines[0]);
    EXPECT_TRUE(lines[0].endsWith("\tvisible\talerts-on\t2\t1")) << qPrintable(lines[0]);
    EXPECT_EQ(lines[2], "sheet\t1\t1\tSheet.1\tA3\tlandscape\t420\t297\t2\t-\tMain View");
    EXPECT_EQ(lines[3], "sheet\t1\t2\tSheet.2\tuser\tportrait\t150\t100\t1\tactive\tBackground View");
    EXPECT_EQ(lines[4], "document\t2\tdrawing\tunsaved\t-\tDrawing1\tDrawing1");
    EXPECT_EQ(lines[5], "sheet\t2\t1\tSheet.1\tA4\tportrait\t210\t297\t1\tactive\tMain View");
    EXPECT_EQ(lines[6], "diagnostics\t0\t0\t1\t0");

    const QJsonObject json = QJsonDocument::fromJson(Catia({"status", "--json"}).out.toUtf8()).object();
    EXPECT_EQ(json.value("format").toString(), "mavo-catia-status");
    EXPECT_EQ(json.value("session").toObject().value("activeDocument").toInt(), 1);
    const QJsonArray documents = json.value("documents").toArray();
    ASSERT_EQ(documents.size(), 2);
    const QJsonObject second = documents[0].toObject().value("sheets").toArray()[1].toObject();
    EXPECT_EQ(second.value("paperSize").toInt(), 1);
    EXPECT_EQ(second.value("activeView").toString(), "Background View");
    EXPECT_EQ(json.value("diagnostics").toObject().value("opens").toArray().size(), 1);

    const Outcome refused = Catia({"stop"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "catia: unsaved changes: Drawing1\n");
    EXPECT_EQ(Catia({"stop", "--discard"}).code, 0);
    EXPECT_TRUE(m_session.waitForFinished(10000));
    EXPECT_EQ(Catia({"status"}).out, "session\tnone\n");
    EXPECT_EQ(QJsonDocument::fromJson(Catia({"status", "--json"}).out.toUtf8())
                  .object().value("session").toObject().value("state").toString(),
              "none");

    QProcess mavo;
    mavo.setProcessEnvironment(m_env);
    mavo.start(kProgramDir + "/mavo", {"-ca", "-ti"});
    ASSERT_TRUE(mavo.waitForFinished(30000));
    EXPECT_TRUE(Read(root.Path() + "/messages.log").contains("Нет доступа к CATIA"));
}

// A title block editor left open reads, at its next look-up, the sheet that
// a click in the CAD window (here the command) switched to.
TEST_F(CommandTest, ActivateFromTheCommandIsSeenByAnAttachedProcess)
{
    ASSERT_TRUE(StartSession());
    ASSERT_TRUE(QFile::copy(kCatiaTestData + "/sheets.CATDrawing", root.Path() + "/sheets.CATDrawing"));
    ASSERT_EQ(Catia({"open", root.Path() + "/sheets.CATDrawing"}).code, 0);
    const auto application = catia::Application::Attach();
    ASSERT_TRUE(application);
    const auto drawing = application->ActiveDocument().Value().AsDrawing();
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->Sheets().ActiveSheet().Value().Name().Value(), "Sheet.1");

    ASSERT_EQ(Catia({"activate", "sheets.CATDrawing", "--sheet", "Sheet.2"}).code, 0);
    const auto again = application->ActiveDocument().Value().AsDrawing();
    EXPECT_EQ(again->Sheets().ActiveSheet().Value().Name().Value(), "Sheet.2");
    EXPECT_EQ(drawing->Sheets().ActiveSheet().Value().Name().Value(), "Sheet.2") << "held handles follow";
}

// The working copy of an open drawing truncated, gone, or a link to a file
// elsewhere: status, inspect and an attaching program name the document and
// read nothing else in its place; the user's file and the link's target stay.
TEST_F(CommandTest, ADamagedWorkingCopyIsNamedAndNothingElseIsReadForIt)
{
    struct Case {
        const char* damage;
        const char* reason;
    };
    const Case cases[] = {
        {"truncated", "offset"},
        {"missing", "не может быть прочитан: файл не найден"},
        {"link", "a link, not a file of the session"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        ASSERT_TRUE(StartSession());
        const QString file = root.Path() + "/sheets.CATDrawing";
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(kCatiaTestData + "/sheets.CATDrawing", file));
        ASSERT_EQ(Catia({"open", file}).code, 0);
        const QByteArray original = Read(file);
        const QString docs = root.Path() + "/catia/session/docs";
        const QStringList copies = QDir(docs).entryList(QDir::Files);
        ASSERT_EQ(copies.size(), 1);
        const QString copy = docs + "/" + copies[0];
        const QByteArray bytes = Read(copy);
        QFile::remove(copy);
        const QString outside = root.Path() + "/outside.CATDrawing";
        if (QLatin1String(c.damage) == "truncated") {
            QFile out(copy);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes.left(bytes.size() / 2));
        } else if (QLatin1String(c.damage) == "link") {
            QFile::remove(outside);
            ASSERT_TRUE(QFile::copy(kCatiaTestData + "/sheets.CATDrawing", outside));
            ASSERT_TRUE(QFile::link(outside, copy));
        }
        const QString named = "sheets.CATDrawing: the working copy is damaged: ";

        const Outcome status = Catia({"status"});
        EXPECT_EQ(status.code, 0);
        EXPECT_TRUE(status.out.contains("document\t1\tdrawing\tdamaged\tactive\tsheets.CATDrawing\t" + file + "\n"))
            << qPrintable(status.out);
        EXPECT_FALSE(status.out.contains("sheet\t")) << qPrintable(status.out);
        EXPECT_TRUE(status.err.contains(named)) << qPrintable(status.err);
        EXPECT_TRUE(status.err.contains(c.reason)) << qPrintable(status.err);
        for (const QStringList& args : {QStringList{"inspect", "sheets.CATDrawing"}, QStringList{"svg", file}}) {
            const Outcome refused = Catia(args);
            EXPECT_EQ(refused.code, 1);
            EXPECT_TRUE(refused.err.startsWith("catia: " + named)) << qPrintable(refused.err);
        }

        // A program attaching (as the title block editor does) is told once.
        {
            desktop::MsgBoxRecorder boxes;
            EXPECT_TRUE(com::GetObject("CATIA.Application"));
            EXPECT_TRUE(com::GetObject("CATIA.Application"));
            ASSERT_EQ(boxes.Prompts().size(), 1);
            EXPECT_EQ(boxes.Prompts()[0], "Документ «sheets.CATDrawing» в сеансе CATIA поврежден и не прочитан: его "
                                          "несохраненные изменения потеряны. Закройте документ без сохранения и "
                                          "откройте его файл снова.")
                << "Russian, by the drawing's name, no session path";
        }
        // It can be dropped, and only so.
        EXPECT_EQ(Catia({"close", "sheets.CATDrawing"}).code, 1);
        EXPECT_EQ(Catia({"close", "sheets.CATDrawing", "--discard"}).code, 0);
        EXPECT_EQ(Catia({"status"}).out.count("document\t"), 0);
        ASSERT_EQ(Catia({"stop"}).code, 0);
        m_session.waitForFinished(10000);
        EXPECT_EQ(Read(file), original);
        if (QLatin1String(c.damage) == "link") {
            EXPECT_EQ(Read(outside), original);
        }
    }
}

// Saving onto a full disk names the reason and leaves the file as it was.
TEST_F(CommandTest, ASaveOntoAFullDiskSaysSoAndKeepsTheFile)
{
    MAVO_ON_A_SMALL_DISK();
    ASSERT_TRUE(StartSession());
    const QString file = root.Path() + "/sheets.CATDrawing";
    ASSERT_TRUE(QFile::copy(kCatiaTestData + "/sheets.CATDrawing", file));
    ASSERT_EQ(Catia({"open", file}).code, 0);
    ASSERT_EQ(Catia({"activate", "sheets.CATDrawing", "--sheet", "2"}).code, 0);
    const QByteArray original = Read(file);
    const QString filler = fs::FillDisk(root.Path());

    const Outcome refused = Catia({"save"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "catia: SaveAs: Файл " + file + " не может быть записан: диск заполнен\n");
    EXPECT_EQ(Read(file), original);
    EXPECT_EQ(QDir(root.Path()).entryList(QDir::Files), QStringList({"filler", "sheets.CATDrawing"}))
        << "no half file beside it";

    ASSERT_TRUE(QFile::remove(filler));
    const Outcome saved = Catia({"save"});
    EXPECT_EQ(saved.code, 0) << qPrintable(saved.err);
    EXPECT_NE(Read(file), original);
}

TEST_F(CommandTest, RunMacroRefusesAnythingButAStartMacro)
{
    const QString program = FakeProgram(root.Path() + "/prog");
    const QString folder = root.Path();
    const QString good = Macro(folder, "good.CATScript", program + " -ca -ti");
    EXPECT_EQ(Catia({"run-macro", good}).code, 3) << "CATIA runs no macro unless it runs";
    ASSERT_TRUE(StartSession());

    const auto write = [&](const char* name, const QByteArray& bytes) {
        QFile file(folder + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QByteArray call = "CATIA.SystemService.ExecuteBackgroundProcessus \"" + program.toUtf8() + " -ca\"";
    struct Case {
        const char* what;
        QString file;
        const char* message;
    };
    const Case cases[] = {
        {"five lines", write("five", "Language = \"VBSCRIPT\"\r\nSub CATMain()\r\n" + call + "\r\n" + call + "\r\nEnd Sub\r\n"),
         "catia: not a start macro\n"},
        {"LF only", write("lf", "Language = \"VBSCRIPT\"\nSub CATMain()\n" + call + "\nEnd Sub\n"), "catia: not a start macro\n"},
        {"another call", write("other", "Language = \"VBSCRIPT\"\r\nSub CATMain()\r\nCATIA.Quit \"x\"\r\nEnd Sub\r\n"),
         "catia: not a start macro\n"},
        {"unterminated string",
         write("open", "Language = \"VBSCRIPT\"\r\nSub CATMain()\r\nCATIA.SystemService.ExecuteBackgroundProcessus \"x\r\nEnd Sub\r\n"),
         "catia: not a start macro\n"},
        {"missing program", Macro(folder, "missing.CATScript", folder + "/nothing -ca"),
         "catia: ExecuteBackgroundProcessus: cannot start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = Catia({"run-macro", c.file});
        EXPECT_EQ(run.code, 1);
        EXPECT_TRUE(run.err.startsWith(c.message)) << qPrintable(run.err);
    }
    EXPECT_EQ(Catia({"run-macro"}).code, 2);
    EXPECT_EQ(Catia({"frobnicate"}).code, 2);
}

TEST_F(CommandTest, InspectAndSvgMatchTheirGoldenFiles)
{
    struct Case {
        QStringList args;
        const char* golden;
    };
    const Case cases[] = {
        {{"inspect", kCatiaTestData + "/sheets.CATDrawing"}, "golden/inspect.txt"},
        {{"inspect", kCatiaTestData + "/product.CATProduct"}, "golden/product.txt"},
        {{"svg", kCatiaTestData + "/sheets.CATDrawing"}, "golden/sheet1.svg"},
        {{"svg", kCatiaTestData + "/sheets.CATDrawing", "--sheet", "Sheet.2", "--names"}, "golden/sheet2.svg"},
        {{"svg", kCatiaTestData + "/sheets.CATDrawing", "--sheet", "2", "--names"}, "golden/sheet2.svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const Outcome run = Catia(c.args);
        ASSERT_EQ(run.code, 0) << qPrintable(run.err);
        QString expected = QString::fromUtf8(Read(kCatiaTestData + "/" + c.golden));
        expected.replace("@DATA@", kCatiaTestData);
        EXPECT_EQ(run.out, expected);
    }
    EXPECT_EQ(Catia({"svg", kCatiaTestData + "/sheets.CATDrawing"}).err, "catia: drawn from the file\n");
    EXPECT_EQ(Catia({"svg", kCatiaTestData + "/sheets.CATDrawing", "--sheet", "3"}).err, "catia: no sheet '3'\n");
    const Outcome json = Catia({"inspect", kCatiaTestData + "/sheets.CATDrawing", "--json"});
    EXPECT_EQ(json.out.toUtf8(), Read(kCatiaTestData + "/sheets.CATDrawing"));
}

} // namespace
