// Substitutes added and deleted through the recording adapter, and the
// item number taken as the previous record's, on a loaded project of two
// executions.
#include "mavo/specification/builder/tests/SpecWindowWorkSupport.h"

#include "mavo/specification/builder/RecordClassification.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/desktop/FileDialog.h"

using namespace spec_work_test;

namespace {

const QString kSubstFolder = QStringLiteral("C:\\Проекты\\Кронштейн\\");
// Sections by designation: recognition is on.
const QString kPlate = QStringLiteral("АБВГ.301001.000 Плита");
const QString kBar = QStringLiteral("АБВГ.301002.000 Планка");
const QString kPlateFile = kSubstFolder + QStringLiteral("АБВГ.301001.000 Плита.ipt");
const QString kVariantFile = kSubstFolder + QStringLiteral("АБВГ.301001.001 Плита.ipt");
const QString kVariant = QStringLiteral("—АБВГ.301001.001 Плита");
const QString kSheet = QStringLiteral("—Лист 2 ГОСТ 19903-74");

class SubstitutesTest : public SpecWindowWorkTest {
protected:
    SubstitutesTest() { noThumbnails = true; }
    void SetUp() override
    {
        SpecWindowWorkTest::SetUp();
        gbObozRecognition = true;
    }
    // Each execution: the plate (with its model) and a bar.
    frmSpec& Project()
    {
        frmSpec& w = LoadedWith(2, [](int vv) {
            const QString numb = gsArrVar(6, vv);
            clsOccu& plate = AddOccu(kPlate, QStringLiteral("3"), numb);
            plate.FileName = QStringLiteral("АБВГ.301001.000 Плита.ipt");
            plate.FullFileName = kPlateFile;
            clsOccu& bar = AddOccu(kBar, QStringLiteral("3"), numb);
            bar.FullFileName = kSubstFolder + QStringLiteral("АБВГ.301002.000 Планка.ipt");
        });
        // The adapter as the Parts describe it: the substitute, then its
        // blank, appended; the execution's plates become detachable.
        cad.substituteAdd = [this](const QString& ffn, bool) {
            if (stopInAdapter) {
                gbStop = true;
                return;
            }
            const QString numb = gsArrVar(6, C<forms::TabStrip>(frmSpec::Default(), "tsVars")->SelectedItem() - 1);
            clsOccu& variant = AddOccu(kVariant, QString(), numb, QStringLiteral("0"));
            variant.FullFileName = ffn;
            variant.ThisSubstitute = true;
            variant.DetachablePath = kPlateFile;
            variant.ZagotPath = kSubstFolder + QStringLiteral("Лист.ipt");
            if (withBlank) {
                clsOccu& sheet = AddOccu(kSheet, QString(), numb, QStringLiteral("0"));
                sheet.FullFileName = variant.ZagotPath;
                sheet.ThisZagot = true;
            }
            for (size_t i = 1; i < goArrOccu.size(); ++i)
                if (goArrOccu[i]->VarNumb == numb && goArrOccu[i]->FullFileName == kPlateFile) {
                    goArrOccu[i]->ThisDetachable = true;
                    goArrOccu[i]->SubstitutePath = ffn;
                }
        };
        return w;
    }
    static int RowOf(frmSpec& w, const QString& line)
    {
        auto* lvOccu = C<forms::ListView>(w, "lvOccu");
        for (int row = 1; row <= lvOccu->Count(); ++row)
            if (goArrOccu.at(size_t(lvOccu->ItemToolTipText(row).toInt()))->LineNew == line)
                return row;
        ADD_FAILURE() << "no row " << line.toStdString();
        return 0;
    }
    // The record's row in the list of execution tab (1-based) clicked.
    static void Select(frmSpec& w, const QString& line, int tab = 1)
    {
        ShowTab(w, tab);
        C<forms::ListView>(w, "lvOccu")->UserItemClick(RowOf(w, line));
    }
    static QStringList Lines()
    {
        QStringList lines;
        for (size_t i = 1; i < goArrOccu.size(); ++i)
            lines << goArrOccu[i]->VarNumb + u' ' + goArrOccu[i]->LineNew;
        return lines;
    }
    // Every record with its section, substitute and pieces, for a failure.
    static QString RecordsDump()
    {
        QStringList lines;
        for (size_t i = 1; i < goArrOccu.size(); ++i) {
            const clsOccu& rec = *goArrOccu[i];
            lines << QStringList{rec.VarNumb + u' ' + rec.LineNew, rec.Sect, rec.SubstitutePath, rec.Pieces}.join(u'/');
        }
        return lines.join(u'\n');
    }
    static clsOccu* ByLine(const QString& line, const QString& numb)
    {
        for (size_t i = 1; i < goArrOccu.size(); ++i)
            if (goArrOccu[i]->LineNew == line && goArrOccu[i]->VarNumb == numb)
                return goArrOccu[i].get();
        return nullptr;
    }
    // Adds the variant to the plate of the first execution.
    void AddVariant(frmSpec& w, int tab = 1)
    {
        desktop::FileDialogRecorder dialogs({kVariantFile});
        Select(w, kPlate, tab);
        w.mnuSubstituteAdd_Click();
    }

