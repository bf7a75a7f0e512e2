// Versioned file names: the highest version is the file, a save writes the
// next one beside it and never over a file.
#include "platform/proe/VersionedName.h"
#include "ProeFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using namespace proe;

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(ProeVersions, NamesSplitIntoBaseAndVersion)
{
    struct Case {
        const char* name;
        const char* base;
        int version;
    };
    for (const Case& c : {Case{"x.asm.3", "x.asm", 3}, Case{"x.asm", "x.asm", 0}, Case{"x.prt.12", "x.prt", 12},
                          Case{"x.7", "x.7", 0}, Case{"x.drw.0", "x.drw.0", 0}, Case{"x.drw.03", "x.drw.03", 0},
                          Case{"a.b.drw.2", "a.b.drw", 2}}) {
        const VersionedName parsed = VersionedName::Parse(QString::fromLatin1(c.name));
        EXPECT_EQ(parsed.base, QLatin1String(c.base)) << c.name;
        EXPECT_EQ(parsed.version, c.version) << c.name;
    }
}

TEST(ProeVersions, TheHighestVersionIsTheFileAndSavesAddOne)
{
    // The same with the folder's listing kept for a walk: the walk's own
    // saves are seen.
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "listing kept" : "listed at each call");
        std::optional<FolderListings> listings;
        if (kept)
            listings.emplace();
        QTemporaryDir dir;
        const QString folder = dir.path();
        for (const char* name : {"k.prt.3", "k.prt.12", "k.prt.7", "other.prt.40"})
            ASSERT_TRUE(proe_fixtures::WriteFixture(folder + "/" + name, name));
        EXPECT_EQ(HighestVersion(folder + "/k.prt"), folder + "/k.prt.12");
        EXPECT_EQ(HighestVersion(folder + "/K.PRT.3"), folder + "/k.prt.12");
        EXPECT_EQ(HighestVersion(folder + "/none.prt"), QString());

        // Three saves from ".1": ".2", ".3", ".4"; the old files stay as they were.
        ASSERT_TRUE(proe_fixtures::WriteFixture(folder + "/s.drw.1", "one"));
        for (int n = 2; n <= 4; ++n) {
            const auto saved = SaveNewVersion(folder + "/s.drw.1", QByteArray::number(n));
            ASSERT_TRUE(saved) << saved.Description().toStdString();
            EXPECT_EQ(saved.Value(), folder + QStringLiteral("/s.drw.%1").arg(n));
        }
        EXPECT_EQ(HighestVersion(folder + "/s.drw"), folder + "/s.drw.4");
        EXPECT_EQ(FileBytes(folder + "/s.drw.1"), "one");
        EXPECT_EQ(FileBytes(folder + "/s.drw.3"), "3");

        // An unversioned file is version 0: its first save writes ".1".
        ASSERT_TRUE(proe_fixtures::WriteFixture(folder + "/u.asm", "zero"));
        EXPECT_EQ(SaveNewVersion(folder + "/u.asm", "1").ValueOr(QString()), folder + "/u.asm.1");
        EXPECT_EQ(FileBytes(folder + "/u.asm"), "zero");
    }
}

TEST(ProeVersions, AReadOnlyFolderRefusesTheSave)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders";
    QTemporaryDir dir;
    ASSERT_TRUE(proe_fixtures::WriteFixture(dir.filePath("ro/p.prt.1"), "one"));
    QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
    const auto saved = SaveNewVersion(dir.filePath("ro/p.prt.1"), "two");
    QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.Description().startsWith(dir.filePath("ro/p.prt.2") + ": ")) << saved.Description().toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("ro/p.prt.2")));
}

} // namespace
