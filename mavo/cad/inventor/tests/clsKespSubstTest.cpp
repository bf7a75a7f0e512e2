// Substitutes: read from an occurrence's attribute by the walk, added from
// the menu, and counted by further placements of the detachable component.
#include "mavo/cad/inventor/tests/KespAssemblyTest.h"

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

// Tests either load Top.iam through the query or fill goArrOccu by hand and call the method
// directly. In both, slot 0 is a placeholder and a record's OccuID equals its slot.
class KespSubstTest : public KespAssemblyTest {
protected:
    void SetUp() override
    {
        KespAssemblyTest::SetUp();
        // Fixes how a substitute's line is made up, as the tests compare it; with this setting
        // S.ipt gives S.
        gsObozNaimFrom = QStringLiteral("0");
    }
    static void AddWithSubstitute(DocumentData& assembly, const QString& name, const QString& file,
                                  const QString& substitute)
    {
        FixtureMaker::AddOccurrence(assembly, name, file);
        // Has to follow the call above directly, since the attribute goes to whichever occurrence
        // is last.
        assembly.assembly.occurrences.last().attributeSets.append(KespSet(substitute));
    }
    // Top.iam has to be open already. A failed assertion leaves only this helper, and the calling
    // test goes on.
    void QueryTop()
    {
        basic::StrArray2 arrVar = Executions({{QStringLiteral("А"), QStringLiteral("00"), host.Path("Проекты/Проект/Top.iam")}});
        ASSERT_TRUE(Query(arrVar));
    }
    // The returned reference stays valid when more records are added, because the vector holds
    // pointers. The placeholder must be in place first: the first record then makes the size 2 and
    // gets OccuID 1.
    static clsOccu& NewRecord(const QString& file, const QString& var, const QString& line)
    {
        goArrOccu.push_back(std::make_unique<clsOccu>());
        clsOccu& record = *goArrOccu.back();
        record.FullFileName = file;
        record.VarNumb = var;
        record.LineNew = line;
        record.OccuID = qint32(goArrOccu.size()) - 1;
        return record;
    }
};

TEST_F(KespSubstTest, SubstituteFromTheAttributeIsCountedByLaterPlacements)
{
    const QString a = PutPart("A.ipt");
    const QString s = PutPart("S.ipt");
    DocumentData top = FixtureMaker::Assembly();
    // The path is stored relative to the projects folder, and the leading space must not keep it
    // from being found.
    AddWithSubstitute(top, "A:1", "A.ipt", QStringLiteral(" Проект/S.ipt"));
    FixtureMaker::AddOccurrence(top, "A:2", "A.ipt");
    // A leading dash marks a placement as excluded.
    FixtureMaker::AddOccurrence(top, "—A:3", "A.ipt");
    OpenModel("Top.iam", top);
    QueryTop();
    // Three placements bring in one substitute record, placed after them.
    ASSERT_EQ(Files(), (QStringList{"A.ipt", "A.ipt", "A.ipt", "S.ipt"}));
    const clsOccu& substitute = Record(4);
    EXPECT_TRUE(substitute.ThisSubstitute);
    EXPECT_EQ(substitute.DetachablePath, a);
    EXPECT_EQ(substitute.Pieces, "2") << "the excluded placement does not count";
    EXPECT_EQ(substitute.LineNew, "S");
    EXPECT_EQ(substitute.LineOld, "S");
    for (size_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // The excluded placement is linked like the others, although it adds nothing to the count.
        EXPECT_TRUE(Record(k).ThisDetachable);
        EXPECT_EQ(Record(k).SubstituteID, 4);
        EXPECT_EQ(Record(k).SubstitutePath, s);
        EXPECT_FALSE(Record(k).ThisSubstitute);
    }
}

TEST_F(KespSubstTest, StoredPathOutsideTheProjectsFolderIsNotOpened)
{
    PutPart("A.ipt");
    // The file really exists, so it is turned down for its place outside the projects folder and
    // not for being absent.
    host.WriteDocument("Чужой.ipt", FixtureMaker::Part(1));
    DocumentData top = FixtureMaker::Assembly();
    AddWithSubstitute(top, "A:1", "A.ipt", QStringLiteral("../Чужой.ipt"));
    OpenModel("Top.iam", top);
    QueryTop();
    EXPECT_EQ(Files(), QStringList{"A.ipt"});
    EXPECT_FALSE(Record(1).ThisDetachable);
}

