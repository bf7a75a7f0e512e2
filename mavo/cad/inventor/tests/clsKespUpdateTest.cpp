// Writing the edited specification back into the assemblies: attributes,
// names and part numbers as the saved files hold them, rename collisions,
// virtual components, and which documents are saved, closed or left.
#include "mavo/cad/inventor/tests/KespSpecTest.h"

#include "mavo/common/modSettings.h"
#include "platform/fs/tests/TestFiles.h"

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

// Returns a reference into data, so the document must outlive the result. An occurrence of that
// name without a virtual definition is passed over. When nothing matches, the test is marked as
// failed but goes on with an empty definition, so the caller's comparison still runs instead of
// touching a null pointer.
const inventor::VirtualData& VirtualOf(const DocumentData& data, const QString& name)
{
    // Static because it is returned by reference; a plain local would be gone by the time the
    // caller reads it.
    static const inventor::VirtualData none;
    for (const inventor::OccurrenceData& o : data.assembly.occurrences) {
        if (o.name == name && o.virtualDefinition)
            return *o.virtualDefinition;
    }
    ADD_FAILURE() << "no virtual occurrence " << name.toStdString();
    return none;
}

// Fixture for the write-back runs: WriteProduct puts the models on disk, the Record calls describe
// the edits, Update runs the write-back, and the tests then compare the saved files, the open
// documents and the records themselves.
class KespUpdateTest : public KespSpecTest {
protected:
    // "Узел.iam": a bracket, three bolts, a washer, the phantom "Крепеж.iam"
    // (a nut and the virtual "Клей") and the virtual "Смазка".
    void WriteProduct()
    {
        // The third argument is the part number, read back in the tests as
        // designTracking.value(2). The bolt and the washer start with an empty one.
        host.WriteDocument("Кронштейн.ipt", FixtureMaker::Part(10, "Сталь 3", "АБВГ.1", "Кронштейн"));
        host.WriteDocument("Болт М6.ipt", FixtureMaker::Part(3.2, "Сталь 20", "", "Болт М6"));
        host.WriteDocument("Шайба 6.ipt", FixtureMaker::Part(0.4, "Сталь 20", "", "Шайба 6"));
        host.WriteDocument("Гайка М6.ipt", FixtureMaker::Part(1.4, "Сталь 20", "ГАЙ.1", "Гайка М6"));
        DocumentData fasteners = FixtureMaker::Assembly();
        fasteners.assembly.bomStructure = inventor::kPhantomBom;
        FixtureMaker::AddOccurrence(fasteners, "Гайка М6:1", "Гайка М6.ipt");
        AddVirtual(fasteners, "Клей", "КЛЕЙ.0");
        host.WriteDocument("Крепеж.iam", fasteners);
        // The order of these calls matters: Names() is compared as a list in this order, and
        // Item(1) is expected to be the bracket.
        DocumentData unit = FixtureMaker::Assembly("УЗЕЛ.1", "Узел");
        FixtureMaker::AddOccurrence(unit, "Кронштейн:1", "Кронштейн.ipt");
        FixtureMaker::AddOccurrence(unit, "Болт М6:1", "Болт М6.ipt");
        FixtureMaker::AddOccurrence(unit, "Болт М6:2", "Болт М6.ipt");
        FixtureMaker::AddOccurrence(unit, "Болт М6:3", "Болт М6.ipt");
        FixtureMaker::AddOccurrence(unit, "Шайба:1", "Шайба 6.ipt");
        // The phantom structure is given here on the occurrence as well as in the document of
        // "Крепеж.iam" above.
        FixtureMaker::AddOccurrence(unit, "Крепеж:1", "Крепеж.iam", inventor::kPhantomBom);
        AddVirtual(unit, "Смазка");
        host.WriteDocument("Узел.iam", unit);
    }

