// Virtual components added through the recording adapter and numbered
// per execution.
#include "mavo/specification/builder/tests/SpecWindowWorkSupport.h"

#include "mavo/specification/builder/VirtualComponent.h"
#include "mavo/specification/engine/clsOccu.h"

using namespace spec_work_test;

namespace {

class VirtualComponentTest : public SpecWindowWorkTest {
protected:
    VirtualComponentTest() { noThumbnails = true; }
};

TEST_F(VirtualComponentTest, NextIdentifierVCGivesTheSmallestNumberNotInUseInTheExecution)
{
    const struct {
        QStringList numbers00;  // after "<Virtual Component>", in order
        const char* expected;
    } cases[] = {
        {{}, "1"},
        {{" 1", " 2", " 4"}, "3"},
        {{" 2 ", " 3"}, "1"},
        // A component read without a number blocks none: the numbers in use still count.
        {{"", " 1"}, "2"},
        {{" 01"}, "1"},
    };
    for (const auto& c : cases) {
        goArrOccu.resize(1);
        for (const QString& n : c.numbers00)
            AddOccu(QStringLiteral("—Виртуальный компонент"), QStringLiteral("9")).FileName =
                kVirtualComponentMarker + n;
        // Another execution's numbers and other files count for nothing.
        AddOccu(QStringLiteral("—Виртуальный компонент 3"), QStringLiteral("9"), QStringLiteral("01")).FileName =
            kVirtualComponentMarker + QStringLiteral(" 1");
        AddOccu(QStringLiteral("Ось"), QStringLiteral("3")).FileName = QStringLiteral("2");
        EXPECT_EQ(NextIdentifierVC(QStringLiteral("00")), QLatin1String(c.expected))
            << c.numbers00.join(u'|').toStdString();
    }
}

TEST_F(VirtualComponentTest, AVirtualComponentGoesIntoTheBaseAssemblyAndTheSelectedExecutionsRecords)
{
    frmSpec& w = LoadedWith(2, [](int vv) {
        AddOccu(QStringLiteral("АБВГ.301001.000 Плита"), QStringLiteral("3"), gsArrVar(6, vv));
        if (vv == 0)
            AddVirtualComponent(gsArrVar(6, vv), QStringLiteral("1"));
    });
    C<forms::TabStrip>(w, "tsVars")->UserSelect(2);
    journal.clear();
    const size_t before = goArrOccu.size();
    w.mnuAsseAddVirt_Click();

    EXPECT_EQ(cad.CallsOf(QStringLiteral("AddVirtualComponent")),
              QStringList{"AddVirtualComponent " + gsArrVar(15, 0) + "|—Виртуальный компонент 2"});
    ASSERT_EQ(goArrOccu.size(), before + 1);
    const clsOccu& rec = *goArrOccu.back();
    EXPECT_TRUE(rec.ThisVirtComp);
    EXPECT_EQ(rec.FileName, "<Virtual Component> 2");
    EXPECT_EQ(rec.LineNew, "—Виртуальный компонент 2");
    EXPECT_EQ(rec.LineOld, rec.LineNew);
    EXPECT_EQ(rec.Pieces, "1");
    EXPECT_EQ(rec.OccuID, qint32(before));
    EXPECT_EQ(rec.VarNumb, "01");
    EXPECT_EQ(rec.VarCode, "К1");
    EXPECT_EQ(rec.Sect, "9");
    EXPECT_EQ(Journal(QStringLiteral("Filling")), QStringList{"FillingOccu Виртуальный компонент 2|0"})
        << "the list only: the record is in no section";
    EXPECT_EQ(w.MousePointer(), forms::vbDefault);
}

TEST_F(VirtualComponentTest, ARefusedAdditionAndTheProEngineerModeAddNothing)
{
    frmSpec& w = Loaded(1);
    const size_t before = goArrOccu.size();
    cad.virtualComponentResult = false;
    w.mnuAsseAddVirt_Click();
    ResetModes();
    gbProEMode = true;
    cad.virtualComponentResult = true;
    w.mnuAsseAddVirt_Click();

    EXPECT_EQ(cad.CallsOf(QStringLiteral("AddVirtualComponent")).size(), 1) << "Inventor only";
    EXPECT_EQ(boxes.Prompts(), (QStringList{"Виртуальный компонент не добавлен", "Виртуальный компонент не добавлен"}));
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
    EXPECT_EQ(goArrOccu.size(), before);
    EXPECT_EQ(w.MousePointer(), forms::vbDefault);
}

TEST_F(VirtualComponentTest, TheWindowsMenuItemsAndButtonsReachTheRecordCommands)
{
    frmSpec& w = Loaded(1);
    work.forwardRun = true;
    w.MenuItem(QStringLiteral("mnuAsseAddVirt"))->Click();
    EXPECT_EQ(cad.CallsOf(QStringLiteral("AddVirtualComponent")).size(), 1);
    C<forms::CommandButton>(w, "cmdKomt")->Value(true);
    C<forms::CommandButton>(w, "cmdNote")->Value(true);
    EXPECT_EQ(Journal(QStringLiteral("mnuSect")), (QStringList{"mnuSectKomt_Click", "mnuSectNote_Click"}));
    EXPECT_TRUE(w.BuilderCommand(QStringLiteral("ControlsColor(sbor)")));
    EXPECT_FALSE(w.BuilderCommand(QStringLiteral("mnuFileLoad_Click")));
}

} // namespace
