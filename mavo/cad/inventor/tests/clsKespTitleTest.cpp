// Title-block texts of Inventor drawings: the prompt lists, the record
// written into the title blocks and read back, the approval-sheet mark, the
// scale, and the title block editor's reading, through the adapter on a
// stand-in session.
#include "mavo/cad/catia/tests/TitleEditorRecorder.h"
#include "mavo/cad/inventor/tests/KespDrawingTest.h"

#include "mavo/titleblock/frmTitle1.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/TextBox.h"
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/tests/TestDb.h"
#include "platform/inventor/SheetSvg.h"

#include <QRectF>
#include <QRegularExpression>

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

// A record with a distinct text in every field the first-sheet form shows.
void FillRecord(IclsAttDoc& ad)
{
    // Each code serves twice: with "a" before it as the property name, and in capitals as the
    // text. Oboz thus becomes aOboz holding "OBOZ текст", and a value that lands in a wrong cell
    // names the field it came from.
    const QStringList codes{"Oboz", "Chec", "Ncon", "Tcon", "Izme", "Desi", "Appr", "Appd", "Ncod", "Addf",
                            "Ched", "Tcod", "Desd", "Addb", "Addd", "Ndoc", "Izmd", "Perv", "Alit", "Adoc",
                            "Tdoc", "Icus", "Spra", "Inpo", "Inpd", "Invz", "Indu", "Indd", "Izml"};
    for (const QString& code : codes)
        ASSERT_TRUE(ad.SetProperty(QLatin1Char('a') + code, code.toUpper() + QStringLiteral(" текст")));
    // The line break divides the name into aNaim1 and aNaim2, which the tests then find in
    // separate cells; the material below is divided the same way.
    ad.aNaim(QStringLiteral("Корпус\r\nСборочный чертеж"));
    ad.aMate(QStringLiteral("Круг 30\r\nСталь 45"));
    ad.aFirm1(QStringLiteral("ООО Маво"));
    ad.aProj(QStringLiteral("КР1"));
    ad.aLite(QStringLiteral("О1"));
    ad.aMass(QStringLiteral("2,4"));
    ad.aScal(QStringLiteral("1:2"));
}

class KespTitleTest : public KespDrawingTest {};