    // The bracket's record, renamed and with a new designation.
    clsOccu& Bracket()
    {
        // ObozOld repeats the part number that WriteProduct stores in the bracket, so ObozNew is a
        // real change. The new name already carries its ":1" and is free in "Узел.iam", so it can
        // be taken as it stands.
        clsOccu& bracket = Record("Кронштейн:1", "Кронштейн.ipt");
        bracket.LineNew = "АБВГ.1 Кронштейн:1";
        bracket.ObozOld = "АБВГ.1";
        bracket.ObozNew = "АБВГ.2";
        return bracket;
    }

    // Runs the write-back for one assembly with the fixture's status bar. The defaults ask for
    // part numbers, no browser arrangement and version 14.
    void Update(bool bPartNumbChange = true, bool bInSequence = false, const QString& assembly = "Узел.iam",
                qint32 appVer = 14)
    {
        basic::StrArray2 arrVar = Executions({assembly});
        QString ffnAsseDoc;
        int v = -1;
        kesp.SP_OccurrencesUpdate(arrVar, ffnAsseDoc, v, bPartNumbChange, bInSequence, sbOccu, appVer, nullptr);
        // The procedure reports the assembly through ffnAsseDoc, and this holds for a stopped run
        // too. A run with nothing to write leaves it empty, so that case has to call the procedure
        // directly instead of using this helper.
        EXPECT_EQ(ffnAsseDoc, host.Path(assembly));
    }
};

