// Reading a product of two executions into the occurrence records: the
// order of the records, their name lines and data, phantom and wire
// assemblies opened up, substitutes, drawings measured once, and what the
// reading leaves in the session.
#include "mavo/cad/proe/tests/UldaProductFixture.h"

#include "mavo/specification/window/frmSpec.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/TabStrip.h"

#include <QTimer>

namespace {

using namespace ulda_product;

using UldaOccurrences = UldaProductTest;

TEST_F(UldaOccurrences, TheRecordsOfBothExecutionsInOrder)
{
    desktop::MsgBoxRecorder boxes;
    ASSERT_TRUE(Query());
    EXPECT_EQ(Lines(), (QStringList{
                           "00 ДЕ АБВГ.301234.001 Корпус:12",
                           "00 ДЕ АБВГ.301234.001 Корпус:13",
                           "00 ДЕ АБВГ.301234.001-01 Корпус:14",
                           "00 Болт М8 {ГОСТ 7798-70}:15",
                           "00 АБВ.123.456.02 Смазка:16",
                           "00 АБВГ.301234.040 Узел",    // a phantom with components: no ":" tail
                           "00 Кабель МКШ",              // the wire assembly keeps its record in the block
                           "00 ДЕ АБВГ.301234.003 Втулка:23",
                           "00 —АБВГ.301234.004 Штифт:24",
                           "00 ДЕ АБВГ.301234.006 Шайба:23", // what the phantom appended; its ID is one of the level above
                           "00 АБВГ.301234.041 Узел-2",
                           "00 АБВ.123.457",              // a bulk item below the first level
                           "00 ДЕ АБВГ.301234.007 Гайка:30",
                           "00 Провод МГШВ:40",           // what the wire assembly appended
                           "00 АБВГ.301234.030 Втулка-2", // the substitute
                           "01 ДЕ АБВГ.301234.001 Корпус:12",
                           "01 ДЕ АБВГ.301234.007 Гайка:13",
                       }));
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join(u'\n'));
    EXPECT_EQ(lastVv, 2);
    EXPECT_TRUE(timer->Enabled());

    // A repeated part copies the first; the part of the next execution is
    // read again.
    EXPECT_EQ(R(1).Pieces, "1");
    EXPECT_EQ(R(2).ObozNew, "АБВГ.301234.001");
    EXPECT_EQ(R(2).Mass, R(1).Mass);
    EXPECT_FALSE(R(1).Mass.isEmpty());
    EXPECT_EQ(R(1).Density, "7.85");
    EXPECT_EQ(R(1).Lenght(), R(16).Lenght());
    EXPECT_FALSE(R(1).Lenght().isEmpty());
    EXPECT_EQ(R(1).Qualifier, "12");
    EXPECT_EQ(R(1).InstanceName, "KORPUS");
    EXPECT_EQ(R(1).ProjName, "PRJ");
    EXPECT_EQ(R(1).VarCode, "00");
    EXPECT_EQ(R(16).VarCode, "01");
    // One drawing for both housings; none looked for in the library.
    EXPECT_EQ(R(1).DrawPath, Prj(QStringLiteral("korpus.drw")));
    EXPECT_EQ(R(3).DrawPath, Prj(QStringLiteral("korpus.drw")));
    EXPECT_EQ(R(3).DrawSize, "A4");
    EXPECT_EQ(R(3).DrawOboz, "АБВГ.301234.001");
    EXPECT_EQ(R(4).DrawPath, "");
    EXPECT_TRUE(R(5).ThisBulkItem);
    EXPECT_EQ(R(5).ObozNew, "АБВ.123.456.02") << "at the first level the whole designation";
    EXPECT_EQ(R(12).ObozNew, "АБВ.123.457");
    // The substitute and the record it replaces.
    EXPECT_TRUE(R(8).ThisDetachable);
    EXPECT_EQ(R(8).SubstituteID, 15);
    EXPECT_EQ(R(8).SubstitutePath, Prj(QStringLiteral("vtulka2.prt")));
    EXPECT_EQ(R(8).ObozForWiring, kWiringDoc);
    EXPECT_TRUE(R(15).ThisSubstitute);
    EXPECT_EQ(R(15).DetachablePath, Prj(QStringLiteral("vtulka.prt")));
    EXPECT_EQ(R(15).Pieces, "1");
    // A component without parameters after one that had them.
    EXPECT_EQ(R(9).ObozForWiring, "");
    EXPECT_EQ(R(9).SubstitutePath, "");
    EXPECT_FALSE(R(9).ThisDetachable);

