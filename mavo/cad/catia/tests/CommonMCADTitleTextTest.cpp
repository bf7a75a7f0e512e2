/*
 * Runs the title block writer AttribToTitleText and the reader AttribFromTitleText against each
 * other and against fixed examples. Both work on a record of attributes; the writer also consults
 * the flags in gtArrAttrToModel, stores model values there, and adapts its texts to the mode
 * globals. The fixture resets these globals before each of its tests, and Write gathers one writer
 * call's results. A write also changes the record, marking values as shown, so repeated or
 * reordered calls give other results. Two small suites at the end cover quote clean-up and the
 * window caption and need no fixture.
 */
#include "mavo/cad/catia/CommonMCADTitleText.h"

#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "platform/basic/tests/TestTexts.h"
#include "quorvanet/clsAttDoc.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// The text names the round trip writes and reads. "PROJ" is absent because the project number has
// no text of its own: it travels inside "PERV".
const QStringList kAllCodes = {
    "PERV", "SPRA", "INPO", "INPD", "INVZ", "INDU", "INDD", "IZME", "IZML", "NDOC", "IZMD", "DESI", "CHEC", "TCON",
    "ADDB", "ADDF", "NCON", "APPR", "DESD", "CHED", "TCOD", "ADDD", "NCOD", "APPD", "APLU", "OBOZ", "NAIM", "TDOC",
    "MATE", "L1",   "L2",   "L3",   "MASS", "SCAL", "PAGE", "PAGS", "FIRM", "ICUS", "ALIT", "ADOC"};

// The results of one writer call. The flags start as false and the strings as null, so a member
// that the writer leaves alone can be told from one that it set.
struct Written {
    bool write = false;
    QString text;
    bool fraction = false;
    QString profile;
    QString size;
    QString grade;
};

// The defaults stand for the first sheet of a one-sheet drawing, written without force. This is no
// mere query: it stores model values and marks the attribute as shown, so a second unforced call
// for the same code can answer with write false.
Written Write(const QString& code, int nSheets = 1, int nSheet = 1, bool bForce = false)
{
    Written w;
    // The return value becomes the text while the remaining results come back through the
    // arguments, which is why the struct's members are passed directly.
    w.text = AttribToTitleText(code, w.write, bForce, nSheets, nSheet, w.fraction, w.profile, w.size, w.grade);
    return w;
}

// A working record with every update flag on and the CATIA mode set.
class CommonMCADTitleText : public ::testing::Test {
protected:
    // The record, the table and the modes are globals, so they are set afresh here; otherwise the
    // First values or flags of one test would decide what the next one writes.
    void SetUp() override
    {
        goAttDoc = std::make_shared<clsAttDoc>();
        for (int row = 0; row < kAttrToModelRows; ++row) {
            // "1" is the one value that switches a row on; the flag test tries "0", an empty
            // string, "2" and a word and expects all of them to count as off.
            gtArrAttrToModel(kAttrToModelFlag, row) = QStringLiteral("1");
            // Cleared so that a test can tell a value stored by its own writer call from one left
            // behind.
            gtArrAttrToModel(kAttrToModelValue, row).clear();
        }
        gbCatiaMode = true;
        gbProEMode = false;
    }
    // The table is not restored, because SetUp rewrites the flag and value of every row.
    void TearDown() override
    {
        goAttDoc.reset();
        gbCatiaMode = false;
        gbProEMode = false;
    }

    // The rows asked for below are 0 for the project, 1 for first use, 2 SPRA, 3 INPO, 25 OBOZ, 27
    // TDOC, 28 MATE and 30 MASS.
    static QString ModelValue(int row) { return gtArrAttrToModel(kAttrToModelValue, row); }
    IclsAttDoc& ad() { return *goAttDoc; }

