// The database under the faults of a user's machine: a file that another
// program holds, texts that are not valid UTF-16, empty, foreign and damaged
// files, files of earlier builds, the engine's own shells, and two programs
// storing at once.
#include "quorvanet/clsQuorvanet.h"

#include "platform/desktop/MsgBox.h"
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/schema/Schema.h"
#include "quorvanet/tests/TestDb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

using quorvanet_test::TestDb;

bool StoreDocument(clsQuorvanet& q, const QString& oboz, const QString& naim)
{
    clsAttDoc doc;
    doc.aOboz(oboz);
    doc.aNaim(naim);
    return q.AttribsToDB(doc, QStringLiteral("PC"), QStringLiteral("user"));
}

QString LoadedNaim(clsQuorvanet& q, const QString& oboz)
{
    clsAttDoc doc;
    doc.aOboz(oboz);
    q.AttribsFromDOCUS(doc, QStringLiteral("Excel"));
    return doc.aNaim();
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(BusyDatabase, AFileLockedForAMomentIsWaitedForAndTheStoreLands)
{
    TestDb db;
    auto q = db.NewQuorvanet();
    desktop::MsgBoxRecorder boxes;
    db.Db().ExecuteScript("BEGIN EXCLUSIVE;"); // as another program writing
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        db.Db().ExecuteScript("COMMIT;");
    });
    const bool stored = StoreDocument(*q, "АБВГ.001", "Корпус");
    release.join();
    EXPECT_TRUE(stored);
    EXPECT_EQ(db.Scalar("SELECT NAIM FROM DOCUS WHERE OBOZ = 'АБВГ.001';"), "Корпус");
    EXPECT_TRUE(boxes.Prompts().isEmpty());
}

TEST(BusyDatabase, ALockHeldPastTheWaitIsTheMembersMessageNotAMissingConnection)
{
    TestDb db;
    auto q = db.NewQuorvanet();
    desktop::MsgBoxRecorder boxes;
    db.Db().ExecuteScript("BEGIN EXCLUSIVE;");
    EXPECT_FALSE(StoreDocument(*q, "АБВГ.001", "Корпус"));
    db.Db().ExecuteScript("COMMIT;");
    ASSERT_EQ(boxes.Prompts().size(), 1) << qPrintable(boxes.Prompts().join('\n'));
    EXPECT_TRUE(boxes.Prompts()[0].contains(": database is locked")) << qPrintable(boxes.Prompts()[0]);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM DOCUS;"), "0");
}

// One operation that meets a held file is told once: its first member
// says so, the others fail at once and quietly; one begun later says it
// again.
TEST(BusyDatabase, AHeldFileIsSaidOnceAnOperationAndWaitedForOnce)
{
    TestDb db;
    auto q = db.NewQuorvanet();
    desktop::MsgBoxRecorder boxes;
    db.Db().ExecuteScript("BEGIN EXCLUSIVE;");
    QElapsedTimer waited;
    waited.start();
    EXPECT_FALSE(StoreDocument(*q, "АБВГ.001", "Корпус"));
    EXPECT_LT(waited.elapsed(), 8000) << "the held file is waited for once";
    QElapsedTimer rest;
    rest.start();
    (void)LoadedNaim(*q, "АБВГ.001");
    EXPECT_FALSE(StoreDocument(*q, "АБВГ.002", "Крышка"));
    EXPECT_LT(rest.elapsed(), 1500) << "the rest of the operation does not wait again";
    EXPECT_EQ(boxes.Prompts().size(), 1) << qPrintable(boxes.Prompts().join('\n'));

    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    EXPECT_FALSE(StoreDocument(*q, "АБВГ.003", "Вал"));
    EXPECT_EQ(boxes.Prompts().size(), 2) << "a later operation is told again";
    db.Db().ExecuteScript("COMMIT;");
    EXPECT_TRUE(StoreDocument(*q, "АБВГ.004", "Ось")) << "and the file is used again once free";
}

