// Generated assemblies of parts with substitutes and blanks, phantoms at
// any depth and virtual components: whatever the shape, the records fill
// every slot and their links point at the right records.
#include "mavo/cad/inventor/tests/KespAssemblyTest.h"

#include <random>

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

// Level builds random assemblies and notes in Counts what the records should come to; the test
// then compares the loaded records with those expectations.
class KespSlotsTest : public KespAssemblyTest {
protected:
    struct Counts {
        // Parts and virtual components at every depth. Phantoms are left out because they end up
        // with no record of their own.
        int placements = 0;
        QSet<QString> substituted; // files whose substitute is read
        QStringList topLevel;      // file names of the top level's own records, in order
    };

    // A level of 1 to 5 occurrences: parts (P2 with a substitute, P0
    // derived from a blank), phantoms of another level, virtual components.
    DocumentData Level(std::mt19937& random, int depth, int& phantoms, Counts& counts, bool top)
    {
        DocumentData assembly = FixtureMaker::Assembly();
        const int n = 1 + int(random() % 5);
        for (int k = 0; k < n; ++k) {
            // From depth 3 on the remainder is at most 3, so no more phantoms arise and the
            // recursion ends. Above that, 0 to 2 give a part, 3 a virtual component and 4 a
            // phantom.
            const int kind = int(random() % (depth < 3 ? 5 : 4));
            if (kind <= 2) {
                const int p = int(random() % 4);
                const QString file = QStringLiteral("P%1.ipt").arg(p);
                // The position k keeps names unique within a level even when the same part is
                // drawn twice, as in P2:0 and P2:3.
                FixtureMaker::AddOccurrence(assembly, QStringLiteral("P%1:%2").arg(p).arg(k), file);
                if (p == 2) {
                    assembly.assembly.occurrences.last().attributeSets.append(KespSet(QStringLiteral("Проект/S2.ipt")));
                    // A set, because several placements of P2 share one substitute record.
                    counts.substituted.insert(file);
                }
                ++counts.placements;
                if (top)
                    counts.topLevel.append(file);
            } else if (kind == 3) {
                // Built by hand, since a virtual component has a definition inside the assembly
                // instead of a file.
                inventor::OccurrenceData occurrence;
                occurrence.id = assembly.NewId();
                occurrence.name = QStringLiteral("В:%1").arg(k);
                occurrence.virtualDefinition = inventor::VirtualData{};
                occurrence.virtualDefinition->id = assembly.NewId();
                assembly.assembly.occurrences.append(occurrence);
                ++counts.placements;
                if (top)
                    counts.topLevel.append(QStringLiteral("<virtual>"));
            } else {
                // The counter is shared by all levels of a tree, so no phantom overwrites another
                // of the same tree. Seed 1 starts at Ф101, seed 2 at Ф201.
                const QString file = QStringLiteral("Ф%1.iam").arg(++phantoms);
                // The contents are counted as placements but not as top level, as their records
                // come after the top level's own.
                Put(file, Level(random, depth + 1, phantoms, counts, false));
                FixtureMaker::AddOccurrence(assembly, file + ":1", file, inventor::kPhantomBom);
            }
        }
        return assembly;
    }
};

TEST_F(KespSlotsTest, RecordsFillEverySlotAndLinksPointAtTheirRecords)
{
    PutPart("Z.ipt");
    DocumentData derived = FixtureMaker::Part(5, QStringLiteral("Сталь 3"), QStringLiteral("P0"));
    // Makes Z.ipt the blank of P0, so placing P0 brings in a blank record.
    derived.part.derived.append({QStringLiteral("part"), QStringLiteral("Z.ipt"), true, false});
    Put("P0.ipt", derived);
    for (const char* part : {"P1.ipt", "P2.ipt", "P3.ipt", "S2.ipt"})
        PutPart(QString::fromLatin1(part));
    int blanks = 0;
    for (unsigned seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        // The seed alone fixes the shape, so a failure can be repeated from the seed in the trace.
        std::mt19937 random(seed);
        int phantoms = int(seed) * 100;
        Counts counts;
        const QString name = QStringLiteral("Top%1.iam").arg(seed);
        const DocumentData top = Level(random, 0, phantoms, counts, true);
        const QString path = Put(name, top);
        OpenModel(name, top);
        basic::StrArray2 arrVar = Executions({{QStringLiteral("А"), QStringLiteral("00"), path}});
        ASSERT_TRUE(Query(arrVar));

        int own = 0, substitutes = 0;
        for (size_t k = 1; k < goArrOccu.size(); ++k) {
            const clsOccu& record = Record(k);
            EXPECT_FALSE(record.FileName.isEmpty()) << "slot " << k << " stayed empty";
            EXPECT_EQ(record.OccuID, qint32(k));
            // A substitute's blank carries both flags and is not a substitute to be counted, hence
            // the second condition.
            if (record.ThisSubstitute && !record.ThisZagot) {
                ++substitutes;
                bool pointedAt = false;
                for (size_t d = 1; d < goArrOccu.size(); ++d)
                    pointedAt = pointedAt || (Record(d).ThisDetachable && Record(d).SubstituteID == qint32(k));
                EXPECT_TRUE(pointedAt) << "substitute " << k;
            } else if (!record.ThisZagot) {
                ++own;
            }
            if (record.ThisDetachable) {
                // Fatal bounds checks, because the number is used as an index next. Slot 0 is the
                // placeholder and never a valid target.
                ASSERT_GT(record.SubstituteID, 0);
                ASSERT_LT(size_t(record.SubstituteID), goArrOccu.size());
                const clsOccu& substitute = Record(size_t(record.SubstituteID));
                EXPECT_TRUE(substitute.ThisSubstitute) << k;
                // Both directions of the link are compared, so a number that is in range but
                // belongs to another substitute is caught.
                EXPECT_EQ(substitute.DetachablePath, record.FullFileName) << k;
                EXPECT_EQ(substitute.FullFileName, record.SubstitutePath) << k;
            }
            if (record.ThisZagot)
                ++blanks;
            if (record.ZagotID != 0) {
                // A negative number turns into a huge one in the cast and fails here too. 0 stands
                // for no blank.
                ASSERT_LT(size_t(record.ZagotID), goArrOccu.size());
                const clsOccu& blank = Record(size_t(record.ZagotID));
                EXPECT_TRUE(blank.ThisZagot) << k;
                EXPECT_EQ(blank.FinishedPath, record.FullFileName) << k;
            }
        }
        EXPECT_EQ(own, counts.placements);
        // One record per substituted file, however often it is placed: three placements of P2
        // still give one S2.
        EXPECT_EQ(substitutes, counts.substituted.size());
        QStringList first;
        for (int k = 1; k <= counts.topLevel.size(); ++k)
            first.append(Record(size_t(k)).ThisVirtComp ? QStringLiteral("<virtual>") : Record(size_t(k)).FileName);
        EXPECT_EQ(first, counts.topLevel) << "the top level's own records come first, in its order";
    }
    // Without a single blank, the checks of ZagotID above would pass without having run.
    EXPECT_GT(blanks, 0) << "the cases hold blanks";
}

} // namespace