    // The executions' cells and the product's drawing.
    for (int v = 0; v < 2; ++v) {
        EXPECT_EQ(arrVar(11, v), Prj(QStringLiteral("ab301234005_sb_reduktor.drw"))) << v;
        EXPECT_EQ(arrVar(12, v), "АБВГ.301234.005СБ");
        EXPECT_EQ(arrVar(13, v), "A3");
        EXPECT_EQ(arrVar(14, v), "");
        EXPECT_EQ(arrVar(10, v), "Редуктор");
    }
    EXPECT_EQ(arrVar(9, 0), "АБВГ.301234.005");
    EXPECT_EQ(arrVar(9, 1), "АБВГ.301234.005-01");
    EXPECT_EQ(R(0).DrawPath, arrVar(11, 0));
    EXPECT_EQ(R(0).DrawOboz, "АБВГ.301234.005СБ");
    EXPECT_EQ(R(0).DrawSize, "A3");
    EXPECT_EQ(R(0).LineNew, "") << "otherwise a new record";

    EXPECT_EQ(ModelsInSession(), QStringList{QStringLiteral("ab301234005_sb_reduktor.drw")})
        << "only what the reading retrieved is erased";
    EXPECT_EQ(rec->Text(), "");
    EXPECT_EQ(state->Text(), "");
}

TEST_F(UldaOccurrences, ModelsAlreadyInTheSessionStay)
{
    host.Retrieve(session, Prj(QStringLiteral("shtift.prt")));
    host.Retrieve(session, Prj(QStringLiteral("ab301234005-01_reduktor.asm")));
    Flush();
    ASSERT_TRUE(Query());
    QStringList models = ModelsInSession();
    models.sort();
    EXPECT_EQ(models, (QStringList{"ab301234005-01_reduktor.asm", "ab301234005_sb_reduktor.drw", "gaika.prt",
                                   "korpus.prt", "shtift.prt"}));
}

TEST_F(UldaOccurrences, AStopEndsTheReadingWithItsTextsShown)
{
    // The stop button is pressed while the sleeve is being read.
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (state->Text().contains(QStringLiteral("Втулка")))
            gbStop = true;
    });
    press.start(0);
    ASSERT_TRUE(Query()) << "a stop still reports the reading as run";
    EXPECT_EQ(lastVv, 0);
    EXPECT_EQ(goArrOccu.size(), 15u) << "the level's block was reserved";
    EXPECT_EQ(rec->Text(), "8 / 14");
    EXPECT_EQ(state->Text(), "Найдено  00  >  ДЕ АБВГ.301234.003 Втулка:23...");
    EXPECT_EQ(arrVar(11, 1), "") << "the second execution was not reached";
}

TEST_F(UldaOccurrences, StatusTextsOfOneComponent)
{
    goArrOccu.clear();
    for (int r = 0; r <= 12; ++r)
        goArrOccu.push_back(std::make_unique<clsOccu>());
    basic::StrArray2 cache(3, 0);
    qint32 i = 7, oc = 12, level = 0;
    qint16 position = 0;
    const std::array<QString, 5> names;
    const QString bolt = host.Path(QStringLiteral("library/bolt.prt"));
    EXPECT_TRUE(ulda.SP_OccurrencesQuery3(bolt, QString(), QString(), QStringLiteral("Болт М8 {ГОСТ 7798-70}:15"),
                                          QString(), i, position, oc, false, names, QString(), QString(), QString(),
                                          QString(), QString(), QStringLiteral("00"), QString(), cache, true,
                                          QString(), level, status));
    EXPECT_EQ(rec->Text(), "7 / 12");
    EXPECT_EQ(state->Text(), "Найдено  БИБЛИОТЕКА  >  Болт М8 {ГОСТ 7798-70}:15...");
    EXPECT_EQ(R(7).VarCode, "") << "the code is only shown";
    EXPECT_EQ(R(7).DrawPath, "") << "no drawing looked for in the library";

    // Outside the library an empty code ends the packing.
    i = 8;
    ulda.SP_OccurrencesQuery3(Prj(QStringLiteral("shtift.prt")), QString(), QString(), QStringLiteral("Штифт:24"),
                              QString(), i, position, oc, false, names, QString(), QString(), QString(), QString(),
                              QString(), QStringLiteral("00"), QString(), cache, true, QString(), level, status);
    EXPECT_EQ(state->Text(), "Найдено");
}

