// The component list of the specification window on a fixture occurrence
// array: its rows, the condensed view, the record view of a row, the check
// marks with their rules, the right button and keys, and the thumbnails.
#include "mavo/specification/window/tests/SpecWindowTestSupport.h"

#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/NaimForList.h"
#include "platform/com/ComCreate.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/thumbnail/IThumbnailViewer.h"
#include "quorvanet/clsFunc.h"
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/tests/TestDb.h"

#include <QMenu>
#include <QTest>

namespace {

// Add puts this folder before plain file names, so a record's full path is this text, a slash and
// the name.
const QString kProject = QStringLiteral("/Проекты/Кронштейн");
// This dash at the front of a record's LineNew marks it as excluded from the specification. The
// list shows the name without it.
const QString kDash = QStringLiteral("—");

// The viewer's class as a test makes it: one object a request, counted,
// with a picture for every file but those it is told have none.
struct ViewerRequests {
    // Paths in the order of the requests, with repeats, so the length is the number of times the
    // library was asked.
    QStringList files;
    // Full paths, compared exactly. A file listed here is still counted as asked.
    QStringList withoutPicture;
};

class CountingViewer : public IThumbnailViewer {
public:
    explicit CountingViewer(ViewerRequests& requests) : m_requests(requests) {}
    QImage Thumbnail(const QString& ffn) override
    {
        // Recorded before the decision about the picture, so that a request answered with none
        // counts as well.
        m_requests.files << ffn;
        if (m_requests.withoutPicture.contains(ffn))
            return {};
        // The size and colour carry no meaning; the image only has to be non-null. A default
        // QImage, as returned above, is null and stands for no picture.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(30, 90, 160));
        return image;
    }

private:
    // Not owned. The record belongs to the fixture and has to outlive each viewer made over it,
    // which lets many short-lived viewers add to one count.
    ViewerRequests& m_requests;
};

class OccuListTest : public SpecWindowTest {
protected:
    static void SetUpTestSuite()
    {
        // The database is made once for the whole suite and shared by its tests, unlike the
        // records and executions, which SetUp builds anew for each test.
        s_db = std::make_unique<SpecTestDb>();
    }
    static void TearDownTestSuite()
    {
        s_db.reset();
    }

    void SetUp() override
    {
        // The base comes first, then the mode. The two flags are set after GetSettingReg, so a
        // test starts with both off whatever that call leaves in them.
        SpecWindowTest::SetUp();
        gbInventorMode = true;
        GetSettingReg();
        gbObozRecognition = gbAutosorting = false;
        goArrOccu.clear();
        // Element 0 is a placeholder and real records start at index 1, so the first record a test
        // adds is goArrOccu[1].
        goArrOccu.push_back(std::make_unique<clsOccu>());
        Executions({"00"});
    }
    void TearDown() override
    {
        // The globals are emptied after the base has finished its own teardown. The array is left
        // with its placeholder, as SetUp builds it, and not empty.
        SpecWindowTest::TearDown();
        goArrOccu.clear();
        goArrOccu.push_back(std::make_unique<clsOccu>());
        gsArrVar.Erase();
    }

    static void Executions(const QStringList& numbers)
    {
        // ReDim takes upper bounds, not counts. One execution gives a second bound of 0 and
        // therefore one column; {"00", "01"} gives 1 and two columns.
        gsArrVar.ReDim(15, int(numbers.size()) - 1);
        for (int i = 0; i < numbers.size(); ++i) {
            gsArrVar(4, i) = QStringLiteral("АБВГ.301121.001");
            gsArrVar(6, i) = numbers.at(i);
        }
    }

    static clsOccu& Add(const QString& line, const QString& sect, const QString& pozi,
                        const QString& file = QString(), const QString& var = QStringLiteral("00"),
                        const QString& pieces = QStringLiteral("1"))
    {
        // The record lives on the heap and the array owns it through a unique_ptr. The returned
        // reference stays valid while later calls make the array grow, and ends when the array is
        // cleared.
        auto rec = std::make_unique<clsOccu>();
        rec->LineNew = rec->LineOld = line;
        rec->Sect = sect;
        rec->Pozi = pozi;
        rec->VarNumb = var;
        rec->Pieces = pieces;
        rec->FileName = file;
        // Names in angle brackets or braces, such as "<Virtual Component>1", are no files on disk,
        // and like an empty name they get no full path.
        if (!file.isEmpty() && !file.startsWith(u'<') && !file.startsWith(u'{'))
            rec->FullFileName = kProject + u'/' + file;
        goArrOccu.push_back(std::move(rec));
        return *goArrOccu.back();
    }

    // The window on its own work, one tab per execution, the viewer counted.
    frmSpec& Window()
    {
        frmSpec& w = ShowWithExecutionTabs(kProject);
        // Each request makes a new viewer, and all of them write to the fixture's one record. The
        // function captures the fixture, so it must not be called after the test is over.
        w.CreateViewer = [this](const QString&, QString*) {
            return std::make_shared<CountingViewer>(viewer);
        };
        return w;
    }
    // The row whose display name is that text; 0 for none.
    static int Row(frmSpec& w, const QString& naim)
    {
        // The list counts rows from 1. Where several rows carry the same name the topmost wins, so
        // tests with duplicates use row numbers instead.
        for (int row = 1; row <= List(w).Count(); ++row)
            if (List(w).SubItem(row, 2) == naim)
                return row;
        return 0;
    }
    // The panel reads as included records, a slash and listed records: "4 / 6" is four marked out
    // of six.
    static QString Rec(frmSpec& w) { return w.sbOccu->Panels(QStringLiteral("rec"))->Text(); }
    static QStringList Column(frmSpec& w, int column)
    {
        QStringList texts;
        for (int row = 1; row <= List(w).Count(); ++row)
            texts << List(w).SubItem(row, column);
        return texts;
    }
    // The wiring document АБВГ.301121.001 Э3 among the documentation.
    static void WiringDocument(frmSpec& w)
    {
        // Designation, execution and document code are separate fields. Records refer to the
        // document by designation and code joined with a blank, which gives "АБВГ.301121.001 Э3".
        w.st.arrDoku(2, 0) = QStringLiteral("АБВГ.301121.001");
        w.st.arrDoku(3, 0) = QStringLiteral("00");
        w.st.arrDoku(4, 0) = QStringLiteral("Э3");
    }
    // Fills the specification grids as well as the list, where FillingOccu fills the list alone.
    // Tests that look at grid rows or switch check marks start from here.
    static void Rebuild(frmSpec& w) { w.FillingSpecAndOccu(true, QString(), false, true, 0); }