TEST_F(KespUpdateTest, AttributesNamesAndPartNumbersReachTheSavedFiles)
{
    WriteProduct();
    // The references returned by Record are used again after later Record calls and after the run,
    // so records must keep their address while the list grows.
    clsOccu& bracket = Bracket();
    bracket.DirProjects = host.Path("Проекты");
    // The folder differs from DirProjects in letter case alone. The expected attribute
    // "/Замена.ipt" shows that the prefix is cut off regardless of case and that the slash after
    // it stays.
    bracket.SubstitutePath = host.Path("ПРОЕКТЫ/Замена.ipt");
    bracket.ThisAdaptedAsse = 1;
    clsOccu& washer = Record("Шайба:1", "Шайба 6.ipt");
    // No ":" and number here: the run has to add one, giving "Шайба 6:1".
    washer.LineNew = "Шайба 6";
    washer.PoziAsPrev = "5";
    clsOccu& wired = Record("Болт М6:1", "Болт М6.ipt");
    // No new name is set, yet the occurrence is expected as "ЭМ Болт М6:1": the wiring designation
    // alone brings the prefix.
    wired.ObozForWiring = "ЭЛ.1";
    // A record with no edits, which must leave the name "Болт М6:2" alone. "Болт М6:3" has no
    // record at all.
    Record("Болт М6:2", "Болт М6.ipt");
    clsOccu& nut = Record("Гайка М6:1", "Гайка М6.ipt");
    nut.ObozOld = "ГАЙ.1";
    nut.ObozNew = "ГАЙ.2";
    // Virtual components have no file, so the record is made from the occurrence name alone.
    clsOccu& grease = Record("Смазка:1");
    grease.Quantity("0,05 кг");
    grease.ObozNew = "ВИРТ.1";
    clsOccu& glue = Record("Клей:1");
    glue.ObozOld = "КЛЕЙ.0";
    glue.ObozNew = "КЛЕЙ.1";

    desktop::MsgBoxRecorder boxes;
    Update();
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join("; ").toStdString();
    EXPECT_FALSE(Loaded("Узел.iam")) << "the run opened it, so it saved and closed it";

    const DocumentData unit = OnDisk("Узел.iam");
    EXPECT_EQ(Names(unit), QStringList({"АБВГ.1 Кронштейн:1", "ЭМ Болт М6:1", "Болт М6:2", "Болт М6:3", "Шайба 6:1",
                                        "Крепеж:1", "Смазка:1"}));
    // Empty values are stored as a single space. OccuPosition follows the order of the Record
    // calls above: bracket 1, washer 2, nut 5, glue 7. ThisAdaptedAssembly appears here and not on
    // the washer, whose record does not set the flag.
    EXPECT_EQ(Attributes(OccurrenceNamed(unit, "АБВГ.1 Кронштейн:1")->attributeSets, "Kesp"),
              QStringList({"OccuPosition=1", "SubstituteRelativePath=/Замена.ipt", "PoziAsPrev= ", "ObozForWiring= ",
                           "ThisAdaptedAssembly=1"}));
    EXPECT_EQ(Attributes(OccurrenceNamed(unit, "Шайба 6:1")->attributeSets, "Kesp"),
              QStringList({"OccuPosition=2", "SubstituteRelativePath= ", "PoziAsPrev=5", "ObozForWiring= "}));
    // value() yields an empty string when the index is past the end, so a missing attribute fails
    // the comparison and does not abort the run.
    EXPECT_EQ(Attributes(OccurrenceNamed(unit, "ЭМ Болт М6:1")->attributeSets, "Kesp").value(3), "ObozForWiring=ЭЛ.1");
    EXPECT_EQ(Attributes(OccurrenceNamed(unit, "Болт М6:3")->attributeSets, "Kesp"), QStringList({"<none>"}))
        << "an occurrence without a record is only counted";
    EXPECT_EQ(Attributes(VirtualOf(unit, "Смазка:1").attributeSets, "Kesp"), QStringList({"Quantity=0,05 кг"}));
    EXPECT_EQ(VirtualOf(unit, "Смазка:1").properties.designTracking.value(2), "ВИРТ.1");

    EXPECT_EQ(OnDisk("Кронштейн.ipt").properties.designTracking.value(2), "АБВГ.2") << "saved with the assembly";
    EXPECT_EQ(OnDisk("Гайка М6.ipt").properties.designTracking.value(2), "ГАЙ.2") << "inside the phantom";
    const DocumentData fasteners = OnDisk("Крепеж.iam");
    EXPECT_EQ(Attributes(OccurrenceNamed(fasteners, "Гайка М6:1")->attributeSets, "Kesp").value(0), "OccuPosition=5");
    EXPECT_EQ(VirtualOf(fasteners, "Клей:1").properties.designTracking.value(2), "КЛЕЙ.0")
        << "a virtual component below the top level gets no part number";

    // What the records tell the drawing update that follows.
    EXPECT_EQ(bracket.LineOld, "АБВГ.1 Кронштейн:1");
    // The run writes the name actually given back into LineNew, number included, and LineOld
    // follows it.
    EXPECT_EQ(washer.LineNew, "Шайба 6:1");
    EXPECT_EQ(washer.LineOld, "Шайба 6:1");
    // Once a part number is written, ObozOld takes over the new value, so the record agrees with
    // the file.
    EXPECT_EQ(bracket.ObozOld, "АБВГ.2");
    EXPECT_EQ(nut.ObozOld, "ГАЙ.2");
    EXPECT_EQ(grease.ObozOld, "ВИРТ.1");
    EXPECT_EQ(glue.ObozOld, "КЛЕЙ.0") << "nothing written, so the parts list still knows the row by it";
    EXPECT_EQ(glue.OccuPosition, 7);
    // The progress text is cleared at the end of a run that did some work.
    EXPECT_EQ(sbOccu->Panels("rec")->Text(), "");
}

TEST_F(KespUpdateTest, Version10NamesTheFilesTheOlderWay)
{
    // Version 10 knows no document names: the phantom and the part numbers
    // are found by the file names.
    WriteProduct();
    // The host's version and the appVer argument of Update are separate settings, so both are set
    // to 10 here.
    ASSERT_TRUE(host.application->SoftwareVersionMajor(10));
    clsOccu& bracket = Bracket();
    clsOccu& nut = Record("Гайка М6:1", "Гайка М6.ipt");
    // A name with its own free number is kept as given, even inside the phantom: ":7" is not
    // replaced by a lower number.
    nut.LineNew = "Гайка М6:7";
    desktop::MsgBoxRecorder boxes;
    Update(true, true, "Узел.iam", 10);
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join("; ").toStdString();
    EXPECT_EQ(bracket.ObozOld, "АБВГ.2");
    EXPECT_EQ(OnDisk("Кронштейн.ipt").properties.designTracking.value(2), "АБВГ.2");
    EXPECT_EQ(Names(OnDisk("Крепеж.iam")), QStringList({"Гайка М6:7", "Клей:1"}));
}

