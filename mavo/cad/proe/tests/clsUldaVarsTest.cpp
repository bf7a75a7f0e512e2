// Model files by name: versions, the drawings that belong to an assembly,
// and an assembly added as an execution.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "mavo/cad/catia/CommonMCADMassScale.h"
#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "platform/desktop/MsgBox.h"
#include "platform/fs/tests/TestFiles.h"
#include "quorvanet/clsFunc.h"

namespace {

using namespace ulda_fixtures;
using Access = clsUldaTestAccess;

TEST(UldaFileNames, CutVersionNumber)
{
    const struct {
        const char* name;
        const char* cut;
        const char* version; // what the variable holds afterwards, "keep" when it came in
    } cases[] = {
        {"c:\\p\\a.prt.12", "c:\\p\\a.prt", "12"},
        {"/p/a.drw.3", "/p/a.drw", "3"},
        {"c:\\p\\a.prt", "c:\\p\\a.prt", "keep"},
        {"a12", "a12", "keep"},
        {"", "", "keep"},
    };
    for (const auto& c : cases) {
        QString version = QStringLiteral("keep");
        EXPECT_EQ(clsUlda::CutVersionNumber(QString::fromUtf8(c.name), version), QString::fromUtf8(c.cut)) << c.name;
        EXPECT_EQ(version, QString::fromUtf8(c.version)) << c.name;
    }
}

TEST(UldaFileNames, FileBaseName)
{
    EXPECT_EQ(Access::FileBaseName(QStringLiteral("/p/korpus.prt.3")), "korpus");
    EXPECT_EQ(Access::FileBaseName(QStringLiteral("/p.q/ab301234005_sb_reduktor.drw")), "ab301234005_sb_reduktor");
    EXPECT_EQ(Access::FileBaseName(QStringLiteral("korpus")), "korpus");
    EXPECT_EQ(Access::FileBaseName(QString()), "");
}

TEST(UldaNumbers, IsDoubleAndIsLong)
{
    double d = 7;
    qint32 n = 7;
    EXPECT_TRUE(clsUlda::IsDouble(QStringLiteral("2.5"), &d));
    EXPECT_EQ(d, 2.5);
    EXPECT_TRUE(clsUlda::IsLong(QStringLiteral("2.6"), &n));
    EXPECT_EQ(n, 3) << "rounded";
    EXPECT_FALSE(clsUlda::IsLong(QStringLiteral("abc"), &n));
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(clsUlda::IsDouble(QString(), &d));
    EXPECT_EQ(d, 0);
    EXPECT_FALSE(clsUlda::IsLong(QStringLiteral("3000000000"), &n)) << "beyond 32 bits";
}

class UldaDrawNames : public ::testing::Test {
protected:
    UldaDrawNames() { goFunc = std::make_shared<clsFunc>(); }
    ~UldaDrawNames() override { goFunc.reset(); }
};

TEST_F(UldaDrawNames, DrawNameMatch)
{
    const struct {
        const char* drawing;
        const char* assembly;
        bool match;
        qint32 number;
    } cases[] = {
        {"KORPUS_SB_", "KORPUS", true, 0},
        {"korpus_sb__2", "korpus", true, 2},
        {"KORPUS_VO__12_A", "KORPUS_A", true, 12},       // the text after the number stays
        {"KORPUS-01_SB_", "KORPUS", true, 0},            // only the shorter length is compared
        {"XYZPUS_SB_", "KORPUS", true, 0},               // the first three characters may differ
        {"KORPAS_SB_", "KORPUS", false, 0},
        {"AB301234005_SB_REDUKTOR", "AB301234005-01_REDUKTOR", true, 0}, // the execution suffix is passed over
        {"AB301234005_SB_REDUKTOR", "AB301234005_REDUKTOR", true, 0},
        {"AB301234005-01_SB_REDUKTOR", "AB301234005_REDUKTOR", true, 0},
        {"AB301234005-01_SB_REDUKTOR", "AB301234005_KORPUS", false, 0},
        {"AB301234005_SB_REDUKTOR", "AB301234006_REDUKTOR", false, 0},
        {"KORPUS__", "KORPUS", true, 0},                 // "__" without a number
    };
    for (const auto& c : cases) {
        qint32 number = -1;
        EXPECT_EQ(Access::DrawNameMatch(QString::fromUtf8(c.drawing), QString::fromUtf8(c.assembly), number), c.match)
            << c.drawing << " / " << c.assembly;
        if (c.match) {
            EXPECT_EQ(number, c.number) << c.drawing;
        }
    }
}

class UldaVersionFiles : public UldaTest {
protected:
    void SetUp() override
    {
        goFunc = std::make_shared<clsFunc>();
        gtArrAttrToModel(kAttrToModelParam, 25) = QStringLiteral("ОБОЗНАЧЕНИЕ");
        gtArrAttrToModel(kAttrToModelParam, 26) = QStringLiteral("НАИМЕНОВАНИЕ");
        ASSERT_TRUE(ulda.IsPEOpen());
    }
    void TearDown() override
    {
        goFunc.reset();
        UldaTest::TearDown();
    }
};

TEST_F(UldaVersionFiles, TheLatestVersionCountsOnlyTheFilesVersions)
{
    const QString dir = host.Path(QStringLiteral("v"));
    for (const char* name : {"a.prt.3", "a.prt.12", "a.prt.7", "a.prt2.70", "a.prt.bak.90", "a.prt.x", "b.prt.99"})
        Touch(dir + u'/' + QString::fromLatin1(name));
    QString version = QStringLiteral("old");
    EXPECT_EQ(Access::LatestVersionFile(dir + QStringLiteral("/a.prt"), version), dir + QStringLiteral("/a.prt.12"));
    EXPECT_EQ(version, "12") << "numeric, not text order; other files that share the prefix are no versions";
    EXPECT_EQ(Access::LatestVersionFile(dir + QStringLiteral("/a.prt.3"), version), dir + QStringLiteral("/a.prt.12"));

    Touch(dir + QStringLiteral("/c.prt"));
    EXPECT_EQ(Access::LatestVersionFile(dir + QStringLiteral("/c.prt"), version), dir + QStringLiteral("/c.prt"));
    EXPECT_EQ(version, "");
    EXPECT_EQ(Access::LatestVersionFile(QString(), version), "");
}

TEST_F(UldaVersionFiles, TheAssemblyDrawingOfAnExecution)
{
    const QString dir = host.Path(QStringLiteral("p"));
    host.WriteModelFile(QStringLiteral("p/ab301234005-01_reduktor.asm.1"), proe_fixtures::Assembly({}));
    // Versions of one drawing count once; the numbered drawing after the
    // plain one wins (2 is not below 0).
    for (const char* name : {"ab301234005_sb_reduktor.drw.1", "ab301234005_sb_reduktor.drw.4",
                             "ab301234005_sb_reduktor__2.drw.1", "korpus.drw.2"})
        host.WriteModelFile(QStringLiteral("p/") + QString::fromLatin1(name), KorpusDrawing());
    QString sBaseVar = QStringLiteral("x");
    const QString asse = dir + QStringLiteral("/ab301234005-01_reduktor.asm");
    EXPECT_EQ(ulda.SP_FullFileNameVarDrawSB(QStringLiteral("АБВГ.301234.005"), QStringLiteral("01"), asse, sBaseVar),
              dir + QStringLiteral("/ab301234005_sb_reduktor__2.drw"));
    EXPECT_EQ(sBaseVar, "");

    // Numbers 2 and then 0 in the listing: the 0 is smaller, the first stays.
    host.WriteModelFile(QStringLiteral("p/ab301234005_vo_reduktor.drw.1"), KorpusDrawing());
    EXPECT_EQ(ulda.SP_FullFileNameVarDrawSB(QString(), QString(), asse, sBaseVar),
              dir + QStringLiteral("/ab301234005_sb_reduktor__2.drw"));
    EXPECT_EQ(ulda.SP_FullFileNameVarDrawSB(QString(), QString(), dir + QStringLiteral("/shtift.prt"), sBaseVar), "");

    const QStringList listed = ulda.ListProeFiles(dir, QStringLiteral("*.drw"), true);
    EXPECT_EQ(listed.size(), 4);
    EXPECT_TRUE(listed.contains(dir + QStringLiteral("/ab301234005_sb_reduktor.drw.4")));
    QDir().mkpath(host.Path(QStringLiteral("empty")));
    EXPECT_EQ(ulda.ListProeFiles(host.Path(QStringLiteral("empty")), QStringLiteral("*.drw")), QStringList{QString()});
}

TEST_F(UldaVersionFiles, AddAssemblyDataFillsTheLastExecution)
{
    proe::ModelData assembly = proe_fixtures::Assembly();
    assembly.parameters = {{QStringLiteral("ОБОЗНАЧЕНИЕ"), proe::ParamType::Text, QStringLiteral("АБВГ.301234.005-01"), false, 0},
                           {QStringLiteral("НАИМЕНОВАНИЕ"), proe::ParamType::Text, QStringLiteral("Редуктор"), false, 0},
                           {QStringLiteral("ЛИТЕРА"), proe::ParamType::Text, QStringLiteral("О1"), false, 0}};
    gtArrAttrToModel(kAttrToModelParam, 29) = QStringLiteral("ЛИТЕРА");
    const QString ffn = host.WriteModelFile(QStringLiteral("ab301234005-01_reduktor.asm.2"), assembly);
    basic::StrArray2 arrVar(15, 1);
    arrVar(3, 1) = QStringLiteral("PRJ");
    arrVar(11, 1) = QStringLiteral("kept");
    QString sCode = QStringLiteral("x"), sLite;
    ulda.AddAssemblyData(arrVar, ffn, QString(), sCode, sLite);
    EXPECT_EQ(arrVar(4, 1), "АБВГ.301234.005");
    EXPECT_EQ(arrVar(6, 1), "01");
    EXPECT_EQ(arrVar(5, 1), "01") << "no execution code in the model: the number";
    EXPECT_EQ(sCode, "");
    EXPECT_EQ(sLite, "О1");
    EXPECT_EQ(arrVar(8, 1), QString(MassText(0.98125, true)).remove(QStringLiteral("кг")).trimmed());
    EXPECT_EQ(arrVar(9, 1), "АБВГ.301234.005-01");
    EXPECT_EQ(arrVar(10, 1), "Редуктор");
    EXPECT_EQ(arrVar(15, 1), ffn);
    EXPECT_EQ(arrVar(3, 1), "PRJ");
    EXPECT_EQ(arrVar(11, 1), "kept");
    EXPECT_EQ(arrVar(4, 0), "") << "only the last execution";
    EXPECT_FALSE(ModelsInSession().contains(QStringLiteral("ab301234005-01_reduktor.asm"))) << "retrieved, so erased";

    // Without designation and code: the file name up to its last dot and
    // "00"; no mass gives "?".
    proe::ModelData bare = proe_fixtures::Assembly({});
    bare.parameters.clear();
    const QString plain = host.WriteModelFile(QStringLiteral("korpus.asm.3"), bare);
    basic::StrArray2 one(15, 0);
    ulda.AddAssemblyData(one, plain);
    EXPECT_EQ(one(4, 0), "korpus.asm");
    EXPECT_EQ(one(5, 0), "00");
    EXPECT_EQ(one(6, 0), "00");
    EXPECT_EQ(one(8, 0), "?");

    // A file the session cannot retrieve writes nothing.
    desktop::MsgBoxRecorder boxes;
    basic::StrArray2 none(15, 0);
    ulda.AddAssemblyData(none, host.Path(QStringLiteral("missing.asm")));
    EXPECT_EQ(none, basic::StrArray2(15, 0));
}

TEST_F(UldaVersionFiles, TheFileDialogGivesAModelFileWithoutVersion)
{
    const auto choose = [&](const QString& file) {
        proe::AnswerData answer;
        answer.what = file.isEmpty() ? QStringLiteral("cancel") : QStringLiteral("file");
        answer.file = file;
        EXPECT_TRUE(proe::QueueAnswer(*connection->LinkOf()->SessionOf(), answer));
        return ulda.GetProEngineerFile(true, true, QStringLiteral("Выбор варианта изделия"));
    };
    EXPECT_EQ(choose(QStringLiteral("/p/x.asm.4")), "/p/x.asm");
    EXPECT_EQ(choose(QStringLiteral("/p/x.prt")), "/p/x.prt");
    EXPECT_EQ(choose(QStringLiteral("/p/x.frm.2")), "");
    EXPECT_EQ(choose(QString()), "");
}

} // namespace
