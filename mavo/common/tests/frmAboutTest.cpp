// The About box: its captions and layout, the link through the desktop
// service, and what "OK" tells the title block editor that the close button
// does not.
#include "WindowTestSupport.h"

#include "mavo/common/frmAbout.h"
#include "mavo/common/modGlobals.h"
#include "platform/desktop/DesktopFake.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Label.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

namespace {

// Stands for the title block editor: its activation reloads the document
// unless only a dialog was closed.
class EditorStandIn : public forms::Form {
public:
    EditorStandIn() : forms::Form("frmTitle1") {}
    int reloads = 0;

protected:
    void Form_Activate() override
    {
        if (gbDialogClosed) {
            gbDialogClosed = false;
            return;
        }
        ++reloads;
    }
};

} // namespace

class AboutBox : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        gsAppVer = "1.1";
        QCoreApplication::setApplicationVersion("1.1.197");
        gbDialogClosed = false;
    }
    void TearDown() override
    {
        if (frmAbout* box = frmAbout::Existing())
            box->Unload();
        gbDialogClosed = false;
        WindowTest::TearDown();
    }
};

TEST_F(AboutBox, ShowsTheTitleTheFileVersionTheMakerAndTheLink)
{
    frmAbout& box = frmAbout::Default();
    box.Show();
    EXPECT_EQ(box.Caption(), " О программе");
    EXPECT_EQ(box.lblProgName->Caption(), "Маво 1.01");
    EXPECT_EQ(box.lblVer->Caption(), "Версия файла 1.1.197");
    EXPECT_EQ(box.lblCopyRight->Caption(), frmAbout::MakerLine);
    EXPECT_EQ(box.lblW3->Caption(), frmAbout::WebAddress);
    EXPECT_EQ(box.cmdExit->Caption(), "OK");
    EXPECT_TRUE(box.lblProgName->font().bold());
    EXPECT_TRUE(box.lblW3->font().underline());
    EXPECT_EQ(box.lblW3->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
}

TEST_F(AboutBox, TheFileVersionTakesTheRevisionOfTheProgramsVersion)
{
    struct Row {
        QString appVer, programVersion, expected;
    };
    const std::vector<Row> rows = {
        {"1.1", "1.1.197", "Версия файла 1.1.197"},
        {"2.0", "2.0.5", "Версия файла 2.0.5"},
        {"1.1", "1.1", "Версия файла 1.1.0"},
    };
    for (const Row& row : rows) {
        gsAppVer = row.appVer;
        QCoreApplication::setApplicationVersion(row.programVersion);
        EXPECT_EQ(frmAbout::FileVersionText(), row.expected);
    }
}

TEST_F(AboutBox, LayoutIsTheDesignInTwips)
{
    frmAbout& box = frmAbout::Default();
    EXPECT_DOUBLE_EQ(box.ScaleWidth(), 3915);
    EXPECT_DOUBLE_EQ(box.ScaleHeight(), 2100);
    // The window's controls are its table's, where the table puts them.
    QStringList names;
    for (const forms::ControlSpec& row : frmAbout::Controls()) {
        const QString name = QString::fromUtf8(row.name);
        SCOPED_TRACE(name.toStdString());
        names << name;
        auto* control = dynamic_cast<forms::ControlBase*>(box.findChild<QWidget*>(name));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Left(), row.left);
        EXPECT_EQ(control->Top(), row.top);
        EXPECT_EQ(control->Width(), row.width);
        EXPECT_EQ(control->Height(), row.height);
    }
    EXPECT_EQ(names, QStringList({"lblProgName", "lblVer", "lblCopyRight", "lblW3", "cmdExit"}));
    box.Show();
    EXPECT_TRUE(box.windowFlags().testFlag(Qt::Dialog));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "a fixed dialog border";
}

TEST_F(AboutBox, TheLinkOpensTheMakersPageThroughTheDesktopService)
{
    desktop::DesktopFake desktop;
    frmAbout& box = frmAbout::Default();
    box.Show();
    // The pointer moves over the link (sent, since the pointer may rest
    // there already from an earlier window).
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), box.lblW3->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box.lblW3, &move);
    EXPECT_EQ(box.lblW3->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(box.lblW3, Qt::LeftButton);
    EXPECT_EQ(desktop.opened, QStringList({frmAbout::WebPage}));
    EXPECT_TRUE(box.isVisible()) << "the box stays open";
}

// Closing by the title bar counts as a closed dialog too, so that the editor
// keeps what the user typed.
TEST_F(AboutBox, OkAndTheCloseButtonSetDialogClosedAndReleaseTheBox)
{
    struct Row {
        const char* how;
        std::function<void(frmAbout&)> close;
        bool dialogClosed;
    };
    const std::vector<Row> rows = {
        {"OK", [](frmAbout& box) { QTest::mouseClick(box.cmdExit, Qt::LeftButton); }, true},
        {"Enter", [](frmAbout& box) { QTest::keyClick(&box, Qt::Key_Return); }, true},
        {"close button", [](frmAbout& box) { box.close(); }, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.how);
        gbDialogClosed = false;
        QPointer<frmAbout> box = &frmAbout::Default();
        box->Show();
        row.close(*box);
        EXPECT_EQ(gbDialogClosed, row.dialogClosed);
        EXPECT_EQ(frmAbout::Existing(), nullptr) << "the single instance is released";
        FlushDeletes();
        EXPECT_TRUE(box.isNull());
    }
}

TEST_F(AboutBox, AfterOkOrTheCloseButtonTheEditorsNextActivationDoesNotReload)
{
    struct Row {
        const char* how;
        bool pressOk;
        int reloads;
    };
    for (const Row& row : std::vector<Row>{{"OK", true, 0}, {"close button", false, 0}}) {
        SCOPED_TRACE(row.how);
        auto* editor = new EditorStandIn;
        editor->Show();
        editor->reloads = 0;
        QTimer::singleShot(0, [&] {
            frmAbout* box = frmAbout::Existing();
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(QApplication::activeModalWidget(), box) << "modal from the editor";
            if (row.pressOk)
                box->cmdExit->Value(true);
            else
                box->close();
        });
        frmAbout::Default().Show(forms::vbModal, editor);
        QCoreApplication::processEvents();
        EXPECT_EQ(forms::Form::ActiveForm(), editor);
        EXPECT_EQ(editor->reloads, row.reloads);
        editor->Unload();
        FlushDeletes();
    }
}

TEST_F(AboutBox, ModelessTheOwnerStaysUsable)
{
    forms::Form editor("frmTT");
    auto* input = new forms::CommandButton(&editor, "cmdInput");
    int clicks = 0;
    input->Click = [&] { ++clicks; };
    editor.Show();
    frmAbout::Default().Show(forms::vbModeless, &editor);
    EXPECT_TRUE(frmAbout::Default().isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QTest::mouseClick(input, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    editor.Unload();
}
