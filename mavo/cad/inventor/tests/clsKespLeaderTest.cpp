// Leader notes as specification items: marking the selected ones and
// reading the marked ones back through the occurrence query.
#include "mavo/cad/inventor/tests/KespAssemblyTest.h"

#include "platform/desktop/MsgBox.h"
#include "platform/inventor/InventorAnnotations.h"

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

class KespLeaderTest : public KespAssemblyTest {
protected:
    // A leader note on sheet `sheet` (0-based) at x, y cm, attached to
    // `view` when given; its id.
    static qint64 AddNote(DocumentData& drawing, int sheet, inventor::Point2 at, const QString& text,
                          std::optional<inventor::AttributeSetData> kesp = std::nullopt, qint64 view = 0,
                          bool leader = true)
    {
        inventor::NoteData note;
        note.id = drawing.NewId();
        note.at = at;
        note.text = text;
        if (leader)
            note.leader = inventor::LeaderData{{at[0] - 1, at[1] - 1}, view, false};
        if (kesp)
            note.attributeSets.append(*kesp);
        drawing.drawing.sheets[sheet].notes.append(note);
        return note.id;
    }
    static inventor::AttributeSetData Item(std::optional<QString> naim, std::optional<QString> koli)
    {
        inventor::AttributeSetData set{QStringLiteral("Kesp"), {}};
        if (naim)
            set.attributes.append({QStringLiteral("OccuNaim"), inventor::kStringType, 0, *naim});
        if (koli)
            set.attributes.append({QStringLiteral("OccuKoli"), inventor::kStringType, 0, *koli});
        return set;
    }
    inventor::DrawingNote NoteAt(int sheet, int index) { return SheetAt(sheet).DrawingNotes().Item(index).Value(); }
    static QString Attr(const inventor::DrawingNote& note, const char* name)
    {
        return note.AttributeSets().Item("Kesp").Value().Item(QString::fromLatin1(name)).Value().Value().Value().toString();
    }
};

TEST_F(KespLeaderTest, MarkingTheSelectedLeaderNotes)
{
    DocumentData drawing = FixtureMaker::Drawing(1);
    const qint64 leader = AddNote(drawing, 0, {12.34, 5.67}, "Смазка");
    const qint64 general = AddNote(drawing, 0, {3, 3}, "Общее", std::nullopt, 0, false);
    Open("Чертеж.idw", drawing);
    desktop::MsgBoxRecorder boxes;
    EXPECT_EQ(kesp.SP_LeaderNoteToItem(), 0) << "nothing selected";
    const inventor::SelectSet selection = Drawing().SelectSet();
    ASSERT_TRUE(selection.Select(QStringLiteral("note:%1").arg(general)));
    ASSERT_TRUE(selection.Select(QStringLiteral("note:%1").arg(leader)));
    EXPECT_EQ(kesp.SP_LeaderNoteToItem(), 1);
    const QString position = QStringLiteral(": X = 123 мм  Y = 57 мм");
    const inventor::DrawingNote note = NoteAt(1, 1);
    EXPECT_EQ(Attr(note, "OccuNaim"), "{Leader Note}" + position);
    EXPECT_EQ(Attr(note, "OccuKoli"), "1");
    EXPECT_EQ(note.Text().Value(), position.mid(1));
    EXPECT_FALSE(NoteAt(1, 2).AttributeSets().NameIsUsed("Kesp").Value()) << "a general note is no item";

    ASSERT_TRUE(note.AttributeSets().Item("Kesp").Value().Item("OccuKoli").Value().Value(QStringLiteral("5")));
    ASSERT_TRUE(note.Text(QStringLiteral("Поз. 7")));
    EXPECT_EQ(kesp.SP_LeaderNoteToItem(), 0) << "marked again, counted no more";
    EXPECT_EQ(Attr(note, "OccuNaim"), position);
    EXPECT_EQ(Attr(note, "OccuKoli"), "1");
    EXPECT_EQ(note.Text().Value(), "Поз. 7");
    EXPECT_TRUE(boxes.Prompts().isEmpty());
}

TEST_F(KespLeaderTest, MarkingNeedsAnActiveDrawing)
{
    desktop::MsgBoxRecorder boxes;
    EXPECT_EQ(kesp.SP_LeaderNoteToItem(), 0) << "not attached";
    OpenModel("Top.iam", FixtureMaker::Assembly());
    EXPECT_EQ(kesp.SP_LeaderNoteToItem(), 0);
    EXPECT_EQ(boxes.Prompts(), (QStringList{"Должен быть активным лист сборочного чертежа",
                                            "Должен быть активным лист сборочного чертежа"}));
    EXPECT_EQ(boxes.Boxes().at(0).IconName(), "warning");
}

