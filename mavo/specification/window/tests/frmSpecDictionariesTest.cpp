// The name dictionaries of the specification window on a seeded database of
// their own: loading (blanks never listed), the switch into dictionary
// editing and back, adding and changing entries, the standard-item rules,
// deleting with its selection rules and the developer rule on every path,
// and the normative documents.
#include "mavo/specification/window/tests/SpecWindowTestSupport.h"

#include "mavo/specification/engine/clsOccu.h"
#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/InputBox.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Toolbar.h"
#include "quorvanet/clsFunc.h"
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/tests/TestDb.h"

#include <QDir>

namespace {

// The window's own work, with the option buttons' dictionary display, which
// the builder's section buttons do in the program, standing in for them.
class DictionaryWork : public ISpecWork {
public:
    ISpecWork* own = nullptr;
    frmSpec* window = nullptr;
    QStringList runs;
    void LoadData(bool bOneVar) override { own->LoadData(bOneVar); }
    void FillingSpecAndOccu(bool& bSort, const QString& sNaimForSel, bool bMove, bool bFillOccu,
                            int lastIndex) override
    {
        runs << QStringLiteral("FillingSpecAndOccu");
        own->FillingSpecAndOccu(bSort, sNaimForSel, bMove, bFillOccu, lastIndex);
    }
    void FillingOccu(const QString& sNaimForSel, int lastIndex) override { own->FillingOccu(sNaimForSel, lastIndex); }
    void DataEdit() override { own->DataEdit(); }
    void SpecGridsFormat() override { own->SpecGridsFormat(); }
    void ArrayFromDB() override { own->ArrayFromDB(); }
    void ShowPDF(const QString& ffn) override { own->ShowPDF(ffn); }
    void ViewThumbnail(const QString&, forms::PictureBox&) override {}
    int ItemsCheckedCount() override { return own->ItemsCheckedCount(); }
    bool SpecToExcel(const SpecArray& arr, int n, bool bForPrint, bool bForming) override
    {
        return own->SpecToExcel(arr, n, bForPrint, bForming);
    }
    void Run(const QString& command) override
    {
        runs << command;
        frmSpec& w = *window;
        if (command == QLatin1String("optStan_Click"))
            w.FillingDataList(w.st.arrStan, "Стандартные изделия", "headstan", "stan", false);
        else if (command == QLatin1String("optPrch_Click"))
            w.FillingDataList(w.st.arrPrch, "Прочие изделия", "headprch", "prch", false);
        else if (command == QLatin1String("optMate_Click"))
            w.FillingDataList(w.st.arrMate, "Материалы", "headmate", "mate", false);
        else
            own->Run(command);
    }
};

class DictionaryTest : public SpecWindowDbTest {
protected:
    frmSpec& Window()
    {
        frmSpec& w = frmSpec::Default();
        work.window = &w;
        work.own = w.Work;
        w.Work = &work;
        w.Show();
        return w;
    }
    // Into dictionary editing, one dictionary shown by its option button.
    void Show(frmSpec& w, const char* option)
    {
        if (!w.st.bEditData)
            w.MenuItem("mnuViewEditData")->Click();
        w.Control<forms::OptionButton>(QLatin1String(option))->Value(true);
        const QString name = QLatin1String(option);
        work.Run(name + QStringLiteral("_Click"));
    }
    static QStringList Items(frmSpec& w)
    {
        QStringList items;
        for (int row = 1; row <= List(w).Count(); ++row)
            items << List(w).ItemText(row);
        return items;
    }
    static int RowOf(frmSpec& w, const QString& text)
    {
        return int(Items(w).indexOf(text)) + 1;
    }
    static void Choose(frmSpec& w, int row)
    {
        List(w).SelectedItem(row);
        w.lvOccu_ItemClick(row);
    }
    QString Count(const QString& table, const QString& column, const QString& text)
    {
        return db->Scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column), {text});
    }

    DictionaryWork work;
    desktop::MsgBoxRecorder boxes;
    desktop::DesktopFake desktop;
};

