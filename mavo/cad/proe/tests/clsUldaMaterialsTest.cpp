// The material library: material files read, densities shown, materials
// found by name and by file, and a library material assigned to the part
// of the drawing.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "mavo/common/modAttrToModel.h"
#include "platform/desktop/MsgBox.h"

#include <QFile>

namespace {

using namespace ulda_fixtures;

using MaterialsAccess = clsUldaTestAccess;

// The density is 7.85 in g/cm³, the unit of the displayed texts: 1 g/cm³ is 1e-06 kg/mm³.
const QByteArray kSteelMtl = "Name = STEEL_45\n  PARAMETERS\n  Name = PTC_MASS_DENSITY\n"
                             "    Default = 7.85e-06 kg/mm^3\n    Access = FULL\n";

// Each test starts from a small library of five files that should list as three materials, and
// from an open drawing of a part made of STEEL_45. A fatal failure in SetUp() keeps the test body
// from running.
class UldaMaterials : public UldaTest {
protected:
    void SetUp() override
    {
        // This table is global and outlives a single test, so it is sized again before each one.
        gtArrAttrToModel.ReDim(3, kAttrToModelRows - 1);
        host.Write(QStringLiteral("materials/STEEL_45.mtl"), kSteelMtl);
        // The same material under a name without it: not counted.
        host.Write(QStringLiteral("materials/steel.mtl"), kSteelMtl);
        // In tonne/mm³ the factor is 1e-09, so this value has to show as 2,78. The name sits in
        // the MATERIAL line here, not in a Name entry as in the ".mtl" form.
        host.Write(QStringLiteral("materials/al/alum_d16t.mat"),
                   "MATERIAL ALUM_D16T\nMASS_DENSITY = 2.78e-09 tonne/mm^3\n");
        // A density without unit is in kg/mm³, written with a point.
        host.Write(QStringLiteral("materials/al/bronza.mat"), "MATERIAL  BRONZA\n\tMASS_DENSITY = 8.8e-06\n");
        // The same name in another case: the ".mtl" file counts.
        host.Write(QStringLiteral("materials/al/Steel_45.mat"), "MATERIAL Steel_45\nMASS_DENSITY = 1 g/cm^3\n");
        folder = host.Path(QStringLiteral("materials"));
        ASSERT_TRUE(session.SetConfigOption(QStringLiteral("pro_material_dir"), folder));
        OpenDrawing();
        // The library members use the adapter's session as it stands.
        ASSERT_TRUE(ulda.IsDrawDoc());
    }
    // Reads the option from the adapter's own session, where AssignMaterial() works, and not from
    // the session object that set it.
    QString Option() { return clsUldaTestAccess::Connection(ulda)->Session().Value().ConfigOption(QStringLiteral("pro_material_dir")).Value(); }

    QString folder;
};

TEST(UldaMaterialTexts, DensityDisplayTexts)
{
    // Texts have a decimal comma and two decimals. Those with two digits before the comma stand
    // without padding; the others get two leading spaces, and that includes 100.
    const struct {
        double density;
        const char* text;
    } cases[] = {{7.85, "  7,85"}, {7.8, "  7,80"}, {11.3, "11,30"}, {8, "  8,00"}, {19, "19,00"},
                 {100, "  100,00"}, {7.854, "  7,85"}, {0.5, "  0,50"}};
    for (const auto& c : cases)
        EXPECT_EQ(MaterialsAccess::DensityDisplayText(c.density), QString::fromUtf8(c.text)) << c.density;
}

TEST(UldaMaterialTexts, OnlyALaterVersionOfTheSameFileIsSuperseded)
{
    // Versions compare as numbers: 12 follows 3, though as text it would come first. A name
    // without a number counts as older than version 1, and an equal version does not supersede
    // itself.
    const struct {
        const char* former;
        const char* saved;
        bool superseded;
    } cases[] = {
        {"/p/korpus.prt.1", "/p/korpus.prt.2", true},  {"/p/korpus.prt", "/p/korpus.prt.1", true},
        {"/p/korpus.prt.3", "/p/korpus.prt.12", true}, {"/p/korpus.prt.2", "/p/korpus.prt.2", false},
        {"/p/korpus.prt.3", "/p/korpus.prt.2", false}, {"/p/korpus.prt.1", "/q/korpus.prt.2", false},
        {"/p/korpus.prt.1", "/p/kryshka.prt.2", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaterialsAccess::IsLaterVersionOfSameFile(QString::fromUtf8(c.former), QString::fromUtf8(c.saved)),
                  c.superseded)
            << c.former << " -> " << c.saved;
    }
}

TEST_F(UldaMaterials, TheLibraryInTheOrderFoundAndSorted)
{
    basic::StrArray2 sorted;
    const basic::StrArray2 list = ulda.MatePEList(sorted);
    // Three records come from five files: steel.mtl lacks its material's name, and Steel_45.mat
    // repeats a name already found. Its density of 1 would show up in the first record if it were
    // taken.
    ASSERT_EQ(list.UBound(2), 2);
    const auto record = [](const basic::StrArray2& a, int i) { return QStringList{a(0, i), a(1, i), a(2, i)}; };
    EXPECT_EQ(record(list, 0), (QStringList{"STEEL_45", "  7,85", folder}));
    EXPECT_EQ(record(list, 1), (QStringList{"ALUM_D16T", "  2,78", folder + "/al"}));
    EXPECT_EQ(record(list, 2), (QStringList{"BRONZA", "  8,80", folder + "/al"}));
    // The same records, put in order by the common two-column sort.
    ASSERT_EQ(sorted.UBound(2), 2);
    // The first record is enough to tell the orders apart: ALUM_D16T comes second as found and
    // first when sorted.
    EXPECT_EQ(record(sorted, 0), record(list, 1));

    EXPECT_EQ(ulda.DensityByMaterial(QStringLiteral("alum_d16t")), "  2,78");
    EXPECT_EQ(ulda.DensityByMaterial(QStringLiteral("TITAN")), "");
}

TEST_F(UldaMaterials, LookUpByNameAndByFile)
{
    basic::StrArray2 arr;
    arr.ReDim(2, 0);
    arr(0, 0) = QStringLiteral("прежний");
    // The same variables serve as input and output. A given name fills in the file and its folder,
    // here with a closing slash; an empty name with a given file fills in the name. Letter case
    // does not matter either way.
    QString name = QStringLiteral("alum_d16t"), file, dir;
    EXPECT_TRUE(ulda.MatePEList(arr, name, file, dir).IsEmpty());
    EXPECT_EQ(file, "alum_d16t.mat");
    EXPECT_EQ(dir, folder + "/al/");
    EXPECT_EQ(arr(0, 0), "прежний") << "unchanged by a look-up";

    QString none = QStringLiteral("TITAN"), keptFile = QStringLiteral("x"), keptDir = QStringLiteral("y");
    const basic::StrArray2 empty = ulda.MatePEList(arr, none, keptFile, keptDir);
    // A hit returns an empty array, whereas a miss returns one blank row and leaves file and
    // folder as they were. Callers can tell the two apart by IsEmpty().
    EXPECT_EQ(empty.UBound(2), 0);
    EXPECT_EQ(empty(0, 0), "");
    EXPECT_EQ(keptFile, "x");
    EXPECT_EQ(keptDir, "y");

    QString byFile, fileName = QStringLiteral("ALUM_D16T.MAT"), unused;
    EXPECT_TRUE(ulda.MatePEList(arr, byFile, fileName, unused).IsEmpty());
    EXPECT_EQ(byFile, "ALUM_D16T");
}

TEST_F(UldaMaterials, WithoutAFolderTheUserIsToldAndTheListIsEmpty)
{
    ASSERT_TRUE(session.SetConfigOption(QStringLiteral("pro_material_dir"), host.Path(QStringLiteral("gone"))));
    Flush();
    desktop::MsgBoxRecorder boxes;
    basic::StrArray2 sorted;
    const basic::StrArray2 list = ulda.MatePEList(sorted);
    // An upper bound of 0 is one row, and that row is blank, the same answer as for a name not
    // found.
    EXPECT_EQ(list.UBound(2), 0);
    EXPECT_EQ(list(0, 0), "");
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts()[0].startsWith(QStringLiteral("Папка с материалами "))) << qPrintable(boxes.Prompts()[0]);
}