TEST_F(KespUpdateTest, TakenNamesGetTheFirstFreeNumberExceptInAPhantom)
{
    host.WriteDocument("Болт М6.ipt", FixtureMaker::Part(3.2));
    host.WriteDocument("Винт.ipt", FixtureMaker::Part(2));
    host.WriteDocument("Шайба 6.ipt", FixtureMaker::Part(0.4));
    DocumentData set = FixtureMaker::Assembly();
    set.assembly.bomStructure = inventor::kPhantomBom;
    // The phantom holds its own "Болт М6:3", so the rename of its "Винт:5" collides inside
    // "Набор.iam" itself, whatever the names in "Ряд.iam" are.
    FixtureMaker::AddOccurrence(set, "Болт М6:3", "Болт М6.ipt");
    FixtureMaker::AddOccurrence(set, "Винт:5", "Винт.ipt");
    host.WriteDocument("Набор.iam", set);
    DocumentData row = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(row, "Болт М6:1", "Болт М6.ipt");
    FixtureMaker::AddOccurrence(row, "Болт М6:3", "Болт М6.ipt");
    FixtureMaker::AddOccurrence(row, "Винт:1", "Винт.ipt");
    FixtureMaker::AddOccurrence(row, "Шайба:1", "Шайба 6.ipt");
    FixtureMaker::AddOccurrence(row, "Шайба:2", "Шайба 6.ipt");
    FixtureMaker::AddOccurrence(row, "Набор:1", "Набор.iam", inventor::kPhantomBom);
    host.WriteDocument("Ряд.iam", row);

    clsOccu& screw = Record("Винт:1", "Винт.ipt");
    // "Болт М6:3" is taken in "Ряд.iam". Counting from 1, ":1" is taken as well and ":2" is free,
    // so the screw becomes "Болт М6:2".
    screw.LineNew = "Болт М6:3";
    clsOccu& washer1 = Record("Шайба:1", "Шайба 6.ipt");
    // Both washers ask for the same bare name. The first gets "Шайба 6:1"; for the second that
    // number is now taken, so it gets "Шайба 6:2".
    washer1.LineNew = "Шайба 6";
    clsOccu& washer2 = Record("Шайба:2", "Шайба 6.ipt");
    washer2.LineNew = "Шайба 6";
    clsOccu& inPhantom = Record("Винт:5", "Винт.ipt");
    inPhantom.LineNew = "Болт М6:3";

    desktop::MsgBoxRecorder boxes;
    Update(false, false, "Ряд.iam");
    // The rename that fails in the phantom raises no message.
    EXPECT_TRUE(boxes.Prompts().isEmpty());
    EXPECT_EQ(Names(OnDisk("Ряд.iam")),
              QStringList({"Болт М6:1", "Болт М6:3", "Болт М6:2", "Шайба 6:1", "Шайба 6:2", "Набор:1"}));
    EXPECT_EQ(screw.LineNew, "Болт М6:2");
    EXPECT_EQ(screw.LineOld, "Болт М6:2");
    EXPECT_EQ(washer2.LineOld, "Шайба 6:2") << "a name without \":\" is never set as it stands";
    EXPECT_EQ(Names(OnDisk("Набор.iam")), QStringList({"Болт М6:3", "Винт:5"})) << "only the name itself is tried";
    EXPECT_EQ(inPhantom.LineOld, "Винт:5");
    // After a failed rename the record keeps the wanted name in LineNew and the real one in
    // LineOld, so the two differ.
    EXPECT_EQ(inPhantom.LineNew, "Болт М6:3");
}

