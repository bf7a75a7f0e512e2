#pragma once
// Small tools of the members that read assemblies into the occurrence
// records: the progress texts, the record at an index, and a model
// document held open for reading.
#include "mavo/cad/catia/clsMavoTake.h"
#include "platform/inventor/IInventorApplication.h"

#include <QString>
#include <initializer_list>
#include <optional>

class clsOccu;

// The pieces laid one after another into a 512-character progress buffer,
// up to the first empty one, trailing blanks cut.
QString ProgressText(std::initializer_list<QString> pieces);
// Record i of goArrOccu; null outside the array.
clsOccu* OccuAt(qint64 i);
// Raises a piece count by one: "1" for an empty one; one that is not a
// whole number stays.
void PiecesRaise(QString& pieces);

// Design-tracking property `position` of a document (property set 3): 2
// the part number, 14 the description.
QString DesignTracking(const inventor::Document& document, int position);

// The loaded document of a full file name, or the file opened without a
// window; a document this opened is closed again when it goes.
class DocumentForReading {
public:
    DocumentForReading(inventor::IInventorApplication* application, const QString& ffn);
    ~DocumentForReading();
    DocumentForReading(const DocumentForReading&) = delete;
    DocumentForReading& operator=(const DocumentForReading&) = delete;

    const std::optional<inventor::Document>& Document() const { return m_document; }
    // Closes it now when this opened it.
    void Close();

private:
    std::optional<inventor::Document> m_document;
    bool m_opened = false;
};