TEST_F(UldaOccurrences, ADrawingIsMeasuredOncePerReading)
{
    goArrOccu.clear();
    for (int r = 0; r <= 2; ++r)
        goArrOccu.push_back(std::make_unique<clsOccu>());
    basic::StrArray2 cache(3, 0);
    qint32 i = 1;
    ulda.SP_ReadDrawingSize(QString(), i, cache, QString(), Prj(QStringLiteral("korpus.prt")), status);
    EXPECT_EQ(cache.UBound(2), 0);
    EXPECT_EQ(cache(0, 0), Prj(QStringLiteral("korpus.drw")));
    EXPECT_EQ(cache(1, 0), "A4");
    // What the cache holds is what the second housing gets: its drawing is
    // not opened again.
    cache(1, 0) = QStringLiteral("A1");
    i = 2;
    ulda.SP_ReadDrawingSize(QString(), i, cache, QString(), Prj(QStringLiteral("korpus-01.prt")), status);
    EXPECT_EQ(R(2).DrawSize, "A1");
    EXPECT_EQ(R(2).DrawOboz, "АБВГ.301234.001");
    EXPECT_EQ(cache.UBound(2), 0);

    // Another drawing takes a new column.
    i = 1;
    ulda.SP_ReadDrawingSize(QString(), i, cache, QString(), host.Path(QStringLiteral("library/bolt.prt")), status);
    EXPECT_EQ(cache.UBound(2), 1);
    EXPECT_EQ(cache(2, 1), "Б");
}

TEST_F(UldaOccurrences, AnExecutionWithWiringMarksItsTab)
{
    frmSpec& window = frmSpec::Default();
    auto* tsVars = window.Control<forms::TabStrip>(QStringLiteral("tsVars"));
    ASSERT_TRUE(tsVars);
    while (tsVars->Count() < 2)
        tsVars->addTab(QString());
    tsVars->TabImage(1, QStringLiteral("headsbor"));
    tsVars->SelectedItem(1);
    ASSERT_TRUE(Query());
    EXPECT_EQ(tsVars->TabImage(1), "headsborwire");
    window.Unload();
    FlushDeletes();
}

TEST_F(UldaOccurrences, ASubstituteChosenFromTheMenuMarksTheRecordsItReplaces)
{
    ASSERT_TRUE(Query());
    const QString korpus = Prj(QStringLiteral("korpus.prt"));
    goArrOccu[2]->LineNew.prepend(QStringLiteral("—"));
    const size_t before = goArrOccu.size();
    QString substitute = Prj(QStringLiteral("vtulka2.prt"));
    const std::array<QString, 5> names;
    ulda.SP_SubstituteAdd(substitute, korpus, names, QStringLiteral("00"), QStringLiteral("00"), QString(), false,
                          QString(), status, 0, true);
    ASSERT_EQ(goArrOccu.size(), before + 1);
    const clsOccu& added = *goArrOccu.back();
    EXPECT_TRUE(added.ThisSubstitute);
    EXPECT_EQ(added.DetachablePath, korpus);
    EXPECT_EQ(added.Pieces, "1") << "the excluded record is not counted";
    EXPECT_EQ(added.LineNew, "АБВГ.301234.030 Втулка-2");
    for (int r : {1, 2}) {
        EXPECT_TRUE(R(r).ThisDetachable) << r;
        EXPECT_EQ(R(r).SubstitutePath, substitute) << r;
    }
    EXPECT_FALSE(R(16).ThisDetachable) << "another execution";

    // A file the execution does not use: the substitute counts none.
    ulda.SP_SubstituteAdd(substitute, Prj(QStringLiteral("none.prt")), names, QStringLiteral("00"),
                          QStringLiteral("00"), QString(), false, QString(), status, 0, true);
    EXPECT_EQ(goArrOccu.back()->Pieces, "0");
}

TEST_F(UldaOccurrences, NoAssemblyOrDrawingToRead)
{
    desktop::MsgBoxRecorder boxes;
    Open(QStringLiteral("projects/PRJ/shtift.prt"));
    EXPECT_FALSE(Query());
    EXPECT_TRUE(boxes.Boxes().empty()) << "a part: no message";
    EXPECT_EQ(goArrOccu.size(), 2u);
}

} // namespace
