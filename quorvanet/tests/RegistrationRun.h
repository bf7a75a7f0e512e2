#pragma once
// Runs the registration tool of the program folder, as the installer does,
// for the tests of the libraries registered by ProgID.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace quorvanet_test {

// Its exit code; -1 when it did not end within 20 s, -2 when it crashed.
inline int RunRegistrationTool(const QString& programDir, const QStringList& args)
{
    QProcess tool;
    tool.start(programDir + QStringLiteral("/regsvr32"), args);
    if (!tool.waitForFinished(20000))
        return -1;
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -2;
}

} // namespace quorvanet_test
