// The sections dialog over a test database and a recording specification
// window: the executions tree, the section tree and its clicks, the check
// list against the documentation, the order of the types in the database,
// the approval sheet, notes, the name dictionary buttons, the markers and
// the splitter, and closing.
#include "platform/forms/tests/FormsTestSupport.h"

#include "platform/basic/tests/QtPrinters.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/dialogs/frmSect.h"
#include "mavo/specification/dialogs/tests/SpecFormFake.h"
#include "mavo/specification/engine/ExecutionsTable.h"
#include "mavo/specification/window/frmSpec.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/TreeView.h"
#include "platform/registry/Settings.h"
#include "quorvanet/clsQuorvanet.h"
#include "mavo/specification/tests/SpecTestDb.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace {

const char* const kBase = "АБВГ.301121.001";

class FrmSectTest : public FormsTest {
protected:
    void SetUp() override
    {
        gsAppEXEName = QStringLiteral("mavo_sect_test");
        gsVariantSpec = QStringLiteral("0");
        gsPageApprovalNote = QStringLiteral("Размножать по особому указанию");
        gbInventorMode = true;
        gsArrStd = QStringList{"GOST", "ГОСТ"};
        Executions(1);
        fake.doku = basic::StrArray2(11, 0);
        fake.komt = basic::StrArray2(8, 0);
        fake.notes = QStringList{QString()};
    }
    void TearDown() override
    {
        if (frmSect* f = frmSect::Existing())
            f->Unload();
        goQuorvanet.reset();
        gsArrVar.Erase();
        gbFromSpecForm = false;
        FormsTest::TearDown();
    }

    static void Executions(int count, const char* code = "Кронштейн")
    {
        gsArrVar.ReDim(arrvar::LastCell, count - 1);
        for (int v = 0; v < count; ++v) {
            gsArrVar(arrvar::Base, v) = kBase;
            gsArrVar(arrvar::Code, v) = code;
            gsArrVar(arrvar::Var, v) = QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
        }
    }

    // A documentation row of the database's type with that code.
    static QStringList DocRow(const char* code, const char* var, const char* suffix = "00")
    {
        auto types = std::get<basic::StrArray2>(goQuorvanet->DocTypeFromDB(QString(), true, true));
        for (int t = 0; t <= types.UBound(2); ++t) {
            if (types(4, t) != QString::fromUtf8(code))
                continue;
            QStringList row;
            for (int c = 0; c < 12; ++c)
                row << types(c, t);
            row[1] = var;
            row[2] = kBase;
            row[3] = suffix;
            return row;
        }
        return QStringList(12);
    }
    static basic::StrArray2 Doku(const QList<QStringList>& rows) { return sect::FromRows(rows); }

    frmSect& Open(const char* section)
    {
        return frmSect::ShowFromSpecForm(fake, QString::fromUtf8(section));
    }
    static int Entry(frmSect& f, const char* code)
    {
        for (int i = 0; i < f.lstNaim->ListCount(); ++i) {
            if (f.lstNaim->List(i).startsWith(QStringLiteral(" ") + QString::fromUtf8(code) + QStringLiteral("\t")))
                return i;
        }
        return -1;
    }
    static QString Codes(const basic::StrArray2& doku)
    {
        QStringList parts;
        for (const QStringList& r : sect::ToRows(doku))
            parts << r[4] + "/" + r[1] + "/" + r[3];
        return parts.join(' ');
    }
    QString Numb(const char* code)
    {
        return db.Scalar("SELECT NUMB FROM TDOCS WHERE CDOC = ?", {QString::fromUtf8(code)});
    }
    QStringList Publishes() const { return fake.calls.filter("FillingSpecAndOccu"); }

    SpecTestDb db;
    SpecFormFake fake;
};

