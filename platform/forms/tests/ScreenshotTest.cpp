// A window's picture shows the window as it stands when the picture is
// taken, pixel for pixel what the window renders of itself: also after a
// change that waits to be painted, a control hidden or moved after the
// showing, and while the window's redrawing is stopped.
#include "FormsTestSupport.h"

#include "platform/forms/Buttons.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/Screenshot.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

using namespace forms;

namespace {

class WindowPictures : public FormsTest {
protected:
    void SetUp() override
    {
        m_before = qgetenv("MAVO_SCREENSHOTS");
        qputenv("MAVO_SCREENSHOTS", m_shots.path().toUtf8());
    }
    void TearDown() override
    {
        if (m_before.isEmpty())
            qunsetenv("MAVO_SCREENSHOTS");
        else
            qputenv("MAVO_SCREENSHOTS", m_before);
        FormsTest::TearDown();
    }
    // The client area of the window's saved picture (below its title bar).
    QImage Pictured(Form& form) const
    {
        const QImage saved(QDir(m_shots.path()).filePath(form.objectName() + QStringLiteral(".png")));
        const int bar = QFontMetrics(form.font()).height() + 8;
        return saved.copy(1, bar, form.width(), form.height()).convertToFormat(QImage::Format_RGB32);
    }
    static QImage Rendered(Form& form) { return form.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QTemporaryDir m_shots;
    QByteArray m_before;
};

} // namespace

TEST_F(WindowPictures, ThePictureIsTheWindowAsItStandsWhenItIsTaken)
{
    struct Case {
        const char* what;
        std::function<void(Form&, Label&, CommandButton&)> after; // after the showing, before the picture
    };
    const Case cases[] = {
        {"as shown", [](Form&, Label&, CommandButton&) {}},
        {"a caption changed and not yet painted", [](Form&, Label& label, CommandButton&) { label.Caption("Изменено"); }},
        {"a control hidden", [](Form&, Label&, CommandButton& button) { button.Visible(false); }},
        {"a control moved", [](Form&, Label&, CommandButton& button) { button.Move(1500, 900, 1200, 375); }},
        {"the redrawing stopped over a change",
         [](Form& form, Label& label, CommandButton&) {
             desktop::LockWindowUpdate(form.hWnd());
             label.Caption("Во время блокировки");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form form("frmPictured");
        form.Move(0, 0, 4500, 3000);
        auto* label = new Label(&form, "lblText");
        label->Move(120, 120, 3000, 300);
        label->Caption("Обозначение");
        auto* button = new CommandButton(&form, "cmdOk");
        button->Move(120, 600, 1200, 375);
        button->Caption("Ввод");
        form.Show();
        QCoreApplication::processEvents();
        c.after(form, *label, *button);
        ASSERT_TRUE(SaveScreenshot(form, form.objectName()));
        EXPECT_EQ(Pictured(form), Rendered(form));
        desktop::LockWindowUpdate(0);
        form.Unload();
        FlushDeletes();
    }
}