// Phantom B leaves no record, so records behind it move up and the numbers that point at them have
// to follow. Substitutes sit at two levels to show this for both.
TEST_F(KespSubstTest, LinksStayRightWhenPhantomsGiveTheirSlotsBack)
{
    for (const char* part : {"A.ipt", "C.ipt", "D.ipt", "E.ipt", "S1.ipt", "S2.ipt"})
        PutPart(QString::fromLatin1(part));
    DocumentData phantom = FixtureMaker::Assembly();
    AddWithSubstitute(phantom, "C:1", "C.ipt", QStringLiteral("Проект/S2.ipt"));
    FixtureMaker::AddOccurrence(phantom, "D:1", "D.ipt");
    Put("B.iam", phantom);
    DocumentData top = FixtureMaker::Assembly();
    AddWithSubstitute(top, "A:1", "A.ipt", QStringLiteral("Проект/S1.ipt"));
    FixtureMaker::AddOccurrence(top, "B:1", "B.iam", inventor::kPhantomBom);
    FixtureMaker::AddOccurrence(top, "E:1", "E.ipt");
    OpenModel("Top.iam", top);
    QueryTop();
    // E is third in Top.iam but ends in slot 2, which puts S1 in slot 3. The phantom's C, D and S2
    // then take slots 4 to 6.
    EXPECT_EQ(Files(), (QStringList{"A.ipt", "E.ipt", "S1.ipt", "C.ipt", "D.ipt", "S2.ipt"}));
    for (size_t k = 1; k < goArrOccu.size(); ++k) {
        const clsOccu& record = Record(k);
        EXPECT_EQ(record.OccuID, qint32(k));
        if (!record.ThisDetachable)
            continue;
        const clsOccu& substitute = Record(size_t(record.SubstituteID));
        EXPECT_EQ(substitute.DetachablePath, record.FullFileName) << record.FileName.toStdString();
        EXPECT_EQ(substitute.FullFileName, record.SubstitutePath);
    }
    EXPECT_EQ(Record(1).SubstituteID, 3);
    EXPECT_EQ(Record(4).SubstituteID, 6);
}

// Five records are set up by hand: two included placements of X, one excluded, one of another
// execution, and the blank X is made from. Only the first two may count.
TEST_F(KespSubstTest, SubstituteFromTheMenuCountsTheIncludedRecordsOfItsExecution)
{
    const QString x = PutPart("X.ipt");
    const QString s = PutPart("S.ipt");
    OpenModel("Top.iam", FixtureMaker::Assembly());
    // The records are set up from nothing after the model is opened, starting with the
    // placeholder.
    goArrOccu.clear();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    NewRecord(x, "00", "X:1");
    NewRecord(x, "00", "—X:2");
    NewRecord(x, "00", "X:3");
    NewRecord(x, "01", "X:1");
    clsOccu& blank = NewRecord(QStringLiteral("Лист.ipt"), "00", "Лист");
    blank.FinishedPath = x;
    QString ffnSubstitute = s;
    kesp.SP_SubstituteAdd(ffnSubstitute, x, kAttrNames, QStringLiteral("А"), QStringLiteral("00"), QString(), false,
                          QStringLiteral("1"), &statusBar, 14, true);
    // The placeholder, the five records above and the new substitute.
    ASSERT_EQ(goArrOccu.size(), 7u);
    const clsOccu& substitute = Record(6);
    // X:1 and X:3 of execution 00. The dash rules out X:2, and the fourth record belongs to 01.
    EXPECT_EQ(substitute.Pieces, "2");
    EXPECT_TRUE(substitute.ThisSubstitute);
    EXPECT_EQ(substitute.DetachablePath, x);
    EXPECT_EQ(substitute.LineNew, "S");
    EXPECT_EQ(substitute.FullFileName, s);
    EXPECT_EQ(substitute.OccuID, 6);
    for (size_t k = 1; k <= 3; ++k) {
        EXPECT_TRUE(Record(k).ThisDetachable) << k;
        EXPECT_EQ(Record(k).SubstitutePath, s) << k;
    }
    EXPECT_FALSE(Record(4).ThisDetachable) << "another execution";
    EXPECT_TRUE(Record(5).ThisDetachable) << "the blank of the detachable part";
    // The blank is marked as detachable with its part but gets no substitute path of its own.
    EXPECT_EQ(Record(5).SubstitutePath, "");
}

