// A window shown paints once its activation has run: not first empty and
// then filled, and never left blank under a lock or behind a message.
#include "FormsTestSupport.h"

#include "platform/desktop/Windows.h"
#include "platform/forms/Events.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <QBackingStore>
#include <QDialog>
#include <QImage>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Checks when a form's first painting comes relative to its activation callback. Each test hands
// ReadingForm a callback that fills the text box and may also yield, lock the window or open a
// dialog; Show is expected to run it before returning. The outcome is read from the caption's
// paint count, the form's updatesEnabled flag and the backing store's pixels, compared with a
// fresh grab. Where a repaint may still be posted, the tests send the UpdateRequest events
// themselves before they look.
class FirstPaint : public FormsTest {};

// Counts the paints of one control.
class PaintCount : public QObject {
public:
    // Qt drops the filter when either object dies, so a counter can live on the stack, even inside
    // an activation.
    explicit PaintCount(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, e);
    }
};

// A window that reads its document at its activation, the way given.
class ReadingForm : public forms::Form {
public:
    explicit ReadingForm(std::function<void(ReadingForm&)> activate)
        : forms::Form(QStringLiteral("frmReading")), m_activate(std::move(activate))
    {
        // The caption ends at 120 + 2000 = 2120 and the field starts at 2200, so they don't
        // overlap and new text in the field alone gives the caption no reason to repaint.
        Move(0, 0, 6000, 2500);
        caption = new forms::Label(this, QStringLiteral("lblOboz"));
        caption->Move(120, 120, 2000, 315);
        caption->Caption(QStringLiteral("Обозначение"));
        caption->BorderStyle(1);
        field = new forms::TextBox(this, QStringLiteral("txtOboz"));
        field->Move(2200, 120, 3000, 315);
    }

    forms::Label* caption = nullptr;
    forms::TextBox* field = nullptr;

protected:
    void Form_Activate() override { m_activate(*this); }

private:
    std::function<void(ReadingForm&)> m_activate;
};

// The window as the offscreen screen shows it.
QImage OnScreen(QWidget& window)
{
    // The window must have been shown, or it has no backing store. If the paint device is not a
    // QImage, the cast gives null and the caller gets a null image.
    const auto* screen = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    return screen ? screen->copy(QRect(QPoint(0, 0), window.size())) : QImage();
}

void Fill(ReadingForm& form) { form.field->Text(QStringLiteral("АБВГ.123456.001")); }

TEST_F(FirstPaint, AShownWindowPaintsOnceFilledHoweverItsActivationReads)
{
    struct Case {
        const char* what;
        std::function<void(ReadingForm&)> activate;
    };
    const Case cases[] = {
        {"yields, then reads under a lock",
         [](ReadingForm& form) {
             forms::DoEvents();
             desktop::LockWindowUpdate(form.hWnd());
             Fill(form);
             desktop::LockWindowUpdate(0);
         }},
        {"yields, then reads", [](ReadingForm& form) { forms::DoEvents(); Fill(form); }},
        {"reads at once", [](ReadingForm& form) { Fill(form); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReadingForm form(c.activate);
        // Installed before Show, so that a premature painting of the empty window counts too.
        PaintCount caption(*form.caption);
        form.Show();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        EXPECT_TRUE(form.updatesEnabled());
        // Read before the grab below, which renders the children again and would raise the count.
        EXPECT_EQ(caption.paints, 1) << "one painting, after the activation";
        const QImage screen = OnScreen(form);
        ASSERT_FALSE(screen.isNull());
        EXPECT_EQ(screen, form.grab().toImage()) << "the screen holds the filled window whole";
        form.Unload();
    }
}

TEST_F(FirstPaint, ALongActivationShowsItsProgressWhereItYieldsToTheEvents)
{
    QStringList painted;
    ReadingForm form([&](ReadingForm& f) {
        forms::DoEvents();
        painted << QStringLiteral("at once: %1").arg(f.updatesEnabled());
        // Long work, then its progress shown.
        QTest::qSleep(150);
        f.field->Text(QStringLiteral("Чтение чертежа..."));
        // Unlike the first yield, this one comes after the 150 ms sleep, and updates are expected
        // to be on by then.
        forms::DoEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        painted << QStringLiteral("later: %1").arg(f.updatesEnabled());
        EXPECT_EQ(OnScreen(f), f.grab().toImage()) << "the progress is on the screen";
        Fill(f);
    });
    form.Show();
    EXPECT_EQ(painted, QStringList({QStringLiteral("at once: 0"), QStringLiteral("later: 1")}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    EXPECT_EQ(OnScreen(form), form.grab().toImage());
    form.Unload();
}

TEST_F(FirstPaint, AWindowTheActivationLeavesLockedPaintsAtTheRelease)
{
    ReadingForm form([](ReadingForm& f) {
        desktop::LockWindowUpdate(f.hWnd());
        Fill(f);
    });
    PaintCount caption(*form.caption);
    form.Show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.updatesEnabled()) << "the lock stays the code's own";
    EXPECT_EQ(caption.paints, 0);
    // No events are processed between the release and the count, so the release itself has to
    // paint.
    ASSERT_TRUE(desktop::LockWindowUpdate(0));
    EXPECT_TRUE(form.updatesEnabled());
    EXPECT_EQ(caption.paints, 1);
    EXPECT_EQ(OnScreen(form), form.grab().toImage());
    form.Unload();
}

TEST_F(FirstPaint, AModalWindowOpenedByTheActivationStandsOverThePaintedWindow)
{
    bool updatesUnderTheDialog = false;
    // Stays -1 if the timer's check never runs, which tells that apart from 0, a window left
    // unpainted.
    int captionPaints = -1;
    ReadingForm form([&](ReadingForm& f) {
        QDialog dialog(&f);
        dialog.setModal(true);
        PaintCount caption(*f.caption);
        // The zero timer fires once exec runs its event loop, so the check happens with the dialog
        // open. The accept at its end lets exec, and with it Show, return.
        QTimer::singleShot(0, &dialog, [&] {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            updatesUnderTheDialog = f.updatesEnabled();
            captionPaints = caption.paints;
            dialog.accept();
        });
        dialog.exec();
        Fill(f);
    });
    form.Show();
    EXPECT_TRUE(updatesUnderTheDialog);
    EXPECT_EQ(captionPaints, 1) << "the window painted before the dialog stood over it";
    EXPECT_TRUE(form.updatesEnabled());
    form.Unload();
}

} // namespace
