// The library's entries for the registration tool and creation by ProgID.
#include "platform/com/ComClassTable.h"
#include "platform/excel/Application.h"
#include "platform/excel/ApplicationObject.h"

namespace {

com::IObject* NewApplication()
{
    const excel::Application app = excel::Application::Create();
    return new excel::detail::ApplicationObject(std::dynamic_pointer_cast<excel::detail::ApplicationData>(app.Object()));
}

const com::ClassInfo kClasses[] = {
    {"Excel.Application", "{7B3E2A10-5C4D-4F6E-8A9B-1C2D3E4F5A60}", &NewApplication},
};

} // namespace

MAVO_CLASS_TABLE_ENTRIES(kClasses)
