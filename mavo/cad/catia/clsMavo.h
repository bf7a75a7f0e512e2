#pragma once
// The only object through which the program talks to CATIA.
#include "platform/catia/ICatiaApplication.h"

#include <memory>

namespace forms { class Panel; }

class clsMavo {
public:
    clsMavo();

    // Attaches to the running CATIA session (it never starts one). With a
    // panel the progress and the failure go into it; without one a missing
    // CATIA is reported in a message box.
    bool IsCAOpen(forms::Panel* pnStatus = nullptr);

private:
    std::shared_ptr<catia::ICatiaApplication> mApplication;
};

extern std::unique_ptr<clsMavo> goMavo;
