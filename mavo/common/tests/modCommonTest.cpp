#include "mavo/common/modCommon.h"

#include "platform/basic/tests/TestTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Native path from a path written with "/".
QString N(const QString& path) { return QDir::toNativeSeparators(path); }

struct TextCase {
    const char* in;
    const char* out;
};

} // namespace

TEST(modCommon, SpacesNormalizeCollapsesBlanksAroundBreaksAndWritesBack)
{
    const TextCase cases[] = {
        {"  a    b  ", "a b"},
        {"a \r\n b", "a\r\nb"},
        {"a   \r\n   b", "a\r\nb"},
        {"a\tb ", "a\tb"},       // tabs are no blanks
        {" \r\na\r\n ", "\r\na\r\n"}, // trimming leaves the breaks
        {"a \n b", "a \n b"},     // a lone line feed is no break
        {"", ""},
    };
    for (const TextCase& c : cases) {
        QString text = U(c.in);
        EXPECT_EQ(SpacesNormalize(text), U(c.out)) << c.in;
        EXPECT_EQ(text, U(c.out)) << c.in;
    }
}

TEST(modCommon, SingleLineHelpersJoinBreaksAndLeaveTheArgument)
{
    struct Case {
        const char* in;
        const char* singleLine; // TextToSingleLine
        const char* oneLine;    // TextToOneLine
    };
    const Case cases[] = {
        {"Корпус\r\nверхний", "Корпус верхний", "Корпус верхний"},
        {" a \r\n\r\n b ", "a b", "a b"},
        {"a\nb", "a\nb", "a\nb"}, // a lone line feed stays in both
        {"a  \r\n", "a", "a"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        const QString text = U(c.in);
        EXPECT_EQ(TextToSingleLine(text), U(c.singleLine)) << c.in;
        EXPECT_EQ(TextToOneLine(text), U(c.oneLine)) << c.in;
        EXPECT_EQ(text, U(c.in));
    }
}

TEST(modCommon, DoubleSpacesRemoveCollapsesWithoutTrimming)
{
    const TextCase cases[] = {{"  a     b  ", " a b "}, {"a\r\n  b", "a\r\n b"}, {"", ""}};
    for (const TextCase& c : cases)
        EXPECT_EQ(DoubleSpacesRemove(U(c.in)), U(c.out)) << c.in;
}

TEST(modCommon, TextJoinLinesMakesOneWordOfADashAcrossLines)
{
    const TextCase cases[] = {
        {"ABCD.123456.001-\r\n01", "ABCD.123456.001-01"},
        {"ABCD.123456.001\r\n-01", "ABCD.123456.001-01"},
        {"Болт\nМ12 - 6g", "Болт М12-6g"}, // a lone line feed is replaced here
        {"  a  \r\n  b  ", "a b"},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        QString text = U(c.in);
        TextJoinLines(text);
        EXPECT_EQ(text, U(c.out)) << c.in;
    }
}

TEST(modCommon, LineBreaksTidyHandlesOnlyTheFirstKindOfBlankBesideABreak)
{
    struct Case {
        const char* in;
        const char* replacement;
        const char* out;
    };
    const Case cases[] = {
        {"a \r\nb\r\n c", "\r\n", "a\r\nb\r\n c"}, // both kinds: only blank-before is handled
        {"a\r\n b", "\r\n", "a\r\nb"},
        {"a \r\nb", " ", "a b"},
        {"\r\n\r\na\r\n\r\n\r\nb\r\n\r\n", "\r\n", "a\r\nb"},
        {"\r\n", " ", ""},
        {"a", " ", "a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineBreaksTidy(U(c.in), U(c.replacement)), U(c.out)) << c.in;
}

TEST(modCommon, PrefixWithDashLeavesTheBaseExecutionAlone)
{
    struct Case {
        const char* text;
        const char* suffix;
        const char* out;
    };
    const Case cases[] = {
        {"ABCD.123456.001", "01", "ABCD.123456.001-01"},
        {"ABCD.123456.001", "00", "ABCD.123456.001"},
        {"ABCD.123456.001", "000", "ABCD.123456.001"},
        {"ABCD.123456.001", "00.00", "ABCD.123456.001"},
        {"ABCD.123456.001", "", "ABCD.123456.001"},
        {"ABCD.123456.001", "0", "ABCD.123456.001-0"},
        {"", "01", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrefixWithDash(U(c.text), U(c.suffix)), U(c.out)) << c.text << " " << c.suffix;
}

TEST(modCommon, ObozSplitTakesBaseExecutionAndCode)
{
    struct Case {
        const char* in;
        const char* result;
        const char* base;
        const char* isp;
        const char* code;
    };
    const Case cases[] = {
        {"ABCD.123456.001-01 СБ", "ABCD.123456.001 СБ", "ABCD.123456.001", "01", "СБ"},
        {"ABCD.123456.001-01", "ABCD.123456.001", "ABCD.123456.001", "01", ""},
        {"ABCD.123456.001—02", "ABCD.123456.001", "ABCD.123456.001", "02", ""}, // a dash
        {"ABCD.123456.001-101 СБ", "ABCD.123456.001 СБ", "ABCD.123456.001", "101", "СБ"},
        {"ABCD.123456.001-01.02", "ABCD.123456.001", "ABCD.123456.001", "01.02", ""},
        {"ABCD.123456.001 СБ", "ABCD.123456.001 СБ", "ABCD.123456.001", "", "СБ"},
        {"ABCD.123456.001 ПЭ3-УД", "ABCD.123456.001 ПЭ3-УД", "ABCD.123456.001", "", "УД"},
        {"ABCD.123456.001", "ABCD.123456.001", "ABCD.123456.001", "", ""},
        {"ABCD.123456.001-1", "ABCD.123456.001-1", "ABCD.123456.001-1", "", ""}, // one digit is no execution
        // The execution number lies after a later blank: no mark before the first one.
        {"AB CD.1-01 СБ", "AB CD.1-01 СБ", "AB", "", "CD.1-01 СБ"},
        {" 1-01", " 1-01", "", "", "1-01"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        QString base = QStringLiteral("x"), isp = QStringLiteral("x"), code = QStringLiteral("x");
        EXPECT_EQ(ObozSplit(U(c.in), base, isp, code), U(c.result)) << c.in;
        EXPECT_EQ(base, U(c.base)) << c.in;
        EXPECT_EQ(isp, U(c.isp)) << c.in;
        EXPECT_EQ(code, U(c.code)) << c.in;
    }
}

TEST(modCommon, PathCombinePutsExactlyOneSeparatorBetween)
{
    struct Case {
        const char* folder;
        const char* name;
        const char* out; // written with "/"
    };
    const Case cases[] = {
        {"/opt/mavo", "BAZA.mdb", "/opt/mavo/BAZA.mdb"},
        {"/opt/mavo/", "/BAZA.mdb", "/opt/mavo/BAZA.mdb"},
        {"/opt/mavo///", "///BAZA.mdb", "/opt/mavo/BAZA.mdb"},
        {"/opt/mavo", "PAMKA/A4.CATDrawing", "/opt/mavo/PAMKA/A4.CATDrawing"},
        {"mavo", "../BAZA.mdb", "mavo/../BAZA.mdb"}, // a parent step stays unresolved
        {"/opt/mavo", "/", ""},
        {"/opt/mavo", "///", ""},
        {"///", "BAZA.mdb", ""},
        {"", "BAZA.mdb", ""},
        {"/opt/mavo", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PathCombine(N(U(c.folder)), N(U(c.name))), N(U(c.out))) << c.folder << " + " << c.name;
}

TEST(modCommon, ParentFolderAndFileNameSplitAtTheLastSeparator)
{
    struct Case {
        const char* path;
        const char* parent;
        const char* file;
    };
    const Case cases[] = {
        {"/home/a/b.prt", "/home/a", "b.prt"},
        {"/home/a/b/", "/home/a", ""}, // a trailing separator: the folder above the last named one
        {"  /home/a/b  ", "/home/a", "b  "},
        {"/home", "", "home"},
        {"b.prt", "b.prt", "b.prt"},
        {"b/", "b/", ""},
        {"/", "/", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParentFolderGet(N(U(c.path))), N(U(c.parent))) << c.path;
        EXPECT_EQ(FileNameFromPath(N(U(c.path))), U(c.file)) << c.path;
    }
}

namespace {

class FakeHost : public IWorkbookHost {
public:
    explicit FakeHost(QString path, bool fails = false) : m_path(std::move(path)), m_fails(fails) {}
    bool HasActiveWorkbook() const override { return true; }
    QString ActiveWorkbookPath() const override
    {
        if (m_fails)
            throw std::runtime_error("no workbook");
        return m_path;
    }

private:
    QString m_path;
    bool m_fails;
};

} // namespace

TEST(modCommon, ProjectNameIsTheFolderAboveTheDrawingsFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(U("X100/Чертежи/Узел")));
    ASSERT_TRUE(QDir(root.path()).mkpath(U("Y200/схемы")));
    const QString base = N(root.path());
    const QString sep = QDir::separator();

    struct Case {
        QString workbook;
        const char* name;
        QString path; // what the path argument holds afterwards
    };
    const Case cases[] = {
        {base + sep + U("X100") + sep + U("Чертежи") + sep + U("Узел"), "X100", base + sep + U("X100")},
        // Found without regard to case, named as on disk.
        {base + sep + U("Y200") + sep + U("схемы"), "Y200", base + sep + U("Y200")},
        {base + sep + U("Z300") + sep + U("Тексты"), "", base + sep + U("Z300")}, // no such folder
        {base + sep + U("Other"), "Проект", base + sep + U("Other")},
    };
    for (const Case& c : cases) {
        FakeHost host(c.workbook);
        QString path = U("caller's");
        EXPECT_EQ(ProjectNameFromWorkbook(&host, path), U(c.name)) << qPrintable(c.workbook);
        EXPECT_EQ(path, c.path);
    }
}

TEST(modCommon, ProjectNameWithoutAHostOrWithAFailingOne)
{
    QString path;
    EXPECT_EQ(ProjectNameFromWorkbook(nullptr, path), U("Проект"));
    EXPECT_TRUE(path.isEmpty());

    FakeHost failing(QString(), true);
    path = N(U("/nowhere/Other"));
    EXPECT_EQ(ProjectNameFromWorkbook(&failing, path), U("Проект"));
    EXPECT_EQ(path, N(U("/nowhere/Other"))) << "a failing host leaves the caller's path";
}

TEST(modCommon, IsPictureFileLooksAtTheExtensionOfAnExistingNormalFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList files = {"logo.png", "logo.PNG", "logo", "scan.tiff", "notes.txt", ".hidden.png", "x.p"};
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));

    struct Case {
        const char* name;
        bool picture;
    };
    const Case cases[] = {
        {"logo.png", true},
        {"logo.PNG", false}, // letter case counts
        {"logo", false},
        {"scan.tiff", true},
        {"notes.txt", false},
        {".hidden.png", false}, // a hidden file does not answer
        {"folder.png", false},
        {"missing.png", false},
        {"x.p", true}, // a plain search of the list: ".p" occurs in "*.png"
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsPictureFile(N(dir.filePath(c.name))), c.picture) << c.name;
    EXPECT_FALSE(IsPictureFile(QString()));
}

TEST(modCommon, ApprovedTextGetTakesWhatFollowsTheWord)
{
    const TextCase cases[] = {
        {"Утвержден\r\nABCD.123456.001 ЛУ", "ABCD.123456.001 ЛУ"},
        {"  Утвержден  ABCD.\r\n123456.001\n  ", "ABCD.123456.001"},
        {"утвержден ABCD", ""}, // exact
        {"Утвержден", ""},
        {"   ", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(ApprovedTextGet(U(c.in)), U(c.out)) << c.in;
}

TEST(modCommon, GostTextSplitWantsThreeLinesCitingStandards)
{
    struct Case {
        const char* in;
        bool ok;
        const char* s1;
        const char* s2;
        const char* s3;
    };
    const Case cases[] = {
        {"Круг 20\r\n ГОСТ 2590-2006 \r\nСталь 45 ГОСТ 1050-88", true, "Круг 20", "ГОСТ 2590-2006",
         "Сталь 45 ГОСТ 1050-88"},
        {"a\r\nГОСТ 1\r\nb ГОСТ 2\r\nc", true, "a", "ГОСТ 1", "b ГОСТ 2\r\nc"}, // the third keeps further breaks
        {"a\r\nГОСТ 1", false, "", "", ""},
        {"a\r\nГОСТ 1\r\nОСТ 2", false, "", "", ""},
        {" \r\nГОСТ 1\r\nГОСТ 2", false, "", "", ""}, // the first line is empty after trimming
        {"", false, "", "", ""},
    };
    for (const Case& c : cases) {
        QString s1 = "x", s2 = "x", s3 = "x";
        EXPECT_EQ(GostTextSplit(U(c.in), s1, s2, s3), c.ok) << c.in;
        EXPECT_EQ(s1, U(c.s1)) << c.in;
        EXPECT_EQ(s2, U(c.s2)) << c.in;
        EXPECT_EQ(s3, U(c.s3)) << c.in;
    }
}

TEST(modCommon, BufferPackLaysTextsEndToEndAndKeepsTheLength)
{
    struct Case {
        QString buffer;
        QStringList texts;
        QString out;
    };
    const Case cases[] = {
        {QString(8, 'x'), {"ab", "cd"}, "abcd    "},
        {QString(5, 'x'), {"ab", "cd", "ef"}, "abcde"},
        {QString(8, 'x'), {"ab", "", "cd"}, "ab      "}, // stops at the first empty text
        {QString(3, 'x'), {}, "   "},
        {QString(), {"ab"}, QString()},
        {QString(520, 'x'), {"a"}, "a" + QString(511, ' ') + QString(8, 'x')}, // only 512 are blanked
        {QString(12, 'x'), {"1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B"}, "123456789A  "},
    };
    for (const Case& c : cases) {
        QStringList t = c.texts;
        while (t.size() < 11)
            t.append(QString());
        QString buffer = c.buffer;
        BufferPack(buffer, t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]);
        EXPECT_EQ(buffer, c.out) << qPrintable(c.texts.join(','));
    }
}
