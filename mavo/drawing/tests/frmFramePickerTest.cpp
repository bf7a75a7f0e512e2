// The frame tool's format picker, without a CAD system: the outline a
// pointer position shows is what a click there chooses, for every kind of
// change the regions and the preview make.
#include "mavo/drawing/frmFrame.h"

#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/common/modGlobals.h"
#include "mavo/drawing/tests/FrameChoice.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/tests/FormsTestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>

namespace {

// Points of a control's twips.
double Pt(double twips) { return twips / 20; }

struct Drawn {
    QString caption;
    double width, height; // points
    bool operator==(const Drawn&) const = default;
};

Drawn Of(const forms::Label* label) { return {label->Caption(), Pt(label->Width()), Pt(label->Height())}; }

std::ostream& operator<<(std::ostream& out, const Drawn& d)
{
    return out << d.caption.toStdString() << ' ' << d.width << 'x' << d.height;
}

class FramePicker : public FormsTest {
protected:
    void SetUp() override
    {
        gbCatiaMode = false;
        gsTitBlkName.clear();
        frm = &frmFrame::Default();
        frm->Show();
    }
    void TearDown() override
    {
        if (frm)
            frm->Unload();
        FormsTest::TearDown();
    }


    // A window point (points) in the region around the preview.
    QPointF PointIn(const std::string& region) const
    {
        const double L = Pt(frm->lblOrient->Left()), T = Pt(frm->lblOrient->Top());
        const double W = Pt(frm->lblOrient->Width()), H = Pt(frm->lblOrient->Height());
        if (region == "left")
            return {L - 5, T + H / 2};
        if (region == "above")
            return {L + 5, T - 5};
        if (region == "above-left")
            return {L - 5, T - 5};
        return {L + W + 5, T + H + 5}; // right of and below it
    }