// The substitute is itself derived from another part, so one call has to add two records and link
// them.
TEST_F(KespSubstTest, SubstituteMadeFromABlankBringsItsBlankAlong)
{
    const QString x = PutPart("X.ipt");
    PutPart("Лист 2.ipt");
    DocumentData derived = FixtureMaker::Part(5, QStringLiteral("Сталь 3"), QStringLiteral("АБВГ.7"));
    derived.part.derived.append({QStringLiteral("part"), QStringLiteral("Лист 2.ipt"), true, false});
    const QString s = Put("S.ipt", derived);
    OpenModel("Top.iam", FixtureMaker::Assembly());
    goArrOccu.clear();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    NewRecord(x, "00", "X:1");
    NewRecord(x, "00", "X:2");
    QString ffnSubstitute = s;
    kesp.SP_SubstituteAdd(ffnSubstitute, x, kAttrNames, QStringLiteral("А"), QStringLiteral("00"), QString(), false,
                          QStringLiteral("1"), &statusBar, 14, true);
    // The placeholder, two placements of X, the substitute and its blank.
    ASSERT_EQ(goArrOccu.size(), 5u);
    EXPECT_EQ(Record(3).FullFileName, s);
    EXPECT_TRUE(Record(3).ThisSubstitute);
    EXPECT_EQ(Record(3).LineNew, "S");
    EXPECT_EQ(Record(3).Pieces, "2");
    EXPECT_EQ(Record(3).ZagotID, 4);
    EXPECT_TRUE(Record(4).ThisZagot);
    // The blank is flagged as a substitute as well, so code that looks for substitutes alone has
    // to test ThisZagot too.
    EXPECT_TRUE(Record(4).ThisSubstitute);
    // The blank takes over the count of 2 that the substitute got from the two placements of X.
    EXPECT_EQ(Record(4).Pieces, "2");
    EXPECT_EQ(Record(4).FinishedPath, s);
}

