// The execution tabs and the wiring documents: the box's items by
// execution, the choice each tab keeps, the colours, the records moved to
// another wiring document, the timer's tick, and the window as the
// sections dialog sees it.
#include "mavo/specification/builder/tests/SpecWindowWorkSupport.h"

#include "mavo/specification/engine/SpecMarkers.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Timer.h"

using namespace spec_work_test;

namespace {

constexpr quint32 kGrey = 0xE0E0E0;
const QString kMe = QStringLiteral("Устанавливают по АБВГ.301000.000-02 МЭ");
const QString kE3 = QStringLiteral("Устанавливают при электромонтаже");
const QString kTb = QStringLiteral("Устанавливают по АБВГ.301000.000 ТБ");

class ExecutionTabsTest : public SpecWindowWorkTest {
protected:
    // The assembly drawing, a wiring drawing of execution 00, a circuit
    // diagram of every execution and a cable table of execution 01.
    static basic::StrArray2 WiringDoku()
    {
        basic::StrArray2 doku(11, 3);
        const char* rows[][4] = {{"", "АБВГ.301000.000", "00", "СБ"},
                                 {"00", "АБВГ.301000.000", "02", "МЭ"},
                                 {"", "АБВГ.301000.000", "000", "Э3"},
                                 {"01", "АБВГ.301000.000", "", "ТБ"}};
        for (int d = 0; d < 4; ++d)
            for (int cell = 0; cell < 4; ++cell)
                doku(cell + 1, d) = QString::fromUtf8(rows[d][cell]);
        return doku;
    }
    frmSpec& WithWiring(int executions)
    {
        frmSpec& w = Loaded(executions);
        w.st.arrDoku = WiringDoku();
        C<forms::ComboBox>(w, "cboForWiring")->BackColor(frmSpec::ButtonFace);
        return w;
    }
    static forms::TabStrip* Tabs(frmSpec& w) { return C<forms::TabStrip>(w, "tsVars"); }
    static forms::ComboBox* Box(frmSpec& w) { return C<forms::ComboBox>(w, "cboForWiring"); }
};

TEST_F(ExecutionTabsTest, TheBoxOffersTheExecutionsWiringDocumentsWithTheCircuitDiagramFirst)
{
    frmSpec& w = WithWiring(2);
    Tabs(w)->SelectedItem(1);
    Box(w)->BackColor(frmSpec::ButtonFace);
    EXPECT_TRUE(w.FillingDocsForWiring(false));
    EXPECT_EQ(BoxItems(w), (QStringList{"", kE3, kMe}));
    EXPECT_EQ(Box(w)->ListIndex(), 0);
    EXPECT_EQ(Tabs(w)->TabTag(1), "0") << "item 0 was chosen, as a click";

    Tabs(w)->UserSelect(2);
    EXPECT_EQ(BoxItems(w), (QStringList{"", kE3, kTb}));

    // No wiring document: the empty item alone, nothing chosen.
    w.st.arrDoku = basic::StrArray2(11, 0);
    EXPECT_FALSE(w.FillingDocsForWiring(false));
    EXPECT_EQ(BoxItems(w), QStringList{""});
    EXPECT_EQ(Box(w)->ListIndex(), -1);

    // The codes come from the setting when it names some.
    w.st.arrDoku = WiringDoku();
    gsDocsForWiring = QStringLiteral("ТБ");
    EXPECT_TRUE(w.FillingDocsForWiring(false));
    EXPECT_EQ(BoxItems(w), (QStringList{"", kTb}));
    gsDocsForWiring.clear();
}

TEST_F(ExecutionTabsTest, EachTabKeepsItsChoiceWhileADocumentIsChosenAndTheColoursFollow)
{
    frmSpec& w = WithWiring(2);
    auto* lvOccu = C<forms::ListView>(w, "lvOccu");
    Tabs(w)->UserSelect(1);
    ASSERT_EQ(BoxItems(w), (QStringList{"", kE3, kMe}));
    journal.clear();

    Box(w)->ListIndex(2);
    EXPECT_EQ(Tabs(w)->TabTag(1), "2  АБВГ.301000.000-02 МЭ");
    EXPECT_TRUE(w.st.bForWiring);
    EXPECT_EQ(Box(w)->BackColor(), kGrey);
    EXPECT_EQ(lvOccu->BackColor(), kGrey);
    EXPECT_EQ(Journal("Filling"), (QStringList{"FillingSpecAndOccu 1||0", "FillingOccu |0"}));

    // The next tab keeps the box's items and applies its own choice: none.
    Tabs(w)->UserSelect(2);
    EXPECT_EQ(BoxItems(w), (QStringList{"", kE3, kMe}));
    EXPECT_EQ(Box(w)->ListIndex(), 0);
    EXPECT_FALSE(w.st.bForWiring);
    EXPECT_EQ(Box(w)->BackColor(), frmSpec::ButtonFace);
    EXPECT_EQ(lvOccu->BackColor(), 0xFFFFFFu);

    Box(w)->ListIndex(1);
    EXPECT_EQ(Tabs(w)->TabTag(2), "1  АБВГ.301000.000 Э3") << "the document of the item chosen";
    Tabs(w)->UserSelect(1);
    EXPECT_EQ(Box(w)->ListIndex(), 2);
    EXPECT_TRUE(w.st.bForWiring);
    // A path written with "/" names its file alone too.
    gsArrVar(15, 1) = QStringLiteral("/Проекты/Кронштейн/АБВГ.301000.001 Кронштейн.iam");
    Tabs(w)->UserSelect(2);
    EXPECT_EQ(Box(w)->ListIndex(), 1);

    // The tab shown: its assembly, its mass, the images.
    EXPECT_EQ(C<forms::Label>(w, "lblAsseMass")->Caption(), "11,5 кг");
    EXPECT_EQ(C<forms::TextBoxBase>(w, "txtTopSbor")->Text(), "АБВГ.301000.001 Кронштейн.iam");
    EXPECT_EQ(TabImages(w), (QStringList{"headsbordis", "headsbor"}));
    Tabs(w)->TabImage(2, QStringLiteral("headsborwire"));
    Tabs(w)->UserSelect(1);
    EXPECT_EQ(TabImages(w), (QStringList{"headsbor", "headsborwiredis"}));
    Tabs(w)->UserSelect(2);
    EXPECT_EQ(TabImages(w), (QStringList{"headsbordis", "headsborwire"}));
}

TEST_F(ExecutionTabsTest, ChoosingAnotherDocumentMovesTheOtherExecutionsRecordsToIt)
{
    frmSpec& w = WithWiring(2);
    Tabs(w)->UserSelect(1);
    Tabs(w)->UserSelect(2);
    ASSERT_EQ(BoxItems(w), (QStringList{"", kE3, kTb}));
    // Records of execution 00, whose number tab 2's "01" does not contain,
    // and of 01 itself.
    std::vector<clsOccu*> own, other;
    for (size_t i = 1; i < goArrOccu.size(); ++i)
        (goArrOccu[i]->VarNumb == QLatin1String("01") ? own : other).push_back(goArrOccu[i].get());
    ASSERT_EQ(other.size(), 2u);
    const QString me = QStringLiteral("АБВГ.301000.000-02 МЭ");
    const QString tb = QStringLiteral("АБВГ.301000.000 ТБ");
    Box(w)->ListIndex(2);
    ASSERT_EQ(Tabs(w)->TabTag(2), "2  " + tb);
    own[0]->ObozForWiring = tb;
    other[0]->ObozForWiring = me;
    other[1]->ObozForWiring = me;
    other[1]->LineNew = QStringLiteral("—") + other[1]->LineNew;

    w.cboForWiring_Click(); // the same document again: nothing moves
    EXPECT_EQ(other[0]->ObozForWiring, me);
    EXPECT_EQ(other[1]->ObozForWiring, me);

    Box(w)->ListIndex(1);
    EXPECT_EQ(other[0]->ObozForWiring, "АБВГ.301000.000 Э3");
    EXPECT_EQ(other[1]->ObozForWiring, "") << "left out of the specification";
    EXPECT_EQ(own[0]->ObozForWiring, tb) << "the tab's own execution stays";
}

TEST_F(ExecutionTabsTest, TheTagKeepsTheDocumentOfTheItemChosenNotTheFirstWiringDocument)
{
    frmSpec& w = WithWiring(2);
    Tabs(w)->UserSelect(1);
    ASSERT_EQ(BoxItems(w), (QStringList{"", kE3, kMe})) << "МЭ comes first in the documentation";
    Box(w)->ListIndex(1);
    EXPECT_EQ(Tabs(w)->TabTag(1), "1  АБВГ.301000.000 Э3");
}

TEST_F(ExecutionTabsTest, ANewLoadEndsTheWiringChoiceWithTheTabs)
{
    frmSpec& w = WithWiring(2);
    Tabs(w)->UserSelect(1);
    Box(w)->ListIndex(2);
    ASSERT_TRUE(w.st.bForWiring);
    // The next project has no wiring document, so no item 0 is chosen to
    // clear the flag: the load itself ends the choice.
    w.LoadData(false);
    EXPECT_FALSE(w.st.bForWiring);
    EXPECT_EQ(BoxItems(w), QStringList{""});
    EXPECT_EQ(Box(w)->BackColor(), frmSpec::ButtonFace);
}

TEST_F(ExecutionTabsTest, WithOneExecutionATabClickOnlyRefillsTheBox)
{
    frmSpec& w = WithWiring(1);
    journal.clear();
    w.tsVars_Click();
    EXPECT_EQ(BoxItems(w), (QStringList{"", kE3, kMe}));
    EXPECT_TRUE(Journal("ViewThumbnail").isEmpty());
}

TEST_F(ExecutionTabsTest, WhileADocumentIsChosenOnlyTheSectionsDialogRefillsTheBox)
{
    frmSpec& w = WithWiring(2);
    Tabs(w)->UserSelect(1);
    Box(w)->ListIndex(2);
    w.st.arrDoku(4, 1) = QStringLiteral("Э4");
    EXPECT_FALSE(w.FillingDocsForWiring(false));
    EXPECT_EQ(BoxItems(w), (QStringList{"", kE3, kMe}));
    w.SpecForm().FillingDocsForWiring();
    EXPECT_EQ(BoxItems(w), (QStringList{"", kE3, "Устанавливают по АБВГ.301000.000-02 Э4"}));
}

TEST_F(ExecutionTabsTest, TheDesignationShowsAVersionOnlyWhenItIsNotAllZeros)
{
    frmSpec& w = Loaded(1);
    const struct {
        const char* version;
        const char* text;
    } cases[] = {{"", "АБВГ.301000.000 МЭ"}, {"00", "АБВГ.301000.000 МЭ"}, {"000", "АБВГ.301000.000 МЭ"},
                 {"01", "АБВГ.301000.000-01 МЭ"}, {"02", "АБВГ.301000.000-02 МЭ"}, {"10", "АБВГ.301000.000-10 МЭ"}};
    w.st.arrDoku = basic::StrArray2(11, 0);
    w.st.arrDoku(2, 0) = QStringLiteral("АБВГ.301000.000");
    w.st.arrDoku(4, 0) = QStringLiteral("МЭ");
    for (const auto& c : cases) {
        w.st.arrDoku(3, 0) = QString::fromUtf8(c.version);
        EXPECT_EQ(w.ObozDocFromArrayDoku(0).toStdString(), c.text);
    }
}

TEST_F(ExecutionTabsTest, ATickPastTheLastExecutionChoosesNoTabAndDisarmsTheTimer)
{
    frmSpec& w = Loaded(2);
    Tabs(w)->UserSelect(1);
    w.st.nVar = 2;
    w.st.ffnAsseDoc = QStringLiteral("C:\\П\\АБВГ.301000.009 Кронштейн.iam");
    w.Timer2->Enabled(true);
    journal.clear();
    w.Timer2_Timer();
    EXPECT_EQ(Tabs(w)->SelectedItem(), 1);
    EXPECT_FALSE(w.Timer2->Enabled());
    EXPECT_FALSE(w.st.bTimer2);
    EXPECT_EQ(journal, QStringList{"ViewThumbnail picTopSbor|C:\\П\\АБВГ.301000.009 Кронштейн.iam"});
    EXPECT_EQ(C<forms::TextBoxBase>(w, "txtTopSbor")->Text(), "АБВГ.301000.009 Кронштейн.iam");

    // A tick for execution 01 chooses its tab and leaves the box alone.
    w.st.nVar = 1;
    w.Timer2->Enabled(true);
    const QStringList items = BoxItems(w);
    journal.clear();
    w.Timer2_Timer();
    EXPECT_EQ(Tabs(w)->SelectedItem(), 2);
    EXPECT_EQ(BoxItems(w), items);
    EXPECT_TRUE(Journal("FillingOccu").isEmpty());
}

TEST_F(ExecutionTabsTest, TheDialogsReachTheWindowThroughItsInterface)
{
    frmSpec& w = Loaded(1);
    ISpecForm& form = w.SpecForm();
    EXPECT_EQ(form.Cad(), &cad);
    EXPECT_EQ(form.sbOccu(), w.sbOccu);
    form.PROJ(QStringLiteral("Кронштейн"));
    form.ProjDir(QStringLiteral("/p/"));
    EXPECT_EQ(w.pj(), "Кронштейн");
    EXPECT_EQ(form.dirPj(), "/p/");
    form.mbLoad(true);
    EXPECT_TRUE(w.st.mbLoad);
    form.mbLoad(false);
    journal.clear();
    form.LoadData(false);
    EXPECT_EQ(Journal("SP_OccurrencesQuery").size(), 1);
    journal.clear();
    form.Execute(1);
    EXPECT_EQ(journal.value(0), "IsDrawDoc");
    EXPECT_EQ(form.NoteBox()->Text(), C<forms::TextBoxBase>(w, "txtPrim")->Text());

    // The window's own work answers the refresh command with the load.
    w.Work = work.own;
    journal.clear();
    w.mnuViewRefresh_Click();
    EXPECT_EQ(Journal("SP_OccurrencesQuery").size(), 1);
    w.Work = &work;
}

} // namespace