TEST_F(FrmSectTest, TheExecutionsTree)
{
    struct Case {
        const char* name;
        int executions;
        QList<QStringList> rows;
        QStringList nodes; // "key|text|image|parent"
    } cases[] = {
        {"one execution: its rows become common",
         1,
         {DocRow("СБ", "01")},
         {"const|Кронштейн|doku|", "АБВГ.301121.001 СБ_|АБВГ.301121.001 СБ|dokudwg|const"}},
        {"three executions: suffixes and the approval sheet",
         3,
         {DocRow("СБ", ""), DocRow("ГЧ", "01", "01"), sect::ApprovalRow(DocRow("ГЧ", "01", "01"), "01", "x"),
          DocRow("Э3", "02", "")},
         {"const|Постоянные данные|const|", "АБВГ.301121.001 СБ_|АБВГ.301121.001 СБ|dokudwg|const",
          "pere_00|Кронштейн   исп. 00|pere|", "pere_01|Кронштейн   исп. 01|pere|",
          "АБВГ.301121.001-01 ГЧ_01|АБВГ.301121.001-01 ГЧ|dokudwg|pere_01",
          "АБВГ.301121.001-01 ГЧ-ЛУ_01|АБВГ.301121.001-01 ГЧ-ЛУ|lu|pere_01", "pere_02|Кронштейн   исп. 02|pere|",
          "АБВГ.301121.001 Э3_02|АБВГ.301121.001 Э3|dokusch|pere_02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Executions(c.executions);
        fake.doku = Doku(c.rows);
        frmSect& f = Open("Документация");
        QStringList nodes; // depth first
        std::function<void(const QString&)> walk = [&](const QString& parent) {
            for (const QString& key : f.tvVar->NodeChildren(parent)) {
                nodes << key + "|" + f.tvVar->NodeText(key) + "|" + f.tvVar->NodeImage(key) + "|" + parent;
                walk(key);
            }
        };
        walk(QString());
        EXPECT_EQ(nodes, c.nodes);
        EXPECT_TRUE(f.tvVar->NodeBold("const"));
        if (c.executions > 1) {
            EXPECT_TRUE(f.tvVar->NodeBold("pere_01"));
            EXPECT_TRUE(f.tvVar->Expanded("pere_01"));
        }
        f.Unload();
        FlushDeletes();
    }
    // A designation without its base shows the code alone.
    Executions(1);
    QStringList bare = DocRow("СБ", "");
    bare[2].clear();
    fake.doku = Doku({bare});
    frmSect& f = Open("Документация");
    EXPECT_TRUE(f.tvVar->Exists(" СБ_"));
}

TEST_F(FrmSectTest, TheOpenerChoosesTheMode)
{
    frmSect& f = Open("Документация");
    EXPECT_TRUE(gbFromSpecForm);
    EXPECT_TRUE(fake.calls.contains("FormSectShow 1"));
    EXPECT_FALSE(f.tvSect->Exists("Детали"));
    EXPECT_TRUE(f.tvSect->Exists("Комплекты_Детали"));
    f.Unload();
    FlushDeletes();

    fake.calls.clear();
    frmSect& w = frmSect::ShowForWorksheet(QStringLiteral("Документация"));
    EXPECT_FALSE(gbFromSpecForm);
    EXPECT_EQ(w.SpecForm, nullptr);
    EXPECT_TRUE(w.tvSect->Exists("Детали"));
    EXPECT_TRUE(w.tvSect->Exists("Стандартные изделия_Шайбы"));
    EXPECT_TRUE(fake.calls.isEmpty()) << "the worksheet mode leaves the window alone";
}

TEST_F(FrmSectTest, TheSectionTreeAndItsClicks)
{
    frmSect& f = Open("Документация");
    struct Node {
        const char* key;
        const char* image;
        const char* parent;
    } nodes[] = {
        {"Документация", "doku", ""},
        {"Документация_Чертежи", "dokudwg", "Документация"},
        {"Документация_Текстовая", "dokutxt", "Документация"},
        {"Документация_Ремонтная", "dokurep", "Документация_Текстовая"},
        {"Комплекты", "komt", ""},
        {"Комплекты_Комплекты", "doku", "Комплекты"},
        {"Комплекты_Комплекты_Схемы", "dokusch", "Комплекты_Комплекты"},
        {"Комплекты_Упаковка", "package", "Комплекты"},
        {"Комплекты_Стандартные изделия_Шайбы", "washer", "Комплекты_Стандартные изделия"},
        {"Комплекты_Материалы_Другие материалы", "mateother", "Комплекты_Материалы"},
        {"Примечание", "nonote", ""},
    };
    for (const Node& n : nodes) {
        SCOPED_TRACE(n.key);
        ASSERT_TRUE(f.tvSect->Exists(n.key));
        EXPECT_EQ(f.tvSect->NodeImage(n.key), n.image);
        EXPECT_EQ(f.tvSect->NodeParent(n.key), n.parent);
    }
    EXPECT_TRUE(f.tvSect->Expanded("Документация_Текстовая"));
    EXPECT_FALSE(f.tvSect->Expanded("Комплекты_Комплекты_Текстовая"));

    // Every type of the database that a specification lists, in order.
    EXPECT_EQ(f.lstNaim->ListCount(), 11);
    EXPECT_EQ(f.lstNaim->List(1), " СБ\tСборочный чертеж");
    EXPECT_TRUE(f.cmdArrow(0)->Visible());
    EXPECT_EQ(f.lstNaim->ListIndex(), 0);

    f.tvSect->UserNodeClick("Документация_Производственная");
    QStringList listed;
    for (int i = 0; i < f.lstNaim->ListCount(); ++i)
        listed << f.lstNaim->List(i).section('\t', 0, 0).trimmed();
    // The type without a group code is listed too? All fixed types carry one.
    EXPECT_EQ(listed, (QStringList{"ВП", "ПЗ", "ТУ", "ПМ"}));
    f.tvSect->UserNodeClick("Документация_Текстовая");
    EXPECT_EQ(f.lstNaim->ListCount(), 5);

    // Inside the kits: the kits' section, no arrows, the approval box.
    f.tvSect->UserNodeClick("Комплекты_Комплекты_Чертежи");
    EXPECT_EQ(f.Caption(), "Комплекты");
    EXPECT_EQ(gsSectName, "Комплекты");
    EXPECT_FALSE(f.cmdArrow(0)->Visible());
    EXPECT_FALSE(f.cmdSequByESKD->Visible());
    EXPECT_TRUE(f.chkLU->Visible());
    EXPECT_TRUE(f.cboSU->Enabled());
    EXPECT_EQ(f.lstNaim->ListCount(), 0);

    f.tvSect->UserNodeClick("Примечание");
    EXPECT_TRUE(f.picNote->Visible());
    EXPECT_FALSE(f.picNaim->Visible());
    EXPECT_FALSE(f.cboSU->Enabled());
    EXPECT_EQ(f.cboSU->Text(), "");

    // Only checked: nothing checked leaves the list and the fields empty.
    f.tvSect->UserNodeClick("Документация");
    f.chkOnlySel->Value(forms::vbChecked);
    EXPECT_EQ(f.lstNaim->ListCount(), 0);
    EXPECT_FALSE(f.cmdArrow(1)->Visible());
    EXPECT_EQ(f.txtNaim->Text(), "");
    EXPECT_EQ(f.sbSect->Panels(1)->Text(), "");
}

TEST_F(FrmSectTest, OpenedWithTheNotes)
{
    fake.notes = QStringList{"1. Первое", "2. Второе"};
    frmSect& f = Open("Примечание");
    EXPECT_TRUE(f.picNote->Visible());
    EXPECT_EQ(f.picNote->Left(), f.picNaim->Left());
    EXPECT_EQ(f.picNote->Top(), f.picNaim->Top());
    EXPECT_EQ(f.lstNaim->ListCount(), 0);
    EXPECT_EQ(f.tvSect->SelectedNode(), "Примечание");
    EXPECT_EQ(f.tvSect->NodeImage("Примечание"), "note");
    EXPECT_EQ(f.txtNote->Text(), "1. Первое\r\n2. Второе");
    EXPECT_EQ(f.lblNote->Caption(), "&Примечания.") << "the caption of numbered notes";
    forms::SaveScreenshot(f, QStringLiteral("frmSectNotes"));

    // Emptied: the window's button and the node lose the note picture.
    f.txtNote->Text(QString());
    EXPECT_EQ(f.tvSect->NodeImage("Примечание"), "nonote");
    EXPECT_EQ(fake.calls.filter("NotesPicture").last(), "NotesPicture 0");
    f.txtNote->Text("Размеры для справок");
    fake.calls.clear();
    f.Unload();
    EXPECT_EQ(fake.notes, QStringList{"Размеры для справок"});
    EXPECT_EQ(fake.calls, (QStringList{"FillingDocsForWiring", "FormSectShow 0",
                                       "FillingSpecAndOccu 1 \"\" 0 0 0"}));
}

TEST_F(FrmSectTest, CheckingPublishesTheDocumentation)
{
    Executions(3);
    frmSect& f = Open("Документация");
    const int sb = Entry(f, "СБ");
    ASSERT_GE(sb, 0);
    f.lstNaim->ListIndex(sb);
    fake.calls.clear();
    f.lstNaim->UserItemCheck(sb);
    // In the common part, with the box's suffix.
    EXPECT_EQ(Codes(f.arrDoku), "СБ//00");
    EXPECT_EQ(Codes(fake.doku), "СБ//00");
    ASSERT_FALSE(Publishes().isEmpty());
    EXPECT_EQ(Publishes().last(), "FillingSpecAndOccu 1 \"\" 0 0 0");

    // A common row marks the entry for the common part only.
    f.tvVar->UserNodeClick("pere_01");
    EXPECT_FALSE(f.lstNaim->Selected(sb));
    // Checked there, execution 01 takes the common row.
    f.lstNaim->ListIndex(sb);
    f.lstNaim->UserItemCheck(sb);
    EXPECT_EQ(Codes(f.arrDoku), "СБ/01/00");
    EXPECT_EQ(f.tvVar->SelectedNode(), "pere_01");
}

TEST_F(FrmSectTest, ThreeExecutionsMergeIntoTheCommonPart)
{
    Executions(3);
    fake.doku = Doku({DocRow("СБ", "00"), DocRow("СБ", "01")});
    frmSect& f = Open("Документация");
    f.tvVar->UserNodeClick("pere_02");
    const int sb = Entry(f, "СБ");
    ASSERT_FALSE(f.lstNaim->Selected(sb));
    f.lstNaim->ListIndex(sb);
    f.lstNaim->UserItemCheck(sb);
    EXPECT_EQ(Codes(f.arrDoku), "СБ//00");
    EXPECT_TRUE(f.tvVar->Exists("АБВГ.301121.001 СБ_"));

    // Unchecking in the common part removes it with its approval sheet.
    f.tvVar->UserNodeClick("const");
    f.lstNaim->ListIndex(sb);
    f.chkLU->Value(forms::vbChecked);
    EXPECT_EQ(Codes(f.arrDoku), "СБ//00 СБ-ЛУ//00");
    f.lstNaim->UserItemCheck(sb);
    EXPECT_EQ(Codes(f.arrDoku), "//");
}

TEST_F(FrmSectTest, TheApprovalSheetRow)
{
    QStringList gch = DocRow("ГЧ", "");
    fake.doku = Doku({gch, DocRow("Э3", "")});
    frmSect& f = Open("Документация");
    const int i = Entry(f, "ГЧ");
    f.lstNaim->ListIndex(i);
    EXPECT_EQ(f.cboSU->Text(), "А2");
    // The formats offered are written as GOST writes them, in Cyrillic.
    QStringList offered;
    for (int k = 0; k < f.cboSU->ListCount(); ++k)
        offered << f.cboSU->List(k);
    EXPECT_EQ(offered, (QStringList{"", "А4", "А3", "А2", "А1", "А0", "А4, А3", "БЧ"}));
    f.chkLU->Value(forms::vbChecked);
    const sect::Rows rows = sect::ToRows(f.arrDoku);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1], (QStringList{gch[0], "", kBase, "00", "ГЧ-ЛУ", "Габаритный чертеж Лист утверждения",
                                    "Габаритный чертеж Лист утверждения", "А4", "Размножать по особому указанию",
                                    "1", gch[10], gch[11]}));
    EXPECT_EQ(rows[2][4], "Э3");
    EXPECT_EQ(f.tvVar->NodeImage("АБВГ.301121.001 ГЧ-ЛУ_"), "lu");
    EXPECT_EQ(Codes(fake.doku), "ГЧ//00 ГЧ-ЛУ//00 Э3//00");

    // The approval sheet's node selects its document's entry.
    f.lstNaim->ListIndex(0);
    f.tvVar->UserNodeClick("АБВГ.301121.001 ГЧ-ЛУ_");
    EXPECT_EQ(f.lstNaim->ListIndex(), i);

    f.chkLU->Value(forms::vbUnchecked);
    EXPECT_EQ(Codes(f.arrDoku), "ГЧ//00 Э3//00");
    EXPECT_EQ(f.tvVar->SelectedNode(), "АБВГ.301121.001 ГЧ_");
    // The box checked for an unchecked type adds the document and its
    // approval sheet at once.
    const int mch = Entry(f, "МЧ");
    f.lstNaim->ListIndex(mch);
    ASSERT_FALSE(f.lstNaim->Selected(mch));
    f.chkLU->click();
    EXPECT_TRUE(f.lstNaim->Selected(mch));
    EXPECT_EQ(Codes(f.arrDoku), "ГЧ//00 МЧ//00 МЧ-ЛУ//00 Э3//00");
    EXPECT_EQ(f.chkLU->Value(), forms::vbChecked);
    f.lstNaim->ListIndex(i);
    f.lstNaim->ListIndex(mch);
    EXPECT_EQ(f.chkLU->Value(), forms::vbChecked) << "the box shows the approval sheet the list holds";
    f.chkLU->click();
    f.lstNaim->ListIndex(i);

    // A missing approval sheet: nothing changes.
    f.chkLU->Value(forms::vbChecked);
    f.cboIsp->Text("05");
    f.chkLU->Value(forms::vbUnchecked);
    EXPECT_EQ(Codes(f.arrDoku), "ГЧ//00 ГЧ-ЛУ//00 МЧ//00 Э3//00");
}