TEST(DesignationTexts, DifferentTextsStayDifferentKeysOrAreRefused)
{
    TestDb db;
    auto q = db.NewQuorvanet();
    desktop::MsgBoxRecorder boxes;
    const QString plain = u"АБВГ.001"_qs;
    const QString withMark = QChar(0xFEFF) + plain;
    ASSERT_TRUE(StoreDocument(*q, plain, "Корпус"));
    ASSERT_TRUE(StoreDocument(*q, withMark, "Крышка"));
    EXPECT_EQ(LoadedNaim(*q, plain), "Корпус");
    EXPECT_EQ(LoadedNaim(*q, withMark), "Крышка");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM DOCUS;"), "2");

    // Unpaired surrogates, which the engine would turn into one character.
    for (const QChar half : {QChar(0xD800), QChar(0xDC00)}) {
        SCOPED_TRACE(int(half.unicode()));
        EXPECT_FALSE(StoreDocument(*q, plain + half, "Вал"));
    }
    const QStringList refused = {"DocumIsExist: the text of parameter 1 is not valid Unicode",
                                 "Документ в базу данных не добавлен"};
    EXPECT_EQ(boxes.Prompts(), refused + refused);
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM DOCUS;"), "2");
    EXPECT_EQ(LoadedNaim(*q, plain), "Корпус") << "no document was overwritten";
}

// A text that opens with a byte-order mark is a text of its own: every
// store keeps the mark as its first character, and so does every read.
TEST(DesignationTexts, ALeadingByteOrderMarkIsStoredAndReadAsGiven)
{
    TestDb db;
    auto q = db.NewQuorvanet();
    desktop::MsgBoxRecorder boxes;
    const QString text = QString(QChar(0xFEFF)) + QChar(0x202E) + u"abc"_qs;
    const QString hex = "EFBBBFE280AE616263";

    clsAttDoc doc;
    doc.aOboz(text);
    doc.aNaim(text);
    doc.aProj(text);
    ASSERT_TRUE(q->AttribsToDB(doc, "PC", "user"));
    EXPECT_EQ(db.Scalar("SELECT hex(OBOZ) FROM DOCUS;"), hex);
    EXPECT_EQ(db.Scalar("SELECT hex(NAIM) FROM DOCUS;"), hex);
    EXPECT_EQ(db.Scalar("SELECT hex(PROJ) FROM PROJS;"), hex);
    clsAttDoc loaded;
    loaded.aOboz(text);
    q->AttribsFromDOCUS(loaded, "Excel");
    EXPECT_EQ(loaded.aOboz(), text) << "read back as stored";
    EXPECT_EQ(loaded.aNaim(), text);

    EXPECT_EQ(q->DocumToDB(text), 1);
    EXPECT_EQ(db.Scalar("SELECT hex(DOCUM) FROM DOCUMS;"), hex);

    qint32 rid = 0;
    EXPECT_EQ(q->TTPointInToDB(text, rid, "1"), 1);
    EXPECT_EQ(db.Scalar("SELECT hex(TT) FROM TTS WHERE TT_ID = ?;", {rid}), hex);

    db.Exec("INSERT INTO SETTS (CMPU) VALUES ('PC');");
    EXPECT_EQ(q->AttribSetByDefault("DESI", text, "PC"), 1);
    EXPECT_EQ(db.Scalar("SELECT hex(DESI) FROM SETTS WHERE CMPU = 'PC';"), hex);
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << boxes.Prompts().join('\n').toStdString();
}

