// The status panel and the stop flag, the switch between main windows, the
// tools menu by CAD mode, placing a window beside the host, the inert Inventor
// bracket, the materials combo and the two record sorts.
#include "WindowTestSupport.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Compare.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menu.h"
#include "platform/forms/StatusBar.h"

#include <QApplication>
#include <QThread>
#include <QTimer>

using basic::StrArray2;

namespace {

// A main window that writes its events into a log.
class LogForm : public forms::Form {
    Q_OBJECT
public:
    LogForm(const QString& name, QStringList& log) : forms::Form(name), m_log(log) {}

    Q_INVOKABLE void mnuViewPanel_Click()
    {
        m_log << objectName() + " panel";
        Height(1300);
    }

protected:
    void Form_Load() override { m_log << objectName() + " load"; }
    void Form_Activate() override { m_log << objectName() + " activate"; }
    void Form_Unload(int&) override { m_log << objectName() + " unload"; }
    void hideEvent(QHideEvent* e) override
    {
        if (IsLoaded())
            m_log << objectName() + " hide";
        forms::Form::hideEvent(e);
    }

private:
    QStringList& m_log;
};

class Host : public IHostApplication {
public:
    Host(double left, double top, double width) : m_left(left), m_top(top), m_width(width) {}
    double Left() const override { return m_left; }
    double Top() const override { return m_top; }
    double Width() const override { return m_width; }

private:
    double m_left, m_top, m_width;
};

StrArray2 Table(const QList<QStringList>& records)
{
    StrArray2 table;
    if (records.isEmpty())
        return table;
    table.ReDim(int(records.first().size()) - 1, int(records.size()) - 1);
    for (int r = 0; r < records.size(); ++r)
        for (int c = 0; c < records[r].size(); ++c)
            table(c, r) = records[r][c];
    return table;
}

QStringList Column(const StrArray2& table, int cell)
{
    QStringList values;
    for (int r = 0; r <= table.UBound(2); ++r)
        values << table(cell, r);
    return values;
}

QStringList Items(const forms::ImageCombo& combo)
{
    QStringList texts;
    for (int i = 1; i <= combo.Count(); ++i)
        texts << combo.ItemText(i);
    return texts;
}

struct ModeFlags {
    bool catia, inventor, proe;
};

class ModeGuard {
public:
    explicit ModeGuard(ModeFlags mode)
    {
        gbCatiaMode = mode.catia;
        gbInventorMode = mode.inventor;
        gbProEMode = mode.proe;
    }
    ~ModeGuard() { gbCatiaMode = gbInventorMode = gbProEMode = false; }
};

} // namespace

class WindowHelpers : public WindowTest {};

TEST_F(WindowHelpers, StatusTextSetWritesThePanelAndLetsEventsRunOnlyWithAPanel)
{
    forms::Form form("frmSpec");
    auto* bar = new forms::StatusBar(&form, "sbSpec");
    forms::Panel* state = bar->AddPanel("state");
    int pending = 0;
    QTimer::singleShot(0, [&] { ++pending; });

    StatusTextSet(nullptr, "Чтение...");
    EXPECT_EQ(pending, 0) << "no panel: no event processing either";

    StatusTextSet(state, "Чтение...");
    EXPECT_EQ(state->Text(), "Чтение...");
    EXPECT_EQ(pending, 1);
}

TEST_F(WindowHelpers, StopRequestedSeesAStopClickQueuedWhileALoopRuns)
{
    gbStop = false;
    forms::Form form("frmSpec");
    auto* cmdStop = new forms::CommandButton(&form, "cmdStop");
    cmdStop->Click = [] { gbStop = true; };
    EXPECT_FALSE(StopRequested());

    QMetaObject::invokeMethod(cmdStop, "click", Qt::QueuedConnection);
    int rounds = 0;
    while (rounds < 100 && !StopRequested())
        ++rounds;
    EXPECT_EQ(rounds, 0) << "the first poll must see the queued click";
    EXPECT_TRUE(gbStop);
    gbStop = false;
}