TEST_F(FrmSectTest, MovingATypeSwapsItsOrderInTheDatabase)
{
    fake.doku = Doku({DocRow("СБ", ""), DocRow("ГЧ", "")});
    frmSect& f = Open("Документация");
    const int sb = Entry(f, "СБ");
    f.lstNaim->ListIndex(sb);
    fake.calls.clear();
    f.cmdArrow(0)->click();
    EXPECT_EQ(Numb("СБ"), "002");
    EXPECT_EQ(Numb("ГЧ"), "001");
    EXPECT_EQ(f.lstNaim->List(sb), " ГЧ\tГабаритный чертеж");
    EXPECT_EQ(f.lstNaim->List(sb + 1), " СБ\tСборочный чертеж");
    EXPECT_EQ(f.lstNaim->ListIndex(), sb + 1);
    EXPECT_TRUE(f.lstNaim->Selected(sb) && f.lstNaim->Selected(sb + 1));
    EXPECT_EQ(Codes(f.arrDoku), "ГЧ//00 СБ//00");
    EXPECT_EQ(Publishes(), QStringList{"FillingSpecAndOccu 1 \"\" 0 0 0"});

    // The first entry up and the last one down do nothing.
    f.lstNaim->ListIndex(0);
    f.cmdArrow(1)->click();
    f.lstNaim->ListIndex(f.lstNaim->ListCount() - 1);
    f.cmdArrow(0)->click();
    EXPECT_EQ(Numb("Э3"), "004");

    // The other type vanished from the database: neither number changes.
    const int e3 = Entry(f, "Э3");
    f.lstNaim->ListIndex(e3);
    db.Exec("DELETE FROM TDOCS WHERE CDOC = 'ПЭ3'");
    desktop::MsgBoxRecorder boxes;
    f.cmdArrow(0)->click();
    EXPECT_EQ(boxes.Prompts(), QStringList{"Не могу изменить порядок следования документов в базе данных"});
    EXPECT_EQ(Numb("Э3"), "004");
    EXPECT_EQ(f.lstNaim->List(e3), " Э3\tСхема электрическая принципиальная");
}

