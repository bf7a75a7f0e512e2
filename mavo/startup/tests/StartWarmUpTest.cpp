// The start's warm-up thread: what it leaves behind is what the main thread
// then finds done, a failure in it is left for the start's own loading to
// report, and it ends however the start ends.
#include "mavo/startup/StartWarmUp.h"
#include "platform/com/ComLibrary.h"
#include "platform/forms/Application.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

// Whether the process has the library loaded, without loading it.
bool WarmUpTestLoaded(const QString& file)
{
    void* handle = dlopen(QFile::encodeName(file).constData(), RTLD_LAZY | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}

} // namespace

TEST(StartWarmUp, AStartThatEndsBeforeItsApplicationObjectEndsTheThreadWithoutQt)
{
    if (QCoreApplication::instance())
        GTEST_SKIP() << "needs a process whose application object is not made yet";
    // Had the thread asked the font database anything without an
    // application object, Qt would have ended the process.
    StartWarmUp warmUp;
    warmUp.FontsReady(); // returns at once: nobody fills the database yet
    warmUp.Join();
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST(StartWarmUp, FillsTheFontDatabaseAndLoadsTheStartLibraries)
{
    const QStringList libraries = StartWarmUp::StartLibraries(QStringLiteral(MAVO_PROGRAM_DIR));
    ASSERT_EQ(libraries.size(), 2);
    for (const QString& library : libraries) {
        ASSERT_TRUE(QFile::exists(library)) << qPrintable(library);
        ASSERT_FALSE(WarmUpTestLoaded(library)) << qPrintable(library);
    }
    StartWarmUp warmUp;
    forms::EnsureApplication();
    warmUp.ApplicationMade(libraries);
    warmUp.FontsReady();
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
    // A font the start adds afterwards (the fonts key's) is listed with the
    // families the thread found.
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(MAVO_PROGRAM_DIR "/isocpeur.ttf"));
    ASSERT_GE(id, 0);
    EXPECT_TRUE(QFontDatabase::families().contains(QStringLiteral("ISOCPEUR")));
    warmUp.Join();
    for (const QString& library : libraries)
        EXPECT_TRUE(WarmUpTestLoaded(library)) << qPrintable(library);
}

TEST(StartWarmUp, ALibraryItCouldNotLoadIsReportedByTheStartsOwnLoading)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString library = StartWarmUp::StartLibraries(folder.path()).constFirst();
    QFile file(library);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a library\n");
    file.close();
    StartWarmUp warmUp;
    forms::EnsureApplication();
    warmUp.ApplicationMade(StartWarmUp::StartLibraries(folder.path()));
    warmUp.Join();
    QString error;
    EXPECT_EQ(com::ComLibrary().Load(library, &error), com::ComLibrary::LoadResult::CannotLoad);
    EXPECT_TRUE(error.contains(library)) << qPrintable(error);
}