TEST_F(WindowHelpers, LoopStopRequestedSeesAQueuedStopAtOnceAndTheRestAtItsPace)
{
    gbStop = false;
    forms::Form form("frmSpec");
    auto* cmdStop = new forms::CommandButton(&form, "cmdStop");
    cmdStop->Click = [] { gbStop = true; };
    EXPECT_FALSE(LoopStopRequested());

    // A queued click is seen by the very next poll, however soon.
    QMetaObject::invokeMethod(cmdStop, "click", Qt::QueuedConnection);
    EXPECT_TRUE(LoopStopRequested());
    gbStop = false;

    // A timer's event waits for the pace, and is never lost.
    QThread::msleep(30);
    EXPECT_FALSE(LoopStopRequested());
    bool fired = false;
    QTimer::singleShot(1, [&] { fired = true; });
    for (int round = 0; round < 1000 && !fired; ++round) {
        QThread::msleep(1);
        LoopStopRequested();
    }
    EXPECT_TRUE(fired);
}

TEST_F(WindowHelpers, FormSwitchHidesPumpsShowsTheTargetThenUnloadsTheCurrent)
{
    QStringList log;
    QPointer<LogForm> current = new LogForm("frmFrame", log);
    current->DeleteOnUnload(true);
    auto* target = new LogForm("frmTT", log);
    current->Show();
    log.clear();
    QTimer::singleShot(0, [&] { log << "pending event"; });

    FormSwitch(current, target);
    EXPECT_EQ(log, QStringList({"frmFrame hide", "pending event", "frmTT load", "frmTT activate", "frmFrame unload"}));
    EXPECT_TRUE(target->isVisible());
    EXPECT_EQ(target->parentWidget(), nullptr) << "shown without an owner";
    EXPECT_TRUE(target->windowModality() == Qt::NonModal);
    FlushDeletes();
    EXPECT_TRUE(current.isNull());
    target->Unload();
}

TEST_F(WindowHelpers, FormSwitchWithoutATargetLeavesTheCurrentWindowShown)
{
    QStringList log;
    LogForm current("frmSpec", log);
    current.Show();
    FormSwitch(&current, nullptr);
    EXPECT_TRUE(current.isVisible());
    EXPECT_TRUE(current.IsLoaded());
    current.Unload();
}

TEST_F(WindowHelpers, MenusByCadModeGovernsTheFiveToolsItems)
{
    struct Row {
        const char* mode;
        ModeFlags flags;
        // Enabled: Spec, Syms, Ren, Find; visible: Misc.
        bool spec, syms, ren, find, misc;
    };
    const std::vector<Row> rows = {
        {"CATIA", {true, false, false}, false, false, false, false, false},
        {"Inventor", {false, true, false}, true, true, false, true, false},
        {"Pro/ENGINEER", {false, false, true}, true, true, true, true, true},
        {"no CAD mode", {false, false, false}, true, true, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mode);
        ModeGuard mode(row.flags);
        forms::Form form("frmTitle1");
        auto* mcad = new forms::Menu(form, "mnuMCAD", "&MCAD");
        auto* spec = new forms::Menu(form, "mnuSpec", "&Специф.          ", mcad);
        auto* syms = new forms::Menu(form, "mnuSyms", "С&имволы", mcad);
        auto* ren = new forms::Menu(form, "mnuRen", "&Надписи", mcad);
        auto* find = new forms::Menu(form, "mnuFind", "&Поиск", mcad);
        auto* misc = new forms::Menu(form, "mnuMisc", "Р&азное", mcad);
        // The opposite of what is expected, so that every item must be set.
        for (auto* item : {spec, syms, ren, find})
            item->Enabled(false);
        spec->Enabled(!row.spec);
        syms->Enabled(!row.syms);
        ren->Enabled(!row.ren);
        find->Enabled(!row.find);
        misc->Visible(!row.misc);

        MenusByCadMode(spec, syms, ren, find, misc);
        EXPECT_EQ(spec->Enabled(), row.spec);
        EXPECT_EQ(syms->Enabled(), row.syms);
        EXPECT_EQ(ren->Enabled(), row.ren);
        EXPECT_EQ(find->Enabled(), row.find);
        EXPECT_EQ(misc->Visible(), row.misc);
        EXPECT_TRUE(misc->Enabled()) << "Misc is shown or hidden, never disabled";
    }
}

