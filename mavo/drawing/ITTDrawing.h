#pragma once
// What the technical-requirements editor asks of the CAD adapter of the
// active mode: whether the active document is a drawing, whether its sheet
// for the requirements is A4 (CATIA: sheet 1, Inventor: the active one), the
// point numbers its texts refer to, and the two requirement texts read and
// written. Points cross in exchange form, one text per point; offsets are mm.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class clsKesp;
class clsMavo;
class clsUlda;
namespace forms { class Panel; }

class ITTDrawing {
public:
    virtual ~ITTDrawing() = default;

    virtual bool IsDrawDoc() = 0;
    virtual bool TT_IsFirstSheetSizeA4(forms::Panel* pnStatus) = 0;
    // arrTextTT becomes the points read (one empty text when none); true when
    // the drawing holds requirements.
    virtual bool TT_Read(QStringList& arrTextTT, bool bCheckDimAster, qint32& iRowsCount1, qint32& iRowsCount2,
                         double& dXoffset1, double& dYoffset1, double& dXoffset2, double& dYoffset2,
                         forms::Panel* pnStatus) = 0;
    // The point numbers the drawing's texts refer to ("п. 3"), ascending and
    // ending at the first 0; a drawing whose texts are not searched gives {0}.
    virtual std::vector<int> TT_FindReferences(forms::Panel* pnStatus)
    {
        static_cast<void>(pnStatus);
        return {0};
    }
    // True when a text was written.
    virtual bool TT_Insert(QStringList& arrTextTT, qint32 iRowsCount1, double dXoffset1, double dYoffset1,
                           double dXoffset2, double dYoffset2, bool bModelTT, forms::Panel* pnStatus,
                           const QString& sSheetView) = 0;
};

// The drawing of the running CAD system, through the adapter of its mode.
// CATIA: the A4 test on sheet 1. Inventor: the A4 test on the active
// sheet's format, the references searched before every reading, the
// adapter's failures shown under the member's name. Pro/ENGINEER: the
// blocks on sheet 1 as notes or tables by the settings, the connection let
// go after each insertion.
std::unique_ptr<ITTDrawing> TTDrawingOf(clsMavo& mavo);
std::unique_ptr<ITTDrawing> TTDrawingOf(clsKesp& kesp);
std::unique_ptr<ITTDrawing> TTDrawingOf(clsUlda& ulda);
