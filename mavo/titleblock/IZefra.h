#pragma once
// The Word document library: reads the title block of the active Word
// document into the attribute record and writes it back. It is not part of
// this program: goZefra stays empty, the Word-document mode then reads and
// writes nothing, and every caller tests for the object before a call.
#include <QString>
#include <memory>

class IclsAttDoc;
namespace forms {
class PictureBox;
}

class IZefra {
public:
    virtual ~IZefra() = default;

    // Fills sTemplate with the template name of the active document; whether
    // the document is one of the library's templates.
    virtual bool IsZefraTemplate(QString& sTemplate) = 0;
    // The record from the active document; the library sets the two flags of
    // what the document holds and may change the two field settings.
    virtual void AttribsFromWordDoc(IclsAttDoc& oAD, bool& gbWordLibFlag, bool& gbSpraField, bool& gbAccountFields,
                                    bool& gbCustomFields) = 0;
    // The record into the active document, with the designation drawn upside
    // down, the approval text and the logo file ("" for none).
    virtual void AttribsToWordDoc(IclsAttDoc& oAD, forms::PictureBox& picOboz180, bool gbApprovedLU,
                                  const QString& gsApprovedLUText, const QString& sLogoPath) = 0;
};

// Never assigned in this edition.
inline std::shared_ptr<IZefra> goZefra;