TEST_F(KespUpdateTest, AfterFiveHundredTakenNumbersTheNameStaysWithAWarning)
{
    host.WriteDocument("Болт.ipt", FixtureMaker::Part(1));
    DocumentData row = FixtureMaker::Assembly();
    // Fills "Болт:1" to "Болт:500". "Болт:501" would be free, so the warning below also shows that
    // the search ends at 500.
    for (int n = 1; n <= 500; ++n)
        FixtureMaker::AddOccurrence(row, QStringLiteral("Болт:%1").arg(n), "Болт.ipt");
    FixtureMaker::AddOccurrence(row, "Винт:1", "Болт.ipt");
    FixtureMaker::AddOccurrence(row, "Шайба:1", "Болт.ipt");
    host.WriteDocument("Ряд.iam", row);
    Record("Винт:1", "Болт.ipt").LineNew = "Болт";
    // This record comes after the one that fails and can be renamed without trouble, which shows
    // whether the loop carries on.
    Record("Шайба:1", "Болт.ipt").LineNew = "Шайба 6";

    desktop::MsgBoxRecorder boxes;
    Update(false, false, "Ряд.iam");
    // A fatal check, because the next line indexes the first box and needs it to exist.
    ASSERT_EQ(boxes.Prompts(), QStringList({"Не удалось обновить имя компонента \"Винт:1\""}));
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
    const QStringList names = Names(OnDisk("Ряд.iam"));
    // Skips the 500 bolts and leaves the last two occurrences.
    EXPECT_EQ(names.mid(500), QStringList({"Винт:1", "Шайба 6:1"})) << "the update goes on";
}

TEST_F(KespUpdateTest, AnAssemblyTheUserHadOpenIsChangedButNotSaved)
{
    WriteProduct();
    Bracket();
    // Hashes of the whole files catch any write to disk, not just a change in the fields the tests
    // know about.
    const QByteArray unitBefore = FileHash(host.Path("Узел.iam"));
    const QByteArray partBefore = FileHash(host.Path("Кронштейн.ipt"));
    ASSERT_TRUE(host.application->Documents().Value().Open(host.Path("Узел.iam")));

    Update();
    ASSERT_TRUE(Loaded("Узел.iam")) << "left open";
    EXPECT_EQ(FileHash(host.Path("Узел.iam")), unitBefore);
    EXPECT_EQ(FileHash(host.Path("Кронштейн.ipt")), partBefore);
    const inventor::Document unit = host.application->Documents().Value().ItemByName(host.Path("Узел.iam")).Value();
    // The new name exists in memory alone: the document is marked as changed while both files keep
    // their old bytes.
    EXPECT_FALSE(unit.Saved().Value());
    EXPECT_EQ(unit.ComponentDefinition().Value().Occurrences().Value().Item(1).Value().Name().Value(),
              "АБВГ.1 Кронштейн:1");
}

TEST_F(KespUpdateTest, TheSaveOptionsSaveTheOpenAssemblyAndTheWrittenModels)
{
    WriteProduct();
    host.WriteDocument("Лист 10.ipt", FixtureMaker::Part(100, "Сталь 3", "ЛИСТ.0"));
    Bracket();
    // The blank is not an occurrence of "Узел.iam"; it is reached through its own open document.
    clsOccu& blank = Record("Лист 10", "Лист 10.ipt");
    blank.ThisZagot = true;
    blank.ObozNew = "ЛИСТ.1";
    ASSERT_TRUE(host.application->Documents().Value().Open(host.Path("Узел.iam")));
    ASSERT_TRUE(host.application->Documents().Value().Open(host.Path("Лист 10.ipt"), false));
    // These options are globals shared with other tests, so their values are kept to be put back.
    const bool kept[] = {gbAsseUpdate, gbAsseSaveAfterUpdate, gbOccurencesUpdate, gbOccuSaveAfterUpdate};
    gbAsseUpdate = gbAsseSaveAfterUpdate = gbOccurencesUpdate = gbOccuSaveAfterUpdate = true;

    Update();
    // Restored before the first ASSERT, which would leave the test on failure and carry the
    // changed options into later tests.
    gbAsseUpdate = kept[0];
    gbAsseSaveAfterUpdate = kept[1];
    gbOccurencesUpdate = kept[2];
    gbOccuSaveAfterUpdate = kept[3];
    ASSERT_TRUE(Loaded("Узел.iam")) << "left open";
    EXPECT_EQ(Names(OnDisk("Узел.iam")).value(0), "АБВГ.1 Кронштейн:1");
    EXPECT_EQ(OnDisk("Кронштейн.ipt").properties.designTracking.value(2), "АБВГ.2");
    EXPECT_EQ(OnDisk("Лист 10.ipt").properties.designTracking.value(2), "ЛИСТ.1") << "the open blank";
}

