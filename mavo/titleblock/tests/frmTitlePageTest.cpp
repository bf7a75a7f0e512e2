// The title page editor: placeholders that never reach the record, the
// signature blocks, the approval sheet, OK and Cancel, the date fields.
#include "platform/forms/tests/FormsTestSupport.h"

#include "mavo/common/modGlobals.h"
#include "mavo/titleblock/frmTitlePage.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Label.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/TextBox.h"
#include "quorvanet/clsAttDoc.h"

#include <QDate>
#include <QPointer>
#include <QTest>

namespace {

const QColor Grey(0xC0, 0xC0, 0xC0);

QColor TextColor(forms::TextBoxBase& tbx) { return tbx.Widget().palette().color(QPalette::Text); }
QColor CaptionColor(forms::CheckBox& chk) { return chk.palette().color(QPalette::WindowText); }

QStringList Six(const QString& text = QString()) { return QStringList(6, text); }

class TitlePage : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        gbDialogClosed = false;
        gbExcelMode = false;
        goAttDoc = std::make_shared<clsAttDoc>();
    }
    void TearDown() override
    {
        if (frmTitlePage* page = frmTitlePage::Existing())
            page->Unload();
        goAttDoc.reset();
        FormsTest::TearDown();
    }

    IclsAttDoc& Record() { return *goAttDoc; }

    frmTitlePage& Open()
    {
        frmTitlePage& page = frmTitlePage::Default();
        page.Show();
        return page;
    }
};

TEST_F(TitlePage, AnEmptyRecordShowsGreyPlaceholdersAndOkStoresNoPlaceholder)
{
    Record().TitYear("Год"); // a placeholder that came into the record counts as empty
    frmTitlePage& page = Open();

    EXPECT_EQ(page.Caption(), "Титульный лист");
    EXPECT_EQ(page.txtDepa->Text(), "Наименование\r\nведомства");
    EXPECT_EQ(page.txtCode->Text(), "Код по классификатору");
    EXPECT_EQ(page.txtMark->Text(), "Специальные отметки");
    EXPECT_EQ(page.txtYear->Text(), "Год");
    EXPECT_EQ(TextColor(*page.txtCode), Grey);
    EXPECT_EQ(TextColor(*page.txtYear), Grey);
    EXPECT_EQ(page.txtDepa->ToolTipText(), "Наименование ведомства");
    EXPECT_FALSE(page.chkApprByLU->isChecked());
    EXPECT_FALSE(page.txtObozLU->Widget().isVisible());
    for (int i = 0; i < frmTitlePage::kBlocks; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(page.chkSign(i)->isChecked());
        EXPECT_FALSE(page.chkStamp(i)->isChecked());
        EXPECT_TRUE(page.chkSign(i)->isVisible());
        EXPECT_FALSE(page.txtPost(i)->Widget().isVisible());
        EXPECT_EQ(page.txtPostf(i)->Text(), "И. О. Фамилия");
    }
    EXPECT_EQ(page.chkStamp(0)->Caption(), "УТВЕРЖДАЮ");
    EXPECT_EQ(page.chkStamp(4)->Caption(), "СОГЛАСОВАНО");

    page.chkSign(1)->Value(forms::vbChecked); // a block opened but left as it stands
    page.txtMark->Text("Для служебного пользования");
    EXPECT_EQ(TextColor(*page.txtMark), QColor(Qt::black));
    QTest::mouseClick(page.btnInput, Qt::LeftButton);

    EXPECT_EQ(Record().TitDepa(), "");
    EXPECT_EQ(Record().TitCode(), "");
    EXPECT_EQ(Record().TitMark(), "Для служебного пользования");
    EXPECT_EQ(Record().TitYear(), "");
    EXPECT_EQ(Record().ObozLU(), "");
    EXPECT_EQ(Record().Stamp(), Six());
    EXPECT_EQ(Record().Post(), Six());
    EXPECT_EQ(Record().Postf(), Six());
    EXPECT_EQ(Record().Postd(), Six());
    EXPECT_TRUE(gbDialogClosed);
    EXPECT_EQ(frmTitlePage::Existing(), nullptr);
}

