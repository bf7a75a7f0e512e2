#pragma once
// Files the tests write and read back: a file's bytes (the given text when
// it cannot be read), the lines of a log, a file's SHA-256 (to tell that a
// run left it unwritten), and a file written whole, its folder made first.
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

inline QByteArray ReadAll(const QString& path, const QByteArray& unreadable = QByteArray())
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : unreadable;
}

// The non-empty lines of a UTF-8 text such as a message log; none when the
// file cannot be read.
inline QStringList ReadLines(const QString& path)
{
    return QString::fromUtf8(ReadAll(path)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Empty when the file cannot be read.
inline QByteArray FileHash(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

inline void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// An empty file.
inline void Touch(const QString& path) { WriteFile(path, QByteArray()); }
