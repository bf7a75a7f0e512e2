// A combo hidden by design makes its style and its edit field when it first
// shows: what code sets before, and every read and event on the way, are
// those of a box that had them from the start.
#include "FormsTestSupport.h"

#include "platform/forms/ComboBox.h"
#include "platform/forms/ControlSpec.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>

namespace {

class ComboEditLater : public FormsTest {};

// What one run of the script saw, step by step, and the window at its end.
struct ComboRun {
    QStringList log;
    QImage picture;
    bool fieldBeforeShown = false;
    bool styleBeforeShown = false;
};

// Code working a hidden picker as the title block editor does: items, a
// chosen entry, a typed text, colours, locked, then shown over a field and
// tabbed through.
ComboRun RunHiddenPicker(bool image, int style, bool whenShown)
{
    ComboRun run;
    forms::Form form(QStringLiteral("frmPicker"));
    form.Move(0, 0, 5000, 2000);
    auto* before = new forms::TextBox(&form, QStringLiteral("txtBefore"));
    before->Move(0, 0, 1500, 315);
    const QString name = QStringLiteral("cboFloat");
    forms::ComboBox* box = image ? new forms::ImageCombo(&form, name, style, whenShown)
                                 : new forms::ComboBox(&form, name, style, whenShown);
    box->Move(1500, 0, 2500, 315);
    box->Visible(false);
    auto* after = new forms::TextBox(&form, QStringLiteral("txtAfter"));
    after->Move(0, 500, 1500, 315);

    QStringList& log = run.log;
    box->Click = [&] { log << QStringLiteral("Click ") + box->Text(); };
    box->Change = [&] { log << QStringLiteral("Change ") + box->Text(); };
    const auto read = [&](const char* step) {
        log << QStringLiteral("%1: text=%2 index=%3 count=%4 locked=%5 editable=%6 visible=%7")
                   .arg(QLatin1String(step), box->Text())
                   .arg(box->ListIndex())
                   .arg(box->ListCount())
                   .arg(box->Locked())
                   .arg(box->isEditable())
                   .arg(box->Visible());
    };

    form.Show();
    read("window shown");
    box->Locked(true);
    box->Text(QStringLiteral("набрано"));
    read("typed");
    box->AddItem(QString());
    box->AddItem(QStringLiteral("Сталь 45 ГОСТ 1050-88"));
    box->AddItem(QStringLiteral("Ст3"));
    read("items");
    box->ListIndex(1);
    read("chosen");
    box->Text(QStringLiteral("Сталь 45 ГОСТ 1050-88"));
    read("the same text again");
    box->ListIndex(-1);
    read("none chosen");
    box->ListIndex(2);
    box->RemoveItem(2);
    read("chosen entry removed");
    box->Clear();
    read("cleared");
    box->AddItem(QStringLiteral("Сталь 20"));
    box->Text(QStringLiteral("вручную"));
    box->ForeColor(0x000000);
    box->BackColor(0xFFFFFF);
    box->ToolTipText(QStringLiteral("Материал"));
    read("before it shows");
    run.fieldBeforeShown = static_cast<QComboBox*>(box)->lineEdit() != nullptr;
    run.styleBeforeShown = box->style() != QApplication::style();

    box->Visible(true);
    box->ZOrder(forms::vbBringToFront);
    box->Locked(false);
    read("shown");
    // Set once the field exists: it reaches the field as well.
    box->ForeColor(0x0000C0);
    const QLineEdit* field = box->lineEdit();
    log << QStringLiteral("field: %1 read-only=%2").arg(field ? field->text() : QStringLiteral("none")).arg(field && field->isReadOnly());

    // Tab goes from the field before to the box and on to the one after.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    EXPECT_TRUE(before->SetFocus());
    for (int i = 0; i < 3; ++i) {
        QWidget* focus = QApplication::focusWidget();
        log << QStringLiteral("focus %1").arg(focus ? focus->objectName() : QStringLiteral("none"));
        if (focus)
            QTest::keyClick(focus, Qt::Key_Tab);
    }
    box->Widget().clearFocus();
    QCoreApplication::processEvents();
    run.picture = form.grab().toImage();
    return run;
}

TEST_F(ComboEditLater, AHiddenComboReadsRaisesAndPaintsAsOneThatHadItsPartsFromTheStart)
{
    struct Case {
        const char* what;
        bool image;
        int style;
    };
    const Case cases[] = {
        {"drop-down combo", false, forms::vbComboDropdown},
        {"image combo", true, forms::vbComboDropdown},
        {"drop-down list", false, forms::vbComboDropdownList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool editable = c.style != forms::vbComboDropdownList;
        const ComboRun now = RunHiddenPicker(c.image, c.style, false);
        const ComboRun later = RunHiddenPicker(c.image, c.style, true);
        EXPECT_EQ(now.fieldBeforeShown, editable);
        EXPECT_TRUE(now.styleBeforeShown);
        EXPECT_FALSE(later.fieldBeforeShown) << "the field waits until the box shows";
        EXPECT_FALSE(later.styleBeforeShown) << "and so does the box's own style";
        EXPECT_EQ(later.log, now.log);
        EXPECT_EQ(later.picture, now.picture) << "the shown box paints the same pixels";

        // The script is not empty of what it checks.
        EXPECT_TRUE(now.log.contains(QStringLiteral("Click Сталь 45 ГОСТ 1050-88")));
        EXPECT_TRUE(now.log.contains(QStringLiteral("focus cboFloat")));
        if (editable) {
            EXPECT_TRUE(now.log.contains(QStringLiteral("Change набрано")));
            EXPECT_TRUE(now.log.contains(QStringLiteral("field: вручную read-only=0")));
        }
    }
}

TEST_F(ComboEditLater, AskingForTheFieldOfAHiddenBoxMakesItWithTheTextAndLockKept)
{
    forms::Form form(QStringLiteral("frmPicker"));
    auto* box = new forms::ImageCombo(&form, QStringLiteral("icMates"), forms::vbComboDropdown, true);
    box->Visible(false);
    box->AddItem(QStringLiteral("Сталь 45"));
    box->SelectedItem(1);
    box->Locked(true);
    int changes = 0;
    box->Change = [&] { ++changes; };
    ASSERT_EQ(static_cast<QComboBox*>(box)->lineEdit(), nullptr);

    QLineEdit* field = box->lineEdit();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "Сталь 45");
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(changes, 0) << "making the field changes nothing for the user";
    EXPECT_FALSE(box->Visible()) << "and shows nothing";
    field->setText(QStringLiteral("Ст3"));
    EXPECT_EQ(box->Text(), "Ст3");
    EXPECT_EQ(changes, 1);
}

TEST_F(ComboEditLater, OnlyAComboHiddenByDesignWaitsForItsParts)
{
    using enum forms::ControlKind;
    using enum forms::ControlFlags;
    static constexpr forms::ControlSpec table[] = {
        {ComboBox, "cboHidden", -1, "", 0, 0, 2000, 315, "", "", "", {}, Hidden},
        {ComboBox, "cboShown", -1, "", 0, 400, 2000, 315, "", "", "", {}, 0},
        {ImageCombo, "icHidden", -1, "", 0, 800, 2000, 315, "", "", "", {}, Hidden},
        {ComboList, "cboList", -1, "", 0, 1200, 2000, 315, "", "", "", {}, Hidden},
    };
    forms::Form form(QStringLiteral("frmCombos"));
    const forms::BuiltControls built = forms::BuildControls(form, table);
    const auto field = [&](const char* name) {
        return static_cast<QComboBox*>(built.Get<forms::ComboBox>(QLatin1String(name)))->lineEdit() != nullptr;
    };
    const auto styled = [&](const char* name) {
        return built.Get<forms::ComboBox>(QLatin1String(name))->style() != QApplication::style();
    };
    EXPECT_FALSE(field("cboHidden"));
    EXPECT_TRUE(field("cboShown"));
    EXPECT_FALSE(field("icHidden"));
    EXPECT_FALSE(field("cboList"));
    EXPECT_TRUE(styled("cboShown"));
    EXPECT_FALSE(styled("cboList"));
    EXPECT_FALSE(built.Get<forms::ComboBox>(QStringLiteral("cboList"))->isEditable());
    EXPECT_TRUE(built.Get<forms::ComboBox>(QStringLiteral("cboHidden"))->isEditable());

    form.Show();
    EXPECT_FALSE(field("cboHidden")) << "a window showing leaves its hidden box waiting";
    built.Get<forms::ComboBox>(QStringLiteral("icHidden"))->Visible(true);
    EXPECT_TRUE(field("icHidden"));
    built.Get<forms::ComboBox>(QStringLiteral("cboList"))->Visible(true);
    EXPECT_TRUE(styled("cboList"));
}

} // namespace
