// The record editor of the specification window on a two-execution fixture
// and a seeded database of its own: Apply for one record, the component in
// its execution and in all executions, the database rows it writes and its
// warnings, the line counts, the width markers, names into part numbers and
// the move of attributes and file names into the name.
#include "mavo/specification/window/tests/SpecWindowTestSupport.h"

#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/NaimForList.h"
#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/thumbnail/IThumbnailViewer.h"
#include "quorvanet/clsFunc.h"
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/tests/TestDb.h"

namespace {

const QString kEditorProject = QStringLiteral("/Проекты/Кронштейн");

// Thumbnails are none of the editor's business: every file has none.
class NoThumbnails : public IThumbnailViewer {
public:
    QImage Thumbnail(const QString&) override { return {}; }
};

class RecordEditorTest : public SpecWindowDbTest {
protected:
    void SetUp() override
    {
        SpecWindowDbTest::SetUp();
        gbObozRecognition = true;
        gsArrVar.ReDim(15, 1);
        for (int i = 0; i < 2; ++i) {
            gsArrVar(4, i) = QStringLiteral("АБВГ.301120.000");
            gsArrVar(6, i) = i == 0 ? QStringLiteral("00") : QStringLiteral("01");
        }
    }
    void TearDown() override
    {
        SpecWindowDbTest::TearDown();
        goArrOccu.clear();
        goArrOccu.push_back(std::make_unique<clsOccu>());
        gsArrVar.Erase();
        gbObozRecognition = gbOccurencesUpdate = false;
    }

    static clsOccu& Add(const QString& line, const QString& sect, const QString& pozi, const QString& file,
                        const QString& var)
    {
        auto rec = std::make_unique<clsOccu>();
        rec->LineNew = rec->LineOld = line;
        rec->Sect = sect;
        rec->Pozi = pozi;
        rec->VarNumb = var;
        rec->Pieces = QStringLiteral("1");
        rec->FileName = file;
        if (!file.isEmpty())
            rec->FullFileName = kEditorProject + u'/' + file;
        goArrOccu.push_back(std::move(rec));
        return *goArrOccu.back();
    }
    // The shaft twice in execution 00 and once in 01, a bush and an
    // assembly beside it.
    static void Fixture()
    {
        Add(QStringLiteral("АБВГ.711141.012 Вал"), "3", "1", QStringLiteral("Вал.ipt"), "00");
        Add(QStringLiteral("АБВГ.711141.012 Вал"), "3", "1", QStringLiteral("Вал.ipt"), "00");
        Add(QStringLiteral("АБВГ.711141.012 Вал"), "3", "1", QStringLiteral("Вал.ipt"), "01");
        Add(QStringLiteral("АБВГ.741124.013 Втулка"), "3", "2", QStringLiteral("Втулка.ipt"), "00");
        Add(QStringLiteral("АБВГ.301122.000 Рама"), "2", "3", QStringLiteral("Рама.iam"), "00");
    }

    // The window on its own work with a tab per execution, rebuilt.
    frmSpec& Window()
    {
        frmSpec& w = ShowWithExecutionTabs(kEditorProject);
        w.CreateViewer = [](const QString&, QString*) { return std::make_shared<NoThumbnails>(); };
        w.FillingSpecAndOccu(true, QString(), false, true, 0);
        return w;
    }
    static forms::MultiLineTextBox& Naim(frmSpec& w) { return *w.Control<forms::MultiLineTextBox>("txtNaim"); }
    static forms::MultiLineTextBox& Prim(frmSpec& w) { return *w.Control<forms::MultiLineTextBox>("txtPrim"); }
    // Selects the first row with that display name and shows its record.
    static void Select(frmSpec& w, const QString& naim, int nth = 1)
    {
        for (int row = 1; row <= List(w).Count(); ++row)
            if (List(w).SubItem(row, 2) == naim && --nth == 0) {
                List(w).SelectedItem(row);
                w.lvOccu_ItemClick(row);
                return;
            }
        FAIL() << "no row " << naim.toStdString();
    }
    // Selects the row, puts the text into the name box and applies it.
    static void Edit(frmSpec& w, const QString& row, const QString& naim, int index)
    {
        Select(w, row);
        Naim(w).Text(naim);
        w.cmdApply_Click(index);
    }
    // The lines of the records of that file, execution by execution as
    // the records stand.
    static QStringList Lines(const QString& file, const QString& var = QString())
    {
        QStringList lines;
        for (size_t j = 1; j < goArrOccu.size(); ++j)
            if (goArrOccu[j]->FileName == file && (var.isEmpty() || goArrOccu[j]->VarNumb == var))
                lines << goArrOccu[j]->LineNew;
        return lines;
    }
    static const clsOccu& Record(const QString& file, const QString& var)
    {
        for (size_t j = 1; j < goArrOccu.size(); ++j)
            if (goArrOccu[j]->FileName == file && goArrOccu[j]->VarNumb == var)
                return *goArrOccu[j];
        throw std::runtime_error("no record");
    }

