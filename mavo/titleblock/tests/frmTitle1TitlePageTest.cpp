// The title page from the title block editor: the check box that gives the
// document a title page takes the approval sheet over from the editor's own
// box, and the button opens the title page editor in the editor's place.
#include "platform/forms/tests/FormsTestSupport.h"

#include "mavo/common/modGlobals.h"
#include "mavo/titleblock/frmTitle1.h"
#include "mavo/titleblock/frmTitlePage.h"
#include "mavo/titleblock/tests/DrawingReaderStandIn.h"
#include "mavo/titleblock/tests/EditorShown.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/TextBox.h"
#include "quorvanet/clsAttDoc.h"

#include <QApplication>
#include <QTimer>

class TitlePageSwitch : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        gbCatiaMode = true;
        gbFromSpecForm = gbDialogClosed = false;
        goAttDoc = std::make_shared<clsAttDoc>();
    }
    void TearDown() override
    {
        if (frmTitlePage* page = frmTitlePage::Existing())
            page->Unload();
        UnloadEditor();
        goAttDoc.reset();
        gbCatiaMode = false;
        FormsTest::TearDown();
    }
    frmTitle1& Open()
    {
        frmTitle1& editor = ShowEditor(&reader);
        QApplication::setActiveWindow(&editor);
        return editor;
    }
    DrawingReaderStandIn reader;
};

TEST_F(TitlePageSwitch, ATitlePageTakesTheApprovalSheetAndUntickingBringsTheRecordsBack)
{
    const struct {
        QString obozLU;
        int luTicked; // after unticking
        QString shown;
    } cases[] = {{"  АБВГ.123456.001-ЛУ ", forms::vbChecked, "АБВГ.123456.001-ЛУ"}, {"", forms::vbUnchecked, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.obozLU.toStdString());
        reader.Read = [&c](IclsAttDoc& ad) {
            ad.aObozFirst("АБВГ.123456.001");
            ad.ObozLUFirst(c.obozLU);
        };
        frmTitle1& editor = Open();
        auto* chkTitPage = editor.Control<forms::CheckBox>("chkTitPage");
        auto* cmdTitPage = editor.Control<forms::CommandButton>("cmdTitPage");
        auto* chkLU = editor.Control<forms::CheckBox>("chkLU");
        ASSERT_EQ(chkTitPage->Value(), forms::vbUnchecked);
        EXPECT_FALSE(cmdTitPage->Visible());

        chkTitPage->click();
        EXPECT_TRUE(cmdTitPage->Visible());
        EXPECT_FALSE(chkLU->Enabled());
        EXPECT_EQ(chkLU->Value(), forms::vbUnchecked);
        EXPECT_EQ(editor.Field("txtObozLU")->Text(), "");
        EXPECT_EQ(QApplication::focusWidget(), cmdTitPage);

        chkTitPage->click();
        EXPECT_FALSE(cmdTitPage->Visible());
        EXPECT_TRUE(chkLU->Enabled());
        EXPECT_EQ(chkLU->Value(), c.luTicked);
        EXPECT_EQ(editor.Field("txtObozLU")->Text(), c.shown);
        editor.Unload();
        FlushDeletes();
    }
}

TEST_F(TitlePageSwitch, TheButtonShowsTheTitlePageInTheEditorsPlaceAndTheEditorKeepsWhatWasTyped)
{
    frmTitle1& editor = Open();
    ASSERT_EQ(reader.reads, 1);
    editor.Control<forms::CheckBox>("chkTitPage")->click();
    editor.Field("txtDesi")->Text("Петров");
    bool editorHidden = false;
    // The editor lets events run before the page opens: wait for the page.
    QTimer waitForPage;
    waitForPage.setInterval(10);
    QObject::connect(&waitForPage, &QTimer::timeout, [&] {
        frmTitlePage* page = frmTitlePage::Existing();
        if (!page || QApplication::activeModalWidget() != page)
            return;
        waitForPage.stop();
        editorHidden = !editor.isVisible();
        page->txtDepa->Text("Министерство");
        page->btnInput->Value(true);
    });
    waitForPage.start();
    editor.Control<forms::CommandButton>("cmdTitPage")->Value(true);
    ASSERT_FALSE(waitForPage.isActive()) << "the page was shown";
    QApplication::processEvents();
    EXPECT_TRUE(editorHidden);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(goAttDoc->TitDepa(), "Министерство");
    EXPECT_EQ(reader.reads, 1) << "the document is not read over the fields";
    EXPECT_EQ(editor.Field("txtDesi")->Text(), "Петров");
    EXPECT_EQ(frmTitlePage::Existing(), nullptr);
}