TEST_F(WindowHelpers, MenusByCadModeSkipsAbsentItems)
{
    ModeGuard mode({false, false, true});
    forms::Form form("frmSpec");
    auto* mcad = new forms::Menu(form, "mnuMcad", "&MCAD");
    auto* ren = new forms::Menu(form, "mnuRen", "&Надписи", mcad);
    ren->Enabled(false);
    MenusByCadMode(nullptr, nullptr, ren, nullptr, nullptr);
    EXPECT_TRUE(ren->Enabled());
}

TEST_F(WindowHelpers, FormMoveBesidePutsTheWindowAtTheHostsTopRight)
{
    QStringList log;
    const Host host(100, 50, 600); // points: right edge at 700 pt = 14000 twips

    LogForm other("frmSect", log);
    other.Move(0, 0, 4500, 3000);
    FormMoveBeside(&host, other);
    EXPECT_DOUBLE_EQ(other.Left() + other.Width(), 14000);
    EXPECT_DOUBLE_EQ(other.Top(), 1000);
    EXPECT_TRUE(log.isEmpty()) << "only the title block editor switches to its panel";

    LogForm tall("frmTitle1", log);
    tall.Move(0, 0, 6000, 6000);
    FormMoveBeside(&host, tall);
    EXPECT_EQ(log, QStringList({"frmTitle1 panel"}));
    EXPECT_DOUBLE_EQ(tall.Height(), 1300);
    EXPECT_DOUBLE_EQ(tall.Left(), 14000 - 6000);

    log.clear();
    FormMoveBeside(&host, tall); // 1300 twips is not taller than 1300
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(WindowHelpers, FormMoveBesideWithoutAHostLeavesTheWindowWhereItIs)
{
    QStringList log;
    LogForm form("frmSect", log);
    form.Move(1500, 1500, 4500, 3000);
    FormMoveBeside(nullptr, form);
    EXPECT_DOUBLE_EQ(form.Left(), 1500);
    EXPECT_DOUBLE_EQ(form.Top(), 1500);
}

TEST_F(WindowHelpers, TheInventorBracketReportsNoWindowAndTouchesNothing)
{
    forms::Form form("frmSpec");
    auto* view = new forms::Menu(form, "mnuView", "&Вид");
    auto* wtop = new forms::Menu(form, "mnuViewWtop", "&Поверх всех окон", view);
    int toggles = 0;
    wtop->Click = [&] { ++toggles; };
    form.Show();
    const QRect before = form.frameGeometry();

    bool onTop = false;
    QString title = "stale";
    qint32 handle = 77;
    QString layout = "419";
    AipPrintBegin(form, onTop, title, handle, layout);
    EXPECT_EQ(title, "");
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(layout, "");
    AipPrintEnd(form, onTop, title, handle, layout);
    EXPECT_EQ(toggles, 0);
    EXPECT_FALSE(wtop->Checked());
    EXPECT_EQ(form.frameGeometry(), before);
    EXPECT_TRUE(form.isVisible());
    form.Unload();
}

class MatesCombo : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form = std::make_unique<forms::Form>("frmTitle1");
        icMates = new forms::ImageCombo(form.get(), "icMates", forms::vbComboDropdownList);
        icMates->Move(120, 120, 6000, 315);
    }

    std::unique_ptr<forms::Form> form;
    forms::ImageCombo* icMates = nullptr;
};

