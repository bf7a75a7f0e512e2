#include "platform/excel/xlsx/ZipPackage.h"

#include <QStringList>
#include <zip.h>

#include <memory>

namespace excel::detail {

namespace {

// 1 January 1980, midnight: the earliest zip time, the same in every zone.
constexpr zip_uint16_t kDosTime = 0;
constexpr zip_uint16_t kDosDate = (1 << 5) | 1;

QString ZipError(zip_error_t* error) { return QString::fromUtf8(zip_error_strerror(error)); }

bool SafeName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.startsWith(u'\\') || name.contains(u':'))
        return false;
    const QStringList parts = QString(name).replace(u'\\', u'/').split(u'/');
    return !parts.contains(QStringLiteral(".."));
}

} // namespace

bool ZipEntries(const PackageEntries& entries, QByteArray* zip, QString* error)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &ze);
    if (!buffer) {
        *error = ZipError(&ze);
        zip_error_fini(&ze);
        return false;
    }
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &ze);
    if (!archive) {
        *error = ZipError(&ze);
        zip_error_fini(&ze);
        zip_source_free(buffer);
        return false;
    }
    zip_error_fini(&ze);
    zip_source_keep(buffer);
    for (const auto& [name, bytes] : entries) {
        zip_source_t* s = zip_source_buffer(archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
        const zip_int64_t index = s ? zip_file_add(archive, name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (s)
                zip_source_free(s);
            *error = QString::fromUtf8(zip_strerror(archive));
            zip_discard(archive);
            zip_source_free(buffer);
            return false;
        }
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
        zip_file_set_dostime(archive, zip_uint64_t(index), kDosTime, kDosDate, 0);
    }
    if (zip_close(archive) != 0) {
        *error = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(buffer);
        return false;
    }
    bool ok = zip_source_open(buffer) == 0 && zip_source_seek(buffer, 0, SEEK_END) == 0;
    const zip_int64_t size = ok ? zip_source_tell(buffer) : -1;
    ok = ok && size >= 0 && zip_source_seek(buffer, 0, SEEK_SET) == 0;
    if (ok) {
        zip->resize(qsizetype(size));
        ok = zip_source_read(buffer, zip->data(), zip_uint64_t(size)) == size;
    }
    zip_source_close(buffer);
    zip_source_free(buffer);
    if (!ok)
        *error = QStringLiteral("the package could not be assembled");
    return ok;
}

bool UnzipEntries(const QByteArray& zip, const PackageLimits& limits, std::map<QString, QByteArray>* entries,
                  QString* error)
{
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t* source = zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &ze);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &ze) : nullptr;
    if (!archive) {
        *error = QStringLiteral("not a zip package (%1)").arg(ZipError(&ze));
        zip_error_fini(&ze);
        if (source)
            zip_source_free(source);
        return false;
    }
    zip_error_fini(&ze);
    const std::unique_ptr<zip_t, int (*)(zip_t*)> owner(archive, zip_close);

    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count > limits.maxEntries) {
        *error = QStringLiteral("the package holds %1 entries, more than %2").arg(count).arg(limits.maxEntries);
        return false;
    }
    // Every size is checked before anything is inflated.
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive, zip_uint64_t(i), 0, &st) != 0) {
            *error = QString::fromUtf8(zip_strerror(archive));
            return false;
        }
        const qint64 size = qint64(st.size), packed = qint64(st.comp_size);
        if (size > limits.maxEntrySize) {
            *error = QStringLiteral("the entry \"%1\" claims %2 bytes, more than %3")
                         .arg(QString::fromUtf8(st.name))
                         .arg(size)
                         .arg(limits.maxEntrySize);
            return false;
        }
        if (size > 4096 && size > packed * limits.maxRatio) {
            *error = QStringLiteral("the entry \"%1\" inflates more than %2 times")
                         .arg(QString::fromUtf8(st.name))
                         .arg(limits.maxRatio);
            return false;
        }
        total += size;
        if (total > limits.maxTotalSize) {
            *error = QStringLiteral("the package inflates to more than %1 bytes").arg(limits.maxTotalSize);
            return false;
        }
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_index(archive, zip_uint64_t(i), 0, &st);
        const QString name = QString::fromUtf8(st.name);
        if (!SafeName(name) || name.endsWith(u'/'))
            continue;
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!file) {
            *error = QStringLiteral("the entry \"%1\" cannot be read (%2)").arg(name, QString::fromUtf8(zip_strerror(archive)));
            return false;
        }
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t read = zip_fread(file, bytes.data(), st.size);
        // One byte more must not come: the stored size is what is inflated.
        char extra;
        const bool exact = read == zip_int64_t(st.size) && zip_fread(file, &extra, 1) == 0;
        zip_fclose(file);
        if (!exact) {
            *error = QStringLiteral("the entry \"%1\" is damaged").arg(name);
            return false;
        }
        (*entries)[name] = std::move(bytes);
    }
    return true;
}

} // namespace excel::detail
