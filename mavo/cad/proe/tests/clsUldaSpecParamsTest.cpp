// The specification parameters a component carries in its assembly:
// written, saved, read back after a new retrieval, and deleted.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "mavo/specification/engine/clsOccu.h"

namespace {

using namespace ulda_fixtures;
using Access = clsUldaTestAccess;

struct Read {
    QString symNoSp, sect, prim, wiring, poziAsPrev, substitute, adapted;
};

class UldaSpecParams : public UldaTest {
protected:
    void SetUp() override
    {
        proe::ModelData assembly = proe_fixtures::Assembly({QStringLiteral("korpus.prt"), QStringLiteral("korpus.prt")});
        assembly.components[1].parameters.clear();
        host.WriteModelFile(QStringLiteral("reduktor.asm.1"), assembly);
        Open(QStringLiteral("reduktor.asm"));
        ASSERT_TRUE(ulda.IsPEOpen());
        Reload();
    }
    // The assembly as the adapter's session has it, retrieved afresh when
    // `fresh`.
    void Reload(bool fresh = false)
    {
        bool inSession = false;
        if (fresh) {
            ASSERT_TRUE(model->Erase());
            AdapterFlush();
        }
        model = Access::ModelGetOrRetrieve(ulda, host.Path(QStringLiteral("reduktor.asm")), inSession);
        ASSERT_TRUE(model);
        const auto features = model->ListFeaturesByType(false, proe::kFeatureComponent).Value();
        first = features.Item(0).Value();
        second = features.Item(1).Value();
    }
    Read ReadAll(const proe::Feature& feature, const QString& start = QString())
    {
        Read r{start, start, start, start, start, start, start};
        EXPECT_FALSE(ulda.SP_ComponentParamsRead(feature, r.symNoSp, r.sect, r.prim, r.wiring, r.poziAsPrev,
                                                 r.substitute, r.adapted));
        return r;
    }

    std::optional<proe::Model> model;
    proe::Feature first, second;
};

TEST_F(UldaSpecParams, WrittenSavedAndReadBack)
{
    const QString projects = host.Path(QStringLiteral("projects"));
    const QString sep = QDir::separator();
    clsOccu record;
    record.LineNew = QStringLiteral("СБ АБВГ.301234.010 Узел [Ду 50'']:12");
    record.ObozForWiring = QStringLiteral("АБВГ.301234.020Э4");
    record.DirProjects = projects;
    record.SubstitutePath = projects.toUpper() + sep + QStringLiteral("A") + sep + QStringLiteral("x.prt");
    record.PoziAsPrev = QStringLiteral("12");
    record.ThisAdaptedAsse = -1;
    EXPECT_TRUE(Access::ComponentParamsWrite(ulda, first, record));
    record.LineNew = QStringLiteral("ДЕ Корпус:13");
    record.SubstitutePath = QStringLiteral("D:") + sep + QStringLiteral("x.prt");
    record.PoziAsPrev.clear();
    record.ThisAdaptedAsse = 0;
    EXPECT_TRUE(Access::ComponentParamsWrite(ulda, second, record));
    ASSERT_TRUE(model->Save());
    Reload(true);

    const Read a = ReadAll(first, QStringLiteral("x"));
    EXPECT_EQ(a.symNoSp, "x") << "all six there: the mark is not touched";
    EXPECT_EQ(a.sect, "СБ");
    EXPECT_EQ(a.prim, "Ду 50\"") << "two apostrophes read back as a double quote";
    EXPECT_EQ(a.wiring, "АБВГ.301234.020Э4");
    EXPECT_EQ(a.substitute, sep + QStringLiteral("A") + sep + QStringLiteral("x.prt")) << "relative to the projects";
    EXPECT_EQ(a.poziAsPrev, "1") << "only the mark, not the number";
    EXPECT_EQ(a.adapted, "1");

    const Read b = ReadAll(second);
    EXPECT_EQ(b.sect, "ДЕ");
    EXPECT_EQ(b.prim, "");
    EXPECT_EQ(b.substitute, QStringLiteral("D:") + sep + QStringLiteral("x.prt")) << "outside the projects: as it is";
    EXPECT_EQ(b.poziAsPrev, "");
    EXPECT_EQ(b.adapted, "0");

    QString value;
    EXPECT_TRUE(ulda.SP_ComponentParamRead(first, QStringLiteral("РАЗДЕЛ_СПЕЦИФ"), value));
    EXPECT_EQ(value, "СБ");
    EXPECT_FALSE(ulda.SP_ComponentParamRead(first, QStringLiteral("НЕТ_ТАКОГО"), value));
    EXPECT_EQ(value, "");
}

TEST_F(UldaSpecParams, TheFirstMissingParameterMarksTheComponent)
{
    // The fixture's first component has only the section and the
    // position-as-previous mark, the second none.
    const Read a = ReadAll(first, QStringLiteral("x"));
    EXPECT_EQ(a.symNoSp, "—");
    EXPECT_EQ(a.sect, "ДЕ");
    EXPECT_EQ(a.prim, "") << "the first missing one is emptied";
    EXPECT_EQ(a.wiring, "x") << "the later ones keep the caller's values";
    EXPECT_EQ(a.poziAsPrev, "x");
    EXPECT_EQ(a.adapted, "x");

    const Read b = ReadAll(second, QStringLiteral("x"));
    EXPECT_EQ(b.symNoSp, "—");
    EXPECT_EQ(b.sect, "");
    EXPECT_EQ(b.prim, "x");
}

TEST_F(UldaSpecParams, DeletedAllSix)
{
    clsOccu record;
    record.LineNew = QStringLiteral("Корпус:12");
    ASSERT_TRUE(Access::ComponentParamsWrite(ulda, first, record));
    EXPECT_EQ(ReadAll(first, QStringLiteral("x")).symNoSp, "x");
    EXPECT_TRUE(ulda.SP_ComponentParamsDel(first));
    EXPECT_EQ(ReadAll(first).symNoSp, "—");
    QString value;
    EXPECT_FALSE(ulda.SP_ComponentParamRead(first, QStringLiteral("ЭТО_ДОРАБАТЫВАЕМАЯ_СБОРКА"), value));
    EXPECT_TRUE(ulda.SP_ComponentParamsDel(second)) << "none there: nothing left either";
    EXPECT_TRUE(ulda.SP_ComponentParamDel(second, QStringLiteral("РАЗДЕЛ_СПЕЦИФ")));
}

} // namespace
