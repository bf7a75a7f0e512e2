#include "mavo/cad/catia/clsMavo.h"

#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/startup/modGlobals.h"
#include "platform/catia/CatiaSession.h"
#include "mavo/startup/modWindowHelpers.h"
#include "platform/com/RunningObjects.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/StatusBar.h"

std::unique_ptr<clsMavo> goMavo;

clsMavo::clsMavo()
{
    FormatsTableInit();
}

bool clsMavo::IsCAOpen(forms::Panel* pnStatus)
{
    // Every step is tried on its own: a failing one leaves the adapter
    // unattached and the next step still runs.
    try {
        if (pnStatus)
            StatusTextSet(pnStatus, QStringLiteral("Подключение к CATIA..."));
    } catch (...) {
    }
    mApplication.reset();
    try {
        mApplication = com::As<catia::ICatiaApplication>(com::GetObject(QString::fromLatin1(catia::kProgId)));
    } catch (...) {
        mApplication.reset();
    }
    if (StopRequested())
        return false;
    if (pnStatus)
        pnStatus->Text(QString());
    const bool result = mApplication != nullptr;
    try {
        if (result && !mApplication->Visible())
            mApplication->Visible(true);
    } catch (...) {
    }
    if (!result) {
        if (pnStatus)
            pnStatus->Text(QStringLiteral("Нет доступа к CATIA"));
        else
            desktop::MsgBox(QStringLiteral("Нет доступа к CATIA"), desktop::vbExclamation, QStringLiteral("Маво 1.01"));
    }
    return result;
}
