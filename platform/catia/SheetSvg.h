#pragma once
// Draws one sheet of a drawing as SVG at true size (1 user unit = 1 mm),
// the paper plus the content and a 5 mm margin, so that whatever hangs
// over the paper stays visible. Deterministic: at most 3 decimals, the
// collection order, nothing time-dependent.
#include "platform/catia/CatiaModel.h"

#include <QByteArray>
#include <functional>

namespace catia {

struct SvgOptions {
    QString documentName;
    bool names = false; // each text's name in small grey type beside it
    // The Name of the document a link resolves to, "" for an unloaded one.
    std::function<QString(const QString& link)> linkedName;
};

QByteArray SheetSvg(const SheetData& sheet, const SvgOptions& options);

} // namespace catia
