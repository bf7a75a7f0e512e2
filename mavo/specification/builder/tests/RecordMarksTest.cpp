// The adapted-assembly mark, the blank of details and the quantity
// command of the component menu, on a loaded project.
#include "mavo/specification/builder/tests/SpecWindowWorkSupport.h"

#include "mavo/specification/engine/clsOccu.h"
#include "platform/desktop/InputBox.h"

using namespace spec_work_test;

namespace {

const QString kMarksFolder = QStringLiteral("C:\\Проекты\\Кронштейн\\");

class RecordMarksTest : public SpecWindowWorkTest {
protected:
    RecordMarksTest() { noThumbnails = true; }
    void SetUp() override
    {
        SpecWindowWorkTest::SetUp();
        // Designations decide the sections: 7xxxxx ones are details.
        gbObozRecognition = true;
    }
    static int RowOfRecord(frmSpec& w, const clsOccu& rec)
    {
        auto* lvOccu = C<forms::ListView>(w, "lvOccu");
        for (int row = 1; row <= lvOccu->Count(); ++row)
            if (goArrOccu.at(size_t(lvOccu->ItemToolTipText(row).toInt())).get() == &rec)
                return row;
        ADD_FAILURE() << "not listed " << rec.LineNew.toStdString();
        return 0;
    }
    static int Select(frmSpec& w, const clsOccu& rec)
    {
        for (int e = 0; e <= gsArrVar.UBound(2); ++e)
            if (gsArrVar(6, e) == rec.VarNumb)
                ShowTab(w, e + 1);
        const int row = RowOfRecord(w, rec);
        C<forms::ListView>(w, "lvOccu")->UserItemClick(row);
        return row;
    }
    // The first record of the execution whose line holds that text.
    static clsOccu* Find(const QString& start, const QString& numb = QStringLiteral("00"))
    {
        for (size_t i = 1; i < goArrOccu.size(); ++i)
            if (goArrOccu[i]->VarNumb == numb && goArrOccu[i]->LineNew.contains(start))
                return goArrOccu[i].get();
        return nullptr;
    }
};

TEST_F(RecordMarksTest, TheAdaptedAssemblyMarkFollowsTheMenuItemAndTheEditorApplies)
{
    frmSpec& w = Loaded(1);
    clsOccu* found = Find(QStringLiteral("АБВГ.301001.000"));
    ASSERT_TRUE(found);
    clsOccu& rec = *found;
    Select(w, rec);
    forms::Menu* item = w.MenuItem(QStringLiteral("mnuOccuAdaptedAsse"));
    for (const bool checked : {false, true}) {
        journal.clear();
        item->Checked(checked);
        w.mnuOccuAdaptedAsse_Click();
        EXPECT_EQ(rec.ThisAdaptedAsse, checked ? 0 : 1);
        EXPECT_EQ(journal, QStringList{"cmdApply_Click(0)"});
    }
}

class BlankTest : public RecordMarksTest {
protected:
    // Execution 00: a virtual component and the details 3 (twice, one
    // model), 4 and 5; execution 01: a detail 7.
    frmSpec& Project()
    {
        frmSpec& w = LoadedWith(2, [](int vv) {
            const QString numb = gsArrVar(6, vv);
            if (vv == 1) {
                Detail(numb, "АБВГ.741007.000 Косынка", "Косынка.ipt");
                return;
            }
            AddVirtualComponent(numb, QStringLiteral("1")).LineNew = QStringLiteral("Лист 2 [резать] :1");
            Detail(numb, "АБВГ.741003.000 Ось", "Ось.ipt");
            Detail(numb, "АБВГ.741004.000 Ось длинная", "Ось.ipt");
            Detail(numb, "АБВГ.741005.000 Вал", "Вал.ipt");
        });
        return w;
    }
    // The item numbers the details carry, whatever the last rebuild numbered.
    static void Number()
    {
        const struct {
            const char* oboz;
            const char* pozi;
        } numbers[] = {{"АБВГ.741003", "3"}, {"АБВГ.741004", "4"}, {"АБВГ.741005", "5"}, {"АБВГ.741007", "7"}};
        for (size_t i = 1; i < goArrOccu.size(); ++i)
            for (const auto& n : numbers)
                if (goArrOccu[i]->LineNew.contains(QString::fromUtf8(n.oboz)))
                    goArrOccu[i]->Pozi = QString::fromUtf8(n.pozi);
    }
    static void Detail(const QString& numb, const char* line, const char* file)
    {
        clsOccu& rec = AddOccu(QString::fromUtf8(line), QStringLiteral("3"), numb);
        rec.FullFileName = kMarksFolder + QString::fromUtf8(file);
    }
    clsOccu& Blank() { return *goArrOccu.at(size_t(m_blank)); }
    void Run(frmSpec& w, const QString& answer)
    {
        Number();
        for (size_t i = 1; i < goArrOccu.size(); ++i)
            if (goArrOccu[i]->ThisVirtComp)
                m_blank = int(i);
        Select(w, Blank());
        input.Answer(answer);
        journal.clear();
        w.mnuOccuZagotDlya_Click();
    }
    desktop::InputBoxRecorder input;

private:
    int m_blank = 0;
};

TEST_F(BlankTest, TheItemNumbersNameTheDetailsOfTheExecutionEachModelOnce)
{
    frmSpec& w = Project();
    Run(w, QStringLiteral("3, 5"));
    ASSERT_EQ(input.Boxes().size(), 1u);
    EXPECT_EQ(input.Boxes()[0].title, "Ввод номеров позиций деталей");
    EXPECT_EQ(input.Boxes()[0].prompt,
              "Введите через запятую\r\nномера позиций деталей, для которых\r\n\"Лист 2\"\r\nявляется заготовкой");
    EXPECT_EQ(input.Boxes()[0].defaultText, "");
    EXPECT_TRUE(Blank().ThisZagot);
    EXPECT_EQ(Blank().LineNew, "Лист 2 (Заготовка для АБВГ.741003.000, АБВГ.741005.000) [резать]:1");
    EXPECT_EQ(Blank().FinishedPaths(), (QStringList{kMarksFolder + "Ось.ipt", kMarksFolder + "Вал.ipt"}));
    EXPECT_EQ(Journal(QStringLiteral("FillingSpecAndOccu")).size(), 1);

    // The current list names every detail of those models (4 shares 3's);
    // the same numbers written otherwise change nothing.
    Run(w, QStringLiteral("3,4,5"));
    EXPECT_EQ(input.Boxes().back().defaultText, "3, 4, 5");
    EXPECT_TRUE(Journal(QStringLiteral("FillingSpecAndOccu")).isEmpty());

    // Two details of one model: the file once, the lower record's designation.
    Run(w, QStringLiteral("3, 4"));
    EXPECT_EQ(Blank().LineNew, "Лист 2 (Заготовка для АБВГ.741003.000) [резать]:1");
    EXPECT_EQ(Blank().FinishedPaths(), QStringList{kMarksFolder + "Ось.ipt"});
}

TEST_F(BlankTest, NumbersOfNoDetailOfTheExecutionAndAnEmptyAnswerEndTheLink)
{
    frmSpec& w = Project();
    Run(w, QStringLiteral("3"));
    ASSERT_TRUE(Blank().ThisZagot);
    const QString linked = Blank().LineNew;

    Run(w, QStringLiteral("7"));
    EXPECT_FALSE(Blank().ThisZagot) << "7 is a detail of another execution";
    EXPECT_EQ(Blank().FinishedPaths(), QStringList{""});
    EXPECT_EQ(Blank().LineNew, linked) << "the line keeps its text";

    Run(w, QStringLiteral("3"));
    Run(w, QString());
    EXPECT_FALSE(Blank().ThisZagot);
    EXPECT_EQ(Blank().FinishedPaths(), QStringList{""});
    EXPECT_EQ(Blank().LineNew, "Лист 2");

    // A record that is no virtual component is never a blank here.
    const size_t asked = input.Boxes().size();
    Select(w, *Find(QStringLiteral("АБВГ.741003.000")));
    w.mnuOccuZagotDlya_Click();
    EXPECT_EQ(input.Boxes().size(), asked);
}

TEST_F(RecordMarksTest, TheQuantityCommandFollowsTheIconKey)
{
    const struct {
        const char* key;
        QStringList answers;
        QList<int> replies;       // to the messages
        QStringList messages;
        const char* pieces;       // afterwards; nullptr: unchanged
        const char* quantity;
        QStringList offered;
    } cases[] = {
        {"vcprch", {" 7 шт "}, {}, {}, "7", "", {"1"}},
        {"lnsbor", {"007"}, {}, {}, "7", "", {"1"}},
        {"vcmate", {"2 М"}, {}, {}, "", "2 м", {"1,5 кг"}},
        {"lnmate", {"2", "2,5 м2"}, {desktop::vbRetry}, {"Пожалуйста, укажите единицу измерения"}, "", "2,5 м2",
         {"1,5 кг", "1,5 кг"}},
        {"vcmate", {"много", "2 шт"}, {desktop::vbRetry, desktop::vbCancel},
         {"Пожалуйста, задайте колчество вещественным числом", "Пожалуйста, укажите ЕДИНИЦУ измерения"}, nullptr,
         nullptr, {"1,5 кг", "1,5 кг"}},
        {"vcstan", {"штук"}, {}, {"Для указания количества используйте натуральное число"}, nullptr, nullptr, {"1"}},
        {"vcprch", {""}, {}, {}, nullptr, nullptr, {"1"}},
        {"nocompprch", {}, {}, {"Для изменения количества поместите запись \r\nв один из разделов спецификации"},
         nullptr, nullptr, {}},
        {"vckomt", {}, {}, {"Для изменения количества поместите запись \r\nв один из разделов спецификации"},
         nullptr, nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        frmSpec& w = LoadedWith(1, [](int vv) {
            AddVirtualComponent(gsArrVar(6, vv), QStringLiteral("1")).Quantity(QStringLiteral("1,5 кг"));
        });
        clsOccu* found = Find(QStringLiteral("Виртуальный"));
        ASSERT_TRUE(found);
        clsOccu& rec = *found;
        const int row = Select(w, rec);
        auto* lvOccu = C<forms::ListView>(w, "lvOccu");
        lvOccu->ItemSmallIcon(row, QLatin1String(c.key));
        lvOccu->SubItem(row, 4, QStringLiteral("1") + QChar(0x00A0));
        desktop::InputBoxRecorder input(c.answers);
        boxes.Clear();
        for (int reply : c.replies)
            boxes.Answer(reply);
        journal.clear();
        w.mnuOccuChangeKoli_Click();

        EXPECT_EQ(boxes.Prompts(), c.messages);
        QStringList offered;
        for (const auto& box : input.Boxes()) {
            offered << box.defaultText;
            EXPECT_EQ(box.title, "Изменение количества");
        }
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(rec.Pieces, c.pieces ? QString::fromUtf8(c.pieces) : QStringLiteral("1"));
        EXPECT_EQ(rec.Quantity(), c.quantity ? QString::fromUtf8(c.quantity) : QStringLiteral("1,5 кг"));
        EXPECT_EQ(Journal(QStringLiteral("FillingSpecAndOccu")).size(), c.pieces ? 1 : 0);
        w.Unload();
    }
}

} // namespace
