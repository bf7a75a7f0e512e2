#include "mavo/specification/engine/tests/EngineTestDb.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/tests/SpecTestDb.h"

#include <QDir>
#include <QFile>

namespace engine_test {

namespace {
std::unique_ptr<SpecTestDb> gDb;
}

void EngineTest::SetUpTestSuite()
{
    gDb = std::make_unique<SpecTestDb>();
}

void EngineTest::TearDownTestSuite()
{
    gDb.reset();
}

void EngineTest::SetUp()
{
    // An empty settings store: every key, the CAD-only ones included, takes
    // its default.
    gsAppEXEName = QStringLiteral("mavo_engine_test");
    gbInventorMode = true;
    GetSettingReg();
    gbInventorMode = false;
    goArrOccu.clear();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    SetExecutions({{QStringLiteral("00"), QStringLiteral("АБВГ.301121.001")}});
}

void EngineTest::TearDown()
{
    goArrOccu.clear();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    gsArrVar.Erase();
}

clsOccu& EngineTest::AddOccu(const QString& line, const QString& sect, const QString& varNumb, const QString& pieces)
{
    auto rec = std::make_unique<clsOccu>();
    rec->OccuPosition = qint32(goArrOccu.size());
    rec->OccuID = rec->OccuPosition;
    rec->LineNew = line;
    rec->LineOld = line;
    rec->Sect = sect;
    rec->VarNumb = varNumb;
    rec->Pieces = pieces;
    goArrOccu.push_back(std::move(rec));
    return *goArrOccu.back();
}

void EngineTest::SetExecutions(const std::vector<Execution>& executions)
{
    gsArrVar.ReDim(15, int(executions.size()) - 1);
    for (size_t i = 0; i < executions.size(); ++i) {
        const Execution& e = executions[i];
        gsArrVar(3, int(i)) = e.proj;
        gsArrVar(4, int(i)) = e.oboz;
        gsArrVar(5, int(i)) = e.code;
        gsArrVar(6, int(i)) = e.numb;
        gsArrVar(7, int(i)) = e.lite;
    }
}

QStringList EngineTest::Names()
{
    QStringList names;
    for (size_t i = 1; i < goArrOccu.size(); ++i)
        names.append(NaimFromNaimLine(goArrOccu[i]->LineNew) + QStringLiteral("/") + goArrOccu[i]->VarNumb);
    return names;
}

void EngineTest::StoreBreaks(const QString& textWithBreaks, const QString& key)
{
    goQuorvanet->MaskToDB(textWithBreaks, key);
}

std::string Golden(const QString& fileName)
{
    QFile file(QStringLiteral("tests/data/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}

} // namespace engine_test

namespace engine_test {

void ExpectGolden(const QString& name, const SpecArray& arr)
{
    const std::string actual = Dump(arr);
    const QString out = qEnvironmentVariable("MAVO_GOLDEN_OUT");
    if (!out.isEmpty()) {
        QFile file(QDir(out).filePath(name + QStringLiteral(".txt")));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray::fromStdString(actual));
    }
    EXPECT_EQ(actual, Golden(name + QStringLiteral(".txt"))) << name.toStdString();
}

} // namespace engine_test
