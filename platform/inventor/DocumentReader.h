#pragma once
// Reads the stand-in's files (part .ipt, assembly .iam, drawing .idw,
// project .ipj) from JSON. Input is hostile: sizes are bounded, numbers
// finite, ids unique and below nextId, every reference resolved (active
// sheet, title block definition and prompted boxes, BOM items, browser
// nodes), formatted texts checked and unknown keys refused. A refusal is
// one message naming the file and the place.
#include "platform/cadsession/Json.h"
#include "platform/cadsession/Result.h"
#include "platform/inventor/InventorModel.h"

#include <QByteArray>

namespace inventor {

using cadsession::kFormatVersion;
using cadsession::kMaxDocumentBytes;
using cadsession::kMaxPictureBytes;

// The document of one kind in `bytes`; `kind` is the kind its extension
// gives (the format id must agree). `file` names it in messages.
cadsession::Result<DocumentData> ReadDocument(const QByteArray& bytes, Kind kind, const QString& file);
// Reads a file from disk.
cadsession::Result<DocumentData> ReadDocumentFile(const QString& path);
// The same, also giving the bytes it read (empty when none were read).
cadsession::Result<DocumentData> ReadDocumentFile(const QString& path, QByteArray& bytes);

// A project file ("mavo-inventor-project"): its name.
cadsession::Result<QString> ReadProject(const QByteArray& bytes, const QString& file);

} // namespace inventor
