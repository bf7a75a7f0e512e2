#pragma once
// A zip package in memory: entries in a fixed order with a fixed time when
// written; read with the limits that keep a hostile file from exhausting
// memory.
#include <QByteArray>
#include <QString>
#include <map>
#include <utility>
#include <vector>

namespace excel::detail {

struct PackageLimits {
    qint64 maxEntries = 10000;
    qint64 maxEntrySize = 64LL << 20;
    qint64 maxTotalSize = 256LL << 20;
    qint64 maxRatio = 200;
};

using PackageEntries = std::vector<std::pair<QString, QByteArray>>;

// Deflated entries in the given order; false with the reason in error.
[[nodiscard]] bool ZipEntries(const PackageEntries& entries, QByteArray* zip, QString* error);

// Every entry of the package by its name; names that climb out of the
// package or are absolute are skipped.
[[nodiscard]] bool UnzipEntries(const QByteArray& zip, const PackageLimits& limits,
                                std::map<QString, QByteArray>* entries, QString* error);

} // namespace excel::detail
