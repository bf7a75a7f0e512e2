#pragma once
// For tests: points MAVO_PLATFORM_ROOT at a fresh temporary folder while the
// object lives, so that no test touches the user's own platform root.
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace registry {

class TempPlatformRoot {
public:
    TempPlatformRoot()
        : m_hadOld(qEnvironmentVariableIsSet("MAVO_PLATFORM_ROOT")),
          m_old(qgetenv("MAVO_PLATFORM_ROOT"))
    {
        qputenv("MAVO_PLATFORM_ROOT", m_dir.path().toLocal8Bit());
    }
    ~TempPlatformRoot()
    {
        if (m_hadOld)
            qputenv("MAVO_PLATFORM_ROOT", m_old);
        else
            qunsetenv("MAVO_PLATFORM_ROOT");
    }
    TempPlatformRoot(const TempPlatformRoot&) = delete;
    TempPlatformRoot& operator=(const TempPlatformRoot&) = delete;

    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_hadOld;
    QByteArray m_old;
};

} // namespace registry