    bool withBlank = true;
    bool stopInAdapter = false;
};

TEST_F(SubstitutesTest, TheFileIsChosenByModeAndOnlyInventorAndProEngineerCallTheAdapter)
{
    const struct {
        bool* mode;
        const char* filter;  // "" for Pro/ENGINEER's own dialog
        bool adapterCalled;
    } cases[] = {
        {&gbInventorMode, "Autodesk Inventor Files (*.iam;*.ipt)|*.iam;*.ipt", true},
        {&gbCatiaMode, "CATIA Files (*.CATproduct;*.CATpart)|*.CATproduct;*.CATpart", false},
        {&gbProEMode, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter);
        frmSpec& w = Project();
        w.st.sDirPj = root.Path();
        const size_t before = goArrOccu.size();
        const QString lastSect = goArrOccu.back()->Sect;
        ResetModes();
        *c.mode = true;
        cad.proeFile = kVariantFile;
        cad.calls.clear();
        desktop::FileDialogRecorder dialogs({kVariantFile});
        Select(w, kPlate);
        w.mnuSubstituteAdd_Click();
        if (*c.filter) {
            ASSERT_EQ(dialogs.Dialogs().size(), 1u);
            EXPECT_EQ(dialogs.Dialogs()[0].title, "Выбор производственно-технологического варианта изделия");
            EXPECT_EQ(dialogs.Dialogs()[0].filter, QString::fromUtf8(c.filter));
            EXPECT_EQ(dialogs.Dialogs()[0].initDir, root.Path());
        } else {
            EXPECT_TRUE(dialogs.Dialogs().empty());
            EXPECT_EQ(cad.CallsOf(QStringLiteral("GetProEngineerFile")),
                      QStringList{"GetProEngineerFile True|True|Выбор варианта изделия"});
            EXPECT_TRUE(w.isVisible());
        }
        EXPECT_EQ(cad.CallsOf(QStringLiteral("SP_SubstituteAdd")).size(), c.adapterCalled ? 1 : 0);
        if (!c.adapterCalled) {
            EXPECT_EQ(goArrOccu.size(), before);
            EXPECT_EQ(goArrOccu.back()->Sect, lastSect) << "no record was appended to take a section";
        }
        w.Unload();
    }
}

TEST_F(SubstitutesTest, ASubstituteWithABlankAddsTwoRecordsThatTakeTheDetachablesCount)
{
    frmSpec& w = Project();
    gsArrVar(7, 0) = QStringLiteral("О1");
    // A stop left set by an earlier operation does not end this one.
    gbStop = true;
    AddVariant(w);

    EXPECT_EQ(cad.CallsOf(QStringLiteral("SP_SubstituteAdd")),
              QStringList{"SP_SubstituteAdd " + kVariantFile + "|" + kPlateFile + "|К0|00|О1|True"});
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join(u'|').toStdString();
    const clsOccu* variant = ByLine(QStringLiteral("АБВГ.301001.001 Плита"), QStringLiteral("00"));
    const clsOccu* sheet = ByLine(QStringLiteral("Лист 2 ГОСТ 19903-74"), QStringLiteral("00"));
    ASSERT_TRUE(variant && sheet) << RecordsDump().toStdString();
    EXPECT_EQ(variant->Sect, "2");
    EXPECT_EQ(sheet->Sect, "4");
    EXPECT_EQ(variant->Pieces, "1") << "the plate it may replace";
    EXPECT_EQ(sheet->Pieces, "1");
    EXPECT_FALSE(ByLine(kPlate, QStringLiteral("01"))->ThisDetachable) << "the other execution";
    EXPECT_EQ(Journal(QStringLiteral("FillingSpecAndOccu")),
              QStringList{"FillingSpecAndOccu 1|АБВГ.301001.000 Плита|1"});
}

TEST_F(SubstitutesTest, TheComponentsOwnFileAndAFileOfTheExecutionAreRefused)
{
    frmSpec& w = Project();
    const struct {
        QString file;
        const char* message;
        const char* icon;
    } cases[] = {
        {kPlateFile.toUpper(), "Производственно-технологический вариант изделия должен иметь отличное имя файла",
         "critical"},
        {kSubstFolder + QStringLiteral("АБВГ.301002.000 Планка.ipt"),
         "Выбранный производственно-технологический вариант изделия\r\nуже присутствует в текущем исполнении",
         "information"},
    };
    for (const auto& c : cases) {
        boxes.Clear();
        desktop::FileDialogRecorder dialogs({c.file});
        Select(w, kPlate);
        w.mnuSubstituteAdd_Click();
        EXPECT_EQ(boxes.Prompts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(boxes.Boxes().back().IconName(), c.icon);
    }
    EXPECT_TRUE(cad.CallsOf(QStringLiteral("SP_SubstituteAdd")).isEmpty());

    // This execution's plate file is no record of the other one.
    boxes.Clear();
    ByLine(kPlate, QStringLiteral("01"))->FullFileName = kSubstFolder + QStringLiteral("Плита-01.ipt");
    AddVariant(w, 2);
    EXPECT_EQ(cad.CallsOf(QStringLiteral("SP_SubstituteAdd")).size(), 1);
}

TEST_F(SubstitutesTest, AStopInTheAdapterIsReportedAndNothingIsRebuilt)
{
    frmSpec& w = Project();
    stopInAdapter = true;
    journal.clear();
    AddVariant(w);
    EXPECT_EQ(boxes.Prompts(), QStringList{"Остановлено пользователем"});
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "critical");
    EXPECT_TRUE(Journal(QStringLiteral("FillingSpecAndOccu")).isEmpty());
    EXPECT_TRUE(gbStop) << "left for the next operation to clear";
}

TEST_F(SubstitutesTest, DeletingThroughTheSubstituteRemovesItAndItsBlankAndClosesTheGap)
{
    frmSpec& w = Project();
    const QStringList before = Lines();
    AddVariant(w);
    ASSERT_EQ(Lines().size(), before.size() + 2);
    clsOccu* const assembly = goArrOccu[0].get();

    Select(w, QStringLiteral("АБВГ.301001.001 Плита"));
    journal.clear();
    w.mnuSubstituteDel_Click();
    EXPECT_EQ(goArrOccu[0].get(), assembly);
    QStringList after = Lines();
    QStringList expected = before;
    after.sort();
    expected.sort();
    EXPECT_EQ(after, expected);
    for (size_t i = 1; i < goArrOccu.size(); ++i) {
        EXPECT_FALSE(goArrOccu[i]->ThisDetachable);
        EXPECT_TRUE(goArrOccu[i]->SubstitutePath.isEmpty());
    }
    EXPECT_EQ(Journal(QStringLiteral("FillingSpecAndOccu")).size(), 1);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(SubstitutesTest, DeletingNeverTouchesTheAssemblyWhenThereIsNoSubstituteRecord)
{
    frmSpec& w = Project();
    clsOccu* const assembly = goArrOccu[0].get();
    const size_t size = goArrOccu.size();
    // Marked detachable, but its substitute's record is gone.
    clsOccu& plate = *ByLine(kPlate, QStringLiteral("00"));
    plate.ThisDetachable = true;
    plate.SubstitutePath = kVariantFile;
    Select(w, kPlate);
    w.mnuSubstituteDel_Click();
    EXPECT_EQ(goArrOccu.size(), size);
    EXPECT_EQ(goArrOccu[0].get(), assembly);
    EXPECT_FALSE(plate.ThisDetachable);
    EXPECT_TRUE(boxes.Boxes().empty());

    // A record that is neither detachable nor a substitute: nothing.
    journal.clear();
    Select(w, kBar);
    w.mnuSubstituteDel_Click();
    EXPECT_TRUE(Journal(QStringLiteral("FillingSpecAndOccu")).isEmpty());
}

TEST_F(SubstitutesTest, PositionAsPreviousTogglesTheMarkOfTheNameInEveryExecution)
{
    frmSpec& w = Project();
    auto* lvOccu = C<forms::ListView>(w, "lvOccu");
    forms::Menu* item = w.MenuItem(QStringLiteral("mnuPoziAsPrev"));
    const auto marks = [] {
        QStringList found;
        for (size_t i = 1; i < goArrOccu.size(); ++i)
            if (goArrOccu[i]->LineNew == kPlate)
                found << goArrOccu[i]->PoziAsPrev;
        return found;
    };
    const int row = RowOf(w, kPlate);
    Select(w, kPlate);
    // Without an item number the command is ignored.
    lvOccu->ItemTag(row, QStringLiteral("0"));
    item->Checked(false);
    w.mnuPoziAsPrev_Click();
    EXPECT_FALSE(item->Checked());

    for (const char* expected : {"1", "0"}) {
        Select(w, kPlate);
        lvOccu->ItemTag(RowOf(w, kPlate), QStringLiteral("3"));
        item->Checked(QLatin1String(expected) == QLatin1String("0"));
        w.mnuPoziAsPrev_Click();
        EXPECT_EQ(marks(), (QStringList{expected, expected}));
    }
}

} // namespace