TEST_F(FrmSectTest, TheEskdOrderAndClear)
{
    fake.doku = Doku({DocRow("МЧ", ""), DocRow("Э3", "")});
    frmSect& f = Open("Документация");
    f.cmdSequByESKD->click();
    // By weight as text: "2,11" before "2,2".
    EXPECT_EQ(Numb(""), "000");
    EXPECT_EQ(Numb("СБ"), "001");
    EXPECT_EQ(Numb("Э3"), "003");
    EXPECT_EQ(Numb("ПЭ3"), "004");
    EXPECT_EQ(Numb("МЧ"), "005");
    EXPECT_EQ(Codes(f.arrDoku), "Э3//00 МЧ//00");
    EXPECT_EQ(f.lstNaim->List(3), " Э3\tСхема электрическая принципиальная");

    f.tvSect->UserNodeClick("Комплекты");
    f.cmdClear->click();
    EXPECT_EQ(Codes(f.arrDoku), "Э3//00 МЧ//00") << "only in the documentation";
    f.tvSect->UserNodeClick("Документация_Схемы");
    f.cmdClear->click();
    EXPECT_EQ(Codes(f.arrDoku), "//");
    EXPECT_EQ(Codes(fake.doku), "//");
    EXPECT_EQ(f.tvSect->SelectedNode(), "Документация");
}