TEST_F(DictionaryTest, LoadingReadsFiveDictionariesWithoutBlanks)
{
    db->Exec(QStringLiteral("INSERT INTO PRCHS (PRCH) VALUES (?)"), {"Заготовка для АБВГ.711141.001"});
    db->Exec(QStringLiteral("INSERT INTO MATES (MATE) VALUES (?)"), {"Заготовка Лист Б5"});
    db->Exec(QStringLiteral("INSERT INTO PRCHS (PRCH) VALUES (?)"), {"Шнур капроновый"});
    frmSpec& w = Window();
    EXPECT_TRUE(DictionaryTexts(w.st.arrPrch).contains("Шнур капроновый"));
    for (const basic::StrArray2* arr : {&w.st.arrStan, &w.st.arrPrch, &w.st.arrMate})
        for (const QString& text : DictionaryTexts(*arr))
            EXPECT_FALSE(text.startsWith(QStringLiteral("Загот"))) << text.toStdString();
    for (const QString& text : DictionaryTexts(w.st.arrStan))
        EXPECT_TRUE(goFunc->StandardProduct(text, gsArrStd)) << text.toStdString();
}

TEST_F(DictionaryTest, TheModeSwitchShowsTheDictionaryControlsAndBack)
{
    goArrOccu.push_back(std::make_unique<clsOccu>());
    frmSpec& w = Window();
    w.Control<forms::PictureBox>("picSplitter")->Left(4500);
    w.MenuItem("mnuViewEditData")->Click();
    auto& list = List(w);
    EXPECT_FALSE(list.Checkboxes());
    EXPECT_EQ(list.ColumnCount(), 2);
    EXPECT_EQ(list.ColumnHeaderText(0), QStringLiteral("Наименование"));
    EXPECT_EQ(list.ColumnHeaderText(1), QStringLiteral("Документ"));
    EXPECT_EQ(w.Control<forms::Label>("lblOccu")->Caption(), QStringLiteral("  В ы п а д а ю щ и й   с п и с о к"));
    EXPECT_EQ(w.sbOccu->Panels("state")->Text(), QStringLiteral("Редактирование выпадающего списка"));
    EXPECT_EQ(Setting("SpecLeft"), QStringLiteral("4500"));
    EXPECT_TRUE(w.Control<forms::CommandButton>("cmdDataAdd")->Visible());
    EXPECT_TRUE(w.Control<forms::CommandButton>("cmdDataDel")->Visible());
    for (const char* name : {"cboForWiring", "imcNaim", "tsVars", "picSplitter", "lblSpec", "txtPartNumber"})
        EXPECT_FALSE(w.Control<forms::ControlBase>(QLatin1String(name))->Visible()) << name;
    EXPECT_FALSE(w.Control<forms::FlexGrid>("fgSpec", 0)->Visible());
    EXPECT_FALSE(w.Control<forms::ControlBase>("cmdApply", 2)->Visible());
    EXPECT_FALSE(w.Control<forms::ControlBase>("txtPrim")->Enabled());
    EXPECT_FALSE(w.tbOccu->Buttons("autosort")->Enabled());
    for (const char* name : {"optSbor", "optDeta", "optStan", "optPrch", "optMate"})
        EXPECT_FALSE(w.Control<forms::OptionButton>(QLatin1String(name))->Value()) << name;

    work.runs.clear();
    w.MenuItem("mnuViewEditData")->Click();
    EXPECT_TRUE(list.Checkboxes());
    EXPECT_EQ(list.ColumnCount(), 10);
    EXPECT_EQ(w.Control<forms::Label>("lblOccu")->Caption(), QStringLiteral("  С о с т а в н ы е   ч а с т и"));
    EXPECT_FALSE(w.Control<forms::CommandButton>("cmdDataAdd")->Visible());
    EXPECT_FALSE(w.Control<forms::CommandButton>("cmdDataDel")->Visible());
    EXPECT_TRUE(w.Control<forms::FlexGrid>("fgSpec", 0)->Visible());
    EXPECT_FALSE(w.Control<forms::FlexGrid>("fgSpec", 1)->Visible());
    EXPECT_TRUE(w.Control<forms::ControlBase>("tsVars")->Visible());
    EXPECT_TRUE(w.tbOccu->Buttons("autosort")->Enabled());
    EXPECT_TRUE(work.runs.contains("FillingSpecAndOccu")) << "records beyond the assembly are listed again";
}

