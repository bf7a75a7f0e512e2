#pragma once
// The form-level state of the specification window, as the window and its
// builder share it. The window keeps one of these; the builder's functions
// take it, so that they also run on a state of their own without a window.
// The names of the working half are aliases, listed once:
//   mbFormLoading = mbLoad, mbItemClick = bItemClick, mbGridClick = bGridClick,
//   mbGridUpdating = bGridFill, mbTimerTick = bTimer2, mbForWiring = bForWiring,
//   mbWindowLocked = bDataDel, mbEditData = bEditData, marrSpA = arrSpA,
//   marrSpB = arrSpB, msDirPj = sDirPj, msCaption = sCaptionBuf,
//   mnAppVer = nAppVer, msFfnAsseDoc = ffnAsseDoc, mnVarIndex = nVar,
//   msFfnTopSbor = ffnTopSbor, msAsseMass = sTopSborMass,
//   moLogFont = oLogFont, msHeadGroup = sHeadGroup, msHeadSize = sHeadSize,
//   mnColorSbor... = nColorSbor...
#include "mavo/specification/engine/SpecArray.h"
#include "platform/basic/StrArray2.h"

#include <QString>
#include <QStringList>
#include <memory>

class CLogFont;

struct SpecWindowState {
    // The window is setting its own check boxes: their Click handlers and
    // the autosort switch keep still.
    bool mbLoad = false;
    // The splitter's left edge inside fraOccu, twips.
    double nSpecLeft = 0;
    // The form-A array (7 columns) shown in fgSpec(0) and the group array
    // shown in fgSpec(1), both (row, column); only the rebuild writes them.
    SpecArray arrSpA;
    SpecArray arrSpB;
    // Documentation rows (cell 0-11, row).
    basic::StrArray2 arrDoku;
    // Name dictionaries (cell, row), cell 2 the one-line name: assembly
    // units, details, standard items, other (purchased) items, materials.
    basic::StrArray2 arrSbor;
    basic::StrArray2 arrDeta;
    basic::StrArray2 arrStan;
    basic::StrArray2 arrPrch;
    basic::StrArray2 arrMate;
    // Kit rows (cell 0-8, row) and the notes, one text a note.
    basic::StrArray2 arrKomt;
    QStringList arrNote;
    // A left-button drag of the splitter or of a width marker.
    bool bMoving = false;
    // A dictionary entry is being deleted with the window's redrawing locked.
    bool bDataDel = false;
    // The component list's item click is running.
    bool bItemClick = false;
    // Drop-down (dictionary) editing; mirror of "&Выпадающий список".
    bool bEditData = false;
    // Mirror of the hidden "&Названия".
    bool bEditNames = false;
    // The component list in the detailed (true) or condensed view.
    bool bOccuDeta = false;
    // The grids' rows are being moved by program.
    bool bGridFill = false;
    // The grid click is running.
    bool bGridClick = false;
    // Section colours, RGB as &H00BBGGRR.
    qint32 nColorSbor = 0;
    qint32 nColorDeta = 0;
    qint32 nColorStan = 0;
    qint32 nColorPrch = 0;
    qint32 nColorMate = 0;
    qint32 nColorOthe = 0;
    // The Inventor version, set and read by the adapter only.
    qint32 nAppVer = 0;
    // The pointer each mouse move puts back: hourglass while a project loads.
    qint32 nMousePointer = 0;
    // 512 blanks, and the caption buffer made from them.
    QString sSpaces;
    QString sCaptionBuf;
    // The assembly of the selected execution and its mass text.
    QString ffnTopSbor;
    QString sTopSborMass;
    // The turned font of the painted grid headers.
    std::shared_ptr<CLogFont> oLogFont;
    // Project name and folder of the loaded specification.
    QString sPj;
    QString sDirPj;
    // The heading and size-line texts of the selected record.
    QString sHeadGroup;
    QString sHeadSize;
    // The sections dialog is open.
    bool bFormSectShow = false;
    // The top assembly document, and the execution the adapter worked on last.
    QString ffnAsseDoc;
    qint32 nVar = 0;
    // The adapters' timer tick is selecting an execution tab.
    bool bTimer2 = false;
    // A wiring document is chosen in cboForWiring.
    bool bForWiring = false;
};