TEST_F(FrmSectTest, TheNoteOfADocumentAndItsMaskColumn)
{
    QStringList sb = DocRow("СБ", "");
    sb[7] = "A4, A3";
    fake.doku = Doku({sb, DocRow("ГЧ", "")});
    frmSect& f = Open("Документация");
    f.lstNaim->ListIndex(Entry(f, "СБ"));
    f.txtPrim->Text("Для  справок\r\nи монтажа");
    f.txtPrim_LostFocus();
    EXPECT_EQ(sect::ToRows(f.arrDoku)[0][8], "Для справок\r\nи монтажа");
    EXPECT_EQ(goQuorvanet->StringWithBreak("*) A4, A3 Для справок и монтажа", "SP_PRMA"),
              "*) A4, A3\r\nДля справок\r\nи монтажа");
    EXPECT_EQ(fake.calls.filter("FillingSpecAndOccu").last(), "FillingSpecAndOccu 1 \"\" 0 0 0");

    // A two-character format gets no heading line.
    f.lstNaim->ListIndex(Entry(f, "ГЧ"));
    fake.occuName = "Корпус";
    f.txtPrim->Text("Для\r\nсправок");
    f.txtPrim_LostFocus();
    EXPECT_EQ(goQuorvanet->StringWithBreak("Для справок", "SP_PRMA"), "Для\r\nсправок");
    EXPECT_EQ(fake.calls.filter("FillingSpecAndOccu").last(), "FillingSpecAndOccu 1 \"Корпус\" 0 0 0");
    // The note box shows the breaks of the grid in force.
    f.lstNaim->ListIndex(Entry(f, "СБ"));
    EXPECT_EQ(f.txtPrim->Text(), "Для справок\r\nи монтажа");
}

