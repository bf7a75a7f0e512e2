#include "mavo/startup/StartWarmUp.h"

#include <QFile>
#include <QFontDatabase>
#include <QImageReader>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>

StartWarmUp::StartWarmUp() : m_thread([this] { Run(); }) {}

StartWarmUp::~StartWarmUp() { Join(); }

void StartWarmUp::ApplicationMade(const QStringList& libraries)
{
    {
        const std::lock_guard lock(m_mutex);
        m_libraries = libraries;
        m_applicationMade = true;
    }
    m_changed.notify_all();
}

void StartWarmUp::FontsReady()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_fontsReady || m_stop || !m_applicationMade; });
}

void StartWarmUp::Join()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

QStringList StartWarmUp::StartLibraries(const QString& programFolder)
{
    return {programFolder + QStringLiteral("/libquorvanet.so"), programFolder + QStringLiteral("/libnorwel.so")};
}

void StartWarmUp::Run()
{
    // The configuration files parsed and the caches read: the longest part
    // of the font database's filling, and one that needs no Qt yet.
    FcInit();
    QStringList libraries;
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_applicationMade || m_stop; });
        if (m_stop && !m_applicationMade)
            return;
        libraries = m_libraries;
    }
    // QFontDatabase is thread-safe: the families asked for fill the
    // database once for the whole process.
    static_cast<void>(QFontDatabase::families());
    {
        const std::lock_guard lock(m_mutex);
        m_fontsReady = true;
    }
    m_changed.notify_all();
    for (const QString& library : libraries) {
        // Kept loaded for the run, as the start's own loading keeps it; a
        // failure is left for that loading to report.
        static_cast<void>(dlopen(QFile::encodeName(library).constData(), RTLD_LAZY));
    }
    // The plugins' index that the first image read consults.
    static_cast<void>(QImageReader::supportedImageFormats());
}