    // Every attribute that a title block carries, with a value of its own.
    void FillRecord()
    {
        // Distinct values expose an attribute stored under its neighbour's name. Some also
        // exercise a format: line breaks in the name, material and firm, blanks around the mass,
        // and position "0", which puts the litera in "L1".
        const std::pair<const char*, const char*> values[] = {
            {"aPerv", "АБВГ.123456.000"}, {"aProj", "П12"}, {"aSpra", "АБВГ.100"}, {"aInpo", "1234"},
            {"aInpd", "Иванов 01.02.24"}, {"aInvz", "1200"}, {"aIndu", "1300"}, {"aIndd", "Петров 02.03.24"},
            {"aIzme", "2"}, {"aIzml", "Зам."}, {"aNdoc", "АБВГ.12-24"}, {"aIzmd", "03.04.24"},
            {"aDesi", "Иванов"}, {"aChec", "Петров"}, {"aTcon", "Сидоров"}, {"aAddb", "Согл."},
            {"aAddf", "Кузнецов"}, {"aNcon", "Смирнов"}, {"aAppr", "Попов"}, {"aDesd", "01.02.24"},
            {"aChed", "02.02.24"}, {"aTcod", "03.02.24"}, {"aAddd", "04.02.24"}, {"aNcod", "05.02.24"},
            {"aAppd", "06.02.24"}, {"ObozLU", "АБВГ.123456.001ЛУ"}, {"aOboz", "АБВГ.123456.001"},
            {"aNaim", "Корпус\r\nверхний\r\nлевый"}, {"aTdoc", "Сборочный чертеж"},
            {"aMate", "Круг\r\nВ2-II-20 ГОСТ 2590-2006\r\n45 ГОСТ 1050-2013"}, {"aLitePos", "0"},
            {"aLite", "О1"}, {"aMass", " 1,5 "}, {"aScal", "1 : 2"}, {"aFirm", "ООО Маво\r\nотдел 5\r\nгруппа 2"},
            {"aIcus", "ИЗ-7"}, {"aAlit", "Реш. 12 2024"}, {"aAdoc", "Реш. 13 2024"},
        };
        for (const auto& [name, value] : values)
            ASSERT_TRUE(ad().SetProperty(QLatin1String(name), U(value))) << name;
    }
};

} // namespace