    desktop::MsgBoxRecorder boxes;
    desktop::DesktopFake desktop;
};

TEST_F(RecordEditorTest, ApplyToTheComponentReachesItsExecutionOrAllExecutions)
{
    Fixture();
    frmSpec& w = Window();
    const QString shaft = QStringLiteral("АБВГ.711141.012 Вал");
    const QString stepped = QStringLiteral("АБВГ.711141.012 Вал ступенчатый");

    // Index 1: the shaft's two records of execution 00, not the one of 01.
    Select(w, shaft);
    Naim(w).Text(QStringLiteral("АБВГ.711141.012\r\nВал ступенчатый"));
    w.cmdApply_Click(1);
    EXPECT_EQ(Lines("Вал.ipt", "00"), QStringList({stepped, stepped}));
    EXPECT_EQ(Lines("Вал.ipt", "01"), QStringList({shaft}));
    EXPECT_EQ(Lines("Втулка.ipt"), QStringList({"АБВГ.741124.013 Втулка"}));
    EXPECT_EQ(List(w).SubItem(List(w).SelectedItem(), 2), stepped) << "the edited record is selected again";

    // Index 2: every execution.
    Select(w, stepped);
    Naim(w).Text(QStringLiteral("АБВГ.711141.012 Вал гладкий"));
    w.cmdApply_Click(2);
    const QString plain = QStringLiteral("АБВГ.711141.012 Вал гладкий");
    EXPECT_EQ(Lines("Вал.ipt"), QStringList({plain, plain, plain}));
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join(u'|').toStdString();
}

TEST_F(RecordEditorTest, ApplyToOneRecordCarriesANoteOnlyToItsNamesakesInTheExecution)
{
    Fixture();
    frmSpec& w = Window();
    const QString shaft = QStringLiteral("АБВГ.711141.012 Вал");

    // Only the note changed: the same name in the same execution takes it.
    Select(w, shaft);
    Prim(w).Text(QStringLiteral("Покрытие\r\nХим. Окс"));
    w.cmdApply_Click(0);
    const QString noted = QStringLiteral("АБВГ.711141.012 Вал [Покрытие Хим. Окс]");
    EXPECT_EQ(Lines("Вал.ipt", "00"), QStringList({noted, noted}));
    EXPECT_EQ(Lines("Вал.ipt", "01"), QStringList({shaft}));
    EXPECT_EQ(goQuorvanet->StringWithBreak2(QStringLiteral("Покрытие Хим. Окс"), QStringLiteral("SP_PRMA")),
              QStringLiteral("Покрытие\r\nХим. Окс"))
        << "the note's breaks are stored for form A";

    // A new name changes the selected record alone.
    Select(w, shaft);
    Naim(w).Text(QStringLiteral("АБВГ.711141.012 Ось"));
    Prim(w).Text(QStringLiteral("   \r\n "));
    w.cmdApply_Click(0);
    QStringList lines = Lines("Вал.ipt", "00");
    lines.sort();
    EXPECT_EQ(lines, QStringList({noted, "АБВГ.711141.012 Ось"}));
}

TEST_F(RecordEditorTest, ApplyStoresTheDesignationNameAndBreaksAndReloadsTheDictionary)
{
    Fixture();
    frmSpec& w = Window();
    Edit(w, QStringLiteral("АБВГ.741124.013 Втулка"), QStringLiteral("АБВГ.741124.013  Втулка\r\nразрезная "), 0);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT NAIM FROM DOCUS WHERE OBOZ = ?"), {"АБВГ.741124.013"}),
              QStringLiteral("Втулка разрезная"));
    EXPECT_EQ(goQuorvanet->StringWithBreak2(QStringLiteral("Втулка разрезная"), QStringLiteral("SP")),
              QStringLiteral("Втулка\r\nразрезная"));
    EXPECT_TRUE(DictionaryTexts(w.st.arrDeta, 1).contains(QStringLiteral("АБВГ.741124.013")))
        << "the detail dictionary is read again";
    EXPECT_EQ(Record("Втулка.ipt", "00").Sect, QStringLiteral("3"));

