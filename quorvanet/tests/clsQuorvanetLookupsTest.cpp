// Name, document and path look-ups: names and plural headings, documents
// taken out of names, ids, and project files found again.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/BasicError.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/tests/QuorvanetFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using quorvanet_test::kStd;
using quorvanet_test::QuorvanetOnTestDb;

class Lookups : public QuorvanetOnTestDb {
protected:
    void SetUp() override
    {
        db.Exec("INSERT INTO NAIMS (NAIM, NAIMS) VALUES ('Болт', 'Болты'), ('Гайка', 'Гайки'), "
                "('Болт с шестигранной головкой', 'Болты с шестигранной головкой'), ('Шайба', NULL);");
        db.Exec("INSERT INTO DOCUMS (DOCUM) VALUES ('ГОСТ 7798-70'), ('ГОСТ 7798'), ('ГОСТ 5915-70'), "
                "('ОСТ 1 31100-80');");
        db.Exec("INSERT INTO PROJS (PROJ) VALUES ('РЦ-100'), ('НС-40');");
        QuorvanetOnTestDb::SetUp();
        q->ThisAppPath(db.ProgramFolder());
    }
};

TEST_F(Lookups, SingularAndPluralNames)
{
    struct Case {
        const char* one;
        const char* many;
    } plurals[] = {
        {"болт", "Болты"},   // without regard to case, the plural as stored
        {"Гайка", "Гайки"},
        {"Шайба", "Шайба"},  // its plural is empty, so it is not cached
        {"Винт", "Винт"},
        {"", ""},
    };
    for (const auto& c : plurals)
        EXPECT_EQ(q->OneToMany(c.one), c.many) << c.one;

    struct ManyCase {
        const char* text;
        const char* expected;
    } singulars[] = {
        {"Болты М6 Болты М8", "Болт М6 Болт М8"},    // lengths differ: every occurrence
        {"Гайки М6 Гайки М8", "Гайка М6 Гайки М8"},  // same length: the leading one only
        {"болты М6", "болты М6"},                    // exact comparison
        {"Болты", "Болты"},                          // no blank after it
        {"М6 Болты", "М6 Болты"},                    // only a leading plural counts
        // Of plurals that all begin the text, the last cached one is used.
        {"Болты с шестигранной головкой М6", "Болт с шестигранной головкой М6"},
    };
    for (const auto& c : singulars) {
        QString text = c.text;
        q->ManyToOne(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }

    struct NameCase {
        const char* naim;
        const char* name;
    } names[] = {
        {"Болт с шестигранной головкой М6", "Болт с шестигранной головкой"},  // the longer run wins
        {"болт М6", "Болт"},                                                // as stored in the cache
        {"Винт М6", "Винт"},                                                // not cached: the first word
        {"Болт  М6", "Болт"},                                               // two blanks: an empty word
        {"", ""},
    };
    for (const auto& c : names)
        EXPECT_EQ(q->NameFromNaim(c.naim), c.name) << c.naim;
}

TEST_F(Lookups, DocumentOfALine)
{
    struct Case {
        const char* line;
        const char* docum;
    } cases[] = {
        {"Болт М6 ГОСТ7798-70", "ГОСТ 7798-70"},  // blanks ignored; the longer entry wins
        {"Болт М6 ГОСТ 7798", "ГОСТ 7798"},
        {"Гайка М6 гост 5915-70", "ГОСТ 5915-70"},
        {"Шпилька ОСТ131100-80", "ОСТ 1 31100-80"},
        {"Болт М6", ""},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(q->DocumFromLine(c.line), c.docum) << c.line;
}

TEST_F(Lookups, DocumentFromNameByTheDocumentsCache)
{
    struct Case {
        const char* name;
        const char* heading;
        const char* docum;
        const char* nameAfter;
        const char* zagot; // the blank note afterwards ("prev": left as passed)
    } cases[] = {
        {"Болт М6х20 ГОСТ 7798-70", "", "ГОСТ 7798-70", "Болт М6х20", "prev"},
        {"М6х20", "Болты ГОСТ 7798-70", "ГОСТ 7798-70", "Болт М6х20", "prev"},
        {"М6х20 ГОСТ 7798-70", "Болты", "ГОСТ 7798-70", "Болт М6х20", "prev"},
        {"М6х20", "Болты", "", "Болт М6х20", "prev"},
        {"Вал (Заготовка для АБВГ.123)", "", "", "Вал", " (Заготовка для АБВГ.123)"},
        {"Вал (заготовка для АБВГ.123)  ", "", "", "Вал", " (заготовка для АБВГ.123)  "},
        // The document takes its cached spelling before it is removed.
        {"Болт М6 гост 7798-70", "", "ГОСТ 7798-70", "Болт М6", "prev"},
        // Found without blanks, but only the written form is removed.
        {"Болт М6 ГОСТ7798-70", "", "ГОСТ 7798-70", "Болт М6 ГОСТ7798-70", "prev"},
        {"", "Болты", "", "", "prev"},
    };
    desktop::MsgBoxRecorder boxes;
    for (const Case& c : cases) {
        QString name = c.name;
        QString zagot = "prev";
        EXPECT_EQ(q->DocumFromNaim(name, c.heading, &zagot), c.docum) << c.name << " / " << c.heading;
        EXPECT_EQ(name, c.nameAfter) << c.name << " / " << c.heading;
        EXPECT_EQ(zagot, c.zagot) << c.name;
    }
    QString name = "Вал (Заготовка для АБВГ.123)";
    EXPECT_EQ(q->DocumFromNaim(name), "") << "without the optional texts";
    EXPECT_EQ(name, "Вал");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Lookups, DocumentFromNameByItsForm)
{
    struct Case {
        const char* name;
        const char* heading;
        const char* docum;
        const char* nameAfter;
    } cases[] = {
        {"Болт М6 ГОСТ 7798-70", "", "ГОСТ 7798-70", "Болт М6"},                 // 1: a standard
        {"Реле РЭС-22 ТУ 16-523.554-80", "", "ТУ 16-523.554-80", "Реле РЭС-22"},  // 2
        {"Реле РЭС-22 РФ4.500.163 ТУ", "", "РФ4.500.163 ТУ", "Реле РЭС-22"},      // 3: the last two words
        {"Реле РЭС22ТУ", "", "РЭС22ТУ", "Реле"},                                  // 4: the last word
        {"Насос фирма Grundfos", "", "фирма Grundfos", "Насос"},                  // 5
        {"Насос ФИРМА Grundfos", "", "", "Насос ФИРМА Grundfos"},                 // patterns are exact
        {"Насос ф. Grundfos", "", "ф. Grundfos", "Насос"},                        // 6
        {"Клапан \"Зонт\"", "", "\"Зонт\"", "Клапан"},                            // 7: a quoted word
        {"Клапан Зонт", "", "", "Клапан Зонт"},                                   // no rule
        {"Шнур ГОСТ", "", "", "Шнур ГОСТ"},                                       // no digit after it
        // A heading: the document of the name, or of the heading.
        {"М6 ГОСТ 7798-70", "Болты", "ГОСТ 7798-70", "Болт М6"},
        {"М6", "Болты ГОСТ 7798-70", "ГОСТ 7798-70", "Болт М6"},
        {"М6", "Болты", "", "Болт М6"},
        // A heading's last word before a quoted maker that the name repeats.
        {"обратные 25", "Клапаны обратные \"Зонт\"", "\"Зонт\"", "Клапаны обратные 25"},
        {"25", "Клапаны обратные \"Зонт\"", "\"Зонт\"", "Клапаны обратные 25"},
    };
    desktop::MsgBoxRecorder boxes;
    for (const Case& c : cases) {
        QString name = c.name;
        QString zagot;
        EXPECT_EQ(q->DocumByNaim(name, kStd, c.heading, &zagot), c.docum) << c.name << " / " << c.heading;
        EXPECT_EQ(name, c.nameAfter) << c.name << " / " << c.heading;
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(Lookups, ARuleWithoutItsPositionTakesTheFailurePath)
{
    const char* names[] = {
        "Датчик ТУ",              // 3: fewer than two blanks
        "РЭС22ТУ",                // 4: no blank
        "Насос Grundfos фирма",   // 5: only at the very end
        "Насос ф.",               // 6
        "Клапан Зонт\"",          // 7: no opening quote
    };
    for (const char* n : names) {
        desktop::MsgBoxRecorder boxes;
        QString name = n;
        EXPECT_EQ(q->DocumByNaim(name, kStd), "") << n;
        EXPECT_EQ(name, n);
        ASSERT_EQ(boxes.Prompts().size(), 1) << n;
        EXPECT_TRUE(boxes.Prompts().at(0).startsWith("DocumByNaim: ")) << n;
    }
    // The blank note taken before the failure stays taken.
    desktop::MsgBoxRecorder boxes;
    QString name = "Датчик ТУ (Заготовка для АБВГ.1)";
    QString zagot;
    EXPECT_EQ(q->DocumByNaim(name, kStd, QString(), &zagot), "");
    EXPECT_EQ(name, "Датчик ТУ");
    EXPECT_EQ(zagot, " (Заготовка для АБВГ.1)");
    // A standards list never dimensioned fails the first rule.
    name = "Болт М6 ГОСТ 7798-70";
    EXPECT_EQ(q->DocumByNaim(name, {}), "");
    EXPECT_EQ(boxes.Prompts().size(), 2);
}

TEST_F(Lookups, AbbreviationPlusName)
{
    EXPECT_EQ(q->AbbrStanPlusName("Болт М6 ГОСТ 7798-70", kStd), "ГОСТБолт");
    EXPECT_EQ(q->AbbrStanPlusName("Шпилька М8 ОСТ 1 31100-80", kStd), "ОСТШпилька");
    EXPECT_EQ(q->AbbrStanPlusName("Болт с шестигранной головкой М6", kStd), "Болт с шестигранной головкой");
    EXPECT_EQ(q->AbbrStanPlusName("Шнур ГОСТ", kStd), "Шнур");
    // A standards list never dimensioned: the empty text and the error value, no message.
    desktop::MsgBoxRecorder boxes;
    QString result = "stale";
    EXPECT_NO_THROW(result = q->AbbrStanPlusName("Болт М6 ГОСТ 7798-70", {}));
    EXPECT_EQ(result, "");
    EXPECT_EQ(basic::Err().Number, basic::errSubscript);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(q->AbbrStanPlusName("Болт М6 ГОСТ 7798-70", kStd), "ГОСТБолт");
    EXPECT_EQ(basic::Err().Number, 0);
}

TEST_F(Lookups, IdOfTheFirstRowWithTheText)
{
    const QString id = db.Scalar("SELECT PROJ_ID FROM PROJS WHERE PROJ = 'НС-40'");
    db.Exec("INSERT INTO TTS (TT_ID, TT, ST05) VALUES (20, 'Без позиции', NULL);");
    struct Case {
        const char* tbl;
        const char* fldID;
        const char* fld;
        QString txt;
        qint32 result;
        bool message;
    } cases[] = {
        {"PROJS", "PROJ_ID", "PROJ", "нс-40", id.toInt(), false},
        {"projs", "proj_id", "proj", "НС-40", id.toInt(), false},
        {"PROJS", "PROJ_ID", "PROJ", "НС-41", -1, false},
        {"PROJS", "PROJ_ID", "PROJ", "x' OR '1'='1", -1, false},
        {"TTS", "TT_ID", "TT", "без позиции", 20, false},
        {"TTS", "ST05", "TT", "Без позиции", -1, true},     // a Null id
        {"NOSUCH", "PROJ_ID", "PROJ", "НС-40", -1, true},
        {"PROJS", "PROJ_ID; DROP TABLE PROJS", "PROJ", "НС-40", -1, true},
    };
    for (const Case& c : cases) {
        desktop::MsgBoxRecorder boxes;
        EXPECT_EQ(q->IDFromDB(c.tbl, c.fldID, c.fld, c.txt), c.result) << c.tbl << c.fldID << c.txt.toStdString();
        ASSERT_EQ(boxes.Prompts().size(), c.message ? 1 : 0) << c.tbl << c.fldID;
        if (c.message) {
            EXPECT_TRUE(boxes.Prompts().at(0).startsWith("IDFromDB: "));
        }
    }
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM PROJS"), "2");
    const int opens = jet::OpenCount();
    EXPECT_EQ(q->IDFromDB("PROJS", "PROJ_ID", "PROJ", ""), -1);
    EXPECT_EQ(jet::OpenCount(), opens) << "an empty text opens nothing";
}

class FindPath : public QuorvanetOnTestDb {
protected:
    void SetUp() override
    {
        // Rows in PATH_ID order; REFER is the 1-based row to try instead.
        const char* rows[][2] = {
            {"РЦ-100/вал.CATPart", ""},    // 1
            {"НС-40/насос.CATPart", "3"},  // 2
            {"Архив/насос.CATPart", ""},   // 3
            {"Ось/ось.CATPart", "0"},      // 4
            {"Кольцо/к.CATPart", "x3"},    // 5
            {"Петля/a.CATPart", "7"},      // 6: a loop of missing files
            {"Петля/b.CATPart", "6"},      // 7
            {"Скрытый/.h.CATPart", ""},    // 8: hidden
            {"Папка", ""},                 // 9: a folder
            {"Дальше/x.CATPart", "99"},    // 10
            {"", "1"},                     // 11: an empty fragment is skipped
        };
        for (const auto& r : rows)
            db.Exec("INSERT INTO PATHS (PATH, REFER) VALUES (?, ?);", {QString(r[0]), QString(r[1])});
        projects = db.ProgramFolder() + "/../projects/";
        for (const char* file : {"РЦ-100/вал.CATPart", "Архив/насос.CATPart", "Скрытый/.h.CATPart"}) {
            const QString path = projects + file;
            QDir().mkpath(QFileInfo(path).path());
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        QDir().mkpath(projects + "Папка");
        QuorvanetOnTestDb::SetUp();
        q->ThisAppPath(db.ProgramFolder());
    }

    QString projects;
};

TEST_F(FindPath, FirstMatchingFragmentThenItsReferences)
{
    struct Case {
        const char* ffn;
        const char* found; // below the projects folder, "" for none
    } cases[] = {
        {"C:/old/РЦ-100/вал.CATPart", "РЦ-100/вал.CATPart"},
        {"C:/old/рц-100/ВАЛ.catpart", "РЦ-100/вал.CATPart"},  // found without case, spelled as cached
        {"C:/old/НС-40/насос.CATPart", "Архив/насос.CATPart"}, // missing: REFER 3 is tried
        {"C:/old/Ось/ось.CATPart", ""},                        // REFER 0
        {"C:/old/Кольцо/к.CATPart", ""},                       // REFER x3
        {"C:/old/Петля/a.CATPart", ""},                        // the loop ends
        {"C:/old/Скрытый/.h.CATPart", ""},
        {"C:/old/Папка", ""},
        {"C:/old/Дальше/x.CATPart", ""},                       // REFER outside the rows
        {"C:/old/Прочее/x.CATPart", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const QString expected = *c.found ? projects + c.found : QString();
        EXPECT_EQ(q->FindPath(c.ffn, projects), expected) << c.ffn;
    }
    EXPECT_EQ(q->FindPath("C:/old/РЦ-100/вал.CATPart", ""), "") << "no projects folder";
}

} // namespace
