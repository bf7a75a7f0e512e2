#pragma once
// One hive in memory and its file form. The file is text (UTF-8):
//
//   MAVO-HIVE 1
//   [SOFTWARE\Microsoft\Windows NT\CurrentVersion\Fonts]
//   "ISOCPEUR (TrueType)"=sz:"ISOCPEUR.TTF"
//   @=sz:"the default value"
//   "Count"=dword:16
//   "Raw"=binary:01ff
//
// A key appears once, with its values below it; a key without values is a
// line of its own. Texts escape \ " and control characters.
#include "platform/registry/Registry.h"

#include <QHash>
#include <QList>
#include <QPair>

#include <optional>

namespace registry {

struct HiveKey {
    QString path;                          // names joined with '\', no leading '\'
    QList<QPair<QString, Value>> values;   // in the order they were first written
};

class HiveFile {
public:
    static constexpr int kVersion = 1;

    // An absent file is an empty hive. False (with the reason) for a file
    // that cannot be read, is malformed, or was written by a newer version.
    bool Load(const QString& path, QString* error = nullptr);
    bool Save(const QString& path, QString* error = nullptr) const;

    // The file form; no bytes at all (an absent file) are an empty hive.
    bool FromBytes(const std::optional<QByteArray>& bytes, QString* error = nullptr);
    QByteArray ToBytes() const;
    // An absent file gives no bytes; false for a file that cannot be read.
    static bool ReadFileBytes(const QString& path, std::optional<QByteArray>& bytes, QString* error = nullptr);
    static bool SaveFileBytes(const QString& path, const QByteArray& bytes, QString* error = nullptr);

    QString Serialize() const;
    bool Parse(const QString& text, QString* error = nullptr);

    // Keys by path, without regard to case. The first is for changing the
    // key: it makes a hive copied from another one its own.
    HiveKey* Find(const QString& path);
    const HiveKey* Find(const QString& path) const;
    // Creates the key and every key above it.
    HiveKey& Create(const QString& path);
    // Removes the key and every key below it.
    void Remove(const QString& path);
    QStringList Children(const QString& path) const;

    static QString NormalizePath(const QString& path);
    static bool SamePath(const QString& a, const QString& b);
    static bool IsBelow(const QString& path, const QString& ancestor);

private:
    void Reindex();

    QList<HiveKey> m_keys;
    QHash<QString, qsizetype> m_index; // case-folded path -> position in m_keys
};

} // namespace registry
