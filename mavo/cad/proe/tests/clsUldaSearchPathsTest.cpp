// The search-path file gains the folders of the assembly's components that
// it does not list yet; library parts start the catalogue's rebuild. And the
// sketch on the front plane, as the session logs it.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/MsgBox.h"
#include "platform/fs/tests/TestFiles.h"

#include <QFile>

namespace {

using namespace ulda_fixtures;

// Reduces a pen call to its name and two coordinates; QString::number prints whole values without
// decimals, so the expected texts read "DrawLine 10 10".
QString PenText(const proe::PenData& call)
{
    return call.call + ' ' + QString::number(call.at[0]) + ' ' + QString::number(call.at[1]);
}

class UldaSearchPaths : public UldaTest {
protected:
    // An assembly of two parts in "sub1", one with a dotted name in "Sub2",
    // one from the library folder "lib"; the file lists "SUB2" (other
    // case, no trailing separator).
    UldaSearchPaths()
    {
        // baseName stops at the first dot, so "c.part.prt.1" is written as model C; the dotted
        // file name is there to test how component names are handled.
        for (const QString& name : {QStringLiteral("sub1/a.prt.1"), QStringLiteral("sub1/b.prt.1"),
                                    QStringLiteral("Sub2/c.part.prt.1"), QStringLiteral("lib/d.prt.1")})
            host.WriteModelFile(name, Part(QFileInfo(name).baseName().toUpper()));
        // a.prt is listed twice on purpose: its folder and its name must still be reported once.
        host.WriteModelFile(QStringLiteral("izdelie.asm.1"),
                            Assembly({QStringLiteral("sub1/a.prt"), QStringLiteral("sub1/b.prt"),
                                      QStringLiteral("Sub2/c.part.prt"), QStringLiteral("lib/d.prt"),
                                      QStringLiteral("sub1/a.prt")}));
        // The leading blanks and the empty last line belong to the test: the entry must be
        // recognised in spite of them, and the bytes must survive the append.
        searchPaths = host.Write(QStringLiteral("search.pro"), "  " + host.Path("SUB2").toUtf8() + "\r\n\r\n");
        // EXPECT is used here because a fatal ASSERT returns from its function, which a
        // constructor does not allow; SetProDirectory, a void method, can use ASSERT.
        EXPECT_TRUE(session.SetConfigOption(QStringLiteral("search_path_file"), searchPaths));
        EXPECT_TRUE(session.SetConfigOption(QStringLiteral("pro_library_dir"), host.Path("lib") + QLatin1Char('/')));
        SetProDirectory(host.Path("proe"));
        host.Write(QStringLiteral("proe/bin/pro_build_library_ctg.bat"), "rem\r\n");
        Open(QStringLiteral("izdelie.asm"));
    }
    void SetProDirectory(const QString& folder)
    {
        // The installation folder is part of the session's state and not a configuration option,
        // so tests can change it after the constructor has run, with an empty string for no
        // installation.
        host.Attach()->SessionChange([folder](proe::SessionState& state) { state.extra.proDirectory = folder; });
        ASSERT_TRUE(host.Attach()->Flush());
    }
    QByteArray FileBytes() const { return ReadAll(searchPaths); }