class ForeignFiles : public ::testing::Test {
protected:
    // Replaces the test database by the bytes given, and tries to connect.
    bool ConnectTo(const QByteArray& bytes)
    {
        {
            QFile file(db.DatabasePath());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
        bool bConn = false;
        const bool connected = q->ConnIsExist(bConn);
        q->ConnEnd(bConn);
        return connected;
    }
    TestDb db;
    std::unique_ptr<clsQuorvanet> q = db.NewQuorvanet();
    desktop::MsgBoxRecorder boxes;
};

TEST_F(ForeignFiles, AnEmptyFileOrAnotherProgramsDatabaseIsNoConnection)
{
    EXPECT_FALSE(ConnectTo(QByteArray()));
    EXPECT_FALSE(StoreDocument(*q, "АБВГ.001", "Корпус"));
    EXPECT_EQ(QFileInfo(db.DatabasePath()).size(), 0) << "nothing was written into the empty file";

    const QString other = QFileInfo(db.DatabasePath()).path() + "/other.db";
    {
        jet::Connection foreign;
        ASSERT_TRUE(foreign.Open(other, QString(), jet::Connection::Mode::Create));
        foreign.ExecuteScript("CREATE TABLE PARTS (NAME TEXT); INSERT INTO PARTS VALUES ('x');");
    }
    const QByteArray foreign = FileBytes(other);
    EXPECT_FALSE(ConnectTo(foreign));
    EXPECT_FALSE(StoreDocument(*q, "АБВГ.001", "Корпус"));
    EXPECT_EQ(FileBytes(db.DatabasePath()), foreign);
    EXPECT_TRUE(boxes.Prompts().isEmpty()) << "start-up says that there is no connection";
}

TEST_F(ForeignFiles, ADamagedFileIsRefusedWithAMessageAndNotWritten)
{
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(StoreDocument(*q, QString("АБВГ.%1").arg(i), QString(200, u'ж')));
    const QByteArray sound = FileBytes(db.DatabasePath());
    const int pageSize = db.Scalar("PRAGMA page_size;").toInt();
    const int root = db.Scalar("SELECT rootpage FROM sqlite_master WHERE name = 'DOCUS';").toInt();
    db.Db().Close();
    q = db.NewQuorvanet(); // a new start: this object found the file sound
    QByteArray damaged = sound;
    damaged.replace((root - 1) * pageSize, 16, QByteArray(16, '\x7f')); // the table's root page

    EXPECT_FALSE(ConnectTo(damaged));
    EXPECT_FALSE(StoreDocument(*q, "АБВГ.999", "Корпус"));
    EXPECT_EQ(FileBytes(db.DatabasePath()), damaged) << "nothing was written to it";
    ASSERT_FALSE(boxes.Prompts().isEmpty());
    EXPECT_EQ(boxes.Prompts().first(), "Файл базы данных повреждён: " + db.ProgramFolder() + "/BAZA.mdb");
}

TEST_F(ForeignFiles, ATruncatedOrOverwrittenFileIsNamedDamaged)
{
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(StoreDocument(*q, QString("АБВГ.%1").arg(i), QString(200, u'ж')));
    const QByteArray sound = FileBytes(db.DatabasePath());
    const int pageSize = db.Scalar("PRAGMA page_size;").toInt();
    db.Db().Close();
    QRandomGenerator random(46);
    QByteArray noise(10000, '\0');
    for (char& c : noise)
        c = char(random.bounded(256));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut inside the header", sound.left(60)},
        {"cut inside the first page", sound.left(pageSize / 2)},
        {"random bytes", noise},
        {"the header, then random bytes", sound.left(16) + noise},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        q = db.NewQuorvanet(); // a new start each time
        boxes.Clear();
        EXPECT_FALSE(ConnectTo(c.bytes));
        EXPECT_EQ(FileBytes(db.DatabasePath()), c.bytes) << "nothing was written to it";
        EXPECT_EQ(boxes.Prompts(), QStringList{"Файл базы данных повреждён: " + db.ProgramFolder() + "/BAZA.mdb"});
    }
}

TEST(EarlierBuilds, AFileWithTheLibrarysOwnCollationIsConvertedWithEveryRow)
{
    TestDb db;
    const QString path = db.DatabasePath();
    QFile::remove(path);
    {
        jet::Connection old;
        ASSERT_TRUE(old.Open(path, QString(), jet::Connection::Mode::Create));
        for (const schema::Table& table : schema::Tables())
            old.Execute(schema::CreateStatement(table).replace("COLLATE NOCASE", "COLLATE MAVO_NOCASE"));
        old.Execute("INSERT INTO DOCUS (OBOZ, NAIM) VALUES ('АБВГ.001', 'Корпус'), ('абвг.002', 'Крышка');");
        old.Execute("INSERT INTO DOCUMS (DOCUM) VALUES ('ГОСТ 7798-70');");
        old.Execute("DELETE FROM DOCUMS;"); // the counter stays at 1
    }
    auto q = db.NewQuorvanet();
    desktop::MsgBoxRecorder boxes;
    EXPECT_EQ(LoadedNaim(*q, "абвг.001"), "Корпус") << "found without regard to case";
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM sqlite_master WHERE instr(sql, 'MAVO_NOCASE') > 0;"), "0");
    EXPECT_EQ(db.Scalar("SELECT group_concat(OBOZ || '=' || NAIM, ';') FROM DOCUS;"),
              "АБВГ.001=Корпус;абвг.002=Крышка");
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM DOCUS WHERE OBOZ = 'АБВГ.002';"), "1");
    EXPECT_EQ(q->DocumToDB("ГОСТ 1"), 1);
    EXPECT_EQ(db.Scalar("SELECT DOCUM_ID FROM DOCUMS;"), "2") << "the counter was kept";
    EXPECT_EQ(db.Scalar("PRAGMA integrity_check;"), "ok");
    EXPECT_TRUE(boxes.Prompts().isEmpty());
}