// Writes each code into a map that plays the drawing, reads that map into an empty record and
// compares the two records attribute by attribute.
TEST_F(CommonMCADTitleText, EveryCodeReadsBackWhatWasWritten)
{
    FillRecord();
    // Keeps the written record at hand for the comparison. It is the same object as goAttDoc, not
    // a copy, so it also shows what writing did to the First values.
    const std::shared_ptr<IclsAttDoc> source = goAttDoc;
    QMap<QString, QString> drawing;
    for (const QString& code : kAllCodes) {
        // Force is needed because some texts, such as "L2" and "L3" at position "0", are empty and
        // must still be written.
        const Written w = Write(code, 1, 1, true);
        ASSERT_TRUE(w.write) << code.toStdString();
        // The CATIA writer breaks lines with a line feed.
        drawing[code] = QString(w.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    clsAttDoc read;
    // The position is set to match the source and is not among the attributes compared below.
    read.aLitePos(QStringLiteral("0"));
    // QMap hands out its keys in sorted order, so "ADDB" comes first and "TDOC" last whatever
    // order they were written in. The result must therefore not depend on the writing order.
    for (auto it = drawing.cbegin(); it != drawing.cend(); ++it)
        AttribFromTitleText(read, it.key(), it.value(), U("1,5 кг"), U("1 : 2"), 1, true, true);

    // aPags is checked apart, since it comes from the sheet count passed to the reader and the
    // source record holds no value to compare with.
    for (const char* name : {"aPerv", "aProj", "aSpra", "aInpo", "aInpd", "aInvz", "aIndu", "aIndd", "aIzme", "aIzml",
                             "aNdoc", "aIzmd", "aDesi", "aChec", "aTcon", "aAddb", "aAddf", "aNcon", "aAppr", "aDesd",
                             "aChed", "aTcod", "aAddd", "aNcod", "aAppd", "ObozLU", "aOboz", "aNaim", "aTdoc", "aMate",
                             "aLite", "aMass", "aScal", "aPage", "aFirm", "aIcus", "aAlit", "aAdoc"}) {
        const QString n = QLatin1String(name);
        // Multi-line values prove that the reader turns line feeds back into CR LF. For aMate it
        // must also take the CATIA fraction apart and restore the order profile, size, grade.
        EXPECT_EQ(read.Property(n), source->Property(n)) << name;
        // A multi-line first-read value keeps the line feeds it was given.
        if (!read.Property(n).contains(QLatin1Char('\n'))) {
            EXPECT_EQ(read.Property(n + QStringLiteral("First")), source->Property(n)) << name;
        }
    }
    EXPECT_EQ(read.aPags(), QStringLiteral("1"));
    // The model's mass keeps its unit here, while aMass holds the drawing's text " 1,5 " without
    // one.
    EXPECT_EQ(read.TrueMass(), U("1,5 кг"));
    // After writing, what the drawing shows is what the record holds.
    for (const char* changed : {"aOboz", "aMate", "aNaim", "aDesi", "aIzme", "ObozLU", "aPerv", "aProj"})
        EXPECT_EQ(source->Property(QLatin1String(changed) + QStringLiteral("First")),
                  source->Property(QLatin1String(changed)))
            << changed;
}

// A row that is off beats the force argument: no text is returned and no model value is stored.
TEST_F(CommonMCADTitleText, UpdateFlagsOtherThanOneKeepTheWriterAway)
{
    FillRecord();
    for (const char* flag : {"0", "", "2", "да"}) {
        // Row 25 gates "OBOZ", row 29 the three litera cells together, and rows 0 and 1 share
        // "PERV".
        gtArrAttrToModel(kAttrToModelFlag, 25) = QLatin1String(flag);
        gtArrAttrToModel(kAttrToModelFlag, 29) = QLatin1String(flag);
        gtArrAttrToModel(kAttrToModelFlag, 0) = QLatin1String(flag);
        gtArrAttrToModel(kAttrToModelFlag, 1) = QLatin1String(flag);
        for (const char* code : {"OBOZ", "L1", "L2", "L3", "PERV"}) {
            const Written w = Write(QLatin1String(code), 1, 1, true);
            EXPECT_FALSE(w.write) << code << " flag " << flag;
            EXPECT_EQ(w.text, QString()) << code;
        }
        EXPECT_EQ(ModelValue(25), QString()) << "nothing stored for a row that is off";
    }
    // "PERV" belongs to two rows: either one being on is enough.
    gtArrAttrToModel(kAttrToModelFlag, 0) = QStringLiteral("1");
    EXPECT_TRUE(Write(QStringLiteral("PERV"), 1, 1, true).write);
    EXPECT_EQ(ModelValue(0), U("П12"));
    // Row 1 is still off from the loop above, yet its value is stored too: once "PERV" is
    // processed, both of its rows are filled.
    EXPECT_EQ(ModelValue(1), U("АБВГ.123456.000"));
    // The approval-sheet text has no row and is always processed.
    for (int row = 0; row < kAttrToModelRows; ++row)
        gtArrAttrToModel(kAttrToModelFlag, row) = QStringLiteral("0");
    EXPECT_TRUE(Write(QStringLiteral("APLU"), 1, 1, true).write);
}

// Storing the model value and writing the text are separate decisions. An unchanged text stays
// unwritten, but its row still receives the value.
TEST_F(CommonMCADTitleText, UnchangedTextsAreWrittenOnlyWhenForcedButTheirValuesAreStored)
{
    ad().aSpraFirst(QStringLiteral("АБВГ.100"));
    // Only the First value is set, yet row 27 is expected to receive it, so the current value
    // follows. The line break becomes a blank on the way to the model: "Сборочный чертеж".
    ad().aTdocFirst(U("Сборочный\r\nчертеж"));
    ad().aInpoFirst(QStringLiteral("1234"));
    ad().aMassFirst(U("1,5\r\nкг"));
    struct Case {
        const char* code;
        int sheets;
        bool write;
        int row;
        const char* model;
    };
    // The write flag depends on the sheet count as well as on change: "INPO" holds the same "1234"
    // in both of its cases, but is skipped on one sheet and written on two.
    const Case cases[] = {
        {"SPRA", 1, false, 2, "АБВГ.100"},
        {"TDOC", 1, false, 27, "Сборочный чертеж"},
        {"INPO", 1, false, 3, "1234"},
        // The margin block stands on every sheet of a longer drawing.
        {"INPO", 2, true, 3, "1234"},
        {"MASS", 1, false, 30, "1,5 кг"},
        // The designation is always written; its model value ends at a blank.
        {"OBOZ", 1, true, 25, ""},
    };
    for (const Case& c : cases) {
        const Written w = Write(QLatin1String(c.code), c.sheets, 1, false);
        EXPECT_EQ(w.write, c.write) << c.code << " on " << c.sheets;
        EXPECT_EQ(ModelValue(c.row), U(c.model)) << c.code;
    }
    // The cut is made at a blank after the first character. In "АБВГ.123456.001 СБ" the blank at
    // index 15 leaves the first 15 characters, while a leading blank does not cut and stays. The
    // drawing's own text is never shortened.
    for (const std::pair<const char*, const char*>& oboz :
         {std::pair{"АБВГ.123456.001 СБ", "АБВГ.123456.001"}, {" АБВГ.123456.001", " АБВГ.123456.001"}}) {
        ad().aOboz(U(oboz.first));
        EXPECT_EQ(Write(QStringLiteral("OBOZ")).text, U(oboz.first));
        EXPECT_EQ(ModelValue(25), U(oboz.second));
        // The write itself clears the modified state, because the drawing now shows the new
        // designation.
        EXPECT_FALSE(ad().aObozIsModify());
    }
    // A text named in lower case is never written.
    EXPECT_FALSE(Write(QStringLiteral("oboz"), 1, 1, true).write);
    EXPECT_FALSE(Write(QStringLiteral("PROJ"), 1, 1, true).write);
}

// On a single sheet the page number is left empty. On longer drawings each sheet gets its number,
// and the change type decides whether following sheets repeat the change row.
TEST_F(CommonMCADTitleText, SheetNumbersAndTheChangeBlockOnLongerDrawings)
{
    struct Case {
        const char* izml;
        int sheets;
        int sheet;
        const char* page;
        const char* izme;
    };
    // With "Все" on 3 sheets, sheet 1 shows change "2" and sheets 2 and 3 show an empty cell; with
    // "Зам." sheets 2 and 3 show "2" as well. The emptied cell must still be written, to remove
    // whatever stood there.
    const Case cases[] = {
        {"Все", 1, 1, "", "2"},      {"Все", 3, 1, "1", "2"},      {"Все", 3, 2, "2", ""},
        {"Все", 3, 3, "3", ""},      {"Зам.", 3, 2, "2", "2"},     {"Зам.", 3, 3, "3", "2"},
    };
    for (const Case& c : cases) {
        ad().aIzml(U(c.izml));
        ad().aIzme(QStringLiteral("2"));
        const Written page = Write(QStringLiteral("PAGE"), c.sheets, c.sheet);
        EXPECT_TRUE(page.write);
        EXPECT_EQ(page.text, U(c.page)) << c.sheets << "/" << c.sheet;
        const Written pags = Write(QStringLiteral("PAGS"), c.sheets, c.sheet);
        EXPECT_EQ(pags.text, QString::number(c.sheets));
        // Forced on one sheet only, where an unchanged change row would be skipped. On longer
        // drawings it must be written without force.
        const Written izme = Write(QStringLiteral("IZME"), c.sheets, c.sheet, c.sheets == 1);
        EXPECT_TRUE(izme.write);
        EXPECT_EQ(izme.text, U(c.izme)) << c.izml << " " << c.sheets << "/" << c.sheet;
    }
    // Guards the change data of the record: writing the empty change row of a
    // following sheet must not empty the record's values.
    ad().aIzml(U("Все"));
    ad().aIzme(QStringLiteral("2"));
    ad().aNdoc(U("АБВГ.12-24"));
    for (int sheet = 1; sheet <= 3; ++sheet) {
        // The results are dropped on purpose: this loop matters for what the twelve calls do to
        // the record, which is checked next.
        for (const char* code : {"IZME", "IZML", "NDOC", "IZMD"})
            Write(QLatin1String(code), 3, sheet);
    }
    EXPECT_EQ(ad().aIzme(), QStringLiteral("2"));
    EXPECT_EQ(ad().aIzml(), U("Все"));
    EXPECT_EQ(ad().aNdoc(), U("АБВГ.12-24"));
    EXPECT_FALSE(ad().aIzmeIsModify());
    EXPECT_FALSE(ad().aNdocIsModify());
    // A one-sheet drawing writes the unchanged change row only when forced,
    // yet marks it as shown.
    ad().aNdoc(U("АБВГ.13-24"));
    // "АБВГ.13-24" differs from the number last shown, so this call writes it and records it as
    // shown. The identical call after it finds no difference and declines.
    EXPECT_TRUE(Write(QStringLiteral("NDOC"), 1, 1).write);
    EXPECT_FALSE(Write(QStringLiteral("NDOC"), 1, 1).write);
    EXPECT_FALSE(ad().aNdocIsModify());
}

TEST_F(CommonMCADTitleText, SignaturesAndApprovalTextByMode)
{
    struct Case {
        bool proE;
        const char* code;
        const char* value;
        const char* text;
    };
    // CATIA mode trims the signature on both sides; Pro/E mode leaves one leading blank of two,
    // but turns a signature of blanks alone into an empty text. Pro/E also ends the approval text
    // with a line break, and an empty approval designation gets no heading.
    const Case cases[] = {
        {false, "DESI", "  Иванов  ", "Иванов"}, {true, "DESI", "  Иванов  ", " Иванов"},
        {true, "DESI", "   ", ""},               {false, "APLU", "АБВГ.001ЛУ", "Утвержден\r\nАБВГ.001ЛУ"},
        {true, "APLU", "АБВГ.001ЛУ", "Утвержден\r\nАБВГ.001ЛУ\r\n"}, {false, "APLU", "", ""},
    };
    for (const Case& c : cases) {
        // gbCatiaMode stays on from SetUp, so these cases also show that the Pro/E flag takes
        // effect while both flags are set.
        gbProEMode = c.proE;
        ASSERT_TRUE(ad().SetProperty(QLatin1String(c.code) == QLatin1String("DESI") ? "aDesi" : "ObozLU",
                                     U(c.value)));
        const Written w = Write(QLatin1String(c.code), 1, 1, true);
        EXPECT_TRUE(w.write);
        EXPECT_EQ(w.text, U(c.text)) << c.code << " " << c.value;
    }
    // The record keeps the untrimmed signature.
    EXPECT_EQ(ad().aDesiFirst(), QStringLiteral("   "));
}

// A material with ГОСТ in both its size and grade lines is split into profile, size and grade. The
// parts are the same in the modes tried here; the layout of the joined text differs.
TEST_F(CommonMCADTitleText, MaterialAsAFractionInCatiaAndInTheOtherModes)
{
    // The fraction bar of the CATIA text: twelve em dashes.
    const QString bar = QString(12, QChar(0x2014));
    ad().aMate(U("Круг\r\nВ2-II-20 ГОСТ 2590-2006\r\n45 ГОСТ 1050-2013"));
    Written w = Write(QStringLiteral("MATE"));
    EXPECT_TRUE(w.fraction);
    EXPECT_EQ(w.profile, U("Круг"));
    EXPECT_EQ(w.size, U("В2-II-20 ГОСТ 2590-2006"));
    EXPECT_EQ(w.grade, U("45 ГОСТ 1050-2013"));
    // CATIA gets three lines parted by bare line feeds: the size indented by nine blanks, the
    // profile followed by the bar, and the grade indented by nine blanks.
    EXPECT_EQ(w.text, QString(9, QLatin1Char(' ')) + U("В2-II-20 ГОСТ 2590-2006\nКруг ") + bar + QStringLiteral("\n") +
                          QString(9, QLatin1Char(' ')) + U("45 ГОСТ 1050-2013"));
    EXPECT_EQ(ModelValue(28), ad().aMateDB());

    // With both mode flags off the writer takes the branch for the remaining systems.
    gbCatiaMode = false;
    ad().aMate(U("Круг\r\nВ2-II-20 ГОСТ 2590-2006\r\n45 ГОСТ 1050-2013"));
    // Forced because the same material was already marked as shown by the CATIA write above.
    w = Write(QStringLiteral("MATE"), 1, 1, true);
    EXPECT_TRUE(w.fraction);
    EXPECT_EQ(w.text, U("Круг\r\nВ2-II-20 ГОСТ 2590-2006\r\n45 ГОСТ 1050-2013\r\n—\r\n —"));
    EXPECT_FALSE(ad().aMateIsModify());

    // Without ГОСТ in both lines the material is its lines.
    ad().aMate(U("  Сталь 45  \r\n\r\nпруток"));
    // Each line is trimmed and the empty one between them is dropped, so the four-part input ends
    // up as two lines joined by CR LF.
    w = Write(QStringLiteral("MATE"));
    EXPECT_FALSE(w.fraction);
    EXPECT_EQ(w.text, U("Сталь 45\r\nпруток"));
    // The previous call marked this material as shown, so an unforced repeat is refused.
    EXPECT_FALSE(Write(QStringLiteral("MATE")).write);
}

TEST_F(CommonMCADTitleText, LiteraGoesToTheCellOfItsPositionOrAReferenceToTheMiddle)
{
    struct Case {
        const char* lite;
        const char* pos;
        const char* l1;
        const char* l2;
        const char* l3;
    };
    // A text starting with "См." in either letter case, or typed as "cm.", is a reference and goes
    // to "L2" whatever the position says. The full stop is required: "См" at "0" lands in "L1"
    // like an ordinary litera. Position "5" matches no cell, so all three stay empty.
    const Case cases[] = {
        {"О1", "0", "О1", "", ""},
        {"О1", "1", "", "О1", ""},
        {"А", "2", "", "", "А"},
        {"О1", "5", "", "", ""},
        {" См. АБВГ.001 ", "0", "", "См. АБВГ.001", ""},
        {"cm. x", "2", "", "cm. x", ""},
        {"СМ.", "1", "", "СМ.", ""},
        {"См", "0", "См", "", ""},
    };
    for (const Case& c : cases) {
        ad().aLitePos(QLatin1String(c.pos));
        ad().aLite(U(c.lite));
        EXPECT_EQ(Write(QStringLiteral("L1")).text, U(c.l1)) << c.lite << " at " << c.pos;
        EXPECT_EQ(Write(QStringLiteral("L2")).text, U(c.l2)) << c.lite << " at " << c.pos;
        EXPECT_EQ(Write(QStringLiteral("L3")).text, U(c.l3)) << c.lite << " at " << c.pos;
    }
}

// Compares the drawing's text with the model's value. On a mismatch the model wins and the
// attribute counts as modified, unless the drawing's text has blanks around it.
TEST_F(CommonMCADTitleText, ReaderTakesMassScaleAndSheetsFromTheModel)
{
    struct Case {
        const char* code;
        const char* text;
        const char* model;
        const char* value;
        bool modified;
    };
    // "2" against "1,5 КГ" gives "1,5" and modified, as the unit is removed in either letter case
    // before comparing; "12 г" keeps its unit. " 2,1 " stands as it is, unmodified, despite the
    // differing model. An empty model value empties the attribute.
    const Case cases[] = {
        {"MASS", "1,5", "1,5 кг", "1,5", false},
        {"MASS", "2", "1,5 КГ", "1,5", true},
        {"MASS", "12 г", "12 г", "12 г", false},
        {"MASS", " 2,1 ", "1,5 кг", " 2,1 ", false},
        {"MASS", "1,5", "", "", true},
        {"SCAL", "1 : 2", "1 : 2", "1 : 2", false},
        {"SCAL", "1 : 4", "1 : 2", "1 : 2", true},
        {"SCAL", " 1 : 5 ", "1 : 2", " 1 : 5 ", false},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so the First values of the previous reading cannot affect
        // the modified state.
        clsAttDoc read;
        // The case's model value is passed as both mass and scale; the code decides which of them
        // is examined.
        AttribFromTitleText(read, QLatin1String(c.code), U(c.text), U(c.model), U(c.model), 1, true, true);
        const bool mass = QLatin1String(c.code) == QLatin1String("MASS");
        EXPECT_EQ(mass ? read.aMass() : read.aScal(), U(c.value)) << c.code << " " << c.text;
        EXPECT_EQ(mass ? read.aMassIsModify() : read.aScalIsModify(), c.modified) << c.code << " " << c.text;
        EXPECT_EQ(mass ? read.TrueMass() : read.TrueScal(), U(c.model));
    }
    for (const int sheets : {1, 3}) {
        clsAttDoc read;
        // Reading "PAGE" also sets the sheet count from the argument. The number itself is trimmed
        // and kept as First, but with one sheet the current page becomes empty, in line with the
        // writer.
        AttribFromTitleText(read, QStringLiteral("PAGE"), QStringLiteral(" 1 "), {}, {}, sheets, true, true);
        EXPECT_EQ(read.aPageFirst(), QStringLiteral("1"));
        EXPECT_EQ(read.aPage(), sheets == 1 ? QString() : QStringLiteral("1"));
        EXPECT_EQ(read.aPags(), QString::number(sheets));
    }
}

// One record is carried through all the readings, so later checks rely on what earlier ones left
// in it.
TEST_F(CommonMCADTitleText, ReaderRulesForDesignationApprovalFirstUseAndLitera)
{
    clsAttDoc read;
    AttribFromTitleText(read, QStringLiteral("OBOZ"), U("АБВГ.001"), {}, {}, 1, false, true);
    EXPECT_EQ(read.aOboz(), QString()) << "a designation at an angle is the corner repeat";
    AttribFromTitleText(read, QStringLiteral("OBOZ"), U(" АБВГ.001 "), {}, {}, 1, true, true);
    EXPECT_EQ(read.aOboz(), U("АБВГ.001"));

    AttribFromTitleText(read, QStringLiteral("APLU"), U("Утвержден\nАБВГ.001ЛУ"), {}, {}, 1, true, false);
    EXPECT_EQ(read.ObozLU(), QString());
    // The heading line is dropped and the designation below it kept. The last argument decides
    // whether this text is accepted, as the call before shows.
    AttribFromTitleText(read, QStringLiteral("APLU"), U("Утвержден\nАБВГ.001ЛУ"), {}, {}, 1, true, true);
    EXPECT_EQ(read.ObozLU(), U("АБВГ.001ЛУ"));

    // The two values are parted by the double blank: what stands before it is the first use, and
    // the rest loses its inner blanks, so "П 1 2" becomes "П12".
    AttribFromTitleText(read, QStringLiteral("PERV"), U("АБВГ.000  П 1 2"), {}, {}, 1, true, true);
    EXPECT_EQ(read.aPerv(), U("АБВГ.000"));
    EXPECT_EQ(read.aProj(), U("П12"));
    // An empty text must clear both attributes; otherwise the values from the previous reading
    // would survive.
    AttribFromTitleText(read, QStringLiteral("PERV"), QString(), {}, {}, 1, true, true);
    EXPECT_EQ(read.aPerv(), QString());
    EXPECT_EQ(read.aProj(), QString());

    // The first litera cell with a text wins; the middle one may hold lines.
    AttribFromTitleText(read, QStringLiteral("L1"), QStringLiteral("  "), {}, {}, 1, true, true);
    EXPECT_EQ(read.aLite(), QString());
    AttribFromTitleText(read, QStringLiteral("L2"), U("См.\nАБВГ"), {}, {}, 1, true, true);
    EXPECT_EQ(read.aLite(), U("См.\r\nАБВГ"));
    AttribFromTitleText(read, QStringLiteral("L3"), U("О1"), {}, {}, 1, true, true);
    // "L2" has already supplied the litera, so "О1" from "L3" is ignored. The blank "L1" before it
    // did not claim the place.
    EXPECT_EQ(read.aLite(), U("См.\r\nАБВГ"));

    // A material that is no CATIA fraction is taken as it stands.
    AttribFromTitleText(read, QStringLiteral("MATE"), U("  Сталь 45 —— лист "), {}, {}, 1, true, true);
    EXPECT_EQ(read.aMate(), U("Сталь 45 —— лист"));

    // Other names, the sheet count among them, leave the record alone.
    AttribFromTitleText(read, QStringLiteral("PAGS"), QStringLiteral("7"), {}, {}, 1, true, true);
    AttribFromTitleText(read, QStringLiteral("Text.1"), QStringLiteral("7"), {}, {}, 1, true, true);
    // Still empty after all the readings above, since "PAGE" is not among them and the text "PAGS"
    // is not taken as the count.
    EXPECT_EQ(read.aPags(), QString());
}

TEST(CommonMCADQuotes, QuotesNormalizeTurnsApostrophesIntoQuotes)
{
    // A run of apostrophes of any length tried here becomes a single quote: four before the a and
    // three after it give one on each side.
    const std::pair<const char*, const char*> cases[] = {
        {"It''s ''x''", "It\"s \"x\""}, {"''''a'''", "\"a\""}, {"'", "\""}, {"none", "none"}, {"", ""},
    };
    for (const auto& [in, out] : cases) {
        QString text = U(in);
        QuotesNormalize(text);
        EXPECT_EQ(text, U(out)) << in;
    }
}

TEST(CommonMCADCaption, TheDrawingsNameIsAddedOnlyWhenTheCadCaptionLacksIt)
{
    // The name is sought with its extension: "Вал.CATDrawing" is added although the caption
    // already holds "Вал.CATPart". The application's own caption is kept in full behind the
    // product prefix.
    const struct {
        const char* app;
        const char* doc;
        const char* caption;
    } cases[] = {
        {"CATIA V5 - [Корпус.CATDrawing]", "Корпус.CATDrawing", "Маво 1.01 CATIA V5 - [Корпус.CATDrawing]"},
        {"Autodesk Inventor", "Ось.idw", "Маво 1.01 Autodesk Inventor - [Ось.idw]"},
        // Another document's name in the caption does not count.
        {"CATIA V5 - [Вал.CATPart]", "Вал.CATDrawing", "Маво 1.01 CATIA V5 - [Вал.CATPart] - [Вал.CATDrawing]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleCaption(U(c.app), U(c.doc)), U(c.caption)) << c.app;
}