TEST_F(DictionaryTest, LeavingDictionaryEditingWithoutRecordsLeavesTheListEmpty)
{
    frmSpec& w = Window();
    w.MenuItem("mnuViewEditData")->Click();
    Show(w, "optMate");
    ASSERT_GT(List(w).Count(), 0);
    work.runs.clear();
    w.MenuItem("mnuViewEditData")->Click();
    EXPECT_EQ(List(w).Count(), 0);
    EXPECT_EQ(List(w).ColumnCount(), 10);
    EXPECT_FALSE(work.runs.contains("FillingSpecAndOccu"));
}

TEST_F(DictionaryTest, AListShowsTheEntriesWithTheirDocumentsApart)
{
    frmSpec& w = Window();
    Show(w, "optStan");
    ASSERT_GT(List(w).Count(), 0);
    EXPECT_EQ(List(w).ColumnHeaderText(0), QStringLiteral("Стандартные изделия"));
    EXPECT_EQ(w.sbOccu->Panels("rec")->Text(), QString::number(List(w).Count()));
    EXPECT_EQ(List(w).SelectedItem(), 1);
    bool documented = false;
    for (int row = 1; row <= List(w).Count(); ++row) {
        const QString document = List(w).SubItem(row, 1);
        if (document.isEmpty())
            continue;
        documented = true;
        EXPECT_FALSE(List(w).ItemText(row).contains(document)) << "the document stands in its own column";
    }
    EXPECT_TRUE(documented);
    EXPECT_FALSE(w.Control<forms::MultiLineTextBox>("txtNaim")->Text().isEmpty()) << "the first entry is shown";
    forms::SaveScreenshot(w, QStringLiteral("frmSpec-dictionary"));
}

TEST_F(DictionaryTest, AddingStoresANewEntryAndAnExistingTextOnlyTakesItsBreaks)
{
    frmSpec& w = Window();
    Show(w, "optPrch");
    auto* txtNaim = w.Control<forms::MultiLineTextBox>("txtNaim");

    // Blank-only: nothing stored, nothing shown.
    txtNaim->Text(QStringLiteral("  \r\n  "));
    boxes.Clear();
    w.RunOwnCommand("cmdDataAdd_Click");
    EXPECT_TRUE(boxes.Boxes().empty());

    txtNaim->Text(QStringLiteral(" Шнур  капроновый \r\n\r\n  диам. 3 \r\n"));
    w.RunOwnCommand("cmdDataAdd_Click");
    EXPECT_EQ(Count("PRCHS", "PRCH", "Шнур капроновый диам. 3"), QStringLiteral("1"));
    EXPECT_TRUE(DictionaryTexts(w.st.arrPrch).contains("Шнур капроновый диам. 3"));
    const int row = RowOf(w, "Шнур капроновый диам. 3");
    ASSERT_GT(row, 0);
    EXPECT_EQ(List(w).SelectedItem(), row) << "the added entry is selected";
    EXPECT_EQ(txtNaim->Text(), QStringLiteral("Шнур капроновый\r\nдиам. 3"));

    txtNaim->Text(QStringLiteral("Шнур\r\nкапроновый диам. 3"));
    w.RunOwnCommand("cmdDataAdd_Click");
    EXPECT_EQ(Count("PRCHS", "PRCH", "Шнур капроновый диам. 3"), QStringLiteral("1")) << "no second entry";
    EXPECT_EQ(goQuorvanet->TextFromDBWidthCrLf("PRCHS", "PRCH", "SP", "Шнур капроновый диам. 3"),
              QStringLiteral("Шнур\r\nкапроновый диам. 3"));
    EXPECT_TRUE(boxes.Boxes().empty()) << boxes.Prompts().join(u'|').toStdString();
}

TEST_F(DictionaryTest, ChangingRewritesTheSelectedEntry)
{
    frmSpec& w = Window();
    Show(w, "optMate");
    const QString old = List(w).ItemText(2);
    Choose(w, 2);
    w.Control<forms::MultiLineTextBox>("txtNaim")->Text(QStringLiteral("Лента изоляционная ПВХ"));
    w.RunOwnCommand("cmdDataChange_Click");
    EXPECT_EQ(Count("MATES", "MATE", "Лента изоляционная ПВХ"), QStringLiteral("1"));
    EXPECT_EQ(Count("MATES", "MATE", old), QStringLiteral("0"));
    EXPECT_TRUE(DictionaryTexts(w.st.arrMate).contains("Лента изоляционная ПВХ"));
    EXPECT_EQ(List(w).SelectedItem(), 2) << "the former position";
}

