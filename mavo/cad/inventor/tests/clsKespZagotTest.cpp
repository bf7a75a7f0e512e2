// Blanks of derived parts: the source file found, the blank's name by the
// setting, and the blank's record beside the finished part's, through the
// adapter on a stand-in session.
#include "mavo/cad/inventor/tests/KespOccuTest.h"

#include "mavo/cad/catia/CommonMCADMassScale.h"
#include "platform/basic/BasicError.h"

#include <QDir>

namespace {

using inventor::DerivedData;
using inventor::DocumentData;
using inventor::FixtureMaker;

// Base for the blank tests. It builds derived parts on the session it inherits, so a case has to
// state only its links and its family role.
class KespZagotTest : public KespOccuTest {
protected:
    // A part of 20 cm³ derived from the sources given.
    static DocumentData DerivedPart(QList<DerivedData> derived, std::optional<QString> family = std::nullopt)
    {
        DocumentData data = FixtureMaker::Part(20, QStringLiteral("Сталь 45"), QStringLiteral("АБВГ.1 Вал"));
        data.part.derived = std::move(derived);
        data.part.family = std::move(family);
        return data;
    }
    // Paths come back from the adapter with the platform's own separators, so an expected path has
    // to go through the same conversion before it is compared.
    QString Native(const QString& name) const { return QDir::toNativeSeparators(host.Path(name)); }
};

TEST_F(KespZagotTest, TheSourceOfADerivedPartIsItsBlank)
{
    host.WriteDocument(QStringLiteral("Заготовки/Круг 30.ipt"), FixtureMaker::Part(100));
    host.WriteDocument(QStringLiteral("Заготовки/Узел.iam"), FixtureMaker::Assembly());
    // The two flags are "linked" and "suppressed", in that order. A usable source has true, false;
    // the cases below flip one flag at a time from this state.
    const DerivedData bar{QStringLiteral("part"), QStringLiteral("Заготовки/Круг 30.ipt"), true, false};
    const DerivedData asse{QStringLiteral("assembly"), QStringLiteral("Заготовки/Узел.iam"), true, false};
    struct Case {
        const char* what;
        QList<DerivedData> derived;
        std::optional<QString> family;
        QString blank;
    };
    const QString barPath = Native(QStringLiteral("Заготовки/Круг 30.ipt"));
    // The assembly wins although it is listed second, so the kind of the source decides and not
    // its place in the list. Either family role gives an empty path even though the link itself is
    // usable, and a source that is not on disk counts as no blank.
    const Case cases[] = {
        {"a derived part", {bar}, std::nullopt, barPath},
        {"a derived assembly goes first", {bar, asse}, std::nullopt, Native(QStringLiteral("Заготовки/Узел.iam"))},
        {"an iPart member", {bar}, QStringLiteral("member"), ""},
        {"an iPart factory", {bar}, QStringLiteral("factory"), ""},
        {"a suppressed link", {{QStringLiteral("part"), bar.file, true, true}}, std::nullopt, ""},
        {"no link", {{QStringLiteral("part"), bar.file, false, false}}, std::nullopt, ""},
        {"a missing source", {{QStringLiteral("part"), QStringLiteral("Заготовки/Нет.ipt"), true, false}},
         std::nullopt, ""},
        {"no source", {}, std::nullopt, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter gives each case a file of its own, Деталь1.ipt, Деталь2.ipt and so on, so no
        // case meets the document of the one before.
        const inventor::Document part = Load(QStringLiteral("Деталь%1.ipt").arg(++n), DerivedPart(c.derived, c.family));
        EXPECT_EQ(kesp.SP_FullFileNameZagot(part), c.blank);
    }
    // An assembly can be a family factory too, and it must also give an empty path.
    DocumentData family = FixtureMaker::Assembly();
    family.assembly.family = QStringLiteral("factory");
    EXPECT_EQ(kesp.SP_FullFileNameZagot(Load(QStringLiteral("Семейство.iam"), family)), "");
}

TEST_F(KespZagotTest, BlankNameBySetting)
{
    // The file's own number and description differ from the "П" and "Д" passed in, so the result
    // shows which of the two sources was used.
    const QString file = host.WriteDocument(
        QStringLiteral("Пруток 10.ipt"), FixtureMaker::Part(1, QStringLiteral("Default"), QStringLiteral("П-10"),
                                                            QStringLiteral("Пруток ГОСТ 2590")));
    struct Case {
        const char *from, *pnum, *desc, *name;
    };
    // Setting 0 takes the file name without its extension, 1 the number, 2 the number and
    // description, 3 the description or else the number. When the chosen texts are empty, the file
    // name stands in, and the unknown setting 7 acts like 0. An empty text and a single space
    // differ: with a number of one space the properties are read from the file, and then even the
    // "Д" passed in gives way to the file's description.
    const Case cases[] = {
        {"0", "П", "Д", "Пруток 10"},
        {"1", "П", "Д", "П"},
        {"1", "", "Д", "Пруток 10"},
        {"2", "П", "Д", "П Д"},
        {"2", "П", "", "П"},
        {"2", "", "Д", "Д"},
        {"2", "", "", "Пруток 10"},
        {"3", "П", "Д", "Д"},
        {"3", "П", "", "П"},
        {"3", "", "", "Пруток 10"},
        {"7", "П", "Д", "Пруток 10"},
        {"2", " ", "Д", "П-10 Пруток ГОСТ 2590"}, // read from the file
        {"3", " ", " ", "Пруток ГОСТ 2590"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " [" + c.pnum + "] [" + c.desc + "]");
        EXPECT_EQ(kesp.ZagotNaim(file, QString::fromUtf8(c.from), QString::fromUtf8(c.pnum), QString::fromUtf8(c.desc)),
                  QString::fromUtf8(c.name));
    }
    // Doubled and single apostrophes both become one double quote.
    EXPECT_EQ(kesp.ZagotNaim(QStringLiteral("/З/Лист ''5''.ipt"), QStringLiteral("0")), "Лист \"5\"");
    EXPECT_EQ(kesp.ZagotNaim(QStringLiteral("Лист '5'.ipt"), QStringLiteral("0")), "Лист \"5\"");
    // The apostrophes are replaced in a number passed in as well, not just in a name taken from
    // the file.
    EXPECT_EQ(kesp.ZagotNaim(file, QStringLiteral("1"), QStringLiteral("Круг ''30''"), QString()), "Круг \"30\"");
    EXPECT_THROW(kesp.ZagotNaim(QStringLiteral("Заготовка"), QStringLiteral("0")), basic::BasicError)
        << "a file name without an extension reaches the caller";
}

// Adds a project with a finished part and its blank, and the two records that must exist before a
// blank's record can be appended: the assembly at index 0 and the finished part at index 1.
class KespZagotAddTest : public KespZagotTest {
protected:
    void SetUp() override
    {
        KespZagotTest::SetUp();
        // The folder and the project file share the name Проект, which the blank's record is later
        // expected to carry as ProjName.
        host.Write(QStringLiteral("Проект/Проект.ipj"), QByteArray("{}"));
        blankFile = host.WriteDocument(
            QStringLiteral("Проект/Заготовки/Круг 30.ipt"),
            [&] {
                DocumentData blank = FixtureMaker::Part(100, QStringLiteral("Сталь 45"),
                                                        QStringLiteral("Круг 30 ГОСТ 2590"), QStringLiteral("Круг"));
                // Entry 37 is the one expected back as SnumNew and SnumOld.
                blank.properties.designTracking[37] = QStringLiteral("СН-30");
                return blank;
            }());
        // The link is written relative to the Проект folder, where the part and the project file
        // lie, while the blank was written with its path from the host's root.
        finished = Load(QStringLiteral("Проект/АБВГ.1 Вал.ipt"),
                        DerivedPart({{QStringLiteral("part"), QStringLiteral("Заготовки/Круг 30.ipt"), true, false}}));
        AddRecord(); // the assembly itself
        const qint32 i = AddRecord();
        Record(i).FullFileName = Native(QStringLiteral("Проект/АБВГ.1 Вал.ipt"));
        Record(i).FileName = QStringLiteral("АБВГ.1 Вал.ipt");
        Record(i).ObozNew = QStringLiteral("АБВГ.1 Вал");
    }

    // Runs the call under test for the finished part. The spaces around the occurrence name are
    // deliberate input: the progress text must show it as "Вал:1". Both position and z are changed
    // by the call, so tests read them afterwards.
    void Add(const QString& sCode = QStringLiteral("01"), const QString& from = QStringLiteral("2"))
    {
        kesp.SP_ZagotAdd(finished, QStringLiteral(" Вал:1 "), 1, position, z, kAttrNames, QString(), sCode,
                         QStringLiteral("1"), QStringLiteral("О"), true, from, sbOccu);
    }

    QString blankFile;
    inventor::Document finished;
    qint16 position = 4;
    // Index of the last record in the list. Adding a blank raises it to 2, the index of the new
    // record.
    qint32 z = 1;
};

TEST_F(KespZagotAddTest, TheBlanksRecordIsLinkedWithTheFinishedPart)
{
    Add();
    // These two are assertions because the checks below read Record(2), which exists only if the
    // record was added.
    ASSERT_EQ(z, 2);
    ASSERT_EQ(goArrOccu.size(), 3u);
    EXPECT_EQ(position, 5);
    const clsOccu& blank = Record(2);
    EXPECT_TRUE(blank.ThisZagot);
    EXPECT_EQ(blank.FileName, "Круг 30.ipt");
    EXPECT_EQ(blank.FullFileName, QDir::toNativeSeparators(blankFile));
    EXPECT_EQ(blank.ProjName, "Проект");
    EXPECT_EQ(blank.VarCode, "01");
    EXPECT_EQ(blank.VarNumb, "1");
    EXPECT_EQ(blank.VarLite, "О");
    EXPECT_EQ(blank.Pieces, "1");
    // The position is raised from 4 to 5 first, and the blank takes the raised value.
    EXPECT_EQ(blank.OccuPosition, 5);
    EXPECT_EQ(blank.OccuID, 2);
    EXPECT_EQ(blank.ObozNew, "Круг 30 ГОСТ 2590");
    EXPECT_EQ(blank.ObozOld, "Круг 30 ГОСТ 2590");
    EXPECT_EQ(blank.SnumNew, "СН-30");
    EXPECT_EQ(blank.SnumOld, "СН-30");
    EXPECT_EQ(blank.DescNew, "Круг");
    EXPECT_EQ(blank.DescOld, "Круг");
    EXPECT_EQ(blank.Material, "Сталь 45");
    // Setting 2 joins number and description, "Круг 30 ГОСТ 2590" and "Круг". The tail takes the
    // finished part's "АБВГ.1 Вал" only up to the space.
    EXPECT_EQ(blank.LineNew, "Круг 30 ГОСТ 2590 Круг (Заготовка для АБВГ.1)");
    EXPECT_EQ(blank.LineOld, blank.LineNew);
    // 100 cm³ at 7.85 g/cm³ is 785 g, or 0.785 kg.
    EXPECT_EQ(blank.Mass, MassText(0.785, false)) << "100 cm³ of steel";
    EXPECT_EQ(blank.Density, "7,85");
    // Both ways.
    EXPECT_EQ(blank.FinishedPath, Record(1).FullFileName);
    EXPECT_TRUE(Record(1).ThisFinished);
    EXPECT_EQ(Record(1).ZagotPath, blank.FullFileName);
    EXPECT_EQ(Record(1).ZagotID, 2);
    EXPECT_EQ(PanelText("state"), "");
    EXPECT_EQ(PanelText("rec"), "2 / 2");
}

TEST_F(KespZagotAddTest, TheLineNamesTheFinishedPartByItsDesignation)
{
    struct Case {
        const char *oboz, *file, *tail;
    };
    // The designation is cut at the first space that follows its text, and a leading space is
    // kept, so the second case has two spaces after "для". With an empty designation the file name
    // is used, without its extension and cut the same way: "Вал шлицевой.ipt" gives "Вал".
    const Case cases[] = {
        {"АБВГ.1 Вал", "АБВГ.1 Вал.ipt", "АБВГ.1"},
        {" АБВГ.1", "АБВГ.1 Вал.ipt", " АБВГ.1"},
        {"", "Вал шлицевой.ipt", "Вал"},
        {"", "Вал.ipt", "Вал"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oboz);
        // Drops the blank added by the previous case and sets z back, so that Record(2) is the one
        // this case adds.
        goArrOccu.resize(2);
        z = 1;
        Record(1).ObozNew = QString::fromUtf8(c.oboz);
        Record(1).FileName = QString::fromUtf8(c.file);
        Add(QStringLiteral("01"), QStringLiteral("0"));
        EXPECT_EQ(Record(2).LineNew, QStringLiteral("Круг 30 (Заготовка для %1)").arg(QString::fromUtf8(c.tail)));
    }
}

TEST_F(KespZagotAddTest, ABlankWithoutVolumeGetsNoDensity)
{
    // With zero volume there is nothing to divide the mass by, so the density text must stay empty
    // while the record is still added.
    host.WriteDocument(QStringLiteral("Проект/Заготовки/Пустая.ipt"), FixtureMaker::Part(0));
    finished = Load(QStringLiteral("Проект/АБВГ.2 Ось.ipt"),
                    DerivedPart({{QStringLiteral("part"), QStringLiteral("Заготовки/Пустая.ipt"), true, false}}));
    Add();
    ASSERT_EQ(z, 2);
    EXPECT_EQ(Record(2).FileName, "Пустая.ipt");
    EXPECT_EQ(Record(2).Density, "");
}

TEST_F(KespZagotAddTest, AStopAddsNothingAfterTheProgressText)
{
    struct Case {
        const char *code, *state;
    };
    // With an empty code the text ends after its first word, and neither the code nor the
    // occurrence name is shown.
    const Case cases[] = {
        {"01", "Найдено  01  >  Заготовка \"Вал:1\"..."},
        {"", "Найдено"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        z = 1;
        gbStop = true;
        Add(QString::fromUtf8(c.code));
        // After a stop z is one ahead of the list: it is 2, while the last record has index 1. The
        // panel already shows the raised number.
        EXPECT_EQ(z, 2) << "raised before the stop";
        EXPECT_EQ(goArrOccu.size(), 2u);
        EXPECT_FALSE(Record(1).ThisFinished);
        EXPECT_EQ(PanelText("state"), QString::fromUtf8(c.state));
        EXPECT_EQ(PanelText("rec"), "2 / 2");
    }
}

TEST_F(KespZagotAddTest, APartWithoutBlankAddsNoRecord)
{
    const inventor::Document plain = Load(QStringLiteral("Проект/Простая.ipt"), FixtureMaker::Part(5));
    // Called directly because Add passes the finished part, which has a blank. Here z, the
    // position and the list must stay as they were, and the record counter must not be written.
    kesp.SP_ZagotAdd(plain, QStringLiteral("Простая:1"), 1, position, z, kAttrNames, QString(), QStringLiteral("01"),
                     QStringLiteral("1"), QString(), false, QStringLiteral("2"), sbOccu);
    EXPECT_EQ(z, 1);
    EXPECT_EQ(position, 4);
    EXPECT_EQ(goArrOccu.size(), 2u);
    EXPECT_EQ(PanelText("rec"), "");
}

} // namespace