// The list is positional: an entry's index decides which prompt of the template it answers, so a
// shifted entry would put every later text into a wrong cell. The definition's name selects the
// list, 46 entries for the first-sheet form here.
TEST_F(KespTitleTest, FirstSheetPromptListTakesTheRecordInTheTemplatesOrder)
{
    clsAttDoc& ad = static_cast<clsAttDoc&>(*goAttDoc);
    FillRecord(ad);
    // Scale and page both get blanks around them, to show that the scale passes through unchanged
    // while the page is trimmed to "4".
    ad.aScal(QStringLiteral(" 1:2 "));
    ad.aMass(QString());
    ad.aPage(QStringLiteral(" 4 "));
    const QStringList p = kesp.TitleBlockPromptStrings(ad, QStringLiteral("ESKD_A3h1"));
    // Fatal, since the highest index read below is 45.
    ASSERT_EQ(p.size(), 46);
    EXPECT_EQ(p[0], "OBOZ текст");
    EXPECT_EQ(p[18], "OBOZ текст") << "the second designation field";
    EXPECT_EQ(p[17], " 1:2 ") << "a scale keeps its blanks";
    EXPECT_EQ(p[19], "") << "an empty mass";
    EXPECT_EQ(p[21], "КР1");
    EXPECT_EQ(p[28], "Корпус");
    EXPECT_EQ(p[29], "Сборочный чертеж");
    EXPECT_EQ(p[31], "Круг 30");
    EXPECT_EQ(p[32], "Сталь 45");
    EXPECT_EQ(p[34], "ООО Маво");
    EXPECT_EQ(p[44], "IZML текст");
    EXPECT_EQ(p[45], "4");

    struct Case {
        const char* lite;
        const char* pos;
        QStringList cells; // 20, 22, 26
    };
    // The position chooses the one cell that takes the letter: 0 gives cell 20, 1 gives 22, 2
    // gives 26, and 3 gives none. The reference to a table is recognised whatever its case and
    // blanks, and is cut into "См.", "та" and "бл" over all three cells, whatever the position.
    const Case cases[] = {
        {"О1", "0", {"О1", "", ""}},
        {" О1 ", "1", {"", "О1", ""}},
        {"О1", "2", {"", "", "О1"}},
        {"О1", "3", {"", "", ""}},
        {"См. табл.", "0", {"См.", "та", "бл"}},
        {"см.ТАБЛ.", "2", {"См.", "та", "бл"}},
        {" См . табл . ", "1", {"См.", "та", "бл"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lite + std::string(" at ") + c.pos);
        ad.aLite(QString::fromUtf8(c.lite));
        ad.aLitePos(QString::fromUtf8(c.pos));
        const QStringList q = kesp.TitleBlockPromptStrings(ad, QStringLiteral("ESKD_A3h1"));
        EXPECT_EQ((QStringList{q[20], q[22], q[26]}), c.cells);
    }
    // These words count as no project, in either language and whatever their case or surrounding
    // blanks, so the project cell stays empty.
    for (const char* project : {"Project", "PROJECT", " project ", "Проект", "ПРОЕКТ"}) {
        ad.aProj(QString::fromUtf8(project));
        EXPECT_EQ(kesp.TitleBlockPromptStrings(ad, QStringLiteral("ESKD_A3h1"))[21], "") << project;
    }
    // A name that ends in neither h1 nor h2 has no prompt list, and the result is empty rather
    // than a guess.
    EXPECT_TRUE(kesp.TitleBlockPromptStrings(ad, QStringLiteral("ESKD_A3h")).isEmpty());
}

// The comparison is exact: "зам." with a small letter counts as no replacement. Only the four
// change cells, 1, 2, 3 and 10, depend on it; the designation and the inventory cells are filled
// in each case.
TEST_F(KespTitleTest, FollowingSheetListShowsTheChangeOnlyForAReplacement)
{
    clsAttDoc& ad = static_cast<clsAttDoc&>(*goAttDoc);
    FillRecord(ad);
    for (const char* izml : {"Зам.", "Нов.", "зам.", ""}) {
        SCOPED_TRACE(izml);
        ad.aIzml(QString::fromUtf8(izml));
        const QStringList p = kesp.TitleBlockPromptStrings(ad, QStringLiteral("ESKD_A3h2"));
        // A following sheet has its own shorter list, so the indexes of the first-sheet list do
        // not apply here.
        ASSERT_EQ(p.size(), 11);
        const bool change = QString::fromUtf8(izml) == QStringLiteral("Зам.");
        EXPECT_EQ(p[0], "OBOZ текст");
        EXPECT_EQ(p[4], "OBOZ текст");
        EXPECT_EQ(p[1], change ? "IZME текст" : "");
        EXPECT_EQ(p[2], change ? "NDOC текст" : "");
        EXPECT_EQ(p[3], change ? "IZMD текст" : "");
        EXPECT_EQ(p[10], change ? "Зам." : "");
        EXPECT_EQ(p[5], "INPO текст");
        EXPECT_EQ(p[9], "INDD текст");
    }
}

// The round trip: the record is written into the frame, then read by a second, empty record, and
// the two are compared field by field. Whatever the writing splits over several cells, the reading
// has to put together again.
TEST_F(KespTitleTest, RecordWrittenIntoTheTemplatesFrameReadsBack)
{
    NewDrawing();
    FillRecord(*goAttDoc);
    goAttDoc->aLite(QStringLiteral("См. табл."));
    goAttDoc->ObozLU(QStringLiteral("АБВГ.123456.001 ЛУ"));
    desktop::MsgBoxRecorder boxes;
    Insert(QStringLiteral("ESKD_A4v1"));
    // The insertion refreshed the record from the bare drawing; write the
    // full one again, as the title block editor's Input does.
    FillRecord(*goAttDoc);
    goAttDoc->aLite(QStringLiteral("См. табл."));
    goAttDoc->ObozLU(QStringLiteral("АБВГ.123456.001 ЛУ"));
    kesp.AttribsToTitleBlocks(*goAttDoc);
    EXPECT_TRUE(boxes.Boxes().empty());
    // Writing locks the window against repainting; zero shows that the lock was released at the
    // end.
    EXPECT_EQ(desktop::LockedWindow(), 0);
    EXPECT_EQ(Shown(1, "L2"), "та");
    EXPECT_EQ(Shown(1, "NAIM2"), "Сборочный чертеж");

    // A new record, so that each value found in it must come from the drawing and not from what
    // was written before.
    clsAttDoc read;
    read.aLitePos(QStringLiteral("0"));
    QString sheetName, nameTitle, from = QStringLiteral("2");
    kesp.AttribsFromDrawDoc(read, QStringLiteral(" "), sheetName, nameTitle, from);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(nameTitle, "ESKD_A4v1");
    // The form is the part of the definition's name from its capital A on, so ESKD_A4v1 gives
    // A4v1.
    EXPECT_EQ(read.aForm(), "A4v1");
    EXPECT_EQ(sheetName, "Лист:1");
    EXPECT_EQ(read.aShee(), "Лист:1");
    EXPECT_EQ(read.aFile(), "Чертеж.idw");
    EXPECT_EQ(read.ObozLU(), "АБВГ.123456.001 ЛУ");
    EXPECT_EQ(read.aLite(), "См. табл.") << "the three cells restore the whole letter at once";
    EXPECT_EQ(read.aPage(), "") << "one sheet";
    EXPECT_EQ(read.aPags(), "1");
    for (const char* name : {"aOboz", "aChec", "aNcon", "aTcon", "aIzme", "aDesi", "aAppr", "aAppd", "aNcod", "aAddf",
                             "aChed", "aTcod", "aDesd", "aAddb", "aAddd", "aNdoc", "aIzmd", "aPerv", "aAlit", "aAdoc",
                             "aTdoc", "aIcus", "aSpra", "aInpo", "aInpd", "aInvz", "aIndu", "aIndd", "aIzml", "aNaim1",
                             "aNaim2", "aMate1", "aMate2", "aFirm1", "aProj", "aMass", "aScal"})
        EXPECT_EQ(read.Property(QString::fromLatin1(name)), goAttDoc->Property(QString::fromLatin1(name))) << name;
    // What was read is what the document shows: the editor marks no field
    // as changed.
    for (const char* name : {"aOboz", "aChec", "aNcon", "aTcon", "aIzme", "aDesi", "aAppr", "aAppd", "aNcod", "aAddf",
                             "aChed", "aTcod", "aDesd", "aAddb", "aAddd", "aNdoc", "aIzmd", "aPerv", "aAlit", "aAdoc",
                             "aTdoc", "aIcus", "aSpra", "aInpo", "aInpd", "aInvz", "aIndu", "aIndd", "aIzml", "aNaim",
                             "aMate", "aFirm", "aProj", "aMass", "aScal", "aLite", "aPage", "aPags", "ObozLU"}) {
        // Each field has a companion property ending in First, which keeps the text as the
        // document showed it. A field counts as modified when the two differ.
        const QString value = read.Property(QString::fromLatin1(name));
        EXPECT_EQ(read.Property(QString::fromLatin1(name) + "First"), value) << name;
    }
    EXPECT_FALSE(read.aObozIsModify() || read.aNaimIsModify() || read.aLiteIsModify() || read.ObozLUIsModify()
                 || read.aDesiIsModify() || read.aPagsIsModify());

    // A letter the record already held stays, marked as differing from
    // the cells.
    clsAttDoc held;
    // Set before the reading, so the letter from the cells goes only into the companion value:
    // aLite keeps "О1" while aLiteFirst becomes "См. табл.".
    held.aLite(QStringLiteral("О1"));
    kesp.AttribsFromDrawDoc(held, QStringLiteral(" "), sheetName, nameTitle, from);
    EXPECT_EQ(held.aLite(), "О1");
    EXPECT_EQ(held.aLiteFirst(), "См. табл.");
    EXPECT_TRUE(held.aLiteIsModify());
}

// Sheet numbers are counted per sheet and do not come from the record. Sheet 3 carries a
// first-sheet form as well and has to show 3.
TEST_F(KespTitleTest, SheetNumbersGoIntoTheFirstSheetFormOfEachSheet)
{
    NewDrawing();
    Insert(QStringLiteral("ESKD_A3h1"));
    // With these arguments an insertion adds a sheet of its own; the two calls bring the single
    // sheet of a new drawing to three, as the count confirms.
    Insert(QStringLiteral("ESKD_A3h2"), 2, true);
    Insert(QStringLiteral("ESKD_A3h1"), 2, true); // a first-sheet form on sheet 3
    ASSERT_EQ(Drawing().Sheets().Count().Value(), 3);
    goAttDoc->aOboz(QStringLiteral("АБВГ.1"));
    // A number that belongs to none of the sheets: if it appeared in a PAGE cell, the record's
    // value would have been written instead of the sheet's own.
    goAttDoc->aPage(QStringLiteral("7"));
    kesp.AttribsToTitleBlocks(*goAttDoc);
    EXPECT_EQ(Shown(1, "PAGE"), "1");
    EXPECT_EQ(Shown(3, "PAGE"), "3");
    EXPECT_EQ(Shown(2, "OBOZ"), "АБВГ.1");

    clsAttDoc read;
    QString sheetName, nameTitle, from;
    kesp.AttribsFromDrawDoc(read, QStringLiteral(" "), sheetName, nameTitle, from);
    EXPECT_EQ(read.aPage(), "1") << "several sheets, whatever the block shows";
    EXPECT_EQ(read.aOboz(), "АБВГ.1");
}

// Reading takes fields only from a first-sheet block. With nothing but a following-sheet form the
// designation stays empty although the sheet shows it, while the sheet's name and the approval
// mark are still read.
TEST_F(KespTitleTest, OnlyFollowingSheetBlocksFillNoTitleBlockField)
{
    NewDrawing();
    Insert(QStringLiteral("ESKD_A3h2"));
    goAttDoc->aOboz(QStringLiteral("АБВГ.2"));
    goAttDoc->ObozLU(QStringLiteral("ЛУ.2"));
    kesp.AttribsToTitleBlocks(*goAttDoc);
    // Fatal: the empty designation expected below means something only if the cell really holds a
    // text.
    ASSERT_EQ(Shown(1, "OBOZ"), "АБВГ.2");
    clsAttDoc read;
    QString sheetName, nameTitle, from;
    kesp.AttribsFromDrawDoc(read, QStringLiteral(" "), sheetName, nameTitle, from);
    EXPECT_EQ(nameTitle, "ESKD_A3h2") << "the last name seen";
    EXPECT_EQ(read.aOboz(), "");
    EXPECT_EQ(read.aForm(), "");
    EXPECT_EQ(read.aShee(), "Лист:1");
    EXPECT_EQ(read.ObozLU(), "ЛУ.2");
}

// A drawing whose first-sheet definition prompts the given codes in order,
// with those results on sheet 1.
DocumentData DrawingWithPrompts(const QString& definitionName, const QList<std::pair<QString, QString>>& prompts)
{
    // The definition carries the text boxes, and the sheet's block carries the results keyed by
    // text box id. Both are needed: the reading finds the code in the box's text and the value
    // under the box's id.
    DocumentData data = FixtureMaker::Drawing(1);
    const qint64 id = FixtureMaker::AddDefinition(data, definitionName);
    // A reference into the list of definitions; it is good only while no further definition is
    // added to the data.
    inventor::TitleBlockDefinitionData& definition = data.drawing.titleBlockDefinitions.last();
    inventor::TitleBlockData block{id, {}};
    for (const auto& [prompt, result] : prompts) {
        const qint64 box = FixtureMaker::AddTextBox(data, definition.sketch, prompt, {-5, 1});
        // Property fields such as the number of sheets get no stored result, as only prompts are
        // answered when a block is inserted.
        if (prompt.contains(QLatin1String("Prompt")))
            block.prompts.insert(box, result);
    }
    // Assigned after the loop, because the sheet receives a copy of the block; results inserted
    // later would not reach it.
    data.drawing.sheets[0].titleBlock = block;
    return data;
}

// The prompts cover the near misses: a name without its line number, an unknown text, a code in
// the middle of other words, and two prompts that both feed the letter. "Поле L3" comes before
// LITE, so its "Т" stays and "О" is passed over.
TEST_F(KespTitleTest, ReadingTakesTheFirstCodeEachPromptHolds)
{
    Open(QStringLiteral("Коды.idw"),
         DrawingWithPrompts(QStringLiteral("Моя_A2v1"), {{"<Prompt>NAIM</Prompt>", "без строки"},
                                                          {"<Prompt>MATE2</Prompt>", "Сталь 45"},
                                                          {"<Prompt>Поле L3</Prompt>", "Т"},
                                                          {"<Prompt>LITE</Prompt>", "О"},
                                                          {"<Prompt>PAGE</Prompt>", "5"},
                                                          {"<Prompt>Что-то</Prompt>", "лишнее"},
                                                          {"<Property Name='Number of sheets'/>", ""}}));
    clsAttDoc read;
    QString sheetName, nameTitle, from;
    kesp.AttribsFromDrawDoc(read, QStringLiteral(" "), sheetName, nameTitle, from);
    EXPECT_EQ(read.aForm(), "A2v1");
    EXPECT_EQ(read.aNaim1() + read.aNaim2() + read.aNaim3(), "") << "a bare NAIM is no code";
    EXPECT_EQ(read.aMate1(), "") << "MATE2 is never MATE1";
    EXPECT_EQ(read.aMate2(), "Сталь 45");
    EXPECT_EQ(read.aLite(), "Т") << "the first letter cell met wins";
    // The block shows 5, but a drawing with one sheet has no page number, so the field is left
    // empty.
    EXPECT_EQ(read.aPage(), "");
    EXPECT_EQ(read.aPags(), "1");
}

// The form is cut from the definition's name at its capital A. This name has none, so the reading
// fails there and reports it under the member's name; the designation prompt is never reached.
TEST_F(KespTitleTest, ADefinitionNameWithoutCapitalAEndsTheReadingWithItsMessage)
{
    Open(QStringLiteral("Без.idw"), DrawingWithPrompts(QStringLiteral("форма_1h1"), {{"<Prompt>OBOZ</Prompt>", "X"}}));
    clsAttDoc read;
    QString sheetName, nameTitle, from;
    desktop::MsgBoxRecorder boxes;
    kesp.AttribsFromDrawDoc(read, QStringLiteral(" "), sheetName, nameTitle, from);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(boxes.Boxes()[0].prompt.startsWith("AttribsFromDrawDoc: "));
    EXPECT_EQ(read.aOboz(), "");
    EXPECT_EQ(read.aShee(), "Лист:1") << "what was read before stays";
}

// An open part is not enough: the active document has to be a drawing. The test is made before the
// record is touched, so the earlier designation survives.
TEST_F(KespTitleTest, NoDrawingIsRefusedWithoutChange)
{
    Open(QStringLiteral("Деталь.ipt"), FixtureMaker::Part(10));
    desktop::MsgBoxRecorder boxes;
    goAttDoc->aOboz(QStringLiteral("Было"));
    QString sheetName, nameTitle, from;
    kesp.AttribsFromDrawDoc(*goAttDoc, QStringLiteral(" "), sheetName, nameTitle, from);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "Должен быть активным чертеж.");
    EXPECT_EQ(goAttDoc->aOboz(), "Было");
}

