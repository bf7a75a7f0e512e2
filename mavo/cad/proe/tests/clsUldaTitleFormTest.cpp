// The title block editor's reading in this mode: from the specification's
// executions, from a drawing with a format and its model, from a drawing
// without one, and the part's materials handed to the editor.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "mavo/cad/catia/ITitleBlockEditor.h"
#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "quorvanet/clsAttDoc.h"

namespace {

using namespace ulda_fixtures;

// A minimal editor that records what the adapter tells it, so that the tests can check the calls
// without a real window.
struct Editor : ITitleBlockEditor {
    void Caption(const QString& sCaption) override { caption = sCaption; }
    void AccoCustFieldsVisible() override { ++customerFields; }
    bool MatesVisible() const override { return true; }
    void MatesComboFill(basic::StrArray2&, basic::StrArray2&, const QString&, bool) override {}
    // Each call adds an entry, so the size of the list is the number of calls.
    void FillingPartMates(QString& sMateAI) override { partMates.append(sMateAI); }
    void MassForeColor(qint32 color) override { massColor = color; }

    QString caption;
    int customerFields = 0;
    QStringList partMates;
    // Starts at -1 because 0 is the colour expected later: a 0 can then only come from a call.
    qint32 massColor = -1;
};

class UldaTitleForm : public UldaTest {
protected:
    void SetUp() override
    {
        // The arguments are upper bounds, not sizes, hence the - 1 on the row count.
        gtArrAttrToModel.ReDim(3, kAttrToModelRows - 1);
        // Ties this row of the field table to the model parameter that carries the designation.
        // The drawing test relies on it when the title block has none.
        gtArrAttrToModel(kAttrToModelParam, 25) = QStringLiteral("ОБОЗНАЧЕНИЕ");
        goAttDoc = std::make_shared<clsAttDoc>();
        gsObozNaimFrom = QStringLiteral("2");
        // The material library is a file on disk whose name and density the drawing test expects
        // to find in the record.
        host.Write(QStringLiteral("materials/STEEL_45.mtl"),
                   "Name = STEEL_45\n  PARAMETERS\n  Name = PTC_MASS_DENSITY\n    Default = 7.85e-06 kg/mm^3\n"
                   "    Access = FULL\n");
        // Points the session at the folder just written. This has to be in place before Read.
        ASSERT_TRUE(session.SetConfigOption(QStringLiteral("pro_material_dir"), host.Path(QStringLiteral("materials"))));
        Flush();
    }
    void TearDown() override
    {
        // These flags and the record are global, so they are put back here before the base fixture
        // goes, or the next test would start in the specification's mode.
        gbFromSpecForm = false;
        gbDrawDocPart = false;
        goAttDoc.reset();
        UldaTest::TearDown();
    }
    // Runs the whole reading once. The results land in the global record, the editor and the two
    // arrays; the number returned in pnum is not looked at.
    void Read()
    {
        QString pnum;
        ulda.TitleForPro(editor, QString(), QStringLiteral("reduktor"), pnum, mates, densities, panel);
    }

    basic::StrArray2 mates, densities;
    Editor editor;
};

TEST_F(UldaTitleForm, FromTheSpecificationWindowTheBaseExecution)
{
    gbFromSpecForm = true;
    // Bounds 15 and 0 give one column, a single execution. Row 9 is its designation and row 10 its
    // name.
    gsArrVar.ReDim(15, 0);
    gsArrVar(9, 0) = QStringLiteral("АБВГ.301234.005");
    gsArrVar(10, 0) = QStringLiteral("Редуктор ''М''");
    Read();
    EXPECT_EQ(editor.caption, "Маво 1.01 Основная надпись спецификации");
    EXPECT_EQ(goAttDoc->aOboz(), "АБВГ.301234.005");
    // The doubled apostrophes of the stored text come back as one double quote.
    EXPECT_EQ(goAttDoc->aNaim(), "Редуктор \"М\"");
    EXPECT_EQ(goAttDoc->aProj(), "reduktor");
    EXPECT_EQ(editor.customerFields, 1);

    // A designation in the record is kept.
    gsArrVar(9, 0) = QStringLiteral("другое");
    // The second reading uses the same record, which already has a designation, so the changed
    // source value must not replace it.
    Read();
    EXPECT_EQ(goAttDoc->aOboz(), "АБВГ.301234.005");
}

TEST_F(UldaTitleForm, ADrawingWithAFormatAndItsPartsMaterials)
{
    OpenNewDrawing(KorpusDrawing());
    // The editor asks the adapter whether the drawing shows a part first.
    gbDrawDocPart = true;
    Read();
    EXPECT_EQ(editor.caption, "Маво 1.01 - [korpus1.drw]");
    EXPECT_EQ(gsDocFileName, "korpus1.drw");
    EXPECT_EQ(goAttDoc->aFile(), "korpus1.drw");
    EXPECT_EQ(gsTitBlkName, "ESKD_A3h1");
    EXPECT_EQ(goAttDoc->aOboz(), "АБВГ.301234.001") << "no designation in the title block: the model's";
    EXPECT_EQ(goAttDoc->aPartMate(), "STEEL_45");
    // The file gives 7.85e-06 kg/mm^3. Times 10^6 that is 7.85 g/cm³, and the record holds it with
    // a decimal comma.
    EXPECT_EQ(goAttDoc->aPartDens(), "7,85");
    EXPECT_EQ(mates(0, 0), "STEEL_45") << "the library handed to the editor";
    EXPECT_EQ(editor.partMates.size(), 1);
    // No longer the initial -1, so the adapter did set the colour.
    EXPECT_EQ(editor.massColor, 0);
}

TEST_F(UldaTitleForm, ADrawingWithoutAFormatIsTheDatabases)
{
    proe::ModelData data = KorpusDrawing();
    data.sheets[0].format.reset();
    data.tables.clear();
    // Notes with a nonzero cellOf belong to table cells. They go together with the tables, or they
    // would refer to tables that are no longer in the drawing.
    data.notes.removeIf([](const proe::NoteData& n) { return n.cellOf != 0; });
    OpenNewDrawing(data);
    Read();
    // Without a format the title block gets this general name, not one like ESKD_A3h1 from the
    // previous test.
    EXPECT_EQ(gsTitBlkName, "ESKD");
    EXPECT_EQ(goAttDoc->aFileAI(), "korpus.prt");
    // The model's designation is not put in here, unlike in the drawing with a format, where it
    // fills the gap.
    EXPECT_EQ(goAttDoc->aOboz(), "");
}

} // namespace
