#pragma once
// Reads the stand-in's files from JSON: drawings (.drw), assemblies
// (.asm), parts (.prt), drawing formats (.frm), symbol definitions (.sym)
// and table templates (.tbl). Input is hostile: sizes are bounded,
// numbers finite, codes known, ids unique and below nextId, every
// reference resolved and unknown keys refused. A refusal is one message
// naming the file and the place.
#include "platform/cadsession/Result.h"
#include "platform/proe/ProeModel.h"

#include <QByteArray>

namespace proe {

// The model of one kind in `bytes`; `kind` is the kind its extension gives
// (the format id must agree: "… is a part, not a drawing").
cadsession::Result<ModelData> ReadModel(const QByteArray& bytes, Kind kind, const QString& file);
// Reads a model file; its kind from the extension before the version.
cadsession::Result<ModelData> ReadModelFile(const QString& path);

cadsession::Result<SymbolFileData> ReadSymbol(const QByteArray& bytes, const QString& file);
cadsession::Result<TableTemplateData> ReadTableTemplate(const QByteArray& bytes, const QString& file);

// A file's bytes, at most 64 MiB, or why not ("file: …").
cadsession::Result<QByteArray> ReadFileBytes(const QString& path);

} // namespace proe
