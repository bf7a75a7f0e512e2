#pragma once
// What the benches of the Inventor road share before their first size: the
// sizes asked on the command line (else the bench's own), and the
// program's globals as an Inventor-mode start leaves them, with the
// stand-in session's projects folder.
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/forms/Form.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"
#include "platform/inventor/tests/InventorTestHost.h"

#include <QDir>

#include <array>

#include <cstdio>
#include <cstdlib>
#include <vector>

inline std::vector<int> KespBenchSizes(int argc, char** argv, std::vector<int> sizes)
{
    if (argc > 1)
        sizes.clear();
    for (int a = 1; a < argc; ++a)
        sizes.push_back(std::atoi(argv[a]));
    return sizes;
}

// False, with the reason on the standard error, when the session or its
// projects folder is missing.
inline bool KespBenchStart(const inventor::InventorTestHost& host, const QString& exeName)
{
    if (!host.application) {
        std::fprintf(stderr, "no stand-in session\n");
        return false;
    }
    gsAppEXEName = exeName;
    gbInventorMode = true;
    GetSettingReg();
    gsAppPath = QStringLiteral(MAVO_PROGRAM_DIR);
    gsDecimalSep = QStringLiteral(",");
    gbDovrelDocSystem = false;
    if (!host.application->ProjectsFolder(host.Path(QStringLiteral("Проекты")) + QDir::separator())) {
        std::fprintf(stderr, "no projects folder\n");
        return false;
    }
    return true;
}

// What the adapter's long loops report to and wait on: the specification
// window's status bar and timer, and the model attributes it asks for.
struct KespBenchWindow {
    forms::Form form{QStringLiteral("frmSpec")};
    forms::StatusBar statusBar{&form, "sbOccu"};
    forms::Timer timer{&form, "Timer2"};
    const std::array<QString, 5> attrNames{QStringLiteral("L,PL,G_L"), QStringLiteral("Width"),
                                           QStringLiteral("Height"), QStringLiteral("Area"), QStringLiteral("Volume")};
    KespBenchWindow()
    {
        statusBar.AddPanel("rec");
        statusBar.AddPanel("state");
    }
};
