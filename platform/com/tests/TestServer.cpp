// A library of ours for the tests: two classes by ProgID, and one whose
// constructor throws.
#include "platform/com/ComClassTable.h"
#include "platform/com/tests/TestGreeter.h"

#include <stdexcept>

namespace {

class Hello : public ITestGreeter {
public:
    QString Greet(const QString& name) const override { return QStringLiteral("Hello, ") + name; }
};

class Privet : public ITestGreeter {
public:
    QString Greet(const QString& name) const override { return QStringLiteral("Привет, ") + name; }
};

com::IObject* NewHello() { return new Hello; }
com::IObject* NewPrivet() { return new Privet; }
com::IObject* NewBroken() { throw std::runtime_error("cannot"); }

const com::ClassInfo kClasses[] = {
    {"comtest.clsHello", "{6A1D2C01-0000-4000-8000-000000000001}", &NewHello},
    {"comtest.clsPrivet", "{6A1D2C01-0000-4000-8000-000000000002}", &NewPrivet},
    {"comtest.clsBroken", "{6A1D2C01-0000-4000-8000-000000000003}", &NewBroken},
};

} // namespace

MAVO_CLASS_TABLE_ENTRIES(kClasses)