// Runs the same call under several settings. 1 gives АБВГ.1 alone, 2 adds the description, and a
// value that is not known, such as 7, gives an empty line.
TEST_F(KespSubstTest, SubstituteLineFollowsTheNamingSetting)
{
    const QString s = Put("АБВГ.1 Вал.ipt", FixtureMaker::Part(1, "Сталь 3", "АБВГ.1", "Вал"));
    const QString noDesc = Put("АБВГ.2.ipt", FixtureMaker::Part(1, "Сталь 3", "АБВГ.2"));
    OpenModel("Top.iam", FixtureMaker::Assembly());
    struct Case {
        const char* setting;
        QString file;
        // Without a description, setting 2 leaves no trailing space behind АБВГ.2.
        const char* line;
    } cases[] = {{"0", s, "АБВГ.1 Вал"}, {"1", s, "АБВГ.1"}, {"2", s, "АБВГ.1 Вал"}, {"2", noDesc, "АБВГ.2"},
                 {"7", s, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        gsObozNaimFrom = QString::fromLatin1(c.setting);
        // Records of the case before would shift the slots, so each case starts again with the
        // placeholder only.
        goArrOccu.clear();
        goArrOccu.push_back(std::make_unique<clsOccu>());
        QString ffnSubstitute = c.file;
        // The last argument is left out here, and no record of X exists, so the count of 1 does
        // not come from placements.
        kesp.SP_SubstituteAdd(ffnSubstitute, QStringLiteral("X.ipt"), kAttrNames, QString(), "00", QString(),
                              false, QString(), &statusBar, 14);
        ASSERT_EQ(goArrOccu.size(), 2u);
        EXPECT_EQ(Record(1).LineNew, QString::fromUtf8(c.line));
        EXPECT_EQ(Record(1).Pieces, "1") << "from the walk";
    }
}

TEST_F(KespSubstTest, StopDuringTheBuilderEndsAtItsRecord)
{
    const QString s = PutPart("S.ipt");
    OpenModel("Top.iam", FixtureMaker::Assembly());
    goArrOccu.clear();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    NewRecord(QStringLiteral("X.ipt"), "00", "X:1");
    // Already set when the call begins: the record for S is still added, but the steps that mark
    // it and link X to it are not reached.
    gbStop = true;
    QString ffnSubstitute = s;
    kesp.SP_SubstituteAdd(ffnSubstitute, QStringLiteral("X.ipt"), kAttrNames, QString(), "00", QString(), false,
                          QString(), &statusBar, 14, true);
    ASSERT_EQ(goArrOccu.size(), 3u);
    EXPECT_FALSE(Record(2).ThisSubstitute);
    EXPECT_FALSE(Record(1).ThisDetachable);
}

// Later placements of a detachable part count on its substitute, which is
// in use again, and on the substitute's blank; excluded ones count nowhere.
TEST_F(KespSubstTest, RepeatedPlacementCountsOnSubstituteAndBlank)
{
    const QString a = PutPart("A.ipt");
    OpenModel("Top.iam", FixtureMaker::Assembly());
    goArrOccu.clear();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    // The earlier placement that the later ones are matched with by file. Its links lead to the
    // substitute in slot 2 and the blank in slot 4.
    clsOccu& first = NewRecord(a, "00", "A:1");
    first.ThisDetachable = true;
    first.SubstitutePathOld(QStringLiteral("S.ipt"));
    first.SubstituteID = 2;
    first.ThisFinished = true;
    first.ZagotPath = QStringLiteral("Лист.ipt");
    first.ZagotID = 4;
    first.PoziAsPrevOld(QStringLiteral("3"));
    // The dash marks the substitute as excluded, and an included placement must take it away
    // again.
    clsOccu& substitute = NewRecord(QStringLiteral("S.ipt"), "00", "—S");
    substitute.Pieces = QStringLiteral("1");
    substitute.ZagotID = 3;
    NewRecord(QStringLiteral("Круг.ipt"), "00", "Круг").Pieces = QStringLiteral("1");
    // A count that cannot be read as a number, to be left alone when the others go up.
    NewRecord(QStringLiteral("Лист.ipt"), "00", "Лист").Pieces = QStringLiteral("x");
    // Slots 5 and 6 are reserved empty, since the query fills the slot whose number it is given.
    goArrOccu.push_back(std::make_unique<clsOccu>());
    goArrOccu.push_back(std::make_unique<clsOccu>());
    basic::StrArray2 drawings(3, 0);
    qint16 position = 0;
    qint32 oc = 6, level = 0, version = 14;
    const std::pair<qint32, const char*> placements[] = {{5, "A:2"}, {6, "—A:3"}};
    for (auto [i, name] : placements) {
        EXPECT_FALSE(kesp.SP_OccurrencesQuery3(a, QString(), QString(), QString::fromUtf8(name), QString(), i,
                                               position, oc, false, kAttrNames, QString(), QString(), QString(),
                                               QString(), QString(), "00", QString(), drawings, false, QString(),
                                               level, &statusBar, version));
    }
    // Only A:2 adds to the 1 set above; A:3 is excluded by its dash.
    EXPECT_EQ(Record(2).Pieces, "2");
    EXPECT_EQ(Record(2).LineNew, "S") << "in use again";
    EXPECT_EQ(Record(3).Pieces, "2") << "the substitute's blank follows its count";
    EXPECT_EQ(Record(4).Pieces, "x") << "a count that is no number stays";
    // Both new records, the excluded one included, take over the links and the position of the
    // first placement.
    for (size_t k = 5; k <= 6; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(Record(k).ThisDetachable);
        EXPECT_EQ(Record(k).SubstituteID, 2);
        EXPECT_EQ(Record(k).SubstitutePath, "S.ipt");
        EXPECT_TRUE(Record(k).ThisFinished);
        EXPECT_EQ(Record(k).ZagotID, 4);
        EXPECT_EQ(Record(k).PoziAsPrev, "3");
    }
}

} // namespace
