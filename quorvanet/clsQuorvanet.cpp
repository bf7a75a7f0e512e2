// Finding the database file, the one connection and its bracket, and the
// helpers that every member of the database object uses.
#include "quorvanet/clsQuorvanet.h"

#include "platform/basic/Convert.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/Programs.h"
#include "platform/fs/SafeFile.h"
#include "quorvanet/schema/Schema.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <utility>

#include <sys/stat.h>

namespace {

const QString kSep = QStringLiteral("/");
const QString kParent = QStringLiteral("../");
const QString kDataFolder = QStringLiteral("DATA");
const QString kBaza = QStringLiteral("BAZA.mdb");
const QString kDatabase = QStringLiteral("DATABASE.mdb");
constexpr int kAncestors = 4; // the DATA folder is looked for up to the fourth ancestor

// The name of an entry of the folder that equals name without regard to case,
// as the file system spells it; empty when there is none. Hidden entries
// (a leading dot) do not count.
QString EntryName(const QString& folder, const QString& name, QDir::Filters kind)
{
    // The folder is read by names only; the kind is asked of the names that
    // match, mostly one or none. Several spellings of the name are taken in
    // the order of the folder's full listing.
    QStringList spellings;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        if (QString::compare(entries.fileName(), name, Qt::CaseInsensitive) == 0)
            spellings.append(entries.fileName());
    }
    if (spellings.size() == 1) {
        const QFileInfo entry(QDir(folder).filePath(spellings.first()));
        const bool ofKind = (kind & QDir::Dirs) ? entry.isDir() : entry.isFile();
        return ofKind && !entry.isHidden() ? spellings.first() : QString();
    }
    if (spellings.isEmpty())
        return QString();
    for (const QString& entry : QDir(folder).entryList(kind | QDir::NoDotAndDotDot)) {
        if (QString::compare(entry, name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

// Whether a file that the engine cannot open is a damaged database rather
// than a keyed one whose key this program does not have. A plain database
// opens with its own header; a keyed one is whole pages from the first byte
// on. A file that has the plain header and still does not open, or that is
// not whole pages, is neither: it was cut short or overwritten.
bool IsDamagedFile(const QString& source)
{
    constexpr qint64 kSmallestPage = 512;
    QFile file(source);
    if (!fs::OpenForReading(file))
        return false; // unreadable is not damaged: the start says it cannot connect
    const QByteArray header = file.read(16);
    if (header == QByteArrayView("SQLite format 3\0", 16))
        return true;
    const qint64 size = file.size();
    return size > 0 && (size < kSmallestPage || size % kSmallestPage != 0);
}

void ReportDamagedFile(const QString& source)
{
    desktop::MsgBox(QStringLiteral("Файл базы данных повреждён: ") + source, desktop::vbExclamation);
}

} // namespace

namespace {

// After a member met a file that another program holds, how long the next
// ones count as part of the same operation: they fail at once, quietly.
constexpr int kBusyQuietMs = 2000;

QElapsedTimer& LastBusy()
{
    static QElapsedTimer last;
    return last;
}

bool BusyRecently() { return LastBusy().isValid() && LastBusy().elapsed() < kBusyQuietMs; }

bool IsBusyError(const basic::ErrObject& error)
{
    return error.Number == jet::errEngine && error.Description == QLatin1String("database is locked");
}

} // namespace

bool clsQuorvanet::BusySaidAlready(const basic::ErrObject& error)
{
    if (!IsBusyError(error) || !BusyRecently())
        return false;
    LastBusy().start();
    return true;
}

void clsQuorvanet::BusyMet(const basic::ErrObject& error)
{
    if (IsBusyError(error))
        LastBusy().start(); // from the box's closing on
}

int clsQuorvanet::BusyWaitMs() { return BusyRecently() ? 0 : jet::kDefaultBusyTimeoutMs; }

clsQuorvanet::clsQuorvanet()
{
    LastBusy().invalidate(); // a new start begins its own operation
}

clsQuorvanet::~clsQuorvanet() = default;

clsQuorvanet::FileStamp clsQuorvanet::StampOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
            qint64(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

bool clsQuorvanet::ADODB_ConnectedODBC(const QString& sAppPath, QString* naimDB, QString* sDataSourse)
{
    // Taken below, or closed on the way out.
    KeptConnection kept = std::exchange(m_kept, {});
    try {
        const QString program = sAppPath + kSep;
        if (naimDB)
            naimDB->clear();
        m_ptDB = program;

        // The nearest folder DATA above the program folder; the parent steps
        // stay as written.
        for (int level = 1; level <= kAncestors; ++level) {
            m_ptDB += kParent;
            m_dirDB = EntryName(m_ptDB, kDataFolder, QDir::Dirs);
            if (!m_dirDB.isEmpty()) {
                m_ptDB += m_dirDB + kSep;
                break;
            }
        }
        const bool dataFound = !m_dirDB.isEmpty();

        // The program folder first ("BAZA.mdb" before "DATABASE.mdb"), then
        // the DATA folder ("DATABASE.mdb" before "BAZA.mdb").
        m_flDB = EntryName(program, kBaza, QDir::Files);
        if (m_flDB.isEmpty())
            m_flDB = EntryName(program, kDatabase, QDir::Files);
        if (!m_flDB.isEmpty()) {
            m_ptDB = program;
        } else if (dataFound) {
            m_flDB = EntryName(m_ptDB, kDatabase, QDir::Files);
            if (m_flDB.isEmpty())
                m_flDB = EntryName(m_ptDB, kBaza, QDir::Files);
        }
        if (m_flDB.isEmpty())
            return false;

        const QString source = m_ptDB + m_flDB;
        if (sDataSourse)
            *sDataSourse = source;
        if (!QFileInfo(source).isFile())
            return false;

        // First without a password, then with the password setting.
        const int wait = BusyWaitMs();
        std::unique_ptr<jet::Connection> conn;
        bool opened = false;
        if (kept.conn && kept.source == source && kept.stamp == StampOf(source)) {
            conn = std::move(kept.conn);
            conn->SetBusyTimeout(wait);
            opened = true;
        } else {
            conn = std::make_unique<jet::Connection>();
            opened = conn->Open(source, QString(), jet::Connection::Mode::Existing, nullptr, wait);
        }
        if (!opened) {
            QString password = DatabasePassword();
            opened = conn->Open(source, password, jet::Connection::Mode::Existing, nullptr, wait);
            desktop::WipeText(password); // the engine holds its key now
        }
        if (!opened) {
            if (IsDamagedFile(source))
                ReportDamagedFile(source);
            return false;
        }
        if (!IsSoundDatabase(*conn, source))
            return false;
        m_conn = std::move(conn);
        if (naimDB)
            *naimDB = m_flDB;
        return true;
    } catch (...) {
        // Connection failures are silent; the caller decides what to show.
        m_conn.reset();
        return false;
    }
}

bool clsQuorvanet::IsSoundDatabase(jet::Connection& conn, const QString& source)
{
    bool damaged = false;
    try {
        // An empty file or another program's database holds no table of
        // ours: it is not taken, so nothing is written into it.
        if (!schema::HoldsSchemaTable(conn))
            return false;
        // A file found sound is not checked again by this object, so that
        // a series of unbracketed calls pays once.
        damaged = !m_soundFiles.contains(source) && !conn.QuickCheck();
    } catch (const jet::JetError& e) {
        // Another program holds the file past the wait: the connection is
        // kept unchecked, and the member's own statement reports the lock.
        if (e.IsBusy())
            return true;
        if (!e.IsCorrupt())
            return false;
        damaged = true;
    }
    // A damaged file is refused with a message before anything is written.
    if (damaged) {
        ReportDamagedFile(source);
        return false;
    }
    if (!m_soundFiles.contains(source))
        m_soundFiles.append(source);
    return true;
}

bool clsQuorvanet::ConnIsExist(bool& bConn, QString* sNaimDB, QString* sFullFileNameDB)
{
    bConn = false;
    if (m_conn && m_conn->IsOpen())
        return true;
    bConn = ADODB_ConnectedODBC(m_programFolder, sNaimDB, sFullFileNameDB);
    return bConn;
}

bool clsQuorvanet::ConnEnd(bool& bConn)
{
    if (bConn)
        m_conn.reset();
    bConn = false;
    return false;
}

jet::Connection& clsQuorvanet::Db()
{
    if (!m_conn || !m_conn->IsOpen())
        throw jet::JetError(QStringLiteral("Operation is not allowed when the object is closed."));
    // A file just found held is not waited for again by the same operation.
    if (BusyWaitMs() == 0)
        m_conn->SetBusyTimeout(0);
    return *m_conn;
}

jet::Recordset clsQuorvanet::Query(const QString& sql, const QVariantList& params)
{
    return Db().Query(sql, params);
}

qint32 clsQuorvanet::Execute(const QString& sql, const QVariantList& params)
{
    return Db().Execute(sql, params);
}

QString clsQuorvanet::Tbl(const QString& tbl)
{
    const schema::Table* table = schema::FindTable(tbl);
    if (!table)
        throw jet::JetError(QStringLiteral("no such table: ") + tbl);
    return schema::Quoted(table->name);
}

QString clsQuorvanet::Fld(const QString& tbl, const QString& fld)
{
    const schema::Table* table = schema::FindTable(tbl);
    if (!table)
        throw jet::JetError(QStringLiteral("no such table: ") + tbl);
    const schema::Column* column = schema::FindColumn(*table, fld);
    if (!column)
        throw jet::JetError(QStringLiteral("no such column: ") + fld);
    return schema::Quoted(column->name);
}

QString clsQuorvanet::FieldText(const jet::Recordset& rs, int index)
{
    try {
        const QVariant v = rs.Value(index);
        switch (v.typeId()) {
        case QMetaType::UnknownType:
            return QString();
        case QMetaType::LongLong:
            return QString::number(v.toLongLong());
        case QMetaType::Double:
            return basic::CStr(v.toDouble());
        default:
            return v.toString();
        }
    } catch (...) {
        return QString();
    }
}

QString clsQuorvanet::FieldText(const jet::Recordset& rs, const QString& name)
{
    return FieldText(rs, rs.FieldIndex(name));
}

QString clsQuorvanet::DatabasePassword()
{
    return desktop::TakeDatabasePassword(QStringLiteral("*^*"));
}
