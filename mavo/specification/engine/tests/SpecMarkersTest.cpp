// The column markers on plain widgets: placing from the settings, the drag
// clamp, the saved offsets per window and variant, and the sign box.
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecMarkers.h"
#include "mavo/specification/engine/tests/EngineTestDb.h"
#include "platform/forms/Application.h"
#include "platform/registry/Settings.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The application object comes before the widgets of the fixture.
struct ApplicationFirst {
    ApplicationFirst() { forms::EnsureApplication(); }
};

class Markers : private ApplicationFirst, public engine_test::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        ASSERT_TRUE(registry::DeleteSetting(gsAppEXEName));
        nameW.setGeometry(100, 10, 400, 20); // pixels: 1500 twips left, 6000 wide
        noteW.setGeometry(520, 10, 200, 20);
        notesW.setGeometry(100, 50, 600, 100);
        markerW.setGeometry(0, 0, 2, 10);
        signW.setGeometry(0, 0, 10, 8);
    }
    static QString Stored(const QString& key) { return registry::GetSetting(gsAppEXEName, gsSettingsSection, key); }

    QWidget nameW, noteW, notesW, markerW, signW;
    QLineEdit letterW;
    WidgetMarkerControl name{nameW}, note{noteW}, notes{notesW}, marker{markerW}, sign{signW}, letter{letterW};
};

TEST_F(Markers, WithoutAStoredOffsetAMarkerStandsAtTheMiddleOfItsBox)
{
    gsVariantSpec = "1";
    MarkerPlaceBySetting(marker, name, "LimitForNaimSpec", &letter);
    EXPECT_EQ(marker.Left(), 1500 + 3000);
    EXPECT_EQ(marker.Top(), name.Top());
    EXPECT_EQ(marker.Height(), name.Height());
    EXPECT_EQ(marker.Width(), 30);
    EXPECT_EQ(letter.Text(), "Б");

    ASSERT_TRUE(registry::SaveSetting(gsAppEXEName, gsSettingsSection, "LimitForNaimSpec", "900"));
    gsVariantSpec = "0";
    MarkerPlaceBySetting(marker, name, "LimitForNaimSpec", &letter);
    EXPECT_EQ(marker.Left(), 1500 + 900);
    EXPECT_EQ(letter.Text(), "А");
}

TEST_F(Markers, ADraggedMarkerStaysInsideItsBoxAndItsOffsetIsSavedUnderItsKey)
{
    MarkerPlaceBySetting(marker, name, "LimitForNaimSpec");
    MarkerDragDispatch(0, marker, sign, name, note, 100000);
    EXPECT_EQ(marker.Left() + marker.Width(), name.Left() + name.Width()) << "clamped at the right edge";
    MarkerDragDispatch(0, marker, sign, name, note, -100000);
    EXPECT_EQ(marker.Left(), name.Left()) << "clamped at the left edge";
    MarkerDragDispatch(0, marker, sign, name, note, 600);
    EXPECT_TRUE(LimitSettingKey(0, marker, name, note, "frmSpec"));
    EXPECT_EQ(Stored("LimitForNaimSpec"), "600");
    EXPECT_TRUE(LimitSettingKey(0, marker, name, note, "frmSect"));
    EXPECT_EQ(Stored("LimitForNaimSect"), "600");

    const struct {
        QString variant, window, key;
    } noteKeys[] = {
        {"0", "frmSpec", "LimitForPrimSpecA"},
        {"1", "frmSpec", "LimitForPrimSpecB"},
        {"0", "frmSect", "LimitForPrimSectA"},
        {"1", "frmSect", "LimitForPrimSectB"},
    };
    for (const auto& c : noteKeys) {
        gsVariantSpec = c.variant;
        marker.Move(note.Left() + 150, note.Top(), 30, note.Height());
        EXPECT_TRUE(LimitSettingKey(1, marker, name, note, c.window));
        EXPECT_EQ(Stored(c.key), "150") << c.key.toStdString();
    }

    marker.Move(notes.Left() + 45, notes.Top(), 30, notes.Height());
    EXPECT_TRUE(LimitSettingKey(2, marker, name, note, "frmSect", &notes));
    EXPECT_EQ(Stored("LimitForNoteSect"), "45");
    gsVariantSpec = "2";
    EXPECT_TRUE(LimitSettingKey(1, marker, name, note, "frmSpec"));
    EXPECT_TRUE(LimitSettingKey(3, marker, name, note, "frmSpec"));
    EXPECT_EQ(registry::GetSetting(gsAppEXEName, gsSettingsSection, "LimitForPrimSpecB"), "150")
        << "another variant or index saves nothing";
}

TEST_F(Markers, TheNoteMarkerCarriesTheSignBoxAndTheNoteIsBrokenForTheVariant)
{
    gsVariantSpec = "1";
    StoreBreaks("Покрытие\r\nХим.Окс.", "SP_PRMB");
    QLineEdit noteEdit;
    noteEdit.setGeometry(520, 10, 200, 20);
    noteEdit.setText("Покрытие\r\nХим.Окс.");
    WidgetMarkerControl noteBox(noteEdit);
    NoteColumnLayout(marker, noteBox, sign, letter, "frmSpec");
    EXPECT_EQ(marker.Left(), noteBox.Left() + noteBox.Width() / 2);
    EXPECT_EQ(letter.Text(), "Б");
    EXPECT_EQ(sign.Left(), marker.Left() + 15 - 75);
    EXPECT_EQ(sign.Top(), marker.Top() + marker.Height() - sign.Height() - 30);

    MarkerDragDispatch(1, marker, sign, name, noteBox, 300);
    EXPECT_EQ(sign.Left(), marker.Left() + 15 - 75) << "the sign box follows the note marker";
}

} // namespace