    // A standard item without a designation goes to the purchased items.
    Add(QStringLiteral("Болт М8"), "4", "4", QStringLiteral("Болт М8.ipt"), "00");
    w.FillingSpecAndOccu(true, QString(), false, true, 0);
    Edit(w, QStringLiteral("Болт М8"), QStringLiteral("Болт М8х30 ГОСТ 7798-70"), 0);
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT COUNT(*) FROM PRCHS WHERE PRCH = ?"), {"Болт М8х30 ГОСТ 7798-70"}),
              QStringLiteral("1"));
    EXPECT_TRUE(DictionaryTexts(w.st.arrStan).contains(QStringLiteral("Болт М8х30 ГОСТ 7798-70")))
        << "the standard-item dictionary is read again";
    EXPECT_EQ(Record("Болт М8.ipt", "00").Sect, QStringLiteral("4"));
}

TEST_F(RecordEditorTest, BreaksTheDatabaseDidNotStoreAreReportedAndTheTextsStillApplied)
{
    Fixture();
    frmSpec& w = Window();
    db->Exec(QStringLiteral("DROP TABLE MASKS"));
    boxes.Clear();
    Select(w, QStringLiteral("АБВГ.741124.013 Втулка"));
    Naim(w).Text(QStringLiteral("АБВГ.741124.013\r\nВтулка\r\nразрезная"));
    Prim(w).Text(QStringLiteral("Сталь\r\n45"));
    w.cmdApply_Click(0);
    QStringList warnings;
    for (const auto& box : boxes.Boxes())
        if (box.title == QStringLiteral("Маво 1.01") && box.IconName() == QLatin1String("warning"))
            warnings << box.prompt;
    EXPECT_EQ(warnings, QStringList({"Распределение наименованя по строкам не сохранено",
                                     "Распределение примечания по строкам не сохранено"}));
    EXPECT_EQ(Lines("Втулка.ipt"), QStringList({"АБВГ.741124.013 Втулка разрезная [Сталь 45]"}));
}

TEST_F(RecordEditorTest, WithoutRecognitionTheChosenSectionSplitsTheFirstWordAndPrefixesTheLine)
{
    gbObozRecognition = false;
    Add(QStringLiteral("СБ АБВГ.301122.000 Рама"), "2", "1", QStringLiteral("Рама.iam"), "00");
    Add(QStringLiteral("ДЕ АБВГ.741124.013 Втулка"), "3", "2", QStringLiteral("Втулка.ipt"), "00");
    frmSpec& w = Window();

    Select(w, QStringLiteral("АБВГ.301122.000 Рама"));
    w.Control<forms::OptionButton>("optSbor")->Value(true);
    Naim(w).Text(QStringLiteral("Х-1 Рама сварная"));
    w.cmdApply_Click(0);
    EXPECT_EQ(Lines("Рама.iam"), QStringList({"СБ Х-1 Рама сварная"}));
    EXPECT_EQ(Record("Рама.iam", "00").Sect, QStringLiteral("2"));
    EXPECT_EQ(db->Scalar(QStringLiteral("SELECT NAIM FROM DOCUS WHERE OBOZ = ?"), {"Х-1"}),
              QStringLiteral("Рама сварная"));

    // One word and no break: nothing is split off, even for a detail.
    Select(w, QStringLiteral("АБВГ.741124.013 Втулка"));
    w.Control<forms::OptionButton>("optDeta")->Value(true);
    Naim(w).Text(QStringLiteral("Втулка"));
    w.cmdApply_Click(0);
    EXPECT_EQ(Lines("Втулка.ipt"), QStringList({"ДЕ Втулка"}));
}

