// Blanks: the model a part is derived from, its name, and its record in
// the specification beside the finished part.
#include "mavo/cad/inventor/clsKesp.h"

QString clsKesp::SP_FullFileNameZagot(const inventor::Document&) { return QString(); }

QString clsKesp::ZagotNaim(const QString&, const QString&, const QString&, const QString&) { return QString(); }

void clsKesp::SP_ZagotAdd(const inventor::Document&, const QString&, qint32, qint16&, qint32&,
                          const std::array<QString, 5>&, const QString&, const QString&, const QString&,
                          const QString&, bool, const QString&, forms::StatusBar*)
{
}