    QString searchPaths;
    // Catches program starts, so the batch file is recorded in started and not run.
    desktop::DesktopFake desktop;
    // Filled by SaveComponentsPaths and reused between calls without clearing, which shows that
    // each call replaces the old content.
    QStringList dirs, names;
};

TEST_F(UldaSearchPaths, NewFoldersAreAppendedOnceAndTheCatalogueRebuilt)
{
    desktop::MsgBoxRecorder boxes;
    EXPECT_TRUE(ulda.SaveComponentsPaths(dirs, names, panel));
    // Sub2 is already listed under another case and lib is the library folder, so sub1 is the only
    // new one; the names below cover its parts alone.
    EXPECT_EQ(dirs, QStringList{host.Path("sub1") + '/'});
    EXPECT_EQ(names, (QStringList{"a.prt", "b.prt"}));
    EXPECT_EQ(FileBytes(), "  " + host.Path("SUB2").toUtf8() + "\r\n\r\n\r\n" + host.Path("sub1").toUtf8() + "/\r\n")
        << "an empty line, then the new folder; the old lines as they were";
    ASSERT_EQ(desktop.started.size(), 1);
    // The canonical path resolves links and relative pieces, so the comparison is about the file
    // and not about how its path was spelled.
    EXPECT_EQ(desktop.started[0].program, QFileInfo(host.Path("proe/bin/pro_build_library_ctg.bat")).canonicalFilePath())
        << "the bin folder's file, started with no arguments";
    EXPECT_TRUE(desktop.started[0].arguments.isEmpty());
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(panel->Text(), "");

    // Everything listed now: nothing appended.
    const QByteArray before = FileBytes();
    EXPECT_FALSE(ulda.SaveComponentsPaths(dirs, names, panel));
    // With nothing new the lists hold one empty string each; they are not empty, so a caller
    // cannot use isEmpty to detect this.
    EXPECT_EQ(dirs, QStringList{QString()});
    EXPECT_EQ(names, QStringList{QString()});
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(UldaSearchPaths, TheMessagesOfAMissingFileAndAMissingInstallation)
{
    QFile::remove(searchPaths);
    SetProDirectory(QString());
    desktop::MsgBoxRecorder boxes;
    EXPECT_FALSE(ulda.SaveComponentsPaths(dirs, names, panel));
    // Both messages come from one call and in this order: a missing search-path file does not stop
    // the catalogue step.
    EXPECT_EQ(boxes.Prompts(),
              (QStringList{"Не найден файл " + searchPaths,
                           "В системных переменных не найдена директория установки Pro/ENGINEER\r\n"
                           "библиотечный файл-каталог *.ctg не будет обновлен"}));
    EXPECT_EQ(dirs, QStringList{QString()});
    EXPECT_FALSE(QFile::exists(searchPaths)) << "no file is made";

    SetProDirectory(host.Path("nowhere"));
    // A second recorder starts with no prompts. The search-path file is still missing and is
    // reported too, hence the look at the last prompt only.
    desktop::MsgBoxRecorder again;
    EXPECT_FALSE(ulda.SaveComponentsPaths(dirs, names, panel));
    EXPECT_EQ(again.Prompts().last(), "Не найден файл, обновляющий каталог библиотеки\r\n"
                                          + host.Path("nowhere") + "/bin/pro_build_library_ctg.bat");
    EXPECT_TRUE(desktop.started.isEmpty());
}

TEST_F(UldaSearchPaths, NoAssemblyNoWork)
{
    // Opening a part replaces the assembly opened by the constructor, though the part belongs to
    // that assembly.
    Open(QStringLiteral("sub1/a.prt"));
    EXPECT_FALSE(ulda.SaveComponentsPaths(dirs, names, panel));
    EXPECT_TRUE(desktop.started.isEmpty());
}

TEST_F(UldaTest, TheSketchOnTheFrontPlaneAsTheSessionLogsIt)
{
    Open(QStringLiteral("korpus.prt"));
    ulda.EditScketch();
    AdapterFlush();
    // The handle is kept in a variable because state is a reference into it and is used to the end
    // of the test.
    const auto attached = host.Attach();
    const proe::SessionState& state = attached->State();
    // The first three literals have no commas between them and join into one macro that opens the
    // sketch and confirms its dialog; the second macro ends the sketch.
    EXPECT_EQ(state.extra.macros, QStringList({"~ Command `ProCmdDatumSketCurve` ;"
                                               "~ Trigger `Odui_Dlg_00` `t1.RefMru`2  `` ``;"
                                               "~ Activate `Odui_Dlg_00` `stdbtn_1`;",
                                               "~ Command `ProCmdSketDone`;"}));
    QStringList pen;
    for (const proe::PenData& call : state.extra.pen)
        pen.append(PenText(call));
    // Three lines close a triangle: (0, 10) to (10, 10), on to (10, 0) and back to (0, 10). The
    // pen is set to the start of each line before it is drawn.
    EXPECT_EQ(pen, (QStringList{"CurrentGraphicsMode 1 0", "SetPenPosition 0 10", "DrawLine 10 10",
                                "SetPenPosition 10 10", "DrawLine 10 0", "SetPenPosition 10 0", "DrawLine 0 10"}));
    ASSERT_EQ(state.extra.selection.size(), 1);
    EXPECT_EQ(state.extra.selection[0].kind, proe::kItemDatumPlane);
}

TEST_F(UldaTest, NoSketchWithoutAPartOrItsFrontPlane)
{
    // One recorder spans both halves, so the single prompt expected at the end also proves that
    // the drawing raised none.
    desktop::MsgBoxRecorder boxes;
    OpenDrawing();
    ulda.EditScketch();
    EXPECT_TRUE(boxes.Boxes().empty()) << "a drawing: nothing, quietly";

    proe::ModelData part = KorpusPart();
    // Without datums the part has no front plane to select, which is the only thing that sets this
    // model apart from KorpusPart.
    part.datums.clear();
    host.WriteModelFile(QStringLiteral("plain.prt.1"), part);
    Open(QStringLiteral("plain.prt"));
    ulda.EditScketch();
    AdapterFlush();
    EXPECT_EQ(boxes.Prompts(), QStringList{"Плоскость не выделена"});
    // The method gives up before it selects or starts anything, so no half-open sketch is left in
    // the session.
    EXPECT_TRUE(host.Attach()->State().extra.selection.isEmpty());
    EXPECT_TRUE(host.Attach()->State().extra.macros.isEmpty());
}

} // namespace