TEST_F(RecordEditorTest, InclusionDecidesTheExclusionMarkerOfTheNewLine)
{
    Add(QStringLiteral("——АБВГ.741124.013 Втулка"), "3", "1", QStringLiteral("Втулка.ipt"), "00");
    Add(QStringLiteral("АБВГ.711141.014 Палец"), "3", "2", QStringLiteral("Палец.ipt"), "00");
    frmSpec& w = Window();
    Select(w, QStringLiteral("АБВГ.741124.013 Втулка"));
    ASSERT_FALSE(List(w).ItemChecked(List(w).SelectedItem()));
    Naim(w).Text(QStringLiteral("АБВГ.741124.013 Втулка длинная"));
    w.cmdApply_Click(0);
    EXPECT_EQ(Lines("Втулка.ipt"), QStringList({"—АБВГ.741124.013 Втулка длинная"}));

    Edit(w, QStringLiteral("АБВГ.711141.014 Палец"), QStringLiteral("АБВГ.711141.014 Палец длинный"), 0);
    EXPECT_EQ(Lines("Палец.ipt"), QStringList({"АБВГ.711141.014 Палец длинный"}));
}

TEST_F(RecordEditorTest, OtherOccurrencesKeepTheirOwnInclusionAndTail)
{
    // Mended: the other occurrences used to take the new text bare, so an
    // excluded one came back into the specification.
    Add(QStringLiteral("АБВГ.711141.012 Вал"), "3", "1", QStringLiteral("Вал.ipt"), "00");
    Add(QStringLiteral("—АБВГ.711141.012 Вал: 2"), "3", "1", QStringLiteral("Вал.ipt"), "00");
    frmSpec& w = Window();
    Edit(w, QStringLiteral("АБВГ.711141.012 Вал"), QStringLiteral("АБВГ.711141.012 Ось"), 1);
    QStringList lines = Lines("Вал.ipt");
    lines.sort();
    EXPECT_EQ(lines, QStringList({"АБВГ.711141.012 Ось", "—АБВГ.711141.012 Ось: 2"}));
}

TEST_F(RecordEditorTest, ABlankNamesTheNewDesignationAndKeepsItsReferenceWhenEdited)
{
    clsOccu& shaft = Add(QStringLiteral("АБВГ.711141.012 Вал"), "3", "1", QStringLiteral("Вал.ipt"), "00");
    shaft.ZagotPath = kEditorProject + QStringLiteral("/Пруток.ipt");
    clsOccu& blank = Add(QStringLiteral("Пруток 20 (Заготовка для АБВГ.711141.012)"), "5", "", QStringLiteral("Пруток.ipt"),
                         "00");
    blank.ThisZagot = true;
    frmSpec& w = Window();

    Edit(w, QStringLiteral("АБВГ.711141.012 Вал"), QStringLiteral("АБВГ.711141.022 Вал"), 0);
    EXPECT_EQ(Lines("Вал.ipt"), QStringList({"АБВГ.711141.022 Вал"}));
    ASSERT_EQ(Lines("Пруток.ipt").size(), 1);
    EXPECT_TRUE(Lines("Пруток.ipt")[0].endsWith(QStringLiteral("Пруток 20 (Заготовка для АБВГ.711141.022)")))
        << Lines("Пруток.ipt")[0].toStdString();

    // The blank itself: a new name, its reference kept behind it.
    Select(w, NaimForList(Lines("Пруток.ipt")[0]));
    Naim(w).Text(QStringLiteral("Пруток 22"));
    w.cmdApply_Click(0);
    ASSERT_EQ(Lines("Пруток.ipt").size(), 1);
    EXPECT_TRUE(Lines("Пруток.ipt")[0].endsWith(QStringLiteral("Пруток 22 (Заготовка для АБВГ.711141.022)")))
        << Lines("Пруток.ipt")[0].toStdString();
}

