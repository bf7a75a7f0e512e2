// An assembly read into the records, edited, written back and read again:
// what the next load finds is what the files hold.
#include "mavo/cad/inventor/tests/KespAssemblyTest.h"

#include "platform/inventor/DocumentReader.h"

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

// Adds a lookup by occurrence name, so the test does not depend on which slot a record landed in.
class KespRoundTripTest : public KespAssemblyTest {
protected:
    clsOccu* RecordNamed(const QString& line)
    {
        // Slot 0 is a placeholder, so the search starts at 1.
        for (size_t k = 1; k < goArrOccu.size(); ++k) {
            if (goArrOccu[k]->LineOld == line)
                return goArrOccu[k].get();
        }
        ADD_FAILURE() << "no record " << line.toStdString();
        // Lets callers use the result without a null check after the failure is recorded. It is
        // one shared object, so edits after a failed lookup go nowhere.
        static clsOccu none;
        return &none;
    }
};

TEST_F(KespRoundTripTest, WhatIsWrittenBackIsWhatTheNextLoadReads)
{
    PutPart("АБВГ.000001.001 Корпус.ipt", 10, "АБВГ.000001.001");
    PutPart("Болт М6.ipt", 1);
    DocumentData unit = FixtureMaker::Assembly("АБВГ.000001.000", "Узел");
    FixtureMaker::AddOccurrence(unit, "Корпус:1", "АБВГ.000001.001 Корпус.ipt");
    FixtureMaker::AddOccurrence(unit, "Болт М6:1", "Болт М6.ipt");
    FixtureMaker::AddOccurrence(unit, "Болт М6:2", "Болт М6.ipt");
    const QString ffnUnit = Put("АБВГ.000001.000 Узел.iam", unit);
    basic::StrArray2 arrVar = Executions({{"", "00", ffnUnit}});

    // Loaded from the active assembly, which the user then closes.
    OpenModel("АБВГ.000001.000 Узел.iam", unit);
    ASSERT_TRUE(Query(arrVar));
    // With the document closed, the update has to open and write the files itself.
    ASSERT_TRUE(host.application->Documents().Value().ItemByName(ffnUnit).Value().Close(true));

    clsOccu* housing = RecordNamed("Корпус:1");
    EXPECT_EQ(housing->ObozOld, "АБВГ.000001.001");
    // The old value is kept in ObozOld; the new one reaches the part's own file, not the assembly,
    // and is checked there below.
    housing->ObozNew = "АБВГ.000001.002";
    RecordNamed("Болт М6:2")->LineNew = "Винт М6";

    QString ffnAsseDoc;
    int v = -1;
    desktop::MsgBoxRecorder boxes;
    kesp.SP_OccurrencesUpdate(arrVar, ffnAsseDoc, v, true, false, &statusBar, appVer, &timer);
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join("; ").toStdString();

    const DocumentData saved = inventor::ReadDocumentFile(ffnUnit).Value();
    QStringList names;
    for (const inventor::OccurrenceData& o : saved.assembly.occurrences) {
        names << o.name;
        // A default value comes back if the set or attribute is absent, so the name check fails
        // instead of the access.
        const inventor::AttributeData position = o.attributeSets.value(0).attributes.value(0);
        EXPECT_EQ(position.name, "OccuPosition");
        // Looking up the written name works only if the update also moved LineOld to it, as for
        // Винт М6:1.
        EXPECT_EQ(position.number, RecordNamed(o.name)->OccuPosition) << o.name.toStdString();
    }
    // The renamed bolt is the first of its new name, so its number goes from 2 to 1.
    EXPECT_EQ(names, QStringList({"Корпус:1", "Болт М6:1", "Винт М6:1"}));
    EXPECT_EQ(inventor::ReadDocumentFile(host.Path("Проекты/Проект/АБВГ.000001.001 Корпус.ipt"))
                  .Value()
                  .properties.designTracking.value(2),
              "АБВГ.000001.002");

    // Opened from disk again, so the query can only find what was saved.
    ASSERT_TRUE(host.application->Documents().Value().Open(ffnUnit));
    ASSERT_TRUE(Query(arrVar));
    EXPECT_EQ(RecordNamed("Корпус:1")->ObozOld, "АБВГ.000001.002");
    EXPECT_EQ(RecordNamed("Винт М6:1")->OccuPosition, 3);
}

} // namespace