TEST_F(FrmSectTest, TheNameBoxChangesOnlyItsBreaks)
{
    fake.doku = Doku({DocRow("СБ", "")});
    fake.occuName = "Корпус";
    frmSect& f = Open("Документация");
    f.lstNaim->ListIndex(Entry(f, "СБ"));
    EXPECT_EQ(f.txtNaim->Text(), "Сборочный чертеж");
    fake.calls.clear();
    f.txtNaim->Text("Сборочный \r\nчертеж");
    f.txtNaim->SelStart(12);
    f.txtNaim_KeyUp(13, 0);
    EXPECT_EQ(f.txtNaim->Text(), "Сборочный\r\nчертеж");
    EXPECT_EQ(f.txtNaim->SelStart(), 11);
    EXPECT_EQ(goQuorvanet->StringWithBreak("Сборочный чертеж", "SP"), "Сборочный\r\nчертеж");
    EXPECT_EQ(fake.calls, QStringList{"FillingSpecAndOccu 1 \"Корпус\" 0 0 0"});

    // A letter typed is taken back, to the breaks just stored.
    f.txtNaim->Text("Сборочныйй\r\nчертеж");
    f.txtNaim->SelStart(10);
    f.txtNaim_KeyUp(65, 0);
    EXPECT_EQ(f.txtNaim->Text(), "Сборочный\r\nчертеж");
}

TEST_F(FrmSectTest, TheDatabaseButtons)
{
    frmSect& f = Open("Документация");
    desktop::MsgBoxRecorder boxes;
    f.lstNaim->ListIndex(Entry(f, "ПЗ"));
    f.txtNaim->Text("Пояснительная\r\nзаписка");
    f.cmdDB(0)->Enabled(true);
    f.cmdDB(0)->click();
    EXPECT_TRUE(boxes.Prompts().isEmpty());
    EXPECT_EQ(f.msArrDocTypes(6, f.lstNaim->ItemData(f.lstNaim->ListIndex())), "Пояснительная\r\nзаписка");
    EXPECT_FALSE(f.cmdDB(0)->isEnabled());

    f.cmdDB(1)->Enabled(true);
    f.cmdDB(1)->click();
    EXPECT_EQ(boxes.Prompts(), QStringList{"Запись не добавлена"});
    EXPECT_TRUE(f.cmdDB(1)->isEnabled()) << "a warning leaves the buttons as they were";

    fake.komt = basic::StrArray2(8, 0);
    fake.komt(0, 0) = "0";
    fake.komt(4, 0) = "АБВГ.305111.001";
    fake.komt(5, 0) = "Комплект монтажных частей";
    f.Unload();
    FlushDeletes();
    frmSect& k = Open("Комплекты");
    ASSERT_EQ(k.lstNaim->ListCount(), 1);
    boxes.Clear();
    k.cmdDB(0)->Enabled(true);
    k.cmdDB(0)->click();
    EXPECT_EQ(boxes.Prompts(), QStringList{"Запись не изменена"});
}

