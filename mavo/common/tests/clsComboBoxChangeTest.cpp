#include "WindowTestSupport.h"

#include "mavo/common/clsComboBoxChange.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/tests/ComboItems.h"
#include "platform/registry/Registry.h"
#include "platform/registry/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

const QString kApp = QStringLiteral("mavo");
const QString kSect = QStringLiteral("frmTest");
const QString kRecentKey = QStringLiteral("Recent");

QString Stored(const QString& key)
{
    return registry::GetSetting(kApp, kSect, key, QStringLiteral("<absent>"));
}

// The per-place form read back: the 50 values, free places included.
QStringList StoredPlaces()
{
    QStringList places;
    for (int i = 0; i < clsComboBoxChange::kEntries; ++i)
        places.append(Stored(kRecentKey + QString::number(i)));
    return places;
}

QStringList Places(QStringList entries)
{
    while (entries.size() < clsComboBoxChange::kEntries)
        entries.append(QString());
    return entries;
}

void Save(const QString& key, const QString& value)
{
    ASSERT_TRUE(registry::SaveSetting(kApp, kSect, key, value));
}

class ComboBoxChangeTest : public WindowTest {
protected:
    forms::ComboBox m_cb{nullptr, QStringLiteral("cbRecent")};
    clsComboBoxChange m_recent;
};

} // namespace

TEST_F(ComboBoxChangeTest, EnteredTextGoesToTheHeadAndReplacesAnEqualOneInAnyCase)
{
    for (const bool bString : {true, false}) {
        clsComboBoxChange recent;
        recent.ComboBoxItemsAdd(m_cb, kApp, kSect, kRecentKey, false, bString);
        for (const char* text : {"Болт", "винт", "гайка", "БОЛТ"})
            recent.ComboBoxTextChange(m_cb, QString::fromUtf8(text), false, kApp, kSect, kRecentKey, false, bString);
        const QStringList expected = {"БОЛТ", "гайка", "винт"};
        EXPECT_EQ(ComboItems(m_cb), expected) << bString;
        if (bString)
            EXPECT_EQ(Stored(kRecentKey), QString::fromUtf8("БОЛТ гайка винт"));
        else
            EXPECT_EQ(StoredPlaces(), Places(expected));
    }
}

TEST_F(ComboBoxChangeTest, AFullListLoadsWholeAndDropsItsOldestEntryOnANewOne)
{
    QStringList newestFirst;
    for (int i = 49; i >= 0; --i)
        newestFirst.append(QStringLiteral("t%1").arg(i));
    for (const bool bString : {true, false}) {
        ASSERT_TRUE(registry::DeleteSetting(kApp));
        if (bString) {
            Save(kRecentKey, newestFirst.join(' '));
        } else {
            for (int i = 0; i < newestFirst.size(); ++i)
                Save(kRecentKey + QString::number(i), newestFirst[i]);
        }
        clsComboBoxChange recent;
        recent.ComboBoxItemsAdd(m_cb, kApp, kSect, kRecentKey, false, bString);
        EXPECT_EQ(ComboItems(m_cb), newestFirst) << bString;

        recent.ComboBoxTextChange(m_cb, QStringLiteral("new"), false, kApp, kSect, kRecentKey, false, bString);
        QStringList expected = newestFirst;
        expected.prepend(QStringLiteral("new"));
        expected.removeLast(); // "t0", the oldest
        EXPECT_EQ(ComboItems(m_cb), expected) << bString;
        if (bString)
            EXPECT_EQ(Stored(kRecentKey), expected.join(' '));
        else
            EXPECT_EQ(StoredPlaces(), expected);
    }
}

TEST_F(ComboBoxChangeTest, LoadingShowsTheStoredListAndWritesNothing)
{
    struct Case {
        const char* stored;
        QStringList shown;
    };
    const Case cases[] = {
        {"a b c", {"a", "b", "c"}},
        {"  a  b c  ", {"a", "b", "c"}}, // two blanks leave a free place, which closes
        {"", {}},
        {"one", {"one"}},
        {"A a", {"A"}}, // equal entries in the store: the newer stays
    };
    QStringList sixty;
    for (int i = 0; i < 60; ++i)
        sixty.append(QStringLiteral("p%1").arg(i));
    const QByteArray sixtyStored = sixty.join(' ').toUtf8();
    std::vector<Case> all(std::begin(cases), std::end(cases));
    all.push_back({sixtyStored.constData(), sixty.mid(0, 50)}); // only the first fifty pieces
    for (const Case& c : all) {
        Save(kRecentKey, QString::fromUtf8(c.stored));
        m_cb.Text(QStringLiteral("typed"));
        clsComboBoxChange recent;
        recent.ComboBoxItemsAdd(m_cb, kApp, kSect, kRecentKey);
        EXPECT_EQ(ComboItems(m_cb), c.shown) << c.stored;
        EXPECT_EQ(m_cb.Text(), "") << "a load clears the edit text";
        EXPECT_EQ(Stored(kRecentKey), QString::fromUtf8(c.stored)) << "nothing is written on load";
    }
    EXPECT_EQ(registry::ValueNames(registry::HKEY_CURRENT_USER, registry::SettingsKey(kApp, kSect)),
              QStringList({kRecentKey}));
}

