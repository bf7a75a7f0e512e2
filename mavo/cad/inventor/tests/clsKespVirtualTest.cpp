// Virtual components added to an assembly through the adapter, on a
// stand-in session.
#include "mavo/cad/inventor/tests/KespDrawingTest.h"

#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/InventorAssembly.h"

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

class KespVirtualTest : public KespDrawingTest {
protected:
    void SetUp() override
    {
        KespDrawingTest::SetUp();
        DocumentData assembly = FixtureMaker::Assembly("АБВГ.301000.000", "Кронштейн");
        host.WriteDocument("Плита.ipt", FixtureMaker::Part(300, "Сталь 3"));
        FixtureMaker::AddOccurrence(assembly, "Плита:1", "Плита.ipt");
        file = host.WriteDocument("Кронштейн.iam", assembly);
        NewDrawing();
    }

    // The occurrence names the assembly file holds.
    QStringList NamesOnDisk() const
    {
        QStringList names;
        const auto read = inventor::ReadDocumentFile(file);
        for (const inventor::OccurrenceData& o : read.Value().assembly.occurrences)
            names << o.name;
        return names;
    }
    bool Loaded(const QString& path) const
    {
        return bool(host.application->Documents().Value().ItemByName(path));
    }

    QString file;
};

TEST_F(KespVirtualTest, AnAssemblyOpenedForTheAdditionIsSaved)
{
    QString name = QStringLiteral("Клей БФ-2");
    EXPECT_TRUE(kesp.AddVirtualComponent(file, name));
    EXPECT_EQ(name, "Клей БФ-2:1") << "the name Inventor gave";
    EXPECT_EQ(NamesOnDisk(), QStringList({"Плита:1", "Клей БФ-2:1"}));

    name = QStringLiteral("Клей БФ-2");
    EXPECT_TRUE(kesp.AddVirtualComponent(file, name));
    EXPECT_EQ(name, "Клей БФ-2:2");
}

TEST_F(KespVirtualTest, AnAssemblyTheUserHasOpenIsLeftUnsaved)
{
    ASSERT_TRUE(host.application->Documents().Value().Open(file));
    QString name = QStringLiteral("Смазка");
    EXPECT_TRUE(kesp.AddVirtualComponent(file, name));
    EXPECT_EQ(name, "Смазка:1");
    EXPECT_EQ(NamesOnDisk(), QStringList{"Плита:1"});
    const inventor::Document open = host.application->Documents().Value().ItemByName(file).Value();
    EXPECT_FALSE(open.Saved().Value());
    EXPECT_EQ(open.ComponentDefinition().Value().Occurrences().Value().Count().Value(), 2);
}

TEST_F(KespVirtualTest, NothingIsAddedToWhatIsNoAssembly)
{
    const QString part = host.Path("Плита.ipt");
    const QString missing = host.Path("Нет.iam");
    for (const QString& path : {part, missing}) {
        SCOPED_TRACE(path.toStdString());
        QString name = QStringLiteral("Клей");
        EXPECT_FALSE(kesp.AddVirtualComponent(path, name));
        EXPECT_EQ(name, "Клей");
        EXPECT_FALSE(Loaded(path)) << "nothing opened stays behind";
    }

    // The host refusing the occurrence: the assembly opened for it goes
    // again, unchanged.
    host.faults->Fail(QStringLiteral("Occurrences.AddVirtual"), QStringLiteral("AddVirtual: refused"));
    QString name = QStringLiteral("Клей");
    EXPECT_FALSE(kesp.AddVirtualComponent(file, name));
    EXPECT_EQ(name, "Клей");
    EXPECT_FALSE(Loaded(file));
    EXPECT_EQ(NamesOnDisk(), QStringList{"Плита:1"});
}

} // namespace
