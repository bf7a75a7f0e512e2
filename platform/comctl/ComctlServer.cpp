// The common-controls component that the program ships and installs into
// the system folder. The controls themselves are the forms layer's; this
// component carries their registrations.
#include "platform/com/ComClassTable.h"

namespace {

class CommonControl final : public com::IObject {};

com::IObject* NewControl() { return new CommonControl; }

const com::ClassInfo kClasses[] = {
    {"MSComctlLib.TreeCtrl", "{9A4B51E2-6C3D-4F7A-8E21-5B0C7D9F1A63}", &NewControl},
    {"MSComctlLib.ListViewCtrl", "{9A4B51E2-6C3D-4F7A-8E21-5B0C7D9F1A64}", &NewControl},
    {"MSComctlLib.ImageComboCtl", "{9A4B51E2-6C3D-4F7A-8E21-5B0C7D9F1A65}", &NewControl},
    {"MSComctlLib.SBarCtrl", "{9A4B51E2-6C3D-4F7A-8E21-5B0C7D9F1A66}", &NewControl},
    {"MSComctlLib.Toolbar", "{9A4B51E2-6C3D-4F7A-8E21-5B0C7D9F1A67}", &NewControl},
};

} // namespace

MAVO_CLASS_TABLE_ENTRIES(kClasses)
