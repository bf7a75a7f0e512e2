#include "platform/fs/AnsiText.h"
#include "platform/fs/Files.h"
#include "platform/fs/SafeFile.h"
#include "platform/fs/tests/FullDisk.h"
#include "platform/fs/tests/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FilesTest : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QString Make(const QString& name, const QByteArray& content = "x")
    {
        const QString path = dir.filePath(name);
        WriteFile(path, content);
        return path;
    }
    static QByteArray Read(const QString& path) { return ReadAll(path, "<missing>"); }
};

TEST_F(FilesTest, NormalAndHiddenFiles)
{
    Make(QStringLiteral("BAZA.mdb"));
    Make(QStringLiteral(".hidden.mdb"));
    QDir(dir.path()).mkdir(QStringLiteral("Folder"));
    struct Case {
        QString name;
        Qt::CaseSensitivity cs;
        bool normal;
        bool any;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("BAZA.mdb"), Qt::CaseSensitive, true, true},
        {QStringLiteral("baza.MDB"), Qt::CaseSensitive, false, false},
        {QStringLiteral("baza.MDB"), Qt::CaseInsensitive, true, true},
        {QStringLiteral(".hidden.mdb"), Qt::CaseSensitive, false, true},
        {QStringLiteral(".HIDDEN.mdb"), Qt::CaseInsensitive, false, true},
        {QStringLiteral("Folder"), Qt::CaseSensitive, false, false},
        {QStringLiteral("absent.mdb"), Qt::CaseInsensitive, false, false},
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(c.name);
        EXPECT_EQ(fs::NormalFileExists(path, c.cs), c.normal) << c.name.toStdString() << " cs=" << c.cs;
        EXPECT_EQ(fs::AnyFileExists(path, c.cs), c.any) << c.name.toStdString() << " cs=" << c.cs;
    }
    EXPECT_FALSE(fs::AnyFileExists(QString()));
    EXPECT_FALSE(fs::NormalFileExists(QString(), Qt::CaseInsensitive));
    EXPECT_FALSE(fs::AnyFileExists(dir.filePath(QStringLiteral("no/such/folder/x"))));
}

TEST_F(FilesTest, FindNoCasePrefersTheExactName)
{
    Make(QStringLiteral("Гост_A.ttf"));
    EXPECT_EQ(fs::FindNoCase(dir.filePath(QStringLiteral("гост_a.TTF"))), dir.filePath(QStringLiteral("Гост_A.ttf")));
    EXPECT_TRUE(fs::FindNoCase(dir.filePath(QStringLiteral("gost_b.ttf"))).isEmpty());
}

TEST_F(FilesTest, CopyReplacesTheTargetWhole)
{
    const QString source = Make(QStringLiteral("src.bin"), QByteArray(200000, 'a'));
    const QString target = Make(QStringLiteral("dst.bin"), QByteArray("old content that is longer than nothing"));
    ASSERT_TRUE(fs::CopyFile(source, target));
    EXPECT_EQ(Read(target), QByteArray(200000, 'a'));

    QString error;
    EXPECT_FALSE(fs::CopyFile(dir.filePath(QStringLiteral("none")), target, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(Read(target), QByteArray(200000, 'a')) << "a failed copy leaves the target as it was";
    EXPECT_FALSE(fs::CopyFile(source, dir.filePath(QStringLiteral("no/folder/dst.bin"))));
}

TEST_F(FilesTest, AnsiLinesEndInCrLf)
{
    const QString path = dir.filePath(QStringLiteral("Mavo_FR.CATScript"));
    ASSERT_TRUE(fs::WriteAnsiLines(path, {QStringLiteral("Language = \"VBSCRIPT\""), QStringLiteral("Sub CATMain()"),
                                          QStringLiteral("Привет"), QString()}));
    EXPECT_EQ(Read(path), QByteArray("Language = \"VBSCRIPT\"\r\nSub CATMain()\r\n\xCF\xF0\xE8\xE2\xE5\xF2\r\n\r\n"));
    // Written again: replaced, not appended.
    ASSERT_TRUE(fs::WriteAnsiLines(path, {QStringLiteral("End Sub")}));
    EXPECT_EQ(Read(path), QByteArray("End Sub\r\n"));
}

TEST_F(FilesTest, AnUncommittedWriterLeavesTheOldFile)
{
    const QString path = Make(QStringLiteral("keep.txt"), QByteArray("old"));
    {
        fs::AnsiTextWriter writer(path);
        ASSERT_TRUE(writer.Open());
        writer.WriteLine(QStringLiteral("new"));
    }
    EXPECT_EQ(Read(path), QByteArray("old"));
    fs::AnsiTextWriter writer(dir.filePath(QStringLiteral("no/folder/x.txt")));
    EXPECT_FALSE(writer.Open());
    EXPECT_FALSE(writer.Commit());
}

TEST_F(FilesTest, AFileThatCannotBeWrittenGivesItsReason)
{
    const QString path = dir.filePath(QStringLiteral("no/folder/Mavo_TT.CATScript"));
    QString error;
    fs::AnsiTextWriter writer(path);
    EXPECT_FALSE(writer.Open(&error));
    EXPECT_EQ(error, QStringLiteral("Файл %1 не может быть записан: нет папки %2").arg(path, dir.filePath(QStringLiteral("no/folder"))));
    error.clear();
    EXPECT_FALSE(fs::WriteAnsiLines(path, {QStringLiteral("End Sub")}, &error));
    EXPECT_TRUE(error.contains(path)) << error.toStdString();
}

// A small file is still in the writer's buffer when the disk refuses it:
// every way of replacing a file must say so and keep the old one.
TEST_F(FilesTest, AFullDiskKeepsTheOldFileAndSaysSo)
{
    MAVO_ON_A_SMALL_DISK();
    const QString source = Make(QStringLiteral("src.txt"), QByteArray("new bytes"));
    const QString copied = Make(QStringLiteral("copied.txt"), QByteArray("old copy"));
    const QString lines = Make(QStringLiteral("lines.txt"), QByteArray("old lines"));
    const QString saved = Make(QStringLiteral("saved.txt"), QByteArray("old save"));
    const QString filler = fs::FillDisk(dir.path());

    QString error;
    EXPECT_FALSE(fs::CopyFile(source, copied, &error));
    EXPECT_EQ(error, QStringLiteral("Файл %1 не может быть записан: диск заполнен").arg(copied));
    error.clear();
    EXPECT_FALSE(fs::WriteAnsiLines(lines, {QStringLiteral("new line")}, &error));
    EXPECT_FALSE(error.isEmpty());
    fs::SaveFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("new save");
    EXPECT_FALSE(file.commit(&error));
    EXPECT_EQ(error, QStringLiteral("Файл %1 не может быть записан: диск заполнен").arg(saved));

    EXPECT_EQ(Read(copied), QByteArray("old copy"));
    EXPECT_EQ(Read(lines), QByteArray("old lines"));
    EXPECT_EQ(Read(saved), QByteArray("old save"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 5) << "no temporary is left behind";

    ASSERT_TRUE(QFile::remove(filler));
    EXPECT_TRUE(fs::CopyFile(source, copied));
    EXPECT_EQ(Read(copied), QByteArray("new bytes"));
}

} // namespace