    ViewerRequests viewer;
    // Takes the message boxes that the window would show, so a test does not stop at one and can
    // demand that there were none.
    desktop::MsgBoxRecorder boxes;

private:
    static inline std::unique_ptr<SpecTestDb> s_db;
};

TEST_F(OccuListTest, FillingListsTheSelectedExecutionsRecordsWithKeysMarksAndCounts)
{
    // The "СБ" or "ДЕ" in front belongs to the record's line and not to its display name: the
    // table below expects this row without it.
    Add(QStringLiteral("СБ АБВГ.301121.002 Опора"), "2", "1", QStringLiteral("АБВГ.301121.002 Опора.iam"));
    clsOccu& val = Add(QStringLiteral("ДЕ АБВГ.711141.001 Вал"), "3", "7", QStringLiteral("АБВГ.711141.001 Вал.ipt"));
    // With this set the item number is shown in parentheses, "(7)", while the row's tag keeps the
    // bare "7". The instance name on the next line replaces the file name in the file column.
    val.PoziAsPrev = QStringLiteral("1");
    val.InstanceName = QStringLiteral("Вал:1");
    clsOccu& bolt = Add(QStringLiteral("Болт M6x20 ГОСТ 7798-70"), "4", "3", QStringLiteral("Bolt M6x20.ipt"), "00", "4");
    // This path lies outside the project folder, and the row expects the icon "stan_adop". The
    // washer from the project folder, in the same section, expects "stan".
    bolt.FullFileName = QStringLiteral("/Библиотека/Bolt M6x20.ipt");
    Add(kDash + QStringLiteral("Шайба 6 ГОСТ 11371-78"), "4", "4", QStringLiteral("Шайба.ipt"));
    Add(QStringLiteral("Ось"), "3", "9", QStringLiteral("Ось.ipt"), "01");
    Add(QStringLiteral("Прочее"), "9", "");
    clsOccu& cable = Add(QStringLiteral("Кабель"), "5", "5", QStringLiteral("<Virtual Component>1"));
    cable.ThisVirtComp = true;
    cable.ObozForWiring = QStringLiteral("АБВГ.301121.001 Э3");
    // Set before the window opens, because the window gets one tab per execution.
    Executions({"00", "01"});

    frmSpec& w = Window();
    forms::ListView& lv = List(w);
    ASSERT_EQ(lv.ColumnCount(), 10);
    EXPECT_EQ(lv.ColumnHeaderText(2), "Наименование");
    EXPECT_EQ(lv.ColumnHeaderText(3), "Имя файла");
    EXPECT_EQ(lv.ColumnKey(4), "pcs");
    EXPECT_EQ(lv.ColumnHeaderIcon(9), "attrvolume");

    w.FillingOccu(QString(), 0);
    // Seven records were added and one belongs to execution 01, which leaves six rows for the tab
    // selected at opening.
    ASSERT_EQ(lv.Count(), 6) << "the record of execution 01 is not listed";
    const struct {
        const char* naim;
        const char* key;
        const char* pozi;
        const char* tag;
        const char* file;
        bool checked;
    } rows[] = {
        {"АБВГ.301121.002 Опора", "sbor", "1", "1", "АБВГ.301121.002 Опора.iam", true},
        {"АБВГ.711141.001 Вал", "deta", "(7)", "7", "Вал:1", true},
        {"Болт M6x20 ГОСТ 7798-70", "stan_adop", "3", "3", "Bolt M6x20.ipt", true},
        {"Шайба 6 ГОСТ 11371-78", "stan", "4", "4", "Шайба.ipt", false},
        {"Прочее", "nocompothe", "", "", "", false},
        {"Кабель", "vcprch", "5", "5", "<Virtual Component>1", true},
    };
    for (int r = 1; r <= 6; ++r) {
        const auto& row = rows[r - 1];
        SCOPED_TRACE(row.naim);
        EXPECT_EQ(lv.SubItem(r, 2), QString::fromUtf8(row.naim));
        EXPECT_EQ(lv.ItemSmallIcon(r), QLatin1String(row.key));
        EXPECT_EQ(lv.SubItem(r, 1), QString::fromUtf8(row.pozi));
        EXPECT_EQ(lv.ItemTag(r), QString::fromUtf8(row.tag));
        EXPECT_EQ(lv.SubItem(r, 3), QString::fromUtf8(row.file));
        EXPECT_EQ(lv.ItemChecked(r), row.checked);
        // Row and record point at each other: the row's tooltip text holds the index in the array,
        // the record holds its row. They differ once a record is skipped, so row 6 here leads to
        // index 7.
        const int index = lv.ItemToolTipText(r).toInt();
        EXPECT_EQ(goArrOccu[size_t(index)]->OccuPosition, r) << "the record's row number";
    }
    EXPECT_EQ(lv.SubItem(3, 4), "4");
    // The wiring record: "Э" in bold and a wider first column.
    EXPECT_EQ(lv.ItemText(6), "Э");
    EXPECT_TRUE(lv.ItemBold(6));
    EXPECT_EQ(lv.ItemText(1), "");
    EXPECT_FALSE(lv.ItemBold(1));
    // Widths are compared with a tolerance of 15. The first column is wider here only because a
    // row carries the "Э"; the next execution has none and the same column goes back to 600.
    EXPECT_NEAR(lv.ColumnWidth(0), 700, 15);
    EXPECT_EQ(w.Control<forms::TabStrip>("tsVars")->TabImage(1), "headsborwire");
    // Marked are the support, the shaft, the bolt and the cable. The washer is excluded and the
    // section "9" record takes no mark.
    EXPECT_EQ(Rec(w), "4 / 6");
    EXPECT_TRUE(w.sbOccu->Panels(QStringLiteral("rec"))->HasPicture());
    EXPECT_EQ(lv.SelectedItem(), 1);

    // The other execution.
    w.Control<forms::TabStrip>("tsVars")->SelectedItem(2);
    // The list is refilled by hand after the tab is chosen, so the expectations below rest on this
    // call.
    w.FillingOccu(QString(), 0);
    EXPECT_EQ(Column(w, 2), QStringList{"Ось"});
    EXPECT_EQ(Rec(w), "1 / 1");
    EXPECT_NEAR(lv.ColumnWidth(0), 600, 15);
    EXPECT_EQ(w.Control<forms::TabStrip>("tsVars")->TabImage(2), "headsbor");

    // An empty execution.
    Executions({"00", "01", "02"});
    // The window is already open when the third execution appears, so its tab has to be added here
    // as well.
    w.Control<forms::TabStrip>("tsVars")->AddTab("02", "02");
    w.Control<forms::TabStrip>("tsVars")->SelectedItem(3);
    w.FillingOccu(QString(), 0);
    EXPECT_EQ(lv.Count(), 0);
    EXPECT_EQ(Rec(w), "0 / 0");
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join(u'|').toStdString();
}

TEST_F(OccuListTest, ItemNumberColumnWidensForLongNumbersAndNeverNarrows)
{
    clsOccu& rec = Add(QStringLiteral("Вал"), "3", "12", QStringLiteral("Вал.ipt"));
    frmSpec& w = Window();
    forms::ListView& lv = List(w);
    // Two characters need 400, three need 550 and five need 700. Each step refills the same
    // window, so when "12" comes back after "123" the column keeps its 550, and "1" at the end
    // keeps 700.
    const struct {
        const char* pozi;
        double width;
    } steps[] = {{"12", 400}, {"123", 550}, {"12", 550}, {"1234A", 700}, {"1", 700}};
    for (const auto& s : steps) {
        rec.Pozi = QLatin1String(s.pozi);
        w.FillingOccu(QString(), 0);
        EXPECT_NEAR(lv.ColumnWidth(1), s.width, 15) << s.pozi;
    }
}

TEST_F(OccuListTest, SelectionByDisplayNameElseTheFirstRow)
{
    Add(QStringLiteral("Ось"), "3", "1", QStringLiteral("Ось.ipt"));
    Add(QStringLiteral("ДЕ АБВГ.711141.001 Вал"), "3", "2", QStringLiteral("Вал.ipt"));
    Add(QStringLiteral("ДЕ АБВГ.711141.001 Вал"), "3", "3", QStringLiteral("Вал2.ipt"));
    frmSpec& w = Window();
    // The name is given as the list shows it, without the "ДЕ" of the record's line. Two rows
    // carry it, 2 and 3.
    w.FillingOccu(QStringLiteral("АБВГ.711141.001 Вал"), 0);
    EXPECT_EQ(List(w).SelectedItem(), 2) << "the first row of that name";
    // Selecting by name also brings up the record view, and with the first of the two records:
    // index 2 in the array.
    EXPECT_EQ(w.Control<forms::TextBox>("txtPartNumber")->Text(), goArrOccu[2]->ObozNew);
    w.FillingOccu(QStringLiteral("Нет такого"), 0);
    EXPECT_EQ(List(w).SelectedItem(), 1);
    w.FillingOccu(QString(), 50);
    EXPECT_EQ(List(w).Count(), 3) << "a row number beyond the list scrolls nothing";
}

TEST_F(OccuListTest, CondensedViewMergesEqualNeighboursOnly)
{
    // The three washers are equal but for their quantities. Merged they show 2 + 0 + 3 = 5, the
    // blank quantity adding nothing.
    for (const char* pieces : {"2", "", "3"})
        Add(QStringLiteral("Шайба 6 ГОСТ 11371-78"), "4", "1", QStringLiteral("Шайба.ipt"), "00", QLatin1String(pieces));
    // The two equal screws have a nut between them and must stay two rows. Merging them would need
    // a sort, which the condensed view does not do.
    Add(QStringLiteral("Винт М4 ГОСТ 1491-80"), "4", "2", QStringLiteral("Винт.ipt"));
    Add(QStringLiteral("Гайка М4 ГОСТ 5915-70"), "4", "3", QStringLiteral("Гайка.ipt"));
    Add(QStringLiteral("Винт М4 ГОСТ 1491-80"), "4", "2", QStringLiteral("Винт.ipt"));
    Add(QStringLiteral("Ось"), "3", "4", QStringLiteral("Ось.ipt"));
    // Equal in name to the record before it but excluded. The two do not merge, since one row
    // could not show both check marks.
    Add(kDash + QStringLiteral("Ось"), "3", "4", QStringLiteral("Ось.ipt"));
    frmSpec& w = Window();

    w.mnuViewOccuCond_Click();
    EXPECT_FALSE(w.st.bOccuDeta);
    EXPECT_EQ(Column(w, 2), QStringList({"Шайба 6 ГОСТ 11371-78", "Винт М4 ГОСТ 1491-80", "Гайка М4 ГОСТ 5915-70",
                                        "Винт М4 ГОСТ 1491-80", "Ось", "Ось"}));
    EXPECT_EQ(Column(w, 4), QStringList({"5", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(List(w).ItemToolTipText(1), "1") << "the run keeps its first record";
    // Eight records stand behind the six rows, and only the dashed "Ось" is not included, hence
    // seven.
    EXPECT_EQ(Rec(w), "7 / 8") << "the panel counts the records";

    w.optViewOccu_Click(2);
    EXPECT_FALSE(w.st.bOccuDeta) << "no third view";
    // Index 1 is the detailed view. Each washer has its own row and quantity again, the blank one
    // included, so merging must not write the sum of 5 into the records.
    w.optViewOccu_Click(1);
    EXPECT_TRUE(w.MenuItem("mnuViewOccuDeta")->Checked());
    EXPECT_EQ(List(w).Count(), 8);
    EXPECT_EQ(Column(w, 4).mid(0, 3), QStringList({"2", "", "3"}));
}

TEST_F(OccuListTest, RecordViewShowsTheRecordInTheEditorMenusAndPicker)
{
    clsOccu& val = Add(QStringLiteral("ДЕ АБВГ.123456.001 Вал"), "3", "1", QStringLiteral("АБВГ.123456.001 Вал.ipt"));
    val.ObozNew = QStringLiteral("АБВГ.123456.001");
    val.Material = QStringLiteral("Сталь 45");
    val.Mass = QStringLiteral("0,25");
    clsOccu& bolt = Add(QStringLiteral("Болт M6x20 ГОСТ 7798-70 {X}"), "4", "2", QStringLiteral("Bolt M6x20.ipt"));
    clsOccu& blank = Add(QStringLiteral("Круг 20 ГОСТ 2590-2006"), "6", "3", QStringLiteral("Круг.ipt"));
    blank.ThisZagot = true;
    clsOccu& grease = Add(QStringLiteral("Смазка ЦИАТИМ-201"), "5", "4", QStringLiteral("<Virtual Component>2"));
    grease.ThisVirtComp = true;
    Add(QStringLiteral("Прочее"), "9", "");
    frmSpec& w = Window();
    // Upper bounds again, so this makes room for four entries, 0 to 3. Two of them fit the bolt
    // below; one has the right standard with another thread, one the right thread with another
    // standard.
    w.st.arrStan.ReDim(3, 3);
    w.st.arrStan(2, 0) = QStringLiteral("Болт M6x25 ГОСТ 7798-70");
    w.st.arrStan(2, 1) = QStringLiteral("Болт M8x20 ГОСТ 7798-70");
    w.st.arrStan(2, 2) = QStringLiteral("Винт M6x10 ГОСТ 1491-80");
    w.st.arrStan(2, 3) = QStringLiteral("Болт M6x30 ГОСТ 7798-70");
    SpecWorkRecorder recorder;
    // From here the window's work goes to the recorder, which allows the check for the
    // ControlsColor call. The recorder is local and the window holds only its address.
    w.Work = &recorder;
    w.FillingOccu(QString(), 0);
    forms::ListView& lv = List(w);
    const auto text = [&](const char* name) { return w.Control<forms::TextBoxBase>(QLatin1String(name))->Text(); };
    // The default index of -1 is for controls that stand alone; members of a control array are
    // asked for by their index.
    const auto enabled = [&](const char* name, int index = -1) {
        return w.Control<forms::ControlBase>(QLatin1String(name), index)->Enabled();
    };

    // A detail: designation, a break and the name; the model's material.
    lv.UserItemClick(1);
    EXPECT_EQ(text("txtNaim"), "АБВГ.123456.001\r\nВал");
    EXPECT_EQ(text("txtPartNumber"), "АБВГ.123456.001");
    EXPECT_EQ(text("txtFileName"), "АБВГ.123456.001 Вал.ipt");
    EXPECT_EQ(w.sbOccu->Panels(QStringLiteral("state"))->Text(), "Файл: " + kProject + "/АБВГ.123456.001 Вал.ipt");
    EXPECT_EQ(w.Control<forms::Label>("lblOccuMate")->Caption(), "Сталь 45");
    EXPECT_EQ(w.Control<forms::Label>("lblOccuMass")->Caption(), "0,25");
    EXPECT_TRUE(w.Control<forms::OptionButton>("optDeta")->Value());
    // The chosen section's menu caption is put in capitals and the others stay in normal case. The
    // next click has to undo this one as well as mark its own.
    EXPECT_EQ(w.MenuItem("mnuOccuDeta")->Caption(), "&ДЕТАЛИ");
    EXPECT_EQ(w.MenuItem("mnuOccuSbor")->Caption(), "&Сборочные единицы");
    EXPECT_FALSE(enabled("cmdApply", 2)) << "one execution";
    EXPECT_FALSE(w.MenuItem("mnuPoziAsPrev")->Enabled());
    EXPECT_TRUE(enabled("cmdMove", 0));
    EXPECT_TRUE(w.MenuItem("mnuSubstituteAdd")->Enabled());
    EXPECT_FALSE(w.MenuItem("mnuOccuZagotDlya")->Visible());
    EXPECT_TRUE(recorder.calls.contains("ControlsColor(deta)"));
    EXPECT_FALSE(w.st.bItemClick);

    // A standard item: the name, a break and the brace part; the picker
    // holds the entries of its standard with the file's thread size.
    lv.UserItemClick(2);
    EXPECT_EQ(text("txtNaim"), "Болт M6x20 ГОСТ 7798-70\r\n{X}");
    auto* imcNaim = w.Control<forms::ImageCombo>("imcNaim");
    QStringList picker;
    for (int i = 1; i <= imcNaim->Count(); ++i)
        picker << imcNaim->ItemText(i);
    // The file name "Bolt M6x20.ipt" gives M6 and the record's line gives ГОСТ 7798-70. M8x20
    // fails on the thread and the screw M6x10 on the standard, which leaves the M6x25 and M6x30
    // bolts.
    EXPECT_EQ(picker, QStringList({"Болт M6x25 ГОСТ 7798-70", "Болт M6x30 ГОСТ 7798-70"}));
    EXPECT_EQ(imcNaim->ItemImage(1), "stan");
    EXPECT_EQ(w.MenuItem("mnuOccuDeta")->Caption(), "&Детали");
    EXPECT_EQ(w.MenuItem("mnuOccuStan")->Caption(), "С&ТАНДАРТНЫЕ ИЗДЕЛИЯ");
    EXPECT_FALSE(w.MenuItem("mnuSubstitute")->Enabled());

    // A blank in the material section: other items only.
    lv.UserItemClick(3);
    EXPECT_EQ(lv.ItemSmallIcon(3), "mate_lock");
    // The buttons of the sections that a blank cannot move to are looked at one by one, so the
    // trace names the one left enabled.
    for (const char* name : {"optSbor", "optDeta", "optMate", "optOthe"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("optPrch"));
    EXPECT_FALSE(w.MenuItem("mnuOccuMate")->Enabled());

    // A virtual component among the other items: "for a blank" offered, no
    // material of a model.
    lv.UserItemClick(4);
    EXPECT_TRUE(w.MenuItem("mnuOccuZagotDlya")->Visible());
    EXPECT_TRUE(w.MenuItem("mnuOccuZagotDlya")->Enabled());
    EXPECT_TRUE(w.MenuItem("mnuOccuAdaptedAsse")->Enabled());
    // The labels still held values from the shaft's record view, so for a record without a model
    // they must be emptied and not merely left alone.
    EXPECT_EQ(w.Control<forms::Label>("lblOccuMate")->Caption(), "");
    EXPECT_EQ(w.Control<forms::Label>("lblOccuMass")->Caption(), "");
    EXPECT_EQ(w.sbOccu->Panels(QStringLiteral("state"))->Text(), "<Virtual Component>2");

    // No item number: both grids at row 0, the heading boxes hidden.
    w.st.bGridFill = true;
    // Puts the grid on row 1 so that the click has something to reset. The flag is raised around
    // the assignment, as while the grid is being filled, and lowered before the click.
    w.Control<forms::FlexGrid>("fgSpec", 0)->Row(1);
    w.st.bGridFill = false;
    lv.UserItemClick(5);
    EXPECT_EQ(w.Control<forms::FlexGrid>("fgSpec", 0)->Row(), 0);
    EXPECT_EQ(w.Control<forms::FlexGrid>("fgSpec", 1)->Row(), 0);
    EXPECT_FALSE(w.Control<forms::ControlBase>("txtHead", 0)->Visible());
    EXPECT_TRUE(w.Control<forms::ControlBase>("txtNaim")->Visible());

    // Autosorting: no moves.
    gbAutosorting = true;
    lv.UserItemClick(1);
    EXPECT_FALSE(enabled("cmdMove", 0));
    EXPECT_FALSE(enabled("cmdMove", 1));
    EXPECT_FALSE(w.MenuItem("mnuOccuDown")->Enabled());
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join(u'|').toStdString();
    static_cast<void>(bolt);
}

TEST_F(OccuListTest, RecordViewFindsTheRecordsRowsInTheGridsOfTheRebuild)
{
    Executions({"00", "01"});
    Add(QStringLiteral("ДЕ АБВГ.711141.001 Вал"), "3", "1", QStringLiteral("АБВГ.711141.001 Вал.ipt"));
    Add(QStringLiteral("ДЕ АБВГ.711141.002 Ось"), "3", "2", QStringLiteral("АБВГ.711141.002 Ось.ipt"));
    Add(kDash + QStringLiteral("ДЕ АБВГ.711141.003 Втулка"), "3", "3", QStringLiteral("АБВГ.711141.003 Втулка.ipt"));
    Add(QStringLiteral("ДЕ АБВГ.711141.001 Вал"), "3", "1", QStringLiteral("АБВГ.711141.001 Вал.ipt"), "01");
    frmSpec& w = Window();
    // The record view looks for its rows in the grids, so they have to be filled before the first
    // click.
    Rebuild(w);
    ASSERT_EQ(List(w).Count(), 3);
    auto* fgA = w.Control<forms::FlexGrid>("fgSpec", 0);
    const int ax = Row(w, QStringLiteral("АБВГ.711141.002 Ось"));
    List(w).UserItemClick(ax);
    // Column 3 of the grid holds the designation, so this proves that the row found is the shaft's
    // own and not just some row.
    EXPECT_EQ(fgA->TextMatrix(fgA->Row(), 3), "АБВГ.711141.002");
    EXPECT_TRUE(w.Control<forms::CommandButton>("cmdApply", 2)->Enabled()) << "two executions";
    const int gridRow = fgA->Row();
    // An excluded record has no number of its own, unless the numbers are
    // kept as they were.
    goArrOccu[size_t(List(w).ItemToolTipText(Row(w, QStringLiteral("АБВГ.711141.003 Втулка"))).toInt())]->Pozi =
        QStringLiteral("3");
    // The refill selects the included record again, so the grid stands on that record's row when
    // the excluded one is clicked.
    w.FillingOccu(QStringLiteral("АБВГ.711141.002 Ось"), 0);
    List(w).UserItemClick(Row(w, QStringLiteral("АБВГ.711141.003 Втулка")));
    EXPECT_EQ(fgA->Row(), gridRow) << "an excluded record leaves the grids alone";
    EXPECT_EQ(w.Control<forms::MultiLineTextBox>("txtNaim")->Text(), "АБВГ.711141.003\r\nВтулка");
    forms::SaveScreenshot(w, QStringLiteral("frmSpec-occu"));
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join(u'|').toStdString();
}

TEST_F(OccuListTest, CheckMarksIncludeAndExcludeByTheRules)
{
    clsOccu& val = Add(QStringLiteral("Вал"), "3", "1", QStringLiteral("Вал.ipt"));
    // A record is tied to its blank by path: this text must equal the full path that Add gives to
    // "Круг.ipt". SubstitutePath ties the substitute in the same way.
    val.ZagotPath = kProject + QStringLiteral("/Круг.ipt");
    clsOccu& blank = Add(QStringLiteral("Круг 20 ГОСТ 2590-2006"), "6", "2", QStringLiteral("Круг.ipt"));
    blank.ThisZagot = true;
    val.SubstitutePath = kProject + QStringLiteral("/Вал стальной.ipt");
    clsOccu& substitute = Add(QStringLiteral("Вал стальной"), "3", "5", QStringLiteral("Вал стальной.ipt"));
    substitute.ThisSubstitute = true;
    // Two markers and two blanks in front, more than one exclusion writes, to prove that coming in
    // strips them all and not just the first.
    clsOccu& ax = Add(kDash + kDash + QStringLiteral("  Ось"), "3", "3", QStringLiteral("Ось.ipt"));
    clsOccu& other = Add(QStringLiteral("Прочее"), "9", "");
    clsOccu& wired = Add(QStringLiteral("Кабель"), "5", "4", QStringLiteral("Кабель.ipt"));
    wired.ObozForWiring = QStringLiteral("АБВГ.301121.001 Э3");
    frmSpec& w = Window();
    WiringDocument(w);
    Rebuild(w);
    forms::ListView& lv = List(w);
    // The row is looked up by name every time, since a switch can refill the list and move rows.
    // The row is returned so that the mark can be checked at the place that was clicked.
    const auto check = [&](const QString& naim) {
        const int row = Row(w, naim);
        EXPECT_GT(row, 0) << naim.toStdString();
        lv.UserItemCheck(row);
        return row;
    };

    // «Вал» out and in again; its blank and its substitute follow it.
    check(QStringLiteral("Вал"));
    // Going out puts a single dash in front of the line, and the second switch must restore the
    // line exactly.
    EXPECT_EQ(val.LineNew, kDash + "Вал");
    EXPECT_TRUE(blank.LineNew.startsWith(kDash)) << blank.LineNew.toStdString();
    EXPECT_TRUE(substitute.LineNew.startsWith(kDash)) << substitute.LineNew.toStdString();
    EXPECT_FALSE(lv.ItemChecked(Row(w, QStringLiteral("Вал"))));
    check(QStringLiteral("Вал"));
    EXPECT_EQ(val.LineNew, "Вал");
    EXPECT_FALSE(blank.LineNew.startsWith(kDash)) << blank.LineNew.toStdString();
    EXPECT_FALSE(substitute.LineNew.startsWith(kDash)) << substitute.LineNew.toStdString();
    EXPECT_TRUE(lv.ItemChecked(Row(w, QStringLiteral("Вал"))));

    // Nor a substitute's.
    const int substituteRow = check(NaimForList(substitute.LineNew));
    EXPECT_TRUE(lv.ItemChecked(substituteRow));
    EXPECT_FALSE(substitute.LineNew.startsWith(kDash));

    // Every marker and its blanks go when a record comes in.
    check(QStringLiteral("Ось"));
    EXPECT_EQ(ax.LineNew, "Ось");

    // A blank's mark cannot be switched by hand.
    const QString blankLine = blank.LineNew;
    int row = check(NaimForList(blankLine));
    EXPECT_TRUE(lv.ItemChecked(row));
    EXPECT_EQ(blank.LineNew, blankLine);

    // Section "9" never gets a mark.
    row = check(QStringLiteral("Прочее"));
    EXPECT_FALSE(lv.ItemChecked(row));
    EXPECT_EQ(other.LineNew, "Прочее");

    // Leaving the specification ends a listing under a wiring document.
    check(QStringLiteral("Кабель"));
    // Exclusion does two things to this record: it gets the dash and loses its wiring document, so
    // no excluded record stays listed under one.
    EXPECT_EQ(wired.LineNew, kDash + "Кабель");
    EXPECT_EQ(wired.ObozForWiring, "");
    // The shaft, its blank, its substitute and the axle are in; the section "9" record and the
    // cable are out.
    EXPECT_EQ(Rec(w), QStringLiteral("4 / 6"));
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join(u'|').toStdString();
}

TEST_F(OccuListTest, CheckMarkOfACondensedRowReachesItsWholeRun)
{
    std::vector<clsOccu*> bushes;
    // Pointers to the records stay usable through every rebuild here, because the array owns each
    // record separately.
    for (int i = 0; i < 3; ++i)
        bushes.push_back(&Add(QStringLiteral("Втулка"), "3", "1", QStringLiteral("Втулка.ipt")));
    frmSpec& w = Window();
    Rebuild(w);
    ASSERT_EQ(List(w).Count(), 3);

    // Detailed: one record of three.
    List(w).UserItemCheck(2);
    int excluded = 0;
    // Only the number of excluded records is checked, so the test does not depend on which of
    // three equal records stands in row 2.
    for (const clsOccu* b : bushes)
        excluded += b->LineNew.startsWith(kDash) ? 1 : 0;
    EXPECT_EQ(excluded, 1);
    // The lines are put back directly in the records, past the window, so the list has to be
    // rebuilt before it shows them.
    for (clsOccu* b : bushes)
        b->LineNew = QStringLiteral("Втулка");
    Rebuild(w);

    // Condensed: the three are one row, and all three go.
    w.mnuViewOccuCond_Click();
    // Equal neighbours with equal marks form one row, and its single check mark has to speak for
    // all three records.
    ASSERT_EQ(List(w).Count(), 1);
    List(w).UserItemCheck(1);
    for (const clsOccu* b : bushes)
        EXPECT_EQ(b->LineNew, kDash + "Втулка");
    EXPECT_FALSE(List(w).ItemChecked(1));
    EXPECT_EQ(Rec(w), "0 / 1");
}

TEST_F(OccuListTest, WiringModeListsRecordsUnderTheChosenDocument)
{
    clsOccu& cable = Add(QStringLiteral("Кабель"), "5", "1", QStringLiteral("Кабель.ipt"));
    clsOccu& ax = Add(kDash + QStringLiteral("Ось"), "3", "2", QStringLiteral("Ось.ipt"));
    frmSpec& w = Window();
    // The tab's tag carries the wiring document's name, the text that a listed record receives in
    // ObozForWiring.
    w.Control<forms::TabStrip>("tsVars")->TabTag(1, QStringLiteral("1  АБВГ.301121.001 Э3"));
    w.st.bForWiring = true;
    WiringDocument(w);
    // Comes after the mode flag and the document are set, so that the marks are drawn by the rules
    // of this mode.
    Rebuild(w);
    forms::ListView& lv = List(w);
    // In this mode a mark means listed under the document. The cable is included in the
    // specification and still starts without one.
    EXPECT_FALSE(lv.ItemChecked(Row(w, QStringLiteral("Кабель")))) << "not listed yet";

    lv.UserItemCheck(Row(w, QStringLiteral("Кабель")));
    EXPECT_EQ(cable.ObozForWiring, "АБВГ.301121.001 Э3");
    EXPECT_EQ(cable.LineNew, "Кабель") << "inclusion itself is not touched";
    EXPECT_TRUE(lv.ItemChecked(Row(w, QStringLiteral("Кабель"))));
    // The row's "Э" comes and goes with the listing, so the text and the mark are two views of one
    // field of the record.
    EXPECT_EQ(lv.ItemText(Row(w, QStringLiteral("Кабель"))), "Э");

    lv.UserItemCheck(Row(w, QStringLiteral("Кабель")));
    EXPECT_EQ(cable.ObozForWiring, "");
    EXPECT_FALSE(lv.ItemChecked(Row(w, QStringLiteral("Кабель"))));

    // The dash keeps this record out of the specification, and the click must leave both its mark
    // and its document empty.
    const int row = Row(w, QStringLiteral("Ось"));
    lv.UserItemCheck(row);
    EXPECT_FALSE(lv.ItemChecked(row)) << "an excluded record cannot be listed";
    EXPECT_EQ(ax.ObozForWiring, "");
}

TEST_F(OccuListTest, RightButtonSelectsTheRowUnderThePointerAndOpensTheComponentMenu)
{
    Add(QStringLiteral("Вал"), "3", "1", QStringLiteral("Вал.ipt"));
    Add(QStringLiteral("Ось"), "3", "2", QStringLiteral("Ось.ipt"));
    // No file is given, so neither a file name nor a full path is set. This is the record for the
    // last group of checks.
    Add(QStringLiteral("Корпус"), "2", "3");
    clsOccu& vc = Add(QStringLiteral("Смазка"), "5", "4", QStringLiteral("<Virtual Component>1"));
    vc.ThisVirtComp = true;
    frmSpec& w = Window();
    w.FillingOccu(QString(), 0);
    forms::ListView& lv = List(w);
    QMenu* menu = w.MenuItem("mnuOccu")->Items();
    const auto visible = [&](const char* name) { return w.MenuItem(QLatin1String(name))->Visible(); };

    // Below the last row: the last row.
    QTest::mouseClick(lv.viewport(), Qt::RightButton, {}, QPoint(20, lv.viewport()->height() - 3));
    EXPECT_EQ(lv.SelectedItem(), 4);
    EXPECT_EQ(w.Control<forms::TextBoxBase>("txtNaim")->Text(), "Смазка");
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    EXPECT_TRUE(visible("mnuOccuChangeKoli")) << "a virtual component has a quantity of its own";
    EXPECT_TRUE(visible("mnuOccuApplyCur"));

    // The second row.
    const int y = lv.visualItemRect(lv.topLevelItem(1)).center().y();
    QTest::mouseClick(lv.viewport(), Qt::RightButton, {}, QPoint(20, y));
    EXPECT_EQ(lv.SelectedItem(), 2);
    menu->hide();
    // The item was visible for the previous row. Visibility is set anew for each row and must not
    // carry over.
    EXPECT_FALSE(visible("mnuOccuChangeKoli"));
    EXPECT_FALSE(visible("mnuOccuSepa6"));
    EXPECT_TRUE(visible("mnuOccuFileToNaim"));

    // A record without a model file.
    w.MenuKoliVisible(3);
    EXPECT_EQ(lv.ItemSmallIcon(3), "nocompsbor");
    EXPECT_TRUE(visible("mnuOccuChangeKoli"));
    for (const char* name : {"mnuOccuApplyCur", "mnuOccuFileToNaim", "mnuOccuAttrToNaim", "mnuOccuSepa6"})
        EXPECT_FALSE(visible(name)) << name;

    // The left button opens nothing.
    w.lvOccu_MouseDown(forms::vbLeftButton, 0, 0, 0);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(OccuListTest, TheDeleteKeysDeleteOnlyInDictionaryEditing)
{
    Add(QStringLiteral("Вал"), "3", "1", QStringLiteral("Вал.ipt"));
    frmSpec& w = Window();
    // Window gives the form its real work, so the recorder is put in its place before the keys are
    // sent.
    w.Work = &work;
    // Each key is tried with dictionary editing off and then on. Of the six key releases just two
    // may delete, so one of the three keys does nothing even while editing.
    for (int key : {46, 110, 13}) {
        w.lvOccu_KeyUp(key, 0);
        w.st.bEditData = true;
        w.lvOccu_KeyUp(key, 0);
        w.st.bEditData = false;
    }
    EXPECT_EQ(work.calls, QStringList({"cmdDataDel_Click", "cmdDataDel_Click"}));
}

TEST_F(OccuListTest, ThumbnailsAreAskedOncePerFileAndClearedWithoutAPicture)
{
    clsOccu& a = Add(QStringLiteral("Вал"), "3", "1", QStringLiteral("Вал.ipt"));
    Add(QStringLiteral("Вал"), "3", "1", QStringLiteral("Вал.ipt"));
    clsOccu& c = Add(QStringLiteral("Ось"), "3", "2", QStringLiteral("Ось.ipt"));
    frmSpec& w = Window();
    auto* picOccu = w.Control<forms::PictureBox>("picOccu");
    // The second file is set up to have no picture, which separates a file without one from a file
    // that was never asked for.
    viewer.withoutPicture << c.FullFileName;

    w.FillingOccu(QString(), 0);
    List(w).UserItemClick(1);
    // Another row with the same model. The box already shows this path, so neither this click nor
    // the next asks the library again.
    List(w).UserItemClick(2);
    List(w).UserItemClick(2);
    EXPECT_EQ(viewer.files, QStringList{a.FullFileName}) << "one request for one model";
    EXPECT_TRUE(picOccu->HasPicture());
    EXPECT_EQ(picOccu->ToolTipText(), a.FullFileName);
    // The tag holds the path of the picture shown. A click compares with it, so it has to be set
    // together with the picture.
    EXPECT_EQ(picOccu->Tag(), a.FullFileName);

    List(w).UserItemClick(3);
    EXPECT_EQ(viewer.files.size(), 2);
    EXPECT_FALSE(picOccu->HasPicture()) << "the library had no picture";
    EXPECT_EQ(picOccu->ToolTipText(), "");
    List(w).UserItemClick(3);
    // One request for the first model and two for the second. Since nothing is shown for it,
    // nothing is remembered, and a picture that appears later would be found.
    EXPECT_EQ(viewer.files.size(), 3) << "a file shown as none is asked again";

    w.ViewThumbnail(a.FullFileName, *picOccu);
    ASSERT_TRUE(picOccu->HasPicture());
    // An empty path clears the box without asking the library, and the tag goes too, so the same
    // model can be shown again afterwards.
    w.ViewThumbnail(QString(), *picOccu);
    EXPECT_FALSE(picOccu->HasPicture());
    EXPECT_EQ(picOccu->Tag(), "");
    EXPECT_TRUE(boxes.Prompts().isEmpty());
}

TEST_F(OccuListTest, AMissingViewerClassGivesOneMessagePerRequestAndTheBoxKeepsItsPicture)
{
    frmSpec& w = Window();
    auto* picOccu = w.Control<forms::PictureBox>("picOccu");
    const QString shown = kProject + QStringLiteral("/Вал.ipt");
    // The first picture comes from the counting viewer, so that there is something to keep when
    // creation fails later.
    w.ViewThumbnail(shown, *picOccu);
    ASSERT_TRUE(picOccu->HasPicture());

    // Nothing is registered in the test's platform root.
    w.CreateViewer = [](const QString& progId, QString* error) { return com::CreateObject(progId, error); };
    const QString other = kProject + QStringLiteral("/Ось.ipt");
    w.ViewThumbnail(other, *picOccu);
    // The same file again: a failed creation leaves no trace in the box, so the second request
    // tries again and gives its own message.
    w.ViewThumbnail(other, *picOccu);
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    for (const desktop::MsgBoxRequest& box : boxes.Boxes()) {
        EXPECT_TRUE(box.prompt.startsWith("ViewThumbnail : ActiveX component can't create object")) << box.prompt.toStdString();
        EXPECT_EQ(box.IconName(), "none");
        EXPECT_EQ(box.Buttons(), QList<int>{desktop::vbOK});
    }
    // A failed creation differs from a file without a picture: there the box is cleared, here the
    // picture and its path stay.
    EXPECT_TRUE(picOccu->HasPicture());
    EXPECT_EQ(picOccu->ToolTipText(), shown);
}

TEST_F(OccuListTest, ProEngineerModeKeepsThePathWithoutAPicture)
{
    frmSpec& w = Window();
    // The mode is switched after the window has opened, since the thumbnail code reads the flags
    // at each request.
    gbInventorMode = false;
    gbProEMode = true;
    auto* picOccu = w.Control<forms::PictureBox>("picOccu");
    const QString model = kProject + QStringLiteral("/вал.prt");
    w.ViewThumbnail(model, *picOccu);
    // The path goes into the tooltip and the tag although the viewer is not asked and the box
    // stays empty.
    EXPECT_TRUE(viewer.files.isEmpty());
    EXPECT_FALSE(picOccu->HasPicture());
    EXPECT_EQ(picOccu->ToolTipText(), model);
    EXPECT_EQ(picOccu->Tag(), model);
    // An empty path given straight to the other routine clears nothing in this mode, so the
    // model's path is still there.
    w.ViewThumbnailAI(QString(), *picOccu);
    EXPECT_EQ(picOccu->ToolTipText(), model) << "the library is never asked there";

    gbProEMode = false; // no CAD mode: nothing
    // With Inventor mode on, an empty path clears the box. With both modes off the same call must
    // leave even the tooltip alone.
    w.ViewThumbnail(QString(), *picOccu);
    EXPECT_EQ(picOccu->ToolTipText(), model);
}

} // namespace