TEST_F(UldaMaterials, AssigningSavesThePartAndDropsItsFormerVersion)
{
    // This is the version the part was opened from, and it must disappear only once the new one
    // has been saved.
    const QString former = host.Path(QStringLiteral("korpus.prt.1"));
    double density = 0;
    EXPECT_EQ(MaterialsAccess::PartMatePE(ulda, density), "STEEL_45");
    EXPECT_DOUBLE_EQ(density, 7.85);

    desktop::MsgBoxRecorder boxes;
    // The material lies in the "al" subfolder, so the option has to point there while it is read.
    // The lower-case name must still assign ALUM_D16T.
    EXPECT_TRUE(ulda.AssignMaterial(QStringLiteral("alum_d16t")));
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join('\n'));
    EXPECT_EQ(MaterialsAccess::PartMatePE(ulda, density), "ALUM_D16T");
    EXPECT_DOUBLE_EQ(density, 2.78);
    EXPECT_TRUE(QFile::exists(host.Path(QStringLiteral("korpus.prt.2"))));
    EXPECT_FALSE(QFile::exists(former)) << "the version it was read from is superseded";
    EXPECT_EQ(Option(), folder) << "the option is back after reading from the subfolder";

    // The material it has: nothing to save, still True.
    EXPECT_TRUE(ulda.AssignMaterial(QStringLiteral("ALUM_D16T")));
    // The part already has this material, so a third version would mean it was saved without need.
    EXPECT_FALSE(QFile::exists(host.Path(QStringLiteral("korpus.prt.3"))));
}

TEST_F(UldaMaterials, AFailedRetrievalStillRestoresTheOption)
{
    // A density the library reads (a decimal comma) but the session does not.
    host.Write(QStringLiteral("materials/al/titan.mat"), "MATERIAL TITAN\nMASS_DENSITY = 4,5 g/cm^3\n");
    desktop::MsgBoxRecorder boxes;
    EXPECT_FALSE(ulda.AssignMaterial(QStringLiteral("TITAN")));
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts()[0].startsWith(QStringLiteral("AssignMaterial: "))) << qPrintable(boxes.Prompts()[0]);
    // The option must return to the main folder on the error path as well, or later look-ups would
    // search only the subfolder.
    EXPECT_EQ(Option(), folder);
    EXPECT_TRUE(QFile::exists(host.Path(QStringLiteral("korpus.prt.1")))) << "nothing saved, nothing deleted";

    // A file whose name does not begin with the material's.
    host.Write(QStringLiteral("materials/al/x_med.mat"), "MATERIAL MED\nMASS_DENSITY = 8.9 g/cm^3\n");
    boxes.Clear();
    // The file name x_med.mat does contain "med", but not at its start, so the material is refused
    // with a prompt of its own.
    EXPECT_FALSE(ulda.AssignMaterial(QStringLiteral("MED")));
    ASSERT_EQ(boxes.Prompts().size(), 1);
    EXPECT_TRUE(boxes.Prompts()[0].startsWith(QStringLiteral("Имя материала MED отсутствует в имени файла ")));
}

} // namespace