// The engine's own shells on a copy of the demo database: no collation,
// function or library of ours is needed.
class Shells : public ::testing::Test {
protected:
    void SetUp() override
    {
        demo = dir.filePath("BAZA.mdb");
        ASSERT_TRUE(QFile::copy(QUORVANET_DEMO_DB, demo));
    }
    QString Run(const QString& shell, const QStringList& args, const QByteArray& input = {})
    {
        QProcess p;
        p.start(shell, args);
        if (!p.waitForStarted()) {
            ADD_FAILURE() << "no shell " << shell.toStdString() << " (build.sh installs it)";
            return {};
        }
        p.write(input);
        p.closeWriteChannel();
        p.waitForFinished(30000);
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }
    QTemporaryDir dir;
    QString demo;
};

TEST_F(Shells, TheDemoDatabaseIsQueriedDumpedReloadedAndExported)
{
    EXPECT_EQ(Run("sqlite3", {demo, "SELECT NAIMS FROM NAIMS WHERE NAIM = 'Болт' ORDER BY NAIM;"}), "Болты");
    EXPECT_EQ(Run("sqlite3", {demo, "SELECT COUNT(*) FROM (SELECT TDOC FROM TDOCS GROUP BY TDOC ORDER BY TDOC);"}), "13");

    const QString copy = dir.filePath("copy.db");
    Run("sqlite3", {copy}, Run("sqlite3", {demo, ".dump"}).toUtf8());
    const QString count = "SELECT name || (SELECT '') FROM sqlite_master WHERE type = 'table' ORDER BY name;";
    EXPECT_EQ(Run("sqlite3", {copy, count}), Run("sqlite3", {demo, count}));
    EXPECT_EQ(Run("sqlite3", {copy, "SELECT COUNT(*) FROM TTSTORS;"}), Run("sqlite3", {demo, "SELECT COUNT(*) FROM TTSTORS;"}));
    EXPECT_EQ(Run("sqlite3", {copy, "PRAGMA integrity_check;"}), "ok");

    const QString keyed = dir.filePath("keyed.mdb");
    Run("sqlcipher", {demo}, ("ATTACH DATABASE '" + keyed + "' AS keyed KEY 'k1';"
                              "SELECT sqlcipher_export('keyed'); DETACH DATABASE keyed;").toUtf8());
    jet::Connection opened;
    ASSERT_TRUE(opened.Open(keyed, "k1"));
    EXPECT_EQ(opened.Query("SELECT COUNT(*) FROM TDOCS WHERE TDOC = 'сборочный чертеж';").Value(0).toInt(), 1);
}

// Two programs storing into one database at once: every store lands or says
// why, and the file stays sound.
TEST(TwoPrograms, StoringAtOnceLosesNothing)
{
    TestDb db;
    constexpr int kCount = 40;
    QTemporaryDir logs;
    QList<QProcess*> writers;
    for (const QString prefix : {"А.", "Б."}) {
        auto* p = new QProcess;
        auto env = QProcessEnvironment::systemEnvironment();
        env.insert("MAVO_MESSAGE_LOG", logs.filePath(prefix));
        p->setProcessEnvironment(env);
        p->start(QUORVANET_STORE_WRITER, {db.ProgramFolder(), prefix, QString::number(kCount)});
        writers << p;
    }
    for (int i = 0; i < writers.size(); ++i) {
        QProcess* p = writers[i];
        const QString prefix = i == 0 ? "А." : "Б.";
        ASSERT_TRUE(p->waitForFinished(120000));
        const int landed = QString::fromUtf8(p->readAllStandardOutput()).trimmed().toInt();
        const QByteArray messages = FileBytes(logs.filePath(prefix));
        EXPECT_EQ(landed + messages.count('\n'), kCount) << messages.toStdString();
        EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM DOCUS WHERE OBOZ LIKE ?;", {prefix + "%"}).toInt(), landed);
        delete p;
    }
    EXPECT_EQ(db.Scalar("PRAGMA integrity_check;"), "ok");
}

} // namespace
