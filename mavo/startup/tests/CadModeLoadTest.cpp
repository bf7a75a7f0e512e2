// The modules of the CAD modes as the program loads them: a start maps the
// module of its own mode and its stand-in's library only, and a module that
// cannot be loaded is named with the loader's reason.
#include "mavo/common/tests/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The libraries the program's own process loaded, by file name, as the
// dynamic loader reported them (LD_DEBUG=files); the registration tool and
// the other children write reports of their own, which are left out.
QStringList LibrariesLoadedByTheProgram(const QString& reportFolder, const QString& program)
{
    QStringList loaded;
    const QRegularExpression file(QStringLiteral("file=(\\S+) \\[0\\];"));
    for (const QFileInfo& info : QDir(reportFolder).entryInfoList(QDir::Files)) {
        const QString report = QString::fromLocal8Bit(ReadAll(info.filePath()));
        if (!report.contains(QStringLiteral("needed by ") + program + QStringLiteral(" [0]")))
            continue;
        for (auto match = file.globalMatch(report); match.hasNext();)
            loaded << QFileInfo(match.next().captured(1)).fileName();
    }
    return loaded;
}

// The loader's report of one run of the program, in a folder of its own.
class LoaderReport {
public:
    LoaderReport()
    {
        qputenv("LD_DEBUG", "files");
        qputenv("LD_DEBUG_OUTPUT", QFile::encodeName(m_folder.path() + QStringLiteral("/ld")));
    }
    ~LoaderReport()
    {
        qunsetenv("LD_DEBUG");
        qunsetenv("LD_DEBUG_OUTPUT");
    }
    LoaderReport(const LoaderReport&) = delete;
    LoaderReport& operator=(const LoaderReport&) = delete;
    QString Folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
};

// The start's warnings about its files carry the program's name.
QString Warning(const QString& text) { return QStringLiteral("warning\tMavo\t") + text; }

} // namespace

// Without a running session each start ends after its attempt to attach,
// which is as far as a mode's libraries are concerned.
TEST(CadModeLoad, AStartMapsOnlyTheLibrariesOfItsMode)
{
    struct Case {
        const char* cadSwitch;
        QStringList loaded;
        QStringList notLoaded;
    };
    const QStringList inventor{"libmavo_inventor.so", "libplatform_inventor.so"};
    const QStringList proe{"libmavo_proe.so", "libplatform_proe.so"};
    const Case cases[] = {
        {"-ca", {"libplatform_catia.so"}, inventor + proe},
        {"-ai", inventor, proe},
        {"-pe", proe, inventor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cadSwitch);
        ProgramRun run;
        QStringList loaded;
        {
            const LoaderReport report;
            EXPECT_EQ(run.Run({c.cadSwitch, "-ti"}), 0);
            loaded = LibrariesLoadedByTheProgram(report.Folder(), run.ProgramDir() + "/mavo");
        }
        ASSERT_TRUE(loaded.contains("libplatform_forms.so")) << "no report of the program's own process";
        for (const QString& library : c.loaded)
            EXPECT_TRUE(loaded.contains(library)) << qPrintable(library);
        for (const QString& library : c.notLoaded)
            EXPECT_FALSE(loaded.contains(library)) << qPrintable(library);
        EXPECT_EQ(run.Messages().size(), 1) << qPrintable(run.Messages().join('\n'));
    }
}

// The start names the module and why it was not loaded, and ends as a start
// that finds no running session does, with no window and no second message.
TEST(CadModeLoad, AModuleThatCannotBeLoadedIsNamedWithTheLoadersReason)
{
    struct Case {
        const char* cadSwitch;
        const char* module;
        QByteArray content; // empty: the file is missing
        const char* reason;
    };
    const Case cases[] = {
        {"-ai", "libmavo_inventor.so", {}, "cannot open shared object file: No such file or directory"},
        {"-pe", "libmavo_proe.so", QByteArray(256, 'x'), "invalid ELF header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        ProgramRun run;
        run.Remove(c.module);
        const QString path = run.ProgramDir() + "/" + c.module;
        if (!c.content.isEmpty())
            WriteFile(path, c.content);
        EXPECT_EQ(run.Run({c.cadSwitch, "-ti"}), 0);
        const QString expected
            = Warning("Недоступен файл " + QDir::toNativeSeparators(path) + "\\n" + QString::fromLatin1(c.reason));
        EXPECT_EQ(run.Messages().join('\n'), expected);
    }
}