TEST_F(KespUpdateTest, PartNumbersOnlyOnRequest)
{
    WriteProduct();
    host.WriteDocument("Лист 10.ipt", FixtureMaker::Part(100, "Сталь 3", "ЛИСТ.0"));
    // Bracket() is not used because it also sets a new name; here the part number is the sole
    // edit.
    clsOccu& bracket = Record("Кронштейн:1", "Кронштейн.ipt");
    bracket.ObozOld = "АБВГ.1";
    bracket.ObozNew = "АБВГ.2";
    clsOccu& blank = Record("Лист 10", "Лист 10.ipt");
    blank.ThisZagot = true;
    blank.ObozNew = "ЛИСТ.1";
    ASSERT_TRUE(host.application->Documents().Value().Open(host.Path("Лист 10.ipt"), false));

    Update(false);
    EXPECT_EQ(OnDisk("Кронштейн.ipt").properties.designTracking.value(2), "АБВГ.1");
    // ObozOld must stay behind when nothing is written: the second run below uses the same records
    // and still has to see a difference.
    EXPECT_EQ(bracket.ObozOld, "АБВГ.1");
    // The handle is taken between the runs and read again after the second, which works because
    // the user's document stays open throughout.
    const inventor::Document sheet = host.application->Documents().Value().ItemByName(host.Path("Лист 10.ipt")).Value();
    EXPECT_EQ(kesp.PartNumberRead(sheet), "ЛИСТ.0") << "not even the blank's";

    Update(true);
    EXPECT_EQ(OnDisk("Кронштейн.ipt").properties.designTracking.value(2), "АБВГ.2");
    EXPECT_EQ(kesp.PartNumberRead(sheet), "ЛИСТ.1") << "the open blank, left unsaved";
    // The save options are not switched on here, so the open blank changes in memory while its
    // file keeps the old number.
    EXPECT_EQ(OnDisk("Лист 10.ipt").properties.designTracking.value(2), "ЛИСТ.0");
}

