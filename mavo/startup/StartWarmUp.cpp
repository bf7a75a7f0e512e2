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
        m_applicationMade = true;
    }
    m_changed.notify_all();
    if (!libraries.isEmpty())
        m_libraryThread = std::thread([libraries] { LoadLibraries(libraries); });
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
    if (m_libraryThread.joinable())
        m_libraryThread.join();
}

QStringList StartWarmUp::StartLibraries(const QString& programFolder)
{
    return {programFolder + QStringLiteral("/libquorvanet.so"), programFolder + QStringLiteral("/libnorwel.so")};
}

void StartWarmUp::LoadLibraries(const QStringList& libraries)
{
    // Kept loaded for the run, as the start's own loading keeps them; a
    // failure is left for that loading to report.
    for (const QString& library : libraries)
        static_cast<void>(dlopen(QFile::encodeName(library).constData(), RTLD_LAZY));
}

void StartWarmUp::Run()
{
    // The configuration files parsed and the caches read: the longest part
    // of the font database's filling, and one that needs no Qt yet.
    FcInit();
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_applicationMade || m_stop; });
        if (!m_applicationMade)
            return;
    }
    // QFontDatabase is thread-safe: the families asked for fill the
    // database once for the whole process.
    static_cast<void>(QFontDatabase::families());
    {
        const std::lock_guard lock(m_mutex);
        m_fontsReady = true;
    }
    m_changed.notify_all();
    // The plugins' index that the first image read consults.
    static_cast<void>(QImageReader::supportedImageFormats());
}