TEST_F(DictionaryTest, StandardRulesWarnOrRefuse)
{
    frmSpec& w = Window();
    auto* txtNaim = w.Control<forms::MultiLineTextBox>("txtNaim");

    // A standard item among the other items warns and is stored all the same.
    Show(w, "optPrch");
    const QStringList shown = Items(w);
    txtNaim->Text(QStringLiteral("Болт М8 ГОСТ 7798-70"));
    work.runs.clear();
    w.RunOwnCommand("cmdDataAdd_Click");
    EXPECT_EQ(boxes.Prompts(), QStringList({"Эта запись для раздела \"Стандартные изделия\""}));
    EXPECT_EQ(Count("PRCHS", "PRCH", "Болт М8 ГОСТ 7798-70"), QStringLiteral("1"));
    EXPECT_TRUE(DictionaryTexts(w.st.arrStan).contains("Болт М8 ГОСТ 7798-70"));
    EXPECT_FALSE(DictionaryTexts(w.st.arrPrch).contains("Болт М8 ГОСТ 7798-70"));
    EXPECT_EQ(Items(w), shown) << "the list shown is not refilled";
    EXPECT_FALSE(work.runs.contains("optPrch_Click"));

    // A standard item that names none of the chosen standards is refused.
    Show(w, "optStan");
    boxes.Clear();
    txtNaim->Text(QStringLiteral("Болт М8 DIN 931"));
    w.RunOwnCommand("cmdDataAdd_Click");
    EXPECT_EQ(boxes.Prompts(), QStringList({"Эта запись не для раздела \"Стандартные изделия\""}));
    EXPECT_EQ(Count("PRCHS", "PRCH", "Болт М8 DIN 931"), QStringLiteral("0"));

    // Assemblies and details are documents: nothing is stored.
    Show(w, "optSbor");
    boxes.Clear();
    txtNaim->Text(QStringLiteral("АБВГ.301122.000 Рама"));
    List(w).AddItem(QStringLiteral("x"));
    w.RunOwnCommand("cmdDataAdd_Click");
    EXPECT_EQ(boxes.Prompts(), QStringList({"Запись не добавлена"}));
}

TEST_F(DictionaryTest, DeletingSelectsTheEntryAtItsPlaceOrTheNewLast)
{
    for (const char* text : {"Ящик А", "Ящик Б", "Ящик В"})
        db->Exec(QStringLiteral("INSERT INTO PRCHS (PRCH) VALUES (?)"), {text});
    frmSpec& w = Window();
    Show(w, "optPrch");
    const int count = List(w).Count();
    const int b = RowOf(w, "Ящик Б");
    ASSERT_GT(b, 0);
    Choose(w, b);
    w.RunOwnCommand("cmdDataDel_Click");
    EXPECT_EQ(Count("PRCHS", "PRCH", "Ящик Б"), QStringLiteral("0"));
    EXPECT_EQ(List(w).Count(), count - 1);
    EXPECT_EQ(List(w).SelectedItem(), b);
    EXPECT_EQ(w.sbOccu->Panels("rec")->Text(), QString::number(count - 1));
    EXPECT_FALSE(w.st.bDataDel);

    Choose(w, List(w).Count());
    const QString last = List(w).ItemText(List(w).Count());
    w.RunOwnCommand("mnuDataDel_Click");
    EXPECT_EQ(Count("PRCHS", "PRCH", last), QStringLiteral("0"));
    EXPECT_EQ(List(w).SelectedItem(), List(w).Count()) << "the new last entry";

    // An entry that is gone already: the warning, nothing else.
    Choose(w, 1);
    db->Exec(QStringLiteral("DELETE FROM PRCHS WHERE PRCH = ?"), {List(w).ItemText(1)});
    boxes.Clear();
    w.RunOwnCommand("cmdDataDel_Click");
    EXPECT_EQ(boxes.Prompts(), QStringList({"Наименование не удалено из базы данных. Возможно, его там нет"}));
    EXPECT_EQ(w.MousePointer(), forms::vbDefault);
}