TEST_F(ComboBoxChangeTest, SingleValueFormCutsAnEntryWithABlankIntoTwo)
{
    m_recent.ComboBoxItemsAdd(m_cb, kApp, kSect, kRecentKey);
    m_recent.ComboBoxTextChange(m_cb, QStringLiteral("x"), false, kApp, kSect, kRecentKey);
    m_recent.ComboBoxTextChange(m_cb, QStringLiteral("Болт М12"), false, kApp, kSect, kRecentKey);
    EXPECT_EQ(ComboItems(m_cb), QStringList({QString::fromUtf8("Болт М12"), "x"}));

    clsComboBoxChange next;
    next.ComboBoxItemsAdd(m_cb, kApp, kSect, kRecentKey);
    EXPECT_EQ(ComboItems(m_cb), QStringList({QString::fromUtf8("Болт"), QString::fromUtf8("М12"), "x"}));
}

TEST_F(ComboBoxChangeTest, PerPlaceFormClosesGapsAndKeepsBlanks)
{
    Save("Recent3", "first entry");
    Save("Recent10", "second");
    Save("Recent49", "third");
    m_recent.ComboBoxItemsAdd(m_cb, kApp, kSect, kRecentKey, false, false);
    EXPECT_EQ(ComboItems(m_cb), QStringList({"first entry", "second", "third"}));
    EXPECT_EQ(Stored("Recent0"), "<absent>") << "nothing is written on load";

    m_recent.ComboBoxTextChange(m_cb, QStringLiteral("new"), false, kApp, kSect, kRecentKey, false, false);
    EXPECT_EQ(StoredPlaces(), Places({"new", "first entry", "second", "third"}));
}

TEST_F(ComboBoxChangeTest, PathsOfMissingFilesGoAtTheNextLoadAndFromTheStoreAtTheNextChange)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto make = [&](const QString& name) {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return QDir::toNativeSeparators(f.fileName());
    };
    const QString kept = make("kept.CATDrawing");
    const QString deleted = make("deleted.CATDrawing");
    const QString hidden = make(".hidden.CATDrawing");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const QString folder = QDir::toNativeSeparators(dir.filePath("folder"));

    int place = 0;
    for (const QString& path : {kept, deleted, hidden, folder})
        Save(kRecentKey + QString::number(place++), path);
    ASSERT_TRUE(QFile::remove(deleted));

    // Without bPath every entry is taken as it is.
    clsComboBoxChange asText;
    asText.ComboBoxItemsAdd(m_cb, kApp, kSect, kRecentKey, false, false);
    EXPECT_EQ(ComboItems(m_cb), QStringList({kept, deleted, hidden, folder}));

    m_recent.ComboBoxItemsAdd(m_cb, kApp, kSect, kRecentKey, true, false);
    EXPECT_EQ(ComboItems(m_cb), QStringList({kept}));
    EXPECT_EQ(Stored("Recent1"), deleted) << "still stored until the next change";

    m_recent.ComboBoxTextChange(m_cb, kept, false, kApp, kSect, kRecentKey, true, false);
    EXPECT_EQ(StoredPlaces(), Places({kept}));
}

TEST_F(ComboBoxChangeTest, AChangeKeepsTheEditTextAndAnEmptyTextMovesNothing)
{
    m_recent.ComboBoxItemsAdd(m_cb, kApp, kSect, kRecentKey);
    m_recent.ComboBoxTextChange(m_cb, QStringLiteral("a"), false, kApp, kSect, kRecentKey);
    m_recent.ComboBoxTextChange(m_cb, QStringLiteral("b"), false, kApp, kSect, kRecentKey);

    int changes = 0;
    m_cb.Change = [&] { ++changes; };
    m_cb.ListIndex(1); // the user picks "a" from the list
    changes = 0;
    m_recent.ComboBoxTextChange(m_cb, QStringLiteral("a"), false, kApp, kSect, kRecentKey);
    EXPECT_EQ(m_cb.Text(), "a");
    EXPECT_EQ(changes, 0) << "rebuilding the list raises no Change";
    EXPECT_EQ(ComboItems(m_cb), QStringList({"a", "b"}));

    m_cb.Text(QStringLiteral("half typed"));
    m_recent.ComboBoxTextChange(m_cb, QString(), false, kApp, kSect, kRecentKey);
    EXPECT_EQ(m_cb.Text(), "half typed");
    EXPECT_EQ(ComboItems(m_cb), QStringList({"a", "b"}));
    EXPECT_EQ(Stored(kRecentKey), "a b");
}

TEST_F(ComboBoxChangeTest, ShowingOnlyStoresNothing)
{
    m_recent.ComboBoxTextChange(m_cb, QStringLiteral("shown"), true, kApp, kSect, kRecentKey);
    EXPECT_EQ(ComboItems(m_cb), QStringList({"shown"}));
    EXPECT_EQ(Stored(kRecentKey), "<absent>");
}