TEST_F(KespUpdateTest, VirtualComponentQuantityAndFinishedParts)
{
    DocumentData unit = FixtureMaker::Assembly();
    AddVirtual(unit, "Клей");
    AddVirtual(unit, "Лента");
    AddVirtual(unit, "Пруток");
    // The old marks that the write-back must replace or remove.
    for (inventor::OccurrenceData& o : unit.assembly.occurrences) {
        o.virtualDefinition->attributeSets = {
            {"Kesp", {{"Quantity", inventor::kStringType, 0, "старое"}}},
            {"KespFinishedPaths", {{"Path0", inventor::kStringType, 0, "Старая.ipt"}}}};
    }
    host.WriteDocument("Узел.iam", unit);
    clsOccu& glue = Record("Клей:1");
    // Both a piece count and a quantity are set. The count wins: it goes to bomQuantity as "4" and
    // the old Quantity attribute disappears.
    glue.Pieces = "4";
    glue.Quantity("0,5 кг");
    clsOccu& tape = Record("Лента:1");
    tape.Quantity("2 м");
    // Three kinds of path: inside the projects folder, empty, and already relative. The empty one
    // uses up no number, so the third entry is saved as Path1.
    tape.FinishedPaths({host.Path("Проекты/Деталь 1.ipt"), "", "Другие/Деталь 2.ipt"});
    Record("Пруток:1");
    // The folder is given with a trailing slash, yet the saved path still starts with one:
    // "/Деталь 1.ipt".
    ASSERT_TRUE(host.application->ProjectsFolder(host.Path("Проекты/")));

    Update();
    const DocumentData saved = OnDisk("Узел.iam");
    EXPECT_EQ(Attributes(VirtualOf(saved, "Клей:1").attributeSets, "Kesp"), QStringList())
        << "a piece count replaces the quantity attribute";
    EXPECT_EQ(VirtualOf(saved, "Клей:1").bomQuantity, "4");
    EXPECT_EQ(Attributes(VirtualOf(saved, "Лента:1").attributeSets, "Kesp"), QStringList({"Quantity=2 м"}));
    EXPECT_EQ(Attributes(VirtualOf(saved, "Лента:1").attributeSets, "KespFinishedPaths"),
              QStringList({"Path0=/Деталь 1.ipt", "Path1=Другие/Деталь 2.ipt"}))
        << "relative to the projects folder, the empty path left out";
    EXPECT_EQ(Attributes(VirtualOf(saved, "Пруток:1").attributeSets, "KespFinishedPaths"), QStringList({"<none>"}))
        << "a blank without finished parts loses the set";
}

TEST_F(KespUpdateTest, AStopClosesTheAssemblyTheRunOpenedWithoutSaving)
{
    for (const bool bInSequence : {false, true}) {
        SCOPED_TRACE(bInSequence ? "with the browser arrangement" : "without it");
        // Each pass starts from freshly written files, and the hashes are taken after this.
        WriteProduct();
        // Drops the records of the previous pass but keeps the first element, since the records
        // are counted from 1.
        goArrOccu.resize(1);
        Record("Шайба:1", "Шайба 6.ipt").LineNew = "Шайба 6";
        clsOccu& bracket = Record("Кронштейн:1", "Кронштейн.ipt");
        bracket.ObozOld = "АБВГ.1";
        bracket.ObozNew = "АБВГ.2";
        const QByteArray unitBefore = FileHash(host.Path("Узел.iam"));
        const QByteArray partBefore = FileHash(host.Path("Кронштейн.ipt"));
        // The stop is seen at the first poll: after the first rename attempt.
        gbStop = true;
        Update(true, bInSequence);
        // The stop flag is global and would cut short the next pass or a later test if it stayed
        // set.
        gbStop = false;
        EXPECT_FALSE(Loaded("Узел.iam")) << "nothing half-written stays behind for the next load";
        EXPECT_FALSE(Loaded("Кронштейн.ipt"));
        EXPECT_EQ(FileHash(host.Path("Узел.iam")), unitBefore);
        EXPECT_EQ(FileHash(host.Path("Кронштейн.ipt")), partBefore);
    }
}

TEST_F(KespUpdateTest, NothingToWriteLeavesEverythingAsItWas)
{
    WriteProduct();
    // A marker text: if the run touched the progress panel at all, even just to clear it, the last
    // check would notice.
    sbOccu->Panels("rec")->Text("7 / 7");
    basic::StrArray2 arrVar = Executions({"Узел.iam"});
    QString ffnAsseDoc;
    int v = -1;
    // Part numbers and the browser arrangement are both requested, but no record was made, so
    // neither is a reason to open the assembly.
    kesp.SP_OccurrencesUpdate(arrVar, ffnAsseDoc, v, true, true, sbOccu, 14, nullptr);
    EXPECT_EQ(ffnAsseDoc, "");
    EXPECT_FALSE(Loaded("Узел.iam")) << "not opened";
    EXPECT_EQ(sbOccu->Panels("rec")->Text(), "7 / 7");
}

} // namespace
