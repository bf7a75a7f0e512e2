// Drop-down lists: widened to the widest item as they open, then made
// taller for long lists within the room below the box.
#include "WindowTestSupport.h"

#include "mavo/common/modComboSize.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Timer.h"

#include <QGuiApplication>
#include <QAbstractItemView>
#include <QScreen>
#include <QTest>
#include <cmath>

namespace {

template <class Combo>
void Fill(Combo& combo, int count)
{
    combo.Clear();
    for (int i = 0; i < count; ++i)
        combo.AddItem(QStringLiteral("Пункт %1").arg(i + 1));
}

double ScreenTwips() { return QGuiApplication::primaryScreen()->geometry().height() * 15.0; }

} // namespace

class ComboSize : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        form = std::make_unique<forms::Form>("frmTitle1");
        form->Move(0, 0, 9000, 6000);
        frame = new forms::Frame(form.get(), "fraTitle1");
        frame->Move(60, 660, 8000, 5000);
        cboFloat = new forms::ComboBox(frame, "cboFloat");
        cboFloat->Move(300, 600, 1500, 315);
        icMates = new forms::ImageCombo(form.get(), "icMates");
        icMates->Move(300, 600, 1500, 315);
        timer = new forms::Timer(form.get(), "tmrDrop");
        timer->Enabled(false);
    }

    std::unique_ptr<forms::Form> form;
    forms::Frame* frame = nullptr;
    forms::ComboBox* cboFloat = nullptr;
    forms::ImageCombo* icMates = nullptr;
    forms::Timer* timer = nullptr;
};

TEST_F(ComboSize, WidthIsTheWidestItemPlusFiftyPixelsAndStartsTheTimer)
{
    cboFloat->AddItem("Сталь");
    cboFloat->AddItem("Сталь 45 ГОСТ 1050-88 калиброванная");
    const double widest = form->TextWidth("Сталь 45 ГОСТ 1050-88 калиброванная") / 15 + 50;
    ComboDropWidth(*form, *cboFloat, *timer, 0);
    EXPECT_EQ(cboFloat->DroppedWidth(), int(std::nearbyint(widest)));
    EXPECT_EQ(timer->Interval(), 30);
    EXPECT_TRUE(timer->Enabled());
}

TEST_F(ComboSize, AnEmptyBoxOpensItsListAsWideAsItself)
{
    ImageComboDropWidth(*form, *icMates, *timer, 0);
    EXPECT_EQ(icMates->DroppedWidth(), 100); // 1500 twips
}

TEST_F(ComboSize, AMaximumWidthBoundsThePlainBoxAndFixesTheImageCombo)
{
    struct Row {
        const char* what;
        QString item;
        float maxTwips;
        int plain;
        int image;
    };
    const double narrow = form->TextWidth("Ст") / 15 + 50;
    const std::vector<Row> rows = {
        // Wide items: both take maximum / 15 - 3.
        {"wide items", QString(60, QChar(0x0416)), 3000, 197, 197},
        // Narrow items: the plain box keeps its narrower width, the image
        // combo still takes the maximum.
        {"narrow items", "Ст", 6000, int(std::nearbyint(narrow)), 397},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        cboFloat->Clear();
        icMates->Clear();
        cboFloat->AddItem(row.item);
        icMates->AddItem(row.item);
        ComboDropWidth(*form, *cboFloat, *timer, row.maxTwips);
        ImageComboDropWidth(*form, *icMates, *timer, row.maxTwips);
        EXPECT_EQ(cboFloat->DroppedWidth(), row.plain);
        EXPECT_EQ(icMates->DroppedWidth(), row.image);
    }
}

TEST_F(ComboSize, HeightChangesFromNineItemsPlainAndTenInTheImageCombo)
{
    struct Row {
        int items;
        int plain; // 0: the list keeps its own height
        int image;
    };
    const std::vector<Row> rows = {
        {8, 0, 0},
        {9, 145, 0},   // 50 / 3.1 x 9 = 145.2
        {10, 161, 161}, // 161.3
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.items);
        cboFloat->DropListHeight(0);
        icMates->DropListHeight(0);
        Fill(*cboFloat, row.items);
        Fill(*icMates, row.items);
        ComboDropHeight(*form, *cboFloat);
        ImageComboDropHeight(*form, *icMates);
        EXPECT_EQ(cboFloat->DropListHeight(), row.plain);
        EXPECT_EQ(icMates->DropListHeight(), row.image);
    }
}

TEST_F(ComboSize, HeightNeverPassesTheRoomBelowTheBox)
{
    // Room = (screen - (3.1 x box height + box top [+ frame top] + window top)) / 15.
    const double formTop = ScreenTwips() - 3000;
    form->Move(0, formTop);
    Fill(*cboFloat, 40);
    Fill(*icMates, 40);
    ComboDropHeight(*form, *cboFloat);
    ImageComboDropHeight(*form, *icMates);
    const double boxBelow = 3.1 * 315 + 600;
    EXPECT_EQ(cboFloat->DropListHeight(), int(std::nearbyint((3000 - boxBelow - 660) / 15)))
        << "the plain box adds the top of its frame";
    EXPECT_EQ(icMates->DropListHeight(), int(std::nearbyint((3000 - boxBelow) / 15)));
}

TEST_F(ComboSize, OpeningTheListWidensItAndTheTimerThenMakesItTaller)
{
    form->Show();
    // Let what earlier windows left in the queue run first: a change of the
    // active window closes an open list.
    QTest::qWait(20);
    for (int i = 0; i < 20; ++i)
        cboFloat->AddItem(QStringLiteral("Сталь 45 ГОСТ 1050-88, пункт %1").arg(i + 1));
    cboFloat->DropDown = [&] { ComboDropWidth(*form, *cboFloat, *timer, 0); };
    int ticks = 0;
    timer->Tick = [&] {
        ++ticks;
        timer->Enabled(false);
        ComboDropHeight(*form, *cboFloat);
    };
    cboFloat->showPopup();
    for (int i = 0; i < 100 && ticks == 0; ++i)
        QTest::qWait(10);
    ASSERT_EQ(ticks, 1);
    const QWidget* popup = cboFloat->view()->window();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_GT(cboFloat->DroppedWidth(), 100);
    EXPECT_GE(popup->width(), cboFloat->DroppedWidth());
    EXPECT_EQ(cboFloat->DropListHeight(), 323); // 50 / 3.1 x 20
    EXPECT_EQ(popup->height(), 323);
    cboFloat->hidePopup();
}