TEST_F(FrmSectTest, TheItemNamesOfTheWorksheetMode)
{
    frmSect& f = frmSect::ShowForWorksheet(QStringLiteral("Материалы"));
    const int before = f.lstNaim->ListCount();
    f.txtNaim->Text("Лист  стальной\r\nновый");
    EXPECT_TRUE(f.cmdDB(0)->isEnabled() == (before > 0));
    f.cmdDB(1)->Enabled(true);
    f.cmdDB(1)->click();
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM MATES WHERE MATE = 'Лист стальной новый'"), "1");
    EXPECT_EQ(f.lstNaim->ListCount(), before + 1);
    ASSERT_GE(f.lstNaim->ListIndex(), 0);
    EXPECT_EQ(f.lstNaim->List(f.lstNaim->ListIndex()), "Лист стальной новый");
    EXPECT_FALSE(f.cmdDB(1)->isEnabled());

    // Emptying the name puts the stored one back; nothing to change.
    const QString stored = f.txtNaim->Text();
    f.txtNaim->Text(QString());
    EXPECT_EQ(f.txtNaim->Text(), stored);
    EXPECT_FALSE(f.cmdDB(0)->isEnabled());
    f.txtNaim->Text(stored + " ");
    EXPECT_FALSE(f.cmdDB(0)->isEnabled()) << "a trailing blank is no change";
}

TEST_F(FrmSectTest, AnEmptyDictionaryLeavesTheListTheNameAndTheFormatEmpty)
{
    // The details come from the register or the designations table, the
    // materials from their own; with none holding an entry nothing is
    // listed and the boxes of the entry before are cleared.
    db.Exec("DELETE FROM REGISTRY");
    db.Exec("DELETE FROM DOCUS");
    db.Exec("DELETE FROM MATES");
    for (const char* section : {"Детали", "Материалы"}) {
        SCOPED_TRACE(section);
        frmSect& f = frmSect::ShowForWorksheet(QString::fromUtf8(section));
        f.txtNaim->Text("Вал");
        f.cboSU->Text("А4");
        f.tvSect->UserNodeClick(QString::fromUtf8(section));
        EXPECT_EQ(f.lstNaim->ListCount(), 0);
        EXPECT_EQ(f.txtNaim->Text(), "");
        EXPECT_EQ(f.cboSU->Text(), "");
        f.Unload();
    }
}

TEST_F(FrmSectTest, MarkersAndSplitterKeepTheirPlaceInTwips)
{
    frmSect& f = Open("Документация");
    const auto setting = [](const char* key) {
        return registry::GetSetting(gsAppEXEName, gsSettingsSection, QString::fromLatin1(key), "none");
    };
    // Without stored places: the middle of the box, half the window's height.
    EXPECT_NEAR(f.picLimit(0)->Left() - f.txtNaim->Left(), f.txtNaim->Width() / 2, 15);
    EXPECT_EQ(setting("LimiterVar"), QString::number(f.Height() / 2));
    EXPECT_NEAR(f.tvSect->Top(), f.picLimitVar->Top() + f.picLimitVar->Height(), 15);
    EXPECT_NEAR(f.tvSect->Top() + f.tvSect->Height(), f.lstNaim->Top() + f.lstNaim->Height(), 15);

    // A marker dragged past its box stops at the edge.
    f.picLimit_MouseDown(0, forms::vbLeftButton);
    f.picLimit_MouseMove(0, 99999);
    f.picLimit_MouseUp(0, forms::vbLeftButton);
    const double right = f.txtNaim->Width() - f.picLimit(0)->Width();
    EXPECT_NEAR(f.picLimit(0)->Left() - f.txtNaim->Left(), right, 15);
    EXPECT_EQ(setting("LimitForNaimSect"), QString::number(f.picLimit(0)->Left() - f.txtNaim->Left()));
    // The note marker under the key of the variant in force.
    gsVariantSpec = "1";
    f.picLimit_MouseDown(1, forms::vbLeftButton);
    f.picLimit_MouseMove(1, -99999);
    f.picLimit_MouseUp(1, forms::vbLeftButton);
    EXPECT_EQ(setting("LimitForPrimSectB"), "0");
    EXPECT_EQ(setting("LimitForPrimSectA"), "none");
    // A right button does nothing.
    f.picLimit_MouseDown(2, forms::vbRightButton);
    f.picLimit_MouseMove(2, 300);
    EXPECT_EQ(setting("LimitForNoteSect"), "none");

    f.picLimitVar_MouseDown(forms::vbLeftButton);
    f.picLimitVar_MouseMove(-99999);
    f.picLimitVar_MouseUp(forms::vbLeftButton);
    EXPECT_NEAR(f.picLimitVar->Top(), f.tvVar->Top() + f.picLimitVar->Height(), 15);
    EXPECT_EQ(setting("LimiterVar"), QString::number(f.picLimitVar->Top()));
    EXPECT_NEAR(f.tvVar->Height(), f.picLimitVar->Top() - f.tvVar->Top(), 15);
    f.Unload();
    FlushDeletes();

    // The next opening starts where the user left them.
    frmSect& again = Open("Документация");
    EXPECT_NEAR(again.picLimitVar->Top(), setting("LimiterVar").toDouble(), 15);
    EXPECT_NEAR(again.picLimit(0)->Left() - again.txtNaim->Left(), right, 15);
}

