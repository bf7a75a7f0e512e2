#pragma once
// A fresh application with one workbook of one sheet, under a temporary
// platform root.
#include "platform/basic/BasicError.h"
#include "platform/basic/tests/QtPrinters.h"
#include "platform/excel/tests/WorkbookFixture.h"

namespace basic {
inline void PrintTo(const Variant& v, std::ostream* os)
{
    if (v.IsNull())
        *os << "Null";
    else if (v.IsError())
        *os << "Error " << v.ErrorCode();
    else if (v.IsArray())
        *os << "Array";
    else
        *os << v.type() << ":" << v.toString().toStdString();
}
} // namespace basic

class ModelTest : public FreshWorkbookTest {
protected:
    // The error number a call raises, 0 when it raises none.
    template <class F>
    static int ErrorOf(F&& f)
    {
        try {
            f();
        } catch (const basic::BasicError& e) {
            return e.Number;
        }
        return 0;
    }
};

// Beside the active sheet, the register sheet "список" that formulas and
// names point into.
class RegisterTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        spis = book.Sheets().Add(excel::Worksheet(), sheet);
        spis.setName(QStringLiteral("список"));
        sheet.Activate();
    }

    excel::Worksheet spis;
};
