#pragma once
// The shared set-up of the engine's tests: a seeded test database behind
// goQuorvanet and goFunc (the real library), every setting at its default,
// an occurrence array holding only element 0 and one base execution.
#include "mavo/specification/engine/SpecArray.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/StrArray2.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace engine_test {

struct Execution {
    QString numb;       // cell 6
    QString oboz;       // cell 4
    QString code = {};  // cell 5
    QString lite = {};  // cell 7
    QString proj = {};  // cell 3
};

// A specification's documentation, kits and notes, one empty record each:
// what the builders and the readers take until a test fills them.
struct SpecLists {
    basic::StrArray2 doku{11, 0};
    basic::StrArray2 komt{8, 0};
    QStringList notes{QString()};
};

class EngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Appends a record to goArrOccu; OccuPosition is its index.
    static clsOccu& AddOccu(const QString& line, const QString& sect, const QString& varNumb = QStringLiteral("00"),
                            const QString& pieces = QStringLiteral("1"));
    static void SetExecutions(const std::vector<Execution>& executions);
    // The bare names of records 1 to the last, in array order.
    static QStringList Names();
    // Stores the line breaks of a text for a column width key.
    static void StoreBreaks(const QString& textWithBreaks, const QString& key = QStringLiteral("SP"));
};

// A golden dump from tests/data, "" when the file is missing.
std::string Golden(const QString& fileName);
// Compares the array's dump with the golden dump tests/data/<name>.txt.
// With MAVO_GOLDEN_OUT=<folder> set the actual dump is also written there,
// for a person to review and copy over a golden file that changed.
void ExpectGolden(const QString& name, const SpecArray& arr);
// The array's dump as UTF-8, so that a failure shows readable text.
inline std::string Dump(const SpecArray& arr)
{
    return SpecArrayDump(arr).toStdString();
}

} // namespace engine_test