TEST_F(FrmSectTest, TheExecutionSuffixAndTheFormat)
{
    Executions(3);
    QStringList gch = DocRow("ГЧ", "01");
    fake.doku = Doku({gch, sect::ApprovalRow(gch, "01", "x"), DocRow("ГЧ", "02")});
    frmSect& f = Open("Документация");
    f.tvVar->UserNodeClick("pere_01");
    const int i = Entry(f, "ГЧ");
    ASSERT_EQ(f.lstNaim->ListIndex(), 0);
    f.lstNaim->ListIndex(i);
    ASSERT_TRUE(f.lstNaim->Selected(i));
    EXPECT_EQ(f.cboIsp->Text(), "00");
    f.cboIsp->Text("01");
    f.cboIsp_Click();
    EXPECT_EQ(Codes(f.arrDoku), "ГЧ/01/01 ГЧ-ЛУ/01/01 ГЧ/02/00");
    EXPECT_EQ(f.sbSect->Panels(1)->Text(), "АБВГ.301121.001-01 ГЧ Габаритный чертеж");
    EXPECT_TRUE(f.tvVar->Exists("АБВГ.301121.001-01 ГЧ-ЛУ_01"));

    // Enter in an empty box sets the base execution's "00".
    f.lstNaim->ListIndex(i);
    f.cboIsp->Text(QString());
    f.cboIsp_KeyUp(13, 0);
    EXPECT_EQ(f.cboIsp->Text(), "00");
    EXPECT_EQ(Codes(f.arrDoku), "ГЧ/01/00 ГЧ-ЛУ/01/00 ГЧ/02/00");

    // A format picked for a checked type goes to its first row and is published.
    f.lstNaim->ListIndex(i);
    fake.calls.clear();
    f.cboSU->Text("A1");
    EXPECT_EQ(sect::ToRows(f.arrDoku)[0][7], "A1");
    EXPECT_EQ(Publishes(), QStringList{"FillingSpecAndOccu 1 \"\" 0 0 0"});
    // An unchecked type's box goes back to its default format.
    const int e3 = Entry(f, "Э3");
    f.lstNaim->ListIndex(e3);
    f.cboSU->Text("A0");
    EXPECT_EQ(f.cboSU->Text(), "А3");
}

TEST_F(FrmSectTest, ACaptionOfAnotherEditionChoosesNoMode)
{
    forms::Form other(QStringLiteral("frmOther"));
    other.Caption(QStringLiteral("KESP 3.0 улда"));
    other.Show();
    frmSect& f = frmSect::ShowForWorksheet(QStringLiteral("Документация"));
    EXPECT_FALSE(gbFromSpecForm);
    EXPECT_TRUE(f.tvSect->Exists("Материалы"));
    f.Unload();
    FlushDeletes();
    Open("Документация");
    EXPECT_TRUE(gbFromSpecForm);
}

TEST_F(FrmSectTest, PictureBesideTheWindow)
{
    frmSpec& w = frmSpec::Default();
    w.Show();
    w.Move(0, 0, 10800, 9600);
    Executions(3); // after the window's load, which starts from one blank execution
    w.arrDoku(Doku({DocRow("СБ", ""), DocRow("ГЧ", "01", "01"),
                    sect::ApprovalRow(DocRow("ГЧ", "01", "01"), "01", "Размножать по особому указанию"),
                    DocRow("Э3", "02")}));
    frmSect& f = frmSect::ShowFromSpecForm(w.SpecForm(), QStringLiteral("Документация"));
    QCoreApplication::processEvents();
    f.move(qMax(w.frameGeometry().right(), w.geometry().x() + w.width()) + 1, w.frameGeometry().top());
    f.lstNaim->ListIndex(Entry(f, "СБ"));
    QCoreApplication::processEvents();
    const QString folder = qEnvironmentVariable("MAVO_SCREENSHOTS");
    if (!folder.isEmpty()) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(QDir(folder).filePath("frmSectBesideSpec.png"));
        forms::SaveScreenshot(f, QStringLiteral("frmSect"));
    }
    f.Unload();
    w.Unload();
    EXPECT_EQ(Codes(w.arrDoku()), "СБ//00 ГЧ/01/01 ГЧ-ЛУ/01/01 Э3/02/00");
}

} // namespace
