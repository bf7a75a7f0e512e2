// Workbooks on disk. The file formats come with the xlsx reader and writer;
// until then every file member refuses with error 1004.
#include "platform/excel/Application.h"
#include "platform/excel/ExcelErrors.h"
#include "platform/excel/ModelAccess.h"
#include "platform/excel/Workbook.h"

namespace excel {

using namespace detail;

Workbook Workbooks::Add(const QString&) const
{
    Alive(m_app);
    Raise(Fault::FileUnavailable);
}

Workbook Workbooks::Open(const QString&, bool) const
{
    Alive(m_app);
    Raise(Fault::FileUnavailable);
}

void Workbook::Save() const
{
    if (Data().readOnly)
        Raise(Fault::ReadOnly);
    Raise(Fault::FileUnavailable);
}

void Workbook::SaveAs(const QString&, std::optional<int>) const
{
    Data();
    Raise(Fault::FileUnavailable);
}

} // namespace excel
