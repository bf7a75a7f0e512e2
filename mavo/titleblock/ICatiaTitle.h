#pragma once
// What the title block editor asks of the CATIA adapter: the kind of the
// active document and the reading of its title block into goAttDoc. The
// adapter calls back into the editor through ITitleBlockEditor. The shipped
// program answers it with the adapter of its mode (TitleOf), tests with
// their own.
#include "mavo/cad/catia/ITitleBlockEditor.h"
#include "platform/basic/StrArray2.h"

#include <QString>

#include <memory>

class IclsAttDoc;

namespace forms {
class Panel;
}

class ICatiaTitle {
public:
    virtual ~ICatiaTitle() = default;

    virtual bool IsPartDoc() = 0;
    virtual bool IsAsseDoc() = 0;
    virtual bool IsDrawDoc() = 0;
    // Asked after IsDrawDoc said no: whether CATIA still answers. When not,
    // "Нет доступа к CATIA" has been said once, by IsDrawDoc or by this.
    virtual bool IsCAOpen() { return true; }
    // For a drawing: whether it shows a part or an assembly.
    virtual void ComponentCA(bool& bDrawDocPart, bool& bDrawDocAsse) = 0;
    // The name of the 3D document the title block describes; "" for none.
    virtual QString ComponentName() = 0;
    // Writes the record into the title block of every sheet, with the logo
    // file ("" removes the logo).
    virtual void AttribsToTitleBlocks(IclsAttDoc& oAD, const QString& ffnLogo) = 0;
    // Fills goAttDoc, gsDocFileName, gsTitBlkName, sPnum and the material tables.
    virtual void TitleForCat(ITitleBlockEditor& frmTitle, const QString& sDirPj, const QString& sPj, QString& sPnum,
                             basic::StrArray2& sArrMateCA, basic::StrArray2& sArrDensCA, forms::Panel* pnStatus) = 0;
    // The mass of the model the active document shows, as a text with its
    // unit; "" when it cannot be read.
    virtual QString GetComponentMass(bool /*bOnlyKg*/, bool /*bGetMassRetry*/) { return QString(); }

    // What only the Pro/ENGINEER mode asks; the other adapters answer
    // nothing. The record into the format tables of every sheet, with
    // progress in the panel.
    virtual void AttribsToFormats(IclsAttDoc& oAD, forms::Panel* /*pnStatus*/) { AttribsToTitleBlocks(oAD, QString()); }
    // Makes the library material the part's own; whether the part has it now.
    virtual bool AssignMaterial(const QString& /*sMatePE*/) { return false; }
    // The density text of a library material; "" when the library has none.
    virtual QString DensityByMaterial(const QString& /*sMatePE*/) { return QString(); }
    // The scale of the first view of the drawing, as a title block shows it.
    virtual QString GetFirstDrawViewScale() { return QString(); }
    // The designation and name of the drawing's model, one blank between.
    virtual QString ModelPnum() { return QString(); }
    // Lets the CAD session go when the editor closes.
    virtual void IsDisconnect() {}
};

class clsMavo;
class clsKesp;
class clsUlda;

// The editor's questions answered by the adapter of the running CAD system.
// CATIA: the adapter itself. Inventor: attaching again when asked whether
// it still runs. Pro/ENGINEER: the title block lives in the tables of the
// drawing's formats, and the session is let go when the editor closes.
std::unique_ptr<ICatiaTitle> TitleOf(clsMavo& mavo);
std::unique_ptr<ICatiaTitle> TitleOf(clsKesp& kesp);
std::unique_ptr<ICatiaTitle> TitleOf(clsUlda& ulda);