TEST_F(MatesCombo, NameFirstPadsTheNameJustPastTheLimitAndChoosesTheFirstMatch)
{
    StrArray2 mates = Table({{"Сталь 45", "7,85"}, {"Алюминий АД31", " 2,7"}, {"Сталь 45", "7,8"}, {"Медь", "8,9"}});
    StrArray2 unused;
    icMates->AddItem("старый пункт");

    MatesComboFill(*form, mates, unused, "Сталь 45", false);

    EXPECT_EQ(Column(mates, 0), QStringList({"Алюминий АД31", "Медь", "Сталь 45", "Сталь 45"}))
        << "the first table is sorted in place";
    ASSERT_EQ(icMates->Count(), 4);
    const double limit = 0.7 * 0.66 * icMates->Width();
    for (int i = 1; i <= icMates->Count(); ++i) {
        SCOPED_TRACE(i);
        const QString text = icMates->ItemText(i);
        const QString name = mates(0, i - 1);
        const QString density = mates(1, i - 1).startsWith(' ') ? mates(1, i - 1) : " " + mates(1, i - 1);
        // The text: the padded name, three blanks, the density led by one blank.
        ASSERT_TRUE(text.endsWith("   " + density)) << text.toStdString();
        const QString padded = text.chopped(3 + density.size());
        EXPECT_TRUE(padded.startsWith(name));
        EXPECT_GT(form->TextWidth(padded), limit);
        EXPECT_LE(form->TextWidth(padded.chopped(1)), limit);
        EXPECT_EQ(icMates->ItemImage(i), "mateai");
        EXPECT_EQ(icMates->ItemTag(i), name);
    }
    EXPECT_TRUE(icMates->ItemText(1).endsWith("    2,7")) << "a density that begins with a blank gets no second one";
    EXPECT_TRUE(icMates->ItemText(2).endsWith("    8,9"));
    EXPECT_EQ(icMates->SelectedItem(), 3) << "the first of two matches in list order";
    EXPECT_TRUE(icMates->updatesEnabled());
}

TEST_F(MatesCombo, DensityFirstListsTheSecondTableAndMatchesTheNameAfterTheBlanks)
{
    StrArray2 mates = Table({{"Сталь 45", "7,85"}, {" Медь ", "8,9"}, {"Латунь", "8,5"}});
    StrArray2 byDensity = Table({{"Сталь 45", "7,85"}, {"Латунь", "8,5"}, {" Медь ", "8,9"}});

    MatesComboFill(*form, mates, byDensity, "Латунь", true);

    EXPECT_EQ(Items(*icMates), QStringList({"7,85     Сталь 45", "8,5     Латунь", "8,9      Медь "}));
    EXPECT_EQ(icMates->ItemTag(3), "Медь");
    EXPECT_EQ(icMates->SelectedItem(), 2);
    EXPECT_EQ(Column(mates, 1), QStringList({"7,85", "8,5", "8,9"})) << "the first table is sorted by density";
}

TEST_F(MatesCombo, AnEmptyCurrentNameOrANameNotListedChoosesNothing)
{
    for (const QString& current : {QString(), QStringLiteral("Титан")}) {
        SCOPED_TRACE(current.toStdString());
        StrArray2 mates = Table({{"Сталь 45", "7,85"}, {"Медь", "8,9"}});
        MatesComboFill(*form, mates, mates, current, false);
        EXPECT_EQ(icMates->Count(), 2);
        EXPECT_EQ(icMates->SelectedItem(), 0);
    }
}

TEST_F(MatesCombo, AnErrorEndsTheFillSilentlyKeepingTheItemsAddedSoFar)
{
    StrArray2 mates = Table({{"Сталь 45", "7,85"}, {"Медь", "8,9"}, {"Латунь", "8,5"}});
    StrArray2 shorter = Table({{"Сталь 45", "7,85"}});
    EXPECT_NO_THROW(MatesComboFill(*form, mates, shorter, "Медь", true));
    EXPECT_EQ(Items(*icMates), QStringList({"7,85     Сталь 45"}));
    EXPECT_TRUE(icMates->updatesEnabled()) << "drawing is unfrozen after an error";

    StrArray2 none;
    EXPECT_NO_THROW(MatesComboFill(*form, none, none, "Медь", false));
    EXPECT_EQ(icMates->Count(), 1) << "a table without elements changes nothing";

    forms::Form noCombo("frmSpec");
    EXPECT_NO_THROW(MatesComboFill(noCombo, mates, mates, "Медь", false));
}