TEST_F(TitlePage, ABlockIsInUseByItsPostSurnameOrStampAndHiddenTextsSurviveOk)
{
    struct Row {
        const char* what;
        QString stamp, post, postf, postd;
        bool inUse;
    };
    const std::vector<Row> rows = {
        {"surname only", "", "", "Иванов И. И.", "", true},
        {"post only", "", "Главный инженер", "", "", true},
        {"stamp only", "СОГЛАСОВАНО", "", "", "", true},
        {"post that is the placeholder", "", "Должность", "", "", false},
        {"date only", "", "", "", "01.02.2026", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        goAttDoc = std::make_shared<clsAttDoc>();
        QStringList stamp = Six(), post = Six(), postf = Six(), postd = Six();
        stamp[4] = row.stamp;
        post[4] = row.post;
        postf[4] = row.postf;
        postd[4] = row.postd;
        ASSERT_TRUE(Record().Stamp(stamp) && Record().Post(post) && Record().Postf(postf) && Record().Postd(postd));

        frmTitlePage& page = Open();
        EXPECT_EQ(page.chkSign(4)->isChecked(), row.inUse);
        EXPECT_EQ(page.txtPostf(4)->Widget().isVisible(), row.inUse);
        EXPECT_EQ(page.chkStamp(4)->isChecked(), !row.stamp.isEmpty());
        EXPECT_EQ(CaptionColor(*page.chkStamp(4)), row.stamp.isEmpty() ? Grey : QColor(Qt::black));
        QTest::mouseClick(page.btnInput, Qt::LeftButton);

        post[4] = row.post == "Должность" ? QString() : row.post;
        EXPECT_EQ(Record().Stamp(), stamp);
        EXPECT_EQ(Record().Post(), post);
        EXPECT_EQ(Record().Postf(), postf);
        EXPECT_EQ(Record().Postd(), postd);
        FlushDeletes();
    }
}

TEST_F(TitlePage, UntickingABlockClearsItAndOkStoresEmptyTexts)
{
    QStringList stamp = Six("СОГЛАСОВАНО"), post = Six("Начальник отдела"), postf = Six("Петров П. П."),
                postd = Six("03.03.2026");
    stamp[0] = "УТВЕРЖДАЮ";
    Record().aNaim("Корпус");
    Record().aOboz("АБВГ.123456.001 РЭ");
    ASSERT_TRUE(Record().Stamp(stamp) && Record().Post(post) && Record().Postf(postf) && Record().Postd(postd));
    frmTitlePage& page = Open();
    ASSERT_TRUE(page.chkSign(3)->isChecked());
    EXPECT_EQ(page.txtPost(3)->Text(), "Начальник отдела");
    forms::SaveScreenshot(page, "frmTitlePage_blocks");

    QTest::mouseClick(page.chkSign(3), Qt::LeftButton);
    EXPECT_FALSE(page.chkStamp(3)->isChecked());
    EXPECT_EQ(page.txtPost(3)->Text(), "Должность");
    EXPECT_EQ(page.txtPostf(3)->Text(), "И. О. Фамилия");
    EXPECT_EQ(page.txtPostd(3)->Text(), "Дата");
    EXPECT_EQ(TextColor(*page.txtPostd(3)), Grey);
    EXPECT_FALSE(page.txtPost(3)->Widget().isVisible());
    EXPECT_FALSE(page.chkStamp(3)->isVisible());

    QTest::mouseClick(page.btnInput, Qt::LeftButton);
    stamp[3] = post[3] = postf[3] = postd[3] = QString();
    EXPECT_EQ(Record().Stamp(), stamp);
    EXPECT_EQ(Record().Post(), post);
    EXPECT_EQ(Record().Postf(), postf);
    EXPECT_EQ(Record().Postd(), postd);
}

TEST_F(TitlePage, AnApprovalSheetShowsOnlyItsRecomputedDesignation)
{
    Record().aOboz("АБВГ.123456.001");
    Record().ObozLU("СТАРОЕ-ЛУ");
    Record().TitCode("12345");
    ASSERT_TRUE(Record().Postf(QStringList{"Иванов", "", "", "", "", ""}));
    frmTitlePage& page = Open();

    EXPECT_TRUE(page.chkApprByLU->isChecked());
    EXPECT_EQ(CaptionColor(*page.chkApprByLU), QColor(Qt::black));
    EXPECT_EQ(page.txtObozLU->Text(), "АБВГ.123456.001-ЛУ");
    EXPECT_TRUE(page.txtObozLU->Widget().isVisible());
    for (forms::TextBoxBase* field : {page.txtDepa, page.txtCode, page.txtMark, page.txtYear})
        EXPECT_FALSE(field->Widget().isVisible());
    for (int i = 0; i < frmTitlePage::kBlocks; ++i) {
        EXPECT_FALSE(page.chkSign(i)->isVisible());
        EXPECT_FALSE(page.txtPostf(i)->Widget().isVisible());
    }
    EXPECT_TRUE(page.chkSign(0)->isChecked()) << "the block stays in use behind the sheet";
    forms::SaveScreenshot(page, "frmTitlePage_sheet");

    // Once open, the designation is the user's to edit; emptying it drops the sheet.
    page.txtObozLU->Text("АБВГ.123456.001-ЛУ1");
    EXPECT_TRUE(page.chkApprByLU->isChecked());
    page.txtObozLU->Text("");
    EXPECT_FALSE(page.chkApprByLU->isChecked());
    EXPECT_EQ(CaptionColor(*page.chkApprByLU), Grey);
    EXPECT_FALSE(page.txtObozLU->Widget().isVisible());
    EXPECT_TRUE(page.txtCode->Widget().isVisible());
    EXPECT_TRUE(page.txtPostf(0)->Widget().isVisible());

    page.chkApprByLU->Value(forms::vbChecked);
    EXPECT_EQ(page.txtObozLU->Text(), "АБВГ.123456.001-ЛУ");
    QTest::mouseClick(page.btnInput, Qt::LeftButton);
    EXPECT_EQ(Record().ObozLU(), "АБВГ.123456.001-ЛУ");
    EXPECT_EQ(Record().TitCode(), "12345") << "hidden fields are stored as they stand";
}

TEST_F(TitlePage, TheFixedLabelsShowTheNameTypeAndDesignation)
{
    struct Row {
        QString naim, shown;
    };
    for (const Row& row : std::vector<Row>{{"Корпус", "\r\nКОРПУС"},
                                          {"Корпус\r\nредуктора", "КОРПУС\r\nРЕДУКТОРА"},
                                          {"", ""}}) {
        SCOPED_TRACE(row.naim.toStdString());
        Record().aNaim("Прежнее\r\nимя");
        Record().aNaim(row.naim);
        Record().aOboz("АБВГ.123456.001");
        frmTitlePage& page = Open();
        EXPECT_EQ(page.lblNaim->Caption(), row.shown);
        EXPECT_EQ(page.lblOboz->Caption(), "АБВГ.123456.001");
        page.Unload();
        FlushDeletes();
    }
}

TEST_F(TitlePage, CancelAndTheCloseButtonLeaveTheRecordAsItWas)
{
    const std::vector<std::pair<const char*, std::function<void(frmTitlePage&)>>> ways = {
        {"Cancel", [](frmTitlePage& page) { QTest::mouseClick(page.btnExit, Qt::LeftButton); }},
        {"Escape", [](frmTitlePage& page) { QTest::keyClick(&page, Qt::Key_Escape); }},
        {"close button", [](frmTitlePage& page) { page.close(); }},
    };
    for (const auto& [how, close] : ways) {
        SCOPED_TRACE(how);
        gbDialogClosed = false;
        Record().TitMark("Секретно");
        QPointer<frmTitlePage> page = &Open();
        page->txtMark->Text("Несекретно");
        page->chkSign(2)->Value(forms::vbChecked);
        page->txtPostf(2)->Text("Сидоров");
        close(*page);
        EXPECT_EQ(Record().TitMark(), "Секретно");
        EXPECT_EQ(Record().Postf(), Six());
        EXPECT_TRUE(gbDialogClosed);
        EXPECT_EQ(frmTitlePage::Existing(), nullptr);
        FlushDeletes();
        EXPECT_TRUE(page.isNull());
    }
}

TEST_F(TitlePage, EnteringAFieldEmptiesItsPlaceholderLeavingItEmptyPutsItBack)
{
    frmTitlePage& page = Open();
    forms::TextBoxBase& year = *page.txtYear;
    year.GotFocus();
    EXPECT_EQ(year.Text(), "");
    year.Text("2025");
    EXPECT_EQ(TextColor(year), QColor(Qt::black));
    year.LostFocus();
    EXPECT_EQ(year.Text(), "2025");
    year.GotFocus();
    EXPECT_EQ(year.SelLength(), 4) << "a value is selected whole";
    year.Text("");
    year.LostFocus();
    EXPECT_EQ(year.Text(), "Год");
    EXPECT_EQ(TextColor(year), Grey);
}

TEST_F(TitlePage, DoubleClicksPutTodaysDateAndYear)
{
    frmTitlePage& page = Open();
    const QDate before = QDate::currentDate();
    page.txtPostd(5)->DblClick();
    page.txtYear->DblClick();
    const QDate after = QDate::currentDate();
    const QString date = page.txtPostd(5)->Text();
    EXPECT_TRUE(date == before.toString("dd.MM.yyyy") || date == after.toString("dd.MM.yyyy")) << date.toStdString();
    EXPECT_EQ(QDate::fromString(date, "dd.MM.yyyy").isValid(), true);
    EXPECT_TRUE(page.txtYear->Text() == QString::number(before.year()) || page.txtYear->Text() == QString::number(after.year()));
    EXPECT_EQ(TextColor(*page.txtYear), QColor(Qt::black));
    forms::SaveScreenshot(page, "frmTitlePage");
}

} // namespace