TEST_F(KespLeaderTest, MarkedNotesOfEverySheetBecomeTheFirstRecords)
{
    const QString top0 = Put("Top0.iam", FixtureMaker::Assembly());
    const QString top1 = Put("Top1.iam", FixtureMaker::Assembly());
    DocumentData drawing = FixtureMaker::Drawing(2);
    const qint64 view1 = FixtureMaker::AddView(drawing, 1, "Б", "Top1.iam", {20, 15}, {10, 10});
    struct Note {
        int sheet;
        inventor::Point2 at;
        const char* text;
        const char* naim;
        const char* koli;
    } notes[] = {
        {0, {30, 12}, "Поз. 12", "Смазка: X = 1 мм  Y = 1 мм", "12"},
        {0, {1, 2}, "5а", "Клей", "2.5 кг"},
        {1, {2, 3}, "", ": X = 9 мм  Y = 9 мм", "3 м"},
        {1, {4, 5}, "8", "Лента", "0,5 м2"},
        {1, {6, 7}, "9", "Лак", "1 м^3"},
        {1, {8, 9}, "10", "Ноль", "0"},
        {1, {10, 11}, "11", "Много", "10000"},
    };
    for (const Note& n : notes)
        AddNote(drawing, n.sheet, n.at, QString::fromUtf8(n.text), Item(QString::fromUtf8(n.naim), QString::fromUtf8(n.koli)),
                n.sheet == 1 ? view1 : 0);
    AddNote(drawing, 0, {5, 5}, "без набора");
    AddNote(drawing, 0, {5, 6}, "общая", Item(QStringLiteral("Общая"), QStringLiteral("1")), 0, false);
    AddNote(drawing, 1, {7, 7}, "без имени", Item(std::nullopt, QStringLiteral("3")));
    Open("Проекты/Проект/Top СБ.idw", drawing);

    basic::StrArray2 arrVar = Executions({{QStringLiteral("А"), QStringLiteral("00"), top0},
                                          {QStringLiteral("Б"), QStringLiteral("01"), top1}});
    desktop::MsgBoxRecorder boxes;
    ASSERT_TRUE(Query(arrVar));
    ASSERT_EQ(goArrOccu.size(), 9u);
    const QStringList lines = {"Смазка: X = 300 мм  Y = 120 мм", "Клей: X = 10 мм  Y = 20 мм",
                               ": X = 20 мм  Y = 30 мм", "Лента: X = 40 мм  Y = 50 мм",
                               "Лак: X = 60 мм  Y = 70 мм", "Ноль: X = 80 мм  Y = 90 мм",
                               "Много: X = 100 мм  Y = 110 мм"};
    const QList<int> sheets = {1, 1, 2, 2, 2, 2, 2};
    const QStringList items = {"12", "5", "", "8", "9", "10", "11"};
    for (int k = 1; k <= 7; ++k) {
        SCOPED_TRACE(k);
        const clsOccu& record = Record(size_t(k));
        EXPECT_TRUE(record.ThisLeaderNote);
        EXPECT_EQ(record.LineNew, lines[k - 1]);
        EXPECT_EQ(record.LineOld, lines[k - 1]);
        EXPECT_EQ(record.ShIndex, sheets[k - 1]);
        EXPECT_EQ(record.FileName, QStringLiteral("{Leader Note} %1").arg(k));
        EXPECT_EQ(record.PoziOld(), items[k - 1]);
        EXPECT_EQ(record.OccuPosition, k);
        EXPECT_EQ(record.VarNumb, k <= 2 ? "00" : "01") << "the execution of the view the leader points at";
    }
    EXPECT_EQ(Record(1).Pieces, "12");
    EXPECT_EQ(Record(2).Mass, "2.5 кг");
    EXPECT_EQ(Record(3).Lenght(), clsOccu::DimensionNormalize("3 м"));
    EXPECT_EQ(Record(4).Area, "0,5 м2");
    EXPECT_EQ(Record(5).Volume, "1 м^3");
    EXPECT_EQ(Record(6).Quantity(), "1");
    EXPECT_EQ(Record(7).Quantity(), "1");
    EXPECT_EQ(Record(7).Pieces, "");
    const clsOccu& nameless = Record(8);
    EXPECT_FALSE(nameless.ThisLeaderNote);
    EXPECT_EQ(nameless.LineNew, "");
    EXPECT_EQ(nameless.OccuPosition, 8);
    EXPECT_EQ(nameless.Pieces, "3");
    EXPECT_EQ(Attr(NoteAt(2, 6), "OccuPosition"), "8") << "the reading writes the record's place";

    // The leaders of sheet 1 point at no view: reported, put into execution 0.
    ASSERT_EQ(boxes.Prompts().size(), 2);
    EXPECT_EQ(boxes.Prompts().at(0),
              "   Вероятно линия-выноска  X = 300 мм  Y = 120 мм не подсоединена к линиям вида.\r\n"
              "Это не позволит включить ее в соответствующее виду исполнение.\r\n"
              "Линия-выноска будет включена в исполнение \"А\"");
}

} // namespace