// A drawing of the model file with a first-sheet block whose designation is
// empty; the view shows the model at the scale.
DocumentData DrawingOfModel(const QString& model, double scale = 1, const QString& oboz = QString())
{
    // The scale cell always shows 1:1, whatever scale the view gets, so a test can tell which of
    // the two a result came from.
    DocumentData data = DrawingWithPrompts(QStringLiteral("ESKD_A3h1"), {{"<Prompt>OBOZ</Prompt>", oboz},
                                                                          {"<Prompt>NAIM1</Prompt>", ""},
                                                                          {"<Prompt>SCAL</Prompt>", "1:1"},
                                                                          {"<Prompt>MASS</Prompt>", ""}});
    inventor::ViewData view;
    // The id comes from the document's own counter, which keeps it apart from the ids already
    // given to the definition and its text boxes.
    view.id = data.NewId();
    view.name = QStringLiteral("А");
    view.model = model;
    view.scale = scale;
    data.drawing.sheets[0].views.append(view);
    return data;
}

// The setting names the source of designation and name. "0" splits the file name at the blank, "1"
// splits the part number the same way, and "2" takes the part number whole and the description as
// the name. An empty setting takes nothing from the model.
TEST_F(KespTitleTest, AnEmptyDesignationComesFromTheModelBySetting)
{
    host.WriteDocument("АБВГ.123456.001 Корпус.ipt",
                       FixtureMaker::Part(1.5, QStringLiteral("Сталь 45"), QStringLiteral("АБВГ.5 Ось малая"),
                                          QStringLiteral("Ось")));
    // Has neither part number nor description, and its file name holds no blank: the whole name
    // becomes the designation and the name stays empty.
    host.WriteDocument("Деталь.ipt", FixtureMaker::Part(1.5, QStringLiteral("Сталь 45")));
    struct Case {
        const char* from;
        const char* model;
        int version;
        const char* oboz;
        const char* naim;
    };
    const Case cases[] = {
        {"0", "АБВГ.123456.001 Корпус.ipt", 14, "АБВГ.123456.001", "Корпус"},
        {"0", "Деталь.ipt", 14, "Деталь", ""},
        {"1", "АБВГ.123456.001 Корпус.ipt", 14, "АБВГ.5", "Ось малая"},
        {"2", "АБВГ.123456.001 Корпус.ipt", 14, "АБВГ.5 Ось малая", "Ось"},
        {"2", "АБВГ.123456.001 Корпус.ipt", 10, "АБВГ.5 Ось малая", "Ось"},
        {"", "АБВГ.123456.001 Корпус.ipt", 14, "", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.model + " v" + std::to_string(c.version));
        // Set before the drawing is opened, so that opening and reading both run under the version
        // of the case.
        ASSERT_TRUE(host.application->SoftwareVersionMajor(c.version));
        Open(QStringLiteral("Модель%1.idw").arg(++n), DrawingOfModel(QString::fromUtf8(c.model), 0.5));
        clsAttDoc read;
        QString sheetName, nameTitle, from = QString::fromUtf8(c.from);
        kesp.AttribsFromDrawDoc(read, QStringLiteral(" "), sheetName, nameTitle, from, true);
        EXPECT_EQ(read.aOboz(), QString::fromUtf8(c.oboz));
        EXPECT_EQ(read.aNaim1(), QString::fromUtf8(c.naim));
        // The view's scale of 0.5 gives this text, not the 1:1 that the block shows.
        EXPECT_EQ(read.TrueScal(), "1 : 2");
        // At 7.85 g/cm³, 1.5 cm³ weigh 11.775 g, or 0.011775 kg, which is rounded to three
        // decimals.
        EXPECT_EQ(read.TrueMass(), "0,012 кг") << "1.5 cm³ of steel, in kilograms";
    }
    // A designation in the block stays.
    Open(QStringLiteral("Свой.idw"), DrawingOfModel(QStringLiteral("Деталь.ipt"), 1, QStringLiteral("СВОЙ.1")));
    clsAttDoc read;
    QString sheetName, nameTitle, from = QStringLiteral("0");
    kesp.AttribsFromDrawDoc(read, QStringLiteral(" "), sheetName, nameTitle, from);
    EXPECT_EQ(read.aOboz(), "СВОЙ.1");
}