TEST_F(DictionaryTest, DeletingTheOnlyEntryLeavesTheListEmpty)
{
    db->Exec(QStringLiteral("DELETE FROM MATES"));
    db->Exec(QStringLiteral("INSERT INTO MATES (MATE) VALUES (?)"), {"Клей БФ-2"});
    frmSpec& w = Window();
    Show(w, "optMate");
    ASSERT_EQ(Items(w), QStringList({"Клей БФ-2"}));
    w.RunOwnCommand("cmdDataDel_Click");
    EXPECT_EQ(List(w).Count(), 0);
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM MATES"), QStringLiteral("0"));
}

TEST_F(DictionaryTest, OutsideTheDevelopersOnlyTheListedUsersDeleteOnEveryPath)
{
    // A program folder of a developers' installation.
    QDir(gsAppPath).mkdir(QStringLiteral("MAVO_SOFT"));
    gsAppPath = QDir(gsAppPath).filePath(QStringLiteral("MAVO_SOFT"));
    StoreSetting("Developers", "ivanov, Petrov");
    db->Exec(QStringLiteral("INSERT INTO PRCHS (PRCH) VALUES (?)"), {"Ящик Г"});
    desktop.userName = QStringLiteral("sidorov");
    frmSpec& w = Window();
    Show(w, "optPrch");
    EXPECT_FALSE(w.Control<forms::CommandButton>("cmdDataDel")->Visible());
    const int row = RowOf(w, "Ящик Г");
    ASSERT_GT(row, 0);
    Choose(w, row);
    w.Control<forms::CommandButton>("cmdDataDel")->Value(true);
    w.MenuItem("mnuDataDel")->Click();
    w.lvOccu_KeyUp(forms::vbKeyDelete, 0);
    w.lvOccu_KeyUp(110, 0);
    EXPECT_EQ(Count("PRCHS", "PRCH", "Ящик Г"), QStringLiteral("1")) << "neither button, menu nor keys delete";

    desktop.userName = QStringLiteral("PETROV");
    w.MenuItem("mnuViewEditData")->Click();
    Show(w, "optPrch");
    EXPECT_TRUE(w.Control<forms::CommandButton>("cmdDataDel")->Visible());
    Choose(w, RowOf(w, "Ящик Г"));
    w.lvOccu_KeyUp(forms::vbKeyDelete, 0);
    EXPECT_EQ(Count("PRCHS", "PRCH", "Ящик Г"), QStringLiteral("0")) << "a listed user, compared without case";

    // An empty list: nobody.
    StoreSetting("Developers", "");
    w.MenuItem("mnuViewEditData")->Click();
    Show(w, "optPrch");
    EXPECT_FALSE(w.Control<forms::CommandButton>("cmdDataDel")->Visible());
}

TEST_F(DictionaryTest, NormativeDocumentsAreAddedAndRenamedAndTheListSplitAgain)
{
    frmSpec& w = Window();
    Show(w, "optStan");
    desktop::InputBoxRecorder inputs({"ГОСТ 99999-99", ""});
    w.MenuItem("mnuDataAdd")->Click();
    ASSERT_EQ(inputs.Boxes().size(), 1u);
    EXPECT_EQ(inputs.Boxes()[0].prompt, QStringLiteral("Введите обозначение документа для добавления в базу данных"));
    EXPECT_EQ(inputs.Boxes()[0].title, QStringLiteral("Обозначение документа"));
    EXPECT_EQ(Count("DOCUMS", "DOCUM", "ГОСТ 99999-99"), QStringLiteral("1"));

    // An empty answer changes nothing.
    w.MenuItem("mnuDataAdd")->Click();
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM DOCUMS WHERE DOCUM = ''"), QStringLiteral("0"));

    int documented = 0;
    for (int row = 1; row <= List(w).Count() && documented == 0; ++row)
        if (!List(w).SubItem(row, 1).isEmpty())
            documented = row;
    ASSERT_GT(documented, 0);
    Choose(w, documented);
    const QString old = List(w).SubItem(documented, 1);
    inputs.Answer(QStringLiteral("ГОСТ 88888-88"));
    w.MenuItem("mnuDataChange")->Click();
    EXPECT_EQ(inputs.Boxes().back().prompt, QStringLiteral("Введите новое обозначение документа"));
    EXPECT_EQ(inputs.Boxes().back().defaultText, old);
    EXPECT_EQ(Count("DOCUMS", "DOCUM", "ГОСТ 88888-88"), QStringLiteral("1"));
    EXPECT_EQ(List(w).SelectedItem(), documented) << "the place is held";
}

} // namespace