TEST_F(RecordEditorTest, AnEmptyNameIsRefusedAndNothingChanges)
{
    Fixture();
    frmSpec& w = Window();
    Select(w, QStringLiteral("АБВГ.741124.013 Втулка"));
    Naim(w).Text(QStringLiteral("  \r\n  "));
    boxes.Clear();
    w.cmdApply_Click(0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt,
              QStringLiteral("Наименование не может отсутствовать.\r\nПожалуйста, введите наименование"));
    EXPECT_EQ(boxes.Boxes()[0].IconName(), QStringLiteral("information"));
    EXPECT_TRUE(Naim(w).Text().isEmpty());
    EXPECT_EQ(Lines("Втулка.ipt"), QStringList({"АБВГ.741124.013 Втулка"}));

    // Without rows nothing happens at all.
    List(w).Clear();
    boxes.Clear();
    w.cmdApply_Click(0);
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(RecordEditorTest, BoxesShowTheirLineCountsInCaptionsAndTips)
{
    frmSpec& w = Window();
    auto* lblNaim = w.Control<forms::Label>("lblNaim");
    auto* lblPrim = w.Control<forms::Label>("lblPrim");
    Naim(w).Text(QStringLiteral("Вал\r\nступенчатый"));
    EXPECT_EQ(lblNaim->Caption(), QStringLiteral("&Наименование: 2 строки"));
    EXPECT_EQ(Naim(w).ToolTipText(), QStringLiteral("2 строки"));
    EXPECT_EQ(lblNaim->ToolTipText(), QStringLiteral("2 строки"));
    Naim(w).Text(QString());
    EXPECT_EQ(lblNaim->Caption(), QStringLiteral("&Наименование: "));
    EXPECT_EQ(Naim(w).ToolTipText(), QStringLiteral("Текст отсутствует"));
    Prim(w).Text(QStringLiteral("Сталь"));
    EXPECT_EQ(lblPrim->Caption(), QStringLiteral("&Примечание: 1 строка"));
    Prim(w).Text(QString());
    EXPECT_EQ(lblPrim->Caption(), QStringLiteral("&Примечание: "));

    auto* txtHead = w.Control<forms::MultiLineTextBox>("txtHead", 1);
    txtHead->Text(QStringLiteral("Болты\r\nМ8"));
    EXPECT_EQ(lblNaim->Caption(), QStringLiteral("&Наименование:"));
    EXPECT_EQ(txtHead->ToolTipText(), QStringLiteral("Только разбивка по строкам. 2 строки"));

    auto* chkHead = w.Control<forms::CheckBox>("chkHead");
    chkHead->Value(forms::vbChecked);
    EXPECT_TRUE(txtHead->Visible());
    EXPECT_FALSE(Naim(w).Visible());
    chkHead->Value(forms::vbUnchecked);
    EXPECT_FALSE(txtHead->Visible());
    EXPECT_TRUE(Naim(w).Visible());

    auto* txtPartNumber = w.Control<forms::TextBox>("txtPartNumber");
    txtPartNumber->Text(QStringLiteral("АБВГ.711141.012"));
    EXPECT_EQ(txtPartNumber->ToolTipText(), QStringLiteral("АБВГ.711141.012"));
}

TEST_F(RecordEditorTest, HeadingKeysGoToTheSectionsDialogsBreakRuleWithTheInitialText)
{
    frmSpec& w = Window();
    w.st.sHeadGroup = QStringLiteral("Болты");
    w.st.sHeadSize = QStringLiteral("М8");
    QStringList calls;
    w.TextBoxKeyUp = [&](forms::TextBoxBase& box, const QString& initial, int key, int shift, const QString& oboz) {
        calls << QStringList{box.Name() + QString::number(box.Index()), initial, QString::number(key),
                             QString::number(shift), oboz}
                     .join(u'|');
    };
    for (int i = 0; i < 2; ++i) {
        int key = forms::vbKeyReturn;
        w.Control<forms::MultiLineTextBox>("txtHead", i)->KeyUp(key, 0);
    }
    EXPECT_EQ(calls, QStringList({"txtHead0|Болты|13|0|", "txtHead1|М8|13|0|"}));
}

TEST_F(RecordEditorTest, MarkersStopAtTheirBoxEdgesAndEveryLeftReleaseStoresTheOffset)
{
    frmSpec& w = Window();
    auto* marker = w.Control<forms::PictureBox>("picLimit", 0);
    const double left = Naim(w).Left();
    const double right = left + Naim(w).Width() - marker->Width();
    w.picLimit_MouseMove(0, forms::vbLeftButton, 0, 1000, 0);
    const double unmoved = marker->Left();
    EXPECT_EQ(marker->Left(), unmoved) << "no move without a press";

    w.picLimit_MouseDown(0, forms::vbRightButton, 0, 0, 0);
    w.picLimit_MouseMove(0, forms::vbRightButton, 0, 1000, 0);
    EXPECT_EQ(marker->Left(), unmoved) << "only the left button drags";

    w.picLimit_MouseDown(0, forms::vbLeftButton, 0, 0, 0);
    w.picLimit_MouseMove(0, forms::vbLeftButton, 0, 100000, 0);
    EXPECT_NEAR(marker->Left(), right, 15);
    w.picLimit_MouseMove(0, forms::vbLeftButton, 0, -100000, 0);
    EXPECT_NEAR(marker->Left(), left, 15);
    w.picLimit_MouseUp(0, forms::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(Setting("LimitForNaimSpec").toDouble(), marker->Left() - Naim(w).Left());
    w.picLimit_MouseMove(0, forms::vbLeftButton, 0, 600, 0);
    EXPECT_NEAR(marker->Left(), left, 15) << "the release ends the drag";

    // The note's marker: the key of the variant, stored also without a move,
    // and the variant letter follows it.
    gsVariantSpec = QStringLiteral("1");
    auto* note = w.Control<forms::PictureBox>("picLimit", 1);
    w.picLimit_MouseDown(1, forms::vbLeftButton, 0, 0, 0);
    w.picLimit_MouseMove(1, forms::vbLeftButton, 0, 150, 0);
    w.picLimit_MouseUp(1, forms::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(Setting("LimitForPrimSpecB").toDouble(), note->Left() - Prim(w).Left());
    EXPECT_EQ(Setting("LimitForPrimSpecA"), QStringLiteral("<none>"));
    const auto* sign = w.Control<forms::PictureBox>("picVarSp");
    EXPECT_NEAR(sign->Left() + sign->Width() / 2, note->Left() + note->Width() / 2, 15);
}

TEST_F(RecordEditorTest, NamesIntoPartNumbersAskAllOneOrNone)
{
    Fixture();
    Add(QStringLiteral("АБВГ.711141.019 Скоба"), "3", "9", QStringLiteral("Скоба.ipt"), "00").FullFileName =
        QStringLiteral("/Библиотека/Скоба.ipt");
    frmSpec& w = Window();
    auto* chk = w.Control<forms::CheckBox>("chkNaimToPnum");
    Select(w, QStringLiteral("АБВГ.741124.013 Втулка"));

    boxes.Answer(desktop::vbCancel);
    chk->Value(forms::vbChecked);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, QStringLiteral("Обновить все Part Number наименованием?\r\n"
                                                      "Да\t- обновить у всех компонентов\r\n"
                                                      "Нет\t- обновить у текущего компонента\r\n"
                                                      "Отмена\t- не обновлять"));
    EXPECT_EQ(boxes.Boxes()[0].Buttons(), QList<int>({desktop::vbYes, desktop::vbNo, desktop::vbCancel}));
    EXPECT_EQ(chk->Value(), forms::vbUnchecked);
    EXPECT_FALSE(gbOccurencesUpdate);
    EXPECT_EQ(Setting("OccurencesUpdate"), QStringLiteral("0"));
    EXPECT_TRUE(Record("Втулка.ipt", "00").ObozNew.isEmpty());

    boxes.Answer(desktop::vbNo);
    chk->Value(forms::vbChecked);
    EXPECT_EQ(Setting("OccurencesUpdate"), QStringLiteral("1"));
    EXPECT_EQ(Record("Втулка.ipt", "00").ObozNew, QStringLiteral("АБВГ.741124.013 Втулка"));
    EXPECT_TRUE(Record("Рама.iam", "00").ObozNew.isEmpty());

    chk->Value(forms::vbUnchecked);
    boxes.Answer(desktop::vbYes);
    chk->Value(forms::vbChecked);
    EXPECT_EQ(Record("Рама.iam", "00").ObozNew, QStringLiteral("АБВГ.301122.000 Рама"));
    EXPECT_EQ(Record("Вал.ipt", "01").ObozNew, QStringLiteral("АБВГ.711141.012 Вал"));
    EXPECT_TRUE(Record("Скоба.ipt", "00").ObozNew.isEmpty()) << "a model outside the project keeps its number";

    // The window setting its own box asks nothing.
    boxes.Clear();
    w.st.mbLoad = true;
    chk->Value(forms::vbUnchecked);
    chk->Value(forms::vbChecked);
    w.st.mbLoad = false;
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(RecordEditorTest, FileNamesAndAttributesMoveIntoTheNameStepByStep)
{
    frmSpec& w = Window();
    auto* txtFileName = w.Control<forms::MultiLineTextBox>("txtFileName");
    const struct {
        const char* file;
        const char* naim;
    } files[] = {{"Вал-01.ipt", "Вал-01"}, {"Корпус [исп1].ipt", "Корпус"}, {"Стойка ''А''.ipt", "Стойка \"А\""}};
    for (const auto& f : files) {
        txtFileName->Text(QString::fromUtf8(f.file));
        desktop.sleeps.clear();
        w.cmdFileToNaim_Click();
        EXPECT_EQ(Naim(w).Text(), QString::fromUtf8(f.naim)) << f.file;
        EXPECT_EQ(txtFileName->Text(), QString::fromUtf8(f.file)) << "the file name comes back";
    }
    // Out: (k / 2 + 8) ms for k = 1 to 14 and the empty step; the pause; the
    // four rising lines and the pause; back from the last character.
    txtFileName->Text(QStringLiteral("Вал-01.ipt"));
    desktop.sleeps.clear();
    w.cmdFileToNaim_Click();
    QList<int> expected;
    for (int k = 1; k <= 11; ++k)
        expected << int(std::lround(k * 0.5 + 8));
    expected << 250 << 100 << 100 << 100 << 100 << 250;
    for (int k = 10; k >= 1; --k)
        expected << int(std::lround(k * 0.5 + 8));
    EXPECT_EQ(desktop.sleeps, expected);

    auto* txtPartNumber = w.Control<forms::TextBox>("txtPartNumber");
    auto* txtDescription = w.Control<forms::TextBox>("txtDescription");
    txtPartNumber->Text(QStringLiteral("АБВГ.711141.012"));
    txtDescription->Text(QStringLiteral("Вал"));
    const struct {
        const char* setting;
        const char* naim;
    } attrs[] = {{"0", "АБВГ.711141.012"}, {"1", "АБВГ.711141.012 Вал"}, {"2", "Вал"}, {"3", "Вал"}};
    for (const auto& a : attrs) {
        gsAttrToNaim = QString::fromUtf8(a.setting);
        w.cmdAttrToNaim_Click();
        EXPECT_EQ(Naim(w).Text(), QString::fromUtf8(a.naim)) << a.setting;
    }
    EXPECT_EQ(txtPartNumber->Text(), QStringLiteral("АБВГ.711141.012"));
    EXPECT_EQ(txtDescription->Text(), QStringLiteral("Вал"));
}

TEST_F(RecordEditorTest, ThePickerPutsTheChosenNameIntoTheNameBox)
{
    frmSpec& w = Window();
    auto* imcNaim = w.Control<forms::ImageCombo>("imcNaim");
    imcNaim->AddItem(QStringLiteral("Болт М6 ГОСТ 7798-70"), QStringLiteral("stan"));
    imcNaim->AddItem(QStringLiteral("Болт М8 ГОСТ 7798-70"), QStringLiteral("stan"));
    EXPECT_TRUE(Naim(w).Text().isEmpty()) << "adding items chooses none";
    imcNaim->SelectedItem(2);
    EXPECT_EQ(Naim(w).Text(), QStringLiteral("Болт М8 ГОСТ 7798-70"));
}

TEST_F(RecordEditorTest, PictureOfTheEditor)
{
    Fixture();
    frmSpec& w = Window();
    Select(w, QStringLiteral("АБВГ.711141.012 Вал"));
    Naim(w).Text(QStringLiteral("АБВГ.711141.012\r\nВал ступенчатый"));
    Prim(w).Text(QStringLiteral("Покрытие\r\nХим. Окс"));
    forms::SaveScreenshot(w, QStringLiteral("frmSpec-editor"));
}

} // namespace
