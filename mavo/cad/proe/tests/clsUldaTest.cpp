// The adapter's connection, its tests of the current drawing, assembly and
// part, the recovery of a lost connection, and what it answers the options
// dialog, on a stand-in session of the test's own.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/cad/catia/tests/NoAccessBox.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"

#include <QFile>

namespace {

using namespace ulda_fixtures;
using Access = clsUldaTestAccess;

// The wording for no access is expected in a message box when a test gets no panel, and as the
// panel's text when it gets one.
const QString kNoProE = QStringLiteral("Нет доступа к Pro/ENGINEER");

// Resident memory of the process, in KiB.
qint64 ResidentKiB()
{
    // Linux keeps this pseudo-file for each process. Where it can't be opened the function gives
    // 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // A line such as "VmRSS:   20480 kB" loses its six-character label, is trimmed to "20480 kB"
    // and split at the blank, which leaves 20480.
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

class UldaNoSession : public FormsTest {};

TEST_F(UldaNoSession, OneBoxWithoutPanelThePanelTextWithOne)
{
    // The stand-in is not even registered, then registered without a
    // running session: both read as no access.
    for (const bool registered : {false, true}) {
        SCOPED_TRACE(registered ? "registered" : "not registered");
        if (registered)
            RegisterStandIn();
        desktop::MsgBoxRecorder boxes;
        clsUlda ulda;
        // Without a panel the failed connection is told in a box.
        EXPECT_FALSE(ulda.IsDrawDoc());
        ASSERT_NO_FATAL_FAILURE(ExpectOneNoAccessBox(boxes, kNoProE));

        forms::Form form("frmTT");
        forms::Panel* panel = (new forms::StatusBar(&form, "sbStatus"))->AddPanel("state");
        QString ffn;
        // The 7 is a marker: a failed test must not write the sheet count.
        qint32 sheets = 7, current = 7;
        EXPECT_FALSE(ulda.IsDrawDoc(ffn, sheets, current, panel));
        EXPECT_EQ(panel->Text(), kNoProE);
        EXPECT_EQ(sheets, 7);
        EXPECT_FALSE(ulda.IsPartDoc(ffn, panel));
        EXPECT_EQ(panel->Text(), kNoProE) << "the test stops at the connection";
        // The recorder has been listening since the start of the pass, so the single box is still
        // the one from the call without a panel.
        EXPECT_EQ(boxes.Boxes().size(), 1u) << "the panel takes the message";
        // Disconnecting what never connected says nothing.
        ulda.IsDisconnect(panel);
        EXPECT_EQ(panel->Text(), "");
        EXPECT_EQ(boxes.Boxes().size(), 1u);
    }
}

class UldaSession : public UldaTest {};

TEST_F(UldaSession, TheCurrentDrawingGivesItsNameWithoutVersionAndItsSheets)
{
    const proe::Drawing drawing = OpenDrawing();
    // Sheet 2 is made current so that the expected number differs from the initial 0 and from a
    // first sheet taken by default.
    ASSERT_TRUE(drawing.CurrentSheetNumber(2));
    QString ffn;
    qint32 sheets = 0, current = 0;
    std::optional<proe::Drawing> oDrawing;
    EXPECT_TRUE(ulda.IsDrawDoc(ffn, sheets, current, panel, oDrawing));
    EXPECT_EQ(ffn, host.Path("korpus.drw"));
    EXPECT_EQ(sheets, 2);
    EXPECT_EQ(current, 2);
    EXPECT_EQ(panel->Text(), "");
    ASSERT_TRUE(oDrawing);
    // The optional hands back the very drawing that was opened, so a caller needn't look it up
    // again.
    EXPECT_TRUE(*oDrawing == drawing);
    // The session's folder options come with the connection.
    EXPECT_EQ(ulda.SymbolDir(), "./symbols/");
    EXPECT_EQ(ulda.FormatDir(), "");

    // A drawing is neither an assembly nor a part, but ffn names it.
    QString other;
    EXPECT_FALSE(ulda.IsPartDoc(other, panel));
    EXPECT_EQ(other, host.Path("korpus.drw"));
    EXPECT_EQ(panel->Text(), "Деталь не доступна");
    // Emptied because a part or assembly test that gets a filled ffn answers False at once, and
    // would then say nothing about the model.
    other.clear();
    EXPECT_FALSE(ulda.IsAsseDoc(other, panel));
    EXPECT_EQ(panel->Text(), "Сборка не доступна");
    // Two tests in a row answer alike.
    qint32 again = 0;
    // ffn still holds the path from the first call, and the drawing test answers True all the
    // same. The null panel is accepted too.
    EXPECT_TRUE(ulda.IsDrawDoc(ffn, again, current, nullptr));
    EXPECT_EQ(again, 2);
}

TEST_F(UldaSession, APartIsNoDrawingAndFfnMustComeInEmpty)
{
    // Written as version 2 of the file. The path expected further down ends in "reduktor.asm",
    // without that number.
    host.WriteModelFile(QStringLiteral("reduktor.asm.2"), Assembly({QStringLiteral("korpus.prt")}));
    Open(QStringLiteral("korpus.prt"));
    // The old name and the two fives show whether a failed drawing test leaves its outputs alone.
    QString ffn = "old";
    qint32 sheets = 5, current = 5;
    EXPECT_FALSE(ulda.IsDrawDoc(ffn, sheets, current, panel));
    EXPECT_EQ(ffn, "old");
    EXPECT_EQ(sheets, 5);
    EXPECT_EQ(current, 5);
    EXPECT_EQ(panel->Text(), "Чертеж не доступен");

    QString part;
    EXPECT_TRUE(ulda.IsPartDoc(part, panel));
    EXPECT_EQ(part, host.Path("korpus.prt"));
    EXPECT_EQ(panel->Text(), "");
    // An ffn that comes in filled gives False at once and stays.
    QString filled = "x.prt";
    EXPECT_FALSE(ulda.IsPartDoc(filled, panel));
    EXPECT_EQ(filled, "x.prt");
    EXPECT_EQ(panel->Text(), "Деталь не доступна");

    Open(QStringLiteral("reduktor.asm"));
    QString assembly;
    EXPECT_TRUE(ulda.IsAsseDoc(assembly, panel));
    EXPECT_EQ(assembly, host.Path("reduktor.asm"));
    // A fresh empty string, so that the refusal comes from the kind of the model and not from a
    // filled ffn.
    QString asPart;
    EXPECT_FALSE(ulda.IsPartDoc(asPart, panel));
    EXPECT_EQ(asPart, host.Path("reduktor.asm")) << "ffn holds the current model whatever its kind";
    EXPECT_FALSE(ulda.IsDrawDoc(panel));
}

TEST_F(UldaSession, ModelsWithoutAWindowGiveNoCurrentModel)
{
    // Retrieve brings the drawing into the session without showing it, unlike the Open calls of
    // the other tests. Being loaded is not enough to be the current model.
    host.Retrieve(session, QStringLiteral("korpus.drw"));
    QString ffn;
    EXPECT_FALSE(ulda.IsDrawDoc(ffn));
    EXPECT_EQ(ffn, "");
    EXPECT_FALSE(ulda.IsPartDoc());
}

TEST_F(UldaSession, DisconnectingRepaintsAndTheNextTestConnectsAgain)
{
    OpenDrawing();
    ASSERT_TRUE(ulda.IsDrawDoc(panel));
    // The counter is read before disconnecting, since only its growth matters and opening the
    // drawing may already have raised it.
    const qint64 repaints = host.Attach()->State().extra.repaints;
    ulda.IsDisconnect(panel);
    EXPECT_EQ(panel->Text(), "");
    EXPECT_FALSE(Access::Connection(ulda));
    EXPECT_GE(host.Attach()->State().extra.repaints, repaints + 2) << "refresh and repaint of the current window";
    // Nothing connects explicitly here: the test of the drawing makes the new connection by
    // itself.
    EXPECT_TRUE(ulda.IsDrawDoc(panel));
    EXPECT_TRUE(Access::Connection(ulda));
}

TEST_F(UldaSession, ALostConnectionIsMadeAgainByTheNextTest)
{
    OpenDrawing();
    QString before;
    ASSERT_TRUE(ulda.IsDrawDoc(before));
    // The epoch tells one connection from the next. It must be noted before the drop, because a
    // higher value afterwards is the proof of a new connection.
    const qint64 epoch = Access::Connection(ulda)->LinkOf()->Epoch();
    proe::DropConnections(*host.Attach(), proe::kConnectionLost);
    desktop::MsgBoxRecorder boxes;
    QString after;
    EXPECT_TRUE(ulda.IsDrawDoc(after));
    EXPECT_EQ(after, before);
    EXPECT_GT(Access::Connection(ulda)->LinkOf()->Epoch(), epoch);
    // A loss noticed at the start of a test is repaired silently. A loss in the middle of a
    // member, as in the next test, is announced.
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The stand-in loses the connection in the middle of a member; the member
// says so, connects anew, finds the drawing again and starts over, and its
// result is that of a run nobody disturbed.
TEST_F(UldaSession, AMemberThatLosesTheConnectionRestartsWithTheSameResult)
{
    const proe::Drawing drawing = OpenDrawing();
    ASSERT_TRUE(drawing.CurrentSheetNumber(2));
    // The body asks the adapter for its drawing on every run. A handle captured outside would
    // still belong to the lost connection when the member starts over.
    const auto geometry = [](clsUlda& u) {
        Access::SheetBox box;
        Access::SheetGeometry(*Access::Drawing(u), box, 0);
        // Flattened into a vector so that two runs can be compared with a single equality.
        return std::vector<double>{box.scale, box.xOrigin, box.yOrigin, box.width,
                                   box.height, box.corner[0], box.corner[1], box.textHeight};
    };
    ASSERT_TRUE(ulda.IsDrawDoc(panel));
    const std::vector<double> undisturbed = Access::Member(ulda, "SheetGeometry", panel, std::vector<double>{}, geometry);
    // The expected numbers fit together: at scale 2 with origin 10, 20, the corner is 2 × (210 −
    // 10) = 400 and 2 × (297 − 20) = 554.
    ASSERT_EQ(undisturbed, (std::vector<double>{2, 10, 20, 210, 297, 400, 554, 3.5}));

    for (const qint32 number : {proe::kConnectionLost, proe::kServerUnavailable}) {
        SCOPED_TRACE(number);
        // Armed only after the undisturbed run, and on a call made while the geometry is read, so
        // the member is already under way when the connection goes.
        proe::ArmDrop(*host.Attach(), QStringLiteral("Drawing.GetSheetTransform"), 1, number);
        // Read anew in each pass, because the reconnection of the previous pass has raised it.
        const qint64 epoch = Access::Connection(ulda)->LinkOf()->Epoch();
        desktop::MsgBoxRecorder boxes;
        const std::vector<double> restarted = Access::Member(ulda, "SheetGeometry", panel, std::vector<double>{}, geometry);
        EXPECT_EQ(restarted, undisturbed);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        // The prompt is the member's name, a colon and the description belonging to the error
        // number of this pass.
        EXPECT_EQ(boxes.Boxes()[0].prompt, QStringLiteral("SheetGeometry: ") + proe::LostConnection(number).Description);
        EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
        EXPECT_GT(Access::Connection(ulda)->LinkOf()->Epoch(), epoch) << "a new connection";
        EXPECT_EQ(panel->Text(), "");
    }

    // Another failure is shown and ends the member without a new connection.
    desktop::MsgBoxRecorder boxes;
    const qint64 epoch = Access::Connection(ulda)->LinkOf()->Epoch();
    // The body throws before it has a result, so the member returns the fallback it was given, -1.
    // No box appears and the epoch stays, which tells this case from a lost connection.
    EXPECT_EQ(Access::Member(ulda, "SheetGeometry", panel, -1, [](clsUlda&) -> int { throw basic::BasicError(5); }),
              -1);
    EXPECT_TRUE(boxes.Boxes().empty()) << "a skipped step that is not the lost connection goes on quietly";
    EXPECT_EQ(Access::Connection(ulda)->LinkOf()->Epoch(), epoch);
}

TEST_F(UldaSession, AfterTheSessionEndedTheMemberGivesUp)
{
    OpenDrawing();
    ASSERT_TRUE(ulda.IsDrawDoc(panel));
    // The session ends after the adapter has connected, so the member starts with a drawing whose
    // session is gone and finds none to connect to.
    ASSERT_TRUE(proe::Session::End());
    desktop::MsgBoxRecorder boxes;
    const int result = Access::Member(ulda, "SheetGeometry", panel, -1, [](clsUlda& u) {
        return Take(Access::Drawing(u)->NumberOfSheets());
    });
    EXPECT_EQ(result, -1);
    // One box reports the loss. The failed attempt to reconnect adds no second box, as its message
    // goes to the panel.
    EXPECT_EQ(boxes.Prompts(), QStringList({"SheetGeometry: The connection to Pro/ENGINEER is lost"}));
    EXPECT_EQ(panel->Text(), kNoProE);
}

// Keeping every object found would fill any fixed table: the adapter keeps
// the current ones only, so a long session holds what a short one holds.
TEST_F(UldaSession, TenThousandDrawingTestsAndReconnectionsKeepMemoryFlat)
{
    OpenDrawing();
    // A warm-up before the first reading, so that caches and pools filled once don't count as
    // growth.
    for (int i = 0; i < 1000; ++i)
        ASSERT_TRUE(ulda.IsDrawDoc());
    const qint64 before = ResidentKiB();
    for (int i = 0; i < 10000; ++i)
        ASSERT_TRUE(ulda.IsDrawDoc());
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(ulda.IsPEOpen());
    ASSERT_TRUE(ulda.IsDrawDoc());
    // The limit is 4 MiB. Spread over the 10,000 drawing tests alone, that is about 420 bytes
    // each, so even a small object kept per test would exceed it.
    EXPECT_LT(ResidentKiB() - before, 4096);
}

TEST(UldaThreads, TheTableAsDataOfTheSystem)
{
    clsUlda ulda;
    clsUlda::ThreadTable threads = ulda.ArrayThreads();
    EXPECT_EQ(threads[0][36], 30);
    EXPECT_EQ(threads[1][36], 1.1);
    EXPECT_EQ(threads[0][47], 68);
    EXPECT_EQ(threads[1][24], 10.2) << "M12";
    EXPECT_EQ(threads[1][16], 4.5);
    EXPECT_EQ(threads[1][25], threads[1][26]);
    // Overwriting the returned table must not reach later callers: the next call still gives 1 in
    // this place.
    threads[0][0] = 99;
    EXPECT_EQ(ulda.ArrayThreads()[0][0], 1) << "a copy";
}

TEST(UldaParameterNames, TheRuleAndItsMessages)
{
    clsUlda ulda;
    // An empty message means that no box may appear, whether the name is valid or not.
    struct Case {
        QString name;
        bool edit, valid;
        QString message;
    };
    // The cases come in pairs around each limit: 31 characters pass and 32 fail. An empty or blank
    // name is valid while editing, but an empty one is invalid otherwise, and then even a bad
    // character brings no message. Ё, whose code lies outside the run from А to Я, is not accepted
    // as a first letter.
    const Case cases[] = {
        {"MASSA", true, true, ""},
        {"МАССА_1", true, true, ""},
        {"massa", true, true, ""},
        {"1MASS", true, false, "Имя параметра начинается не с буквы"},
        {"_MASS", true, false, "Имя параметра начинается не с буквы"},
        {"MAS SA", true, false, "Имя параметра включает пробелы"},
        {"MAS-SA", true, false, "Имя параметра включает недопустимые символы"},
        // Digits are 0 to 9 only: other scripts' digits are no part of a name.
        {"MASS\u0663", true, false, "Имя параметра включает недопустимые символы"},
        {QString(31, 'A'), true, true, ""},
        {QString(32, 'A'), true, false, "Длина имени параметра превышет 31 символ"},
        {"ЁЛКА", true, false, "Имя параметра начинается не с буквы"},
        {"", true, true, ""},
        {"  ", true, true, ""},
        {"", false, false, ""},
        {"MAS-SA", false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // A recorder for each case, so that a box from one name can't be counted for the next.
        desktop::MsgBoxRecorder boxes;
        EXPECT_EQ(ulda.ParameterNameIsValid(c.name, c.edit), c.valid);
        EXPECT_EQ(boxes.Prompts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
}

class UldaColours : public UldaTest {
protected:
    // The form comes from the base fixture and is therefore built before these members, which take
    // its address.
    forms::ImageCombo* combo = new forms::ImageCombo(&form, "icColor");
    forms::Label* label = new forms::Label(&form, "lblElbowColor");
    basic::StrArray2 colors;

    // The sample's text colour is kept in the label's palette, so it is read from there and not
    // from the combo.
    QColor Fore() const { return label->palette().color(QPalette::WindowText); }
};

TEST_F(UldaColours, TheNamesTheSessionsValuesAndTheItems)
{
    ulda.FillingProeColor(*combo, *label, colors, "5");
    ASSERT_EQ(colors.UBound(1), 1);
    // Row 0 holds the names and row 1 the colour values, with the 18 colours in columns 0 to 17.
    ASSERT_EQ(colors.UBound(2), 17);
    EXPECT_EQ(colors(0, 0), "LETTER");
    EXPECT_EQ(colors(0, 17), "QUILT");
    EXPECT_EQ(colors(1, 2), QString::number(0xFFFFFF)) << "white";
    EXPECT_EQ(colors(1, 8), QString::number(255 + 128 * 256)) << "red in the low byte";
    // A half intensity gives 0.5 × 255 = 127.5, which rounds to the even 128. Red + green × 256 +
    // blue × 65536 then makes 8421504, kept as decimal text.
    EXPECT_EQ(colors(1, 4), QString::number(128 + 128 * 256 + 128 * 65536)) << "127.5 to even";
    // The 18 colours and the default item in front of them.
    ASSERT_EQ(combo->Count(), 19);
    EXPECT_EQ(combo->ItemText(1), "По умолчанию");
    EXPECT_EQ(combo->ItemTag(1), "-1");
    EXPECT_EQ(combo->ItemKey(1), "-1");
    for (int i = 0; i < 18; ++i) {
        // Items count from 1 and the default takes the first place, so colour 0 is item 2 and
        // colour 17 is item 19. The tag keeps the colour's own number.
        EXPECT_EQ(combo->ItemText(i + 2), colors(0, i));
        EXPECT_EQ(combo->ItemTag(i + 2), QString::number(i));
    }
    EXPECT_EQ(combo->ItemText(combo->SelectedItem()), "EDGE_HIGHLIGHT");
    EXPECT_EQ(label->BackColor(), 0u) << "the sample on the BACKGROUND colour";
    EXPECT_EQ(Fore(), QColor(0, 255, 255));
}

TEST_F(UldaColours, SelectionByTheCurrentValue)
{
    // Values past the last colour, text that is no number and an empty string all fall back to the
    // first colour, LETTER. Only -1 selects the default item.
    const struct {
        const char* value;
        const char* selected;
    } cases[] = {{"-1", "По умолчанию"}, {"0", "LETTER"}, {"5", "EDGE_HIGHLIGHT"}, {"17", "QUILT"},
                 {"25", "LETTER"},      {"abc", "LETTER"}, {"", "LETTER"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        ulda.FillingProeColor(*combo, *label, colors, QString::fromUtf8(c.value));
        // The same combo is filled in every pass, so a count above 19 would mean that old items
        // were left in.
        EXPECT_EQ(combo->Count(), 19) << "filled afresh";
        EXPECT_EQ(combo->ItemText(combo->SelectedItem()), QString::fromUtf8(c.selected));
    }
    ulda.FillingProeColor(*combo, *label, colors, "-1");
    EXPECT_EQ(Fore(), QColor(255, 255, 0)) << "the default colour is drawn as LETTER";
}

TEST_F(UldaColours, WithoutASessionOnlyTheDefaultItem)
{
    ASSERT_TRUE(proe::Session::End());
    desktop::MsgBoxRecorder boxes;
    ulda.FillingProeColor(*combo, *label, colors, "5");
    EXPECT_EQ(boxes.Prompts(), QStringList({kNoProE}));
    EXPECT_EQ(combo->Count(), 1);
    // Items count from 1, so 0 means that nothing is selected.
    EXPECT_EQ(combo->SelectedItem(), 0) << "no item for 5";
    // The table still has both its rows and all 18 columns, filled with empty strings, so callers
    // can index it without a session.
    EXPECT_EQ(colors(0, 0), "");
    EXPECT_EQ(colors(1, 17), "");
    ulda.FillingProeColor(*combo, *label, colors, "-1");
    EXPECT_EQ(combo->ItemText(combo->SelectedItem()), "По умолчанию");
}

} // namespace