    QPointer<frmFrame> frm;
};

TEST_F(FramePicker, WithoutAFrameTheToolOpensAtA3LandscapeForm1InItsWindowCentred)
{
    EXPECT_EQ(Of(frm->lblOrient), (Drawn{"Альбом  A3", 140, 100}));
    EXPECT_EQ(frm->lblTitle->Caption(), "Лист 1");
    EXPECT_EQ(Pt(frm->lblTitle->Height()), 20);
    EXPECT_EQ(frm->lblFormat->Caption(), "Формат A3");
    EXPECT_EQ(frm->Width(), 4500);
    EXPECT_EQ(frm->Height(), 6800);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(frm->Left(), (screen.width() * 15 - 4500) / 2, 15);
    EXPECT_NEAR(frm->Top(), (screen.height() * 15 - 6800) / 2, 15);
    EXPECT_EQ(frm->TitleBlockNameFromForm(), "ESKD_A3h1");
    EXPECT_EQ(frm->Caption(), "Маво 1.01 Вставка рамки");
}

TEST_F(FramePicker, TheOutlineShowsWhatAClickInTheSameRegionChooses)
{
    const struct {
        const char* format;
        const char* orient;
        std::string region;
        Drawn expected;
        const char* name; // after the click, form 1
    } cases[] = {
        // Left: portrait turns, landscape grows along its long side (table A).
        {"A3", "v", "left", {"Альбом  A3", 140, 100}, "ESKD_A3h1"},
        {"A3", "h", "left", {"Альбом  A4x3", 210, 100}, "ESKD_A4x3h1"},
        {"A1", "h", "left", {"Альбом  A2x3", 420, 200}, "ESKD_A2x3h1"},
        {"A4", "h", "left", {"Альбом  A4\nне доступна", 100, 70}, "ESKD_A4h1"},
        {"A0x3", "h", "left", {"Альбом  A0x3", 840, 400}, "ESKD_A0x3h1"},
        {"A5", "v", "left", {"Портрет  A5\nне доступна", 70, 50}, "ESKD_A5v1"},
        // Above: portrait grows (and A5 becomes A4), landscape turns.
        {"A3", "v", "above", {"Портрет  A4x3", 100, 210}, "ESKD_A4x3v1"},
        {"A4x8", "v", "above", {"Портрет  A4x9", 100, 630}, "ESKD_A4x9v1"},
        {"A4", "v", "above", {"Портрет  A4", 70, 100}, "ESKD_A4v1"},
        {"A5", "v", "above", {"Портрет  A4", 70, 100}, "ESKD_A4v1"},
        {"A3", "h", "above", {"Портрет  A3", 100, 140}, "ESKD_A3v1"},
        // Above-left: the next larger format (table B); A0 grows into A0x2 and turns.
        {"A3", "v", "above-left", {"Портрет  A2", 140, 200}, "ESKD_A2v1"},
        {"A4", "h", "above-left", {"Альбом  A3", 140, 100}, "ESKD_A3h1"},
        {"A0", "h", "above-left", {"Портрет  A0x2", 400, 560}, "ESKD_A0x2v1"},
        {"A0", "v", "above-left", {"Альбом  A0x2", 560, 400}, "ESKD_A0x2h1"},
        {"A4x3", "v", "above-left", {"Портрет  A4x3", 100, 210}, "ESKD_A4x3v1"},
        // Right of or below the preview nothing changes.
        {"A2", "h", "none", {"Альбом  A2", 200, 140}, "ESKD_A2h1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + c.orient + " " + c.region);
        ChooseFrame(*frm, c.format, c.orient, "1");
        const QPointF at = PointIn(c.region);
        frm->Form_MouseMove(at.x(), at.y());
        const Drawn outline = Of(frm->lblPre);
        EXPECT_EQ(outline, c.expected);
        frm->Form_MouseUp(at.x(), at.y());
        EXPECT_EQ(Of(frm->lblOrient), outline);
        EXPECT_EQ(frm->TitleBlockNameFromForm(), c.name);
        EXPECT_EQ(frm->cmdInsert->Enabled(), TitleBlockNamesList().contains(QString::fromLatin1(c.name)))
            << "only a format with a template can be inserted";
        EXPECT_EQ(frm->cmdAdd->Enabled(), frm->cmdInsert->Enabled()) << "nor added on a new sheet";
    }
}

TEST_F(FramePicker, AClickOnThePreviewChoosesTheSmallerFormatItsOutlineShowed)
{
    const struct {
        const char* format;
        const char* orient;
        Drawn expected; // table C, the orientation kept
    } cases[] = {
        {"A0x2", "h", {"Альбом  A0", 400, 280}},  {"A0x3", "v", {"Портрет  A0x2", 400, 560}},
        {"A1x3", "h", {"Альбом  A0", 400, 280}},  {"A2x3", "v", {"Портрет  A1", 200, 280}},
        {"A4x3", "v", {"Портрет  A3", 100, 140}}, {"A4x9", "h", {"Альбом  A4x8", 560, 100}},
        {"A3", "h", {"Альбом  A4\nне доступна", 100, 70}},
        {"A4", "v", {"Портрет  A5\nне доступна", 70, 50}},
        {"A5", "v", {"Портрет  A5\nне доступна", 70, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.format) + c.orient);
        ChooseFrame(*frm, c.format, c.orient, "2");
        frm->lblOrient_MouseMove(100, 100);
        const Drawn outline = Of(frm->lblPre);
        EXPECT_EQ(outline, c.expected);
        frm->lblOrient_MouseUp(100, 100);
        EXPECT_EQ(Of(frm->lblOrient), outline);
        EXPECT_EQ(frm->lblTitle->Caption(), "Лист 2") << "the form is kept";
    }
}

TEST_F(FramePicker, TheMarkerTogglesTheTitleBlockForm)
{
    EXPECT_EQ(frm->TitleBlockNameFromForm(), "ESKD_A3h1");
    frm->lblTitle_Click();
    EXPECT_EQ(frm->lblTitle->Caption(), "Лист 2");
    EXPECT_EQ(Pt(frm->lblTitle->Height()), 10);
    EXPECT_EQ(frm->TitleBlockNameFromForm(), "ESKD_A3h2");
    frm->lblTitle_Click();
    EXPECT_EQ(Pt(frm->lblTitle->Height()), 20);
    EXPECT_EQ(frm->TitleBlockNameFromForm(), "ESKD_A3h1");
}

TEST_F(FramePicker, EveryFormatOrientationAndFormGivesItsTemplateName)
{
    FormatsTableInit();
    QStringList formats;
    for (const QString& name : TitleBlockNamesList()) {
        const QString format = name.mid(5).chopped(2);
        if (!name.isEmpty() && !formats.contains(format))
            formats.append(format);
    }
    formats.append(QStringLiteral("A5"));
    ASSERT_EQ(formats.size(), 25);
    for (const QString& f : formats) {
        for (const char* o : {"v", "h"}) {
            for (const char* c : {"1", "2"}) {
                ChooseFrame(*frm, f, o, c);
                // A5 is portrait whatever the orientation says.
                const QString orient = f == QLatin1String("A5") ? QStringLiteral("v") : QString::fromLatin1(o);
                EXPECT_EQ(frm->TitleBlockNameFromForm(), "ESKD_" + f + orient + c);
                EXPECT_GT(frmFrame::FrameWidth(f + o), 0) << f.toStdString();
            }
        }
    }
    EXPECT_EQ(frmFrame::FrameWidth("A6v"), 0);
    EXPECT_EQ(frmFrame::FrameHeight("A3"), 0);
}

TEST_F(FramePicker, TheLayoutStaysAnchoredAtTheBottomRightWhenTheWindowChangesSize)
{
    const auto expectAnchored = [&] {
        const double W = Pt(frm->Width()), H = Pt(frm->Height());
        for (const forms::ControlBase* c : {static_cast<const forms::ControlBase*>(frm->lblOrient),
                                            static_cast<const forms::ControlBase*>(frm->lblPre),
                                            static_cast<const forms::ControlBase*>(frm->lblTitle)}) {
            EXPECT_DOUBLE_EQ(Pt(c->Left() + c->Width()), W - 10);
            EXPECT_DOUBLE_EQ(Pt(c->Top() + c->Height()), H - 115);
        }
        EXPECT_DOUBLE_EQ(Pt(frm->lblFormat->Top() + frm->lblFormat->Height()), H - 102);
        EXPECT_DOUBLE_EQ(Pt(frm->cmdExit->Left() + frm->cmdExit->Width()), W - 10);
        EXPECT_DOUBLE_EQ(Pt(frm->cmdExit->Top() + frm->cmdExit->Height()), H - 72);
        // The buttons touch; each selector lies under its button.
        EXPECT_DOUBLE_EQ(frm->cmdInsert->Left() + frm->cmdExit->Width(), frm->cmdExit->Left());
        EXPECT_DOUBLE_EQ(frm->cmdDel->Left() + 3 * frm->cmdExit->Width(), frm->cmdExit->Left());
        EXPECT_DOUBLE_EQ(frm->cboDel->Left(), frm->cmdDel->Left());
        EXPECT_DOUBLE_EQ(frm->cboAdd->Top(), frm->cmdAdd->Top() + frm->cmdAdd->Height());
    };
    // The preview sizes the window by its format; A4 leaves it as it was.
    for (const auto& [f, o, width] : {std::tuple{"A4x6", "v", 12900}, {"A2", "h", 6500}, {"A4", "v", 6500}}) {
        SCOPED_TRACE(std::string(f) + o);
        ChooseFrame(*frm, f, o, "1");
        QCoreApplication::processEvents();
        EXPECT_EQ(frm->Width(), width);
        expectAnchored();
    }
    frm->Move(frm->Left(), frm->Top(), 9000, 12000);
    QCoreApplication::processEvents();
    expectAnchored();
}

TEST_F(FramePicker, RealPointerEventsReachTheRegionsAndThePreview)
{
    ChooseFrame(*frm, "A3", "v", "1");
    QWidget* client = frm->Client();
    const QPointF at = PointIn("left") * 20 / 15; // pixels
    QMouseEvent move(QEvent::MouseMove, at, client->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(client, &move);
    EXPECT_EQ(frm->lblPre->Caption(), "Альбом  A3");
    QMouseEvent up(QEvent::MouseButtonRelease, at, client->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(client, &up);
    EXPECT_EQ(frm->lblOrient->Caption(), "Альбом  A3");

    const QPointF inside(5, 5);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, frm->lblOrient->mapToGlobal(inside), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frm->lblOrient, &release);
    EXPECT_EQ(frm->lblOrient->Caption(), "Альбом  A4\nне доступна");
}

} // namespace