TEST(RecordSorts, EqualKeysEndInTheOrderTheQuicksortLeavesThem)
{
    // Worked by hand through the partition steps: the two "b" records swap
    // places, the two "a" records keep theirs.
    StrArray2 byName = Table({{"b", "1"}, {"a", "2"}, {"b", "3"}, {"a", "4"}});
    qint16 lo = 0, hi = 3;
    ArraySortByFirstColumn(byName, lo, hi);
    EXPECT_EQ(Column(byName, 1), QStringList({"2", "4", "3", "1"}));

    StrArray2 byKey = Table({{"Сталь", "2", "t1"}, {"Сталь", "1", "t2"}, {"Сталь", "2", "t3"}, {"Сталь", "1", "t4"}});
    ArraySortByTwoColumns(byKey, lo, hi);
    EXPECT_EQ(Column(byKey, 2), QStringList({"t2", "t4", "t3", "t1"})) << "every cell moves with its record";
}

TEST(RecordSorts, TwoColumnsSortByTheDensityTextFirstCharacterByCharacter)
{
    StrArray2 mates = Table({{"Сталь", "7,9"}, {"Медь", "8,9"}, {"Латунь", "7,85"}, {"Алюминий", "2,7"}, {"Бронза", "7,85"}});
    qint16 lo = 0, hi = 4;
    ArraySortByTwoColumns(mates, lo, hi);
    EXPECT_EQ(Column(mates, 0), QStringList({"Алюминий", "Бронза", "Латунь", "Сталь", "Медь"}));
    EXPECT_EQ(Column(mates, 1), QStringList({"2,7", "7,85", "7,85", "7,9", "8,9"}));
}

TEST(RecordSorts, FirstColumnIgnoresLetterCase)
{
    StrArray2 mates = Table({{"сталь", "1"}, {"Медь", "2"}, {"Сталь", "3"}, {"алюминий", "4"}});
    qint16 lo = 0, hi = 3;
    ArraySortByFirstColumn(mates, lo, hi);
    const QStringList names = Column(mates, 0);
    EXPECT_EQ(names.mid(0, 2), QStringList({"алюминий", "Медь"}));
    EXPECT_TRUE(basic::TextEquals(names[2], "сталь") && basic::TextEquals(names[3], "сталь")) << names.join(",").toStdString();
}

TEST(RecordSorts, OneRecordOrAnEmptyRangeStaysAsItIs)
{
    StrArray2 one = Table({{"Сталь", "7,85"}});
    qint16 lo = 0, hi = 0;
    ArraySortByTwoColumns(one, lo, hi);
    ArraySortByFirstColumn(one, lo, hi);
    EXPECT_EQ(one, Table({{"Сталь", "7,85"}}));

    StrArray2 two = Table({{"б", "1"}, {"а", "2"}});
    qint16 from = 1, to = 0;
    ArraySortByFirstColumn(two, from, to);
    EXPECT_EQ(Column(two, 0), QStringList({"б", "а"}));
}

TEST(RecordSorts, ALargeTableSortsPastTheMiddleOfTheIndexRange)
{
    // 20,000 records: lo + hi passes 32,767 in the later partitions.
    const int count = 20000;
    StrArray2 table(1, count - 1);
    for (int r = 0; r < count; ++r)
        table(0, r) = QString::number((r * 7919) % count).rightJustified(5, QLatin1Char('0'));
    qint16 lo = 0, hi = qint16(count - 1);
    ArraySortByFirstColumn(table, lo, hi);
    for (int r = 1; r < count; ++r)
        ASSERT_LE(table(0, r - 1), table(0, r)) << r;
}

#include "modWindowHelpersTest.moc"