// The path goes from the drawing to its view's model and on to the part this model is derived
// from. That last part is the blank, and its names make up the material text.
TEST_F(KespTitleTest, TheBlankOfTheModelBecomesTheMaterialWhenANameSettingIsGiven)
{
    host.WriteDocument("Заготовки/Круг 30.ipt",
                       FixtureMaker::Part(50, QStringLiteral("Сталь 45"), QStringLiteral("Круг 30 ГОСТ 2590"),
                                          QStringLiteral("Круг")));
    DocumentData part = FixtureMaker::Part(20, QStringLiteral("Сталь 45"), QStringLiteral("АБВГ.8 Ось"));
    // This entry is the link to the blank; its path is relative, like the name under which the
    // blank was written above.
    part.part.derived = {{QStringLiteral("part"), QStringLiteral("Заготовки/Круг 30.ipt"), true, false}};
    host.WriteDocument("АБВГ.8 Ось.ipt", part);
    Open(QStringLiteral("Ось.idw"), DrawingOfModel(QStringLiteral("АБВГ.8 Ось.ipt")));
    struct Case {
        const char *from, *mate;
    };
    // A blank setting leaves the material alone. "0" takes the blank's file name without
    // extension, "2" its part number followed by its description, and "3" the description alone;
    // each is put after "Загот. ".
    const Case cases[] = {
        {" ", "Было"},
        {"0", "Загот. Круг 30"},
        {"2", "Загот. Круг 30 ГОСТ 2590 Круг"},
        {"3", "Загот. Круг"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        clsAttDoc read;
        // Filled beforehand, so that the first case can show that nothing was written and the
        // others that the old text was replaced.
        read.aMate(QStringLiteral("Было"));
        // This setting is for designation and name and stays the same throughout; only the second
        // argument, for the blank, varies.
        QString sheetName, nameTitle, from = QStringLiteral("2");
        kesp.AttribsFromDrawDoc(read, QString::fromUtf8(c.from), sheetName, nameTitle, from);
        EXPECT_EQ(read.aMate(), QString::fromUtf8(c.mate));
    }
}

// A sheet holds at most one mark, kept in a sketch of its own. Inserting removes the sketch of an
// earlier mark first, and an empty text stops after that removal.
TEST_F(KespTitleTest, ApprovalSheetMarkIsAddedReplacedAndRemoved)
{
    NewDrawing();
    const inventor::Sheet sheet = SheetAt(1);
    kesp.LU_Insert(sheet, QStringLiteral("АБВГ.1 ЛУ"));
    kesp.LU_Insert(sheet, QStringLiteral("АБВГ.2 ЛУ"));
    EXPECT_EQ(sheet.Sketches().Count().Value(), 1) << "the old mark went";
    EXPECT_EQ(kesp.LU_Read(sheet), "АБВГ.2 ЛУ");
    const inventor::TextBox box = sheet.Sketches().Item(1).Value().TextBoxes().Item(1).Value();
    // The mark has a heading line above the designation; LU_Read gives back only the second line.
    EXPECT_EQ(box.Text().Value(), "Утвержден\r\nАБВГ.2 ЛУ");
    // The tolerance allows for floating-point error in 42 - 18.7, that is 23.3.
    EXPECT_NEAR(box.Origin().Value()[0], 42 - 18.7, 1e-9);
    EXPECT_EQ(box.HorizontalJustification().Value(), inventor::kCenterJustify);
    kesp.LU_Insert(sheet, QString());
    EXPECT_EQ(sheet.Sketches().Count().Value(), 0);
    EXPECT_EQ(kesp.LU_Read(sheet), "");
}

// The larger side of the ratio carries the number: 0.25 is below 1 and gives 1 : 4, its
// reciprocal, while 2.5 gives 2,5 : 1 with a decimal comma.
TEST_F(KespTitleTest, ViewScaleOfTheFirstBaseView)
{
    struct Case {
        double scale;
        bool projectedOnly;
        const char* text;
    };
    // A drawing file holds no view of scale 0 or below: the stand-in refuses it.
    const Case cases[] = {{0.25, false, "1 : 4"}, {2.5, false, "2,5 : 1"}, {1, false, "1 : 1"},
                          {0.5, false, "1 : 2"},  {0.5, true, ""}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        DocumentData data = FixtureMaker::Drawing(2);
        inventor::ViewData base;
        base.id = data.NewId();
        base.scale = c.scale;
        inventor::ViewData projected;
        projected.id = data.NewId();
        // A scale that no case expects: if the projected view were taken by mistake, the text
        // would be 3 : 1.
        projected.scale = 3;
        projected.viewType = 10502;
        projected.parent = base.id;
        if (c.projectedOnly) {
            // The sheet's only view is projected from a view of another sheet.
            data.drawing.sheets[0].views = {projected};
            data.drawing.sheets[1].views = {base};
        } else {
            // The projected view stands first, so taking simply the first view of the sheet would
            // fail.
            data.drawing.sheets[0].views = {projected, base};
        }
        Open(QStringLiteral("Масштаб%1.idw").arg(++n), data);
        EXPECT_EQ(kesp.ViewScale(), QString::fromUtf8(c.text));
    }
}

// The whole path of the editor's reading: title block, then model for the empty cells, then
// material, density and mass for the window. The recorder stands in the editor's place and notes
// each call in order.
TEST_F(KespTitleTest, TitleForAipReadsTheDrawingAndSetsTheCaption)
{
    host.WriteDocument("АБВГ.7 Втулка.ipt",
                       FixtureMaker::Part(2, QStringLiteral("Сталь 45"), QStringLiteral("АБВГ.7 Втулка"), QString()));
    Open(QStringLiteral("Втулка.idw"), DrawingOfModel(QStringLiteral("АБВГ.7 Втулка.ipt")));
    // These globals tell the adapter what is being edited. It does not set them itself, so each
    // test gives them before the call and takes them back after it.
    gbIsDrawDoc = true;
    gbDrawDocPart = true;
    gsObozNaimFrom = QStringLiteral("1");
    TitleEditorRecorder editor;
    editor.matesVisible = true;
    // Must not survive: the block's name cell is empty and the setting is "1", so the part number
    // supplies "Втулка" in its place.
    goAttDoc->aNaim(QStringLiteral("Своя"));
    QString sPnum;
    basic::StrArray2 mates, densities;
    desktop::MsgBoxRecorder boxes;
    kesp.TitleForAip(editor, "/p/", "ПР1", sPnum, mates, densities, panel);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(gsTitBlkName, "ESKD_A3h1");
    EXPECT_EQ(sPnum, "АБВГ.7 Втулка");
    EXPECT_EQ(goAttDoc->aProj(), "ПР1");
    EXPECT_EQ(goAttDoc->aOboz(), "АБВГ.7");
    EXPECT_EQ(goAttDoc->aNaim1(), "Втулка") << "the reading took designation and name from the model";
    EXPECT_EQ(goAttDoc->aFile(), "Втулка.idw") << "the drawing's display name, as the reading leaves it";
    EXPECT_EQ(goAttDoc->aPartMate(), "Сталь 45");
    EXPECT_EQ(goAttDoc->aPartDens(), "7,85");
    EXPECT_GT(mates.UBound(2), 3) << "the part's library";
    // The full list is compared, so an additional, missing or misplaced call to the editor fails
    // too.
    EXPECT_EQ(editor.calls, (QStringList{"Caption Маво 1.01 Autodesk Inventor - [Втулка.idw]", "FillingPartMates ",
                                         "MassForeColor 0"}));
    gbIsDrawDoc = gbDrawDocPart = false;
}

// When the reading of the first-sheet block leaves no designation, the model shown on the active
// sheet is asked instead, and with it the part it is derived from.
TEST_F(KespTitleTest, TitleForAipNamesTheBlankOfTheDrawnPartWhenTheReadingLeftNoDesignation)
{
    host.WriteDocument("Заготовки/Лист 10.ipt", FixtureMaker::Part(50, QStringLiteral("Сталь 3"),
                                                                  QStringLiteral("Лист 10 ГОСТ 19903"),
                                                                  QStringLiteral("Лист")));
    DocumentData part = FixtureMaker::Part(20, QStringLiteral("Сталь 3"), QStringLiteral("АБВГ.9 Планка"));
    // Makes the sheet-metal part the blank of the drawn one; without this link no material text
    // would arise.
    part.part.derived = {{QStringLiteral("part"), QStringLiteral("Заготовки/Лист 10.ipt"), true, false}};
    host.WriteDocument("АБВГ.9 Планка.ipt", part);
    // Sheet 1 carries the first-sheet block but no view, so the reading
    // finds no model there; the active sheet 2 shows the part.
    DocumentData data = DrawingWithPrompts(QStringLiteral("ESKD_A3h1"), {{"<Prompt>OBOZ</Prompt>", ""}});
    const qint64 sheet2 = FixtureMaker::AddSheet(data);
    data.drawing.sheets[1].titleBlock = inventor::TitleBlockData{FixtureMaker::AddDefinition(data, "ESKD_A3h2"), {}};
    // The view is placed by the sheet's index from zero, so 1 means the second sheet, while the
    // active sheet below is given by its id.
    FixtureMaker::AddView(data, 1, QStringLiteral("Б"), QStringLiteral("АБВГ.9 Планка.ipt"), {14, 18}, {18, 12});
    data.drawing.activeSheet = sheet2;
    Open(QStringLiteral("Планка.idw"), data);
    gbIsDrawDoc = true;
    gsObozNaimFrom = QStringLiteral("1");
    TitleReadingCalls(kesp, &clsKesp::TitleForAip, "ПР1", panel);
    EXPECT_EQ(goAttDoc->aOboz(), "АБВГ.9");
    EXPECT_EQ(goAttDoc->aNaim1(), "Планка");
    // Here the blank takes two lines, the word written out on the first and the part number on the
    // second, unlike the single "Загот." text that AttribsFromDrawDoc makes.
    EXPECT_EQ(goAttDoc->aMate1(), "Заготовка");
    EXPECT_EQ(goAttDoc->aMate2(), "Лист 10 ГОСТ 19903") << "the blank's part number by the setting";
    gbIsDrawDoc = false;
}

// Without a title block there is nothing to read from the drawing, so the record is looked up in
// the database by project and by the file name of the model in the view.
TEST_F(KespTitleTest, TitleForAipLoadsTheModelsRecordForADrawingWithoutTitleBlock)
{
    // Kept and put back around the creation of the test database, so that the session's documents
    // are still found under the root the host set up.
    const QByteArray sessionRoot = qgetenv("MAVO_PLATFORM_ROOT");
    quorvanet_test::TestDb db;
    qputenv("MAVO_PLATFORM_ROOT", sessionRoot);
    // Both rows have the same file and designation and differ by project. Only the project in the
    // search decides between Сидоров and Петров.
    db.Exec("INSERT INTO DOCUS (PROJ, FILEAI, OBOZ, NAIM, DESI) VALUES "
            "('ПР1', 'АБВГ.5 Ось.ipt', 'АБВГ.5', 'Ось', 'Сидоров'), "
            "('ПР2', 'АБВГ.5 Ось.ipt', 'АБВГ.5', 'Ось другого проекта', 'Петров');");
    goQuorvanet = std::shared_ptr<clsQuorvanet>(db.NewQuorvanet());
    host.WriteDocument("АБВГ.5 Ось.ipt", FixtureMaker::Part(2));
    DocumentData data = FixtureMaker::Drawing(1);
    inventor::ViewData view;
    view.id = data.NewId();
    view.model = QStringLiteral("АБВГ.5 Ось.ipt");
    data.drawing.sheets[0].views.append(view);
    Open(QStringLiteral("Ось.idw"), data);
    gbIsDrawDoc = true;
    desktop::MsgBoxRecorder boxes;
    const QStringList calls = TitleReadingCalls(kesp, &clsKesp::TitleForAip, "ПР1", panel);
    // The global is released while db still exists, since the object was made from that database
    // and must not outlive it.
    goQuorvanet.reset();
    gbIsDrawDoc = false;
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(gsTitBlkName, "ESKD");
    EXPECT_EQ(goAttDoc->aFileAI(), "АБВГ.5 Ось.ipt");
    EXPECT_EQ(goAttDoc->aOboz(), "АБВГ.5");
    EXPECT_EQ(goAttDoc->aDesi(), "Сидоров");
    // No call fills the material list here, unlike in the reading of a part drawing above.
    EXPECT_EQ(calls, (QStringList{"Caption Маво 1.01 Autodesk Inventor - [Ось.idw]", "MassForeColor 0"}));
}

// With no view there is no model to ask and no mass to colour, so the editor gets its caption and
// nothing else.
TEST_F(KespTitleTest, TitleForAipWithNeitherTitleBlockNorModelChangesOnlyProjectAndFile)
{
    NewDrawing();
    gbIsDrawDoc = true;
    // An old name left by an earlier drawing; the call has to clear it, not merely leave it unset.
    gsTitBlkName = QStringLiteral("было");
    const QStringList calls = TitleReadingCalls(kesp, &clsKesp::TitleForAip, "ПР1", panel);
    gbIsDrawDoc = false;
    EXPECT_EQ(goAttDoc->aProj(), "ПР1");
    EXPECT_TRUE(goAttDoc->aFile().endsWith("Чертеж.idw"));
    EXPECT_EQ(gsTitBlkName, "");
    EXPECT_EQ(calls, (QStringList{"Caption Маво 1.01 Autodesk Inventor - [Чертеж.idw]"}));
}

// Data comes from the specification's array and not from the active drawing, although one is open.
// The caption and the panel text therefore speak of the specification.
TEST_F(KespTitleTest, TitleForAipOfTheSpecificationsOwnBlock)
{
    NewDrawing();
    gbFromSpecForm = true;
    // Bounds are inclusive: the first index runs up to 15, the highest field used here, and the
    // second has the single row 0.
    gsArrVar.ReDim(15, 0);
    gsArrVar(15, 0) = QStringLiteral("/п/АБВГ.9 Сборка.iam");
    gsArrVar(9, 0) = QStringLiteral("АБВГ.9 Сборка");
    gsArrVar(10, 0) = QStringLiteral("Сборка");
    gsObozNaimFrom = QStringLiteral("2");
    const QStringList calls = TitleReadingCalls(kesp, &clsKesp::TitleForAip, "ПР1", panel);
    gbFromSpecForm = false;
    EXPECT_EQ(calls, (QStringList{"Caption Маво 1.01 Основная надпись спецификации", "AccoCustFieldsVisible"}));
    // The project folder and the project's name are joined into the name of the specification
    // file.
    EXPECT_EQ(panel->Text(), "/p/ПР1.xls");
    EXPECT_FALSE(goAttDoc->aOboz().isEmpty());
}

// Inventor ends while the editor is open: Input says so, writes nothing and
// keeps what was typed.
TEST_F(KespTitleTest, InputAfterInventorEndedSaysSoAndKeepsTheFields)
{
    NewDrawing();
    Insert(QStringLiteral("ESKD_A3h1"));
    gbInventorMode = true;
    // The test owns this object and the editor holds only a plain pointer to it, so the editor has
    // to be unloaded before title goes out of scope.
    const std::unique_ptr<ICatiaTitle> title = TitleOf(kesp);
    frmTitle1& editor = frmTitle1::Default();
    editor.CatiaTitle = title.get();
    editor.Show();
    // Typed before the session ends: this is the text that must survive the failed Input.
    editor.Field("txtDesi")->Text("Петров");
    ASSERT_TRUE(inventor::Session::End());

    desktop::MsgBoxRecorder boxes;
    // Setting a command button's value to true runs its click handler, as a press by the user
    // would.
    editor.Control<forms::CommandButton>("cmdInput")->Value(true);
    EXPECT_EQ(boxes.Prompts(), QStringList{"Нет доступа к Autodesk Inventor"});
    // Fatal, because the field is read through this window next. Comparing addresses also rules
    // out that the window was closed and a new one opened.
    ASSERT_EQ(frmTitle1::Existing(), &editor) << "the window stays";
    EXPECT_EQ(editor.Field("txtDesi")->Text(), "Петров");
    editor.Unload();
    gbInventorMode = false;
}

// Where the ink of a title-block entry in the sheet's picture lies, paper mm
// with y up: capitals above the base line, 0.7 × font a character.
std::optional<QRectF> KespInkOf(const QString& svg, const QString& name)
{
    // Captures 1 and 2 are the entry's position, 3 its font size, 4 its anchor and 5 the lines
    // inside. The last is matched as briefly as possible, so it ends at this entry's own closing
    // tag and does not run into the next entry.
    const QRegularExpression group(
        QStringLiteral("<g transform=\"translate\\(([-\\d.]+) ([-\\d.]+)\\) scale\\(1 -1\\) rotate\\(0\\)\">\\s*"
                       "<text data-name=\"%1\"[^>]*font-size=\"([\\d.]+)\" text-anchor=\"(\\w+)\"[^>]*><title>[^<]*"
                       "</title>(.*?)</text>")
            .arg(name),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = group.match(svg);
    // No such entry gives no value at all, while an entry that exists but is empty gives a
    // rectangle of zero size; the caller treats the two differently.
    if (!m.hasMatch())
        return std::nullopt;
    const double x = m.captured(1).toDouble(), y = m.captured(2).toDouble();
    // Starting values beyond any paper size, so the first line met replaces both limits.
    double top = -1e9, bottom = 1e9, widest = 0;
    const QRegularExpression line(
        QStringLiteral("<tspan x=\"0\" y=\"([-\\d.]+)\">(?:<tspan font-size=\"([\\d.]+)\">)?([^<]*)"));
    for (auto it = line.globalMatch(m.captured(5)); it.hasNext();) {
        const QRegularExpressionMatch l = it.next();
        // A line may carry its own smaller font; only a line without one uses the size of the
        // whole entry.
        const double font = l.captured(2).isEmpty() ? m.captured(3).toDouble() : l.captured(2).toDouble();
        // Offsets inside the text grow downwards while paper y grows upwards, hence the
        // subtraction: an entry at y 40 with a line offset of 5 has its base line at 35.
        const double base = y - l.captured(1).toDouble();
        top = std::max(top, base + font);
        // A quarter of the font is allowed for descenders. With font 4 and base 35 the line
        // reaches from 34 to 39, and ten characters are taken as 28 wide.
        bottom = std::min(bottom, base - 0.25 * font);
        widest = std::max(widest, double(l.captured(3).size()) * 0.7 * font);
    }
    // Without characters the limits are not meaningful as a size, so only the anchor point is
    // returned.
    if (widest == 0)
        return QRectF(x, y, 0, 0);
    // Centred text extends half its width to each side of x; other text is taken to begin at x.
    const double left = m.captured(4) == QLatin1String("middle") ? x - widest / 2 : x;
    // The lower edge is passed as the rectangle's y because paper y points up. So top() of the
    // result is the lowest ink and bottom() the highest.
    return QRectF(left, bottom, widest, top - bottom);
}

// However long a name the editor lets through, the sheet shows it inside
// the name's cell, in its three lines at a smaller font where need be; a
// short name afterwards has the frame's font again.
TEST_F(KespTitleTest, ALongNamePrintsInsideItsCell)
{
    // The name's part of graph 1 on A3 landscape: x 295..365, y 28..45.
    const QRectF cell(420 - 5 - 185 + 65, 5 + 23, 70, 17);
    const QString words = QStringLiteral("Кронштейн поворотный регулируемый с фиксатором положения и опорной плитой "
                                         "для крепления на вертикальной стене цеха механической обработки деталей");
    NewDrawing();
    Insert(QStringLiteral("ESKD_A3h1"));
    goAttDoc->aOboz(QStringLiteral("АБВГ.123456.001"));
    desktop::MsgBoxRecorder boxes;
    // The lengths rise and then fall back to 20, so the last round writes a short name into cells
    // that have just held the longest one.
    for (const qsizetype length : {qsizetype(20), qsizetype(49), qsizetype(120), words.size(), qsizetype(20)}) {
        SCOPED_TRACE(length);
        // The cut can fall just after a word; trimming keeps the stray blank out of the
        // comparison.
        goAttDoc->aNaim(words.left(length).trimmed());
        kesp.AttribsToTitleBlocks(*goAttDoc);
        // Looked up again in each round, so that the picture is drawn from the document's data as
        // the last writing left them.
        const auto open = host.application->SessionOf()->Document(Drawing().DocumentId());
        ASSERT_TRUE(open);
        inventor::SheetSvgOptions options;
        const QString svg = QString::fromUtf8(
            inventor::SheetSvg(open.Value()->data.drawing, open.Value()->data.drawing.sheets[0], options));
        QString shown;
        for (const char* entry : {"NAIM1", "NAIM2", "NAIM3"}) {
            const std::optional<QRectF> ink = KespInkOf(svg, QString::fromLatin1(entry));
            ASSERT_TRUE(ink) << entry;
            // A line that the name does not need is empty and has no ink, so its anchor point is
            // not held against the cell.
            EXPECT_TRUE(ink->width() == 0 || cell.contains(*ink))
                << entry << ": " << ink->left() << " " << ink->top() << " .. " << ink->right() << " " << ink->bottom();
            shown += Shown(1, QString::fromLatin1(entry)) + QLatin1Char(' ');
        }
        // Joining three cells leaves blanks at the end and where a cell is empty; simplified
        // reduces them to single ones before the comparison with the one-line form of the name.
        EXPECT_EQ(shown.simplified(), goAttDoc->aNaimDB()) << "every word is shown, in order";
        clsAttDoc read;
        QString sheetName, nameTitle, from;
        kesp.AttribsFromDrawDoc(read, QStringLiteral(" "), sheetName, nameTitle, from);
        // Reading has to join the lines at the same places where writing broke them, or a word
        // would be split or two run together.
        EXPECT_EQ(read.aNaimDB(), goAttDoc->aNaimDB()) << "the name reads back";
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
