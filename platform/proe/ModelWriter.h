#pragma once
// Writes the stand-in's files as JSON in one deterministic form: keys
// sorted, collections in order, shortest numbers, empty collections left
// out, one final LF. Reading what it wrote and writing again gives the
// same bytes.
#include "platform/proe/ProeModel.h"

#include <QByteArray>

namespace proe {

QByteArray WriteModel(const ModelData& model);
QByteArray WriteSymbol(const SymbolFileData& symbol);
QByteArray WriteTableTemplate(const TableTemplateData& table);

// The format id of a kind's files ("mavo-proe-drawing").
QString FormatId(Kind kind);

} // namespace proe
