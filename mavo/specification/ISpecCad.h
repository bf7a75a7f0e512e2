#pragma once
// What the specification side (the window, its builder and the executions
// loader) asks of the CAD adapter of the mode in force: the active document,
// reading every execution's assembly into goArrOccu, writing numbers, names
// and attributes back, the drawings' item numbers and executions tables,
// substitutes and virtual components, and the title block of the assembly
// drawing.
//
// One interface for every mode: each adapter answers what its host carries.
// A member a host does not carry answers "nothing done" (false, 0, an empty
// text) by default, as a late-bound call would have found nothing to call;
// callers still branch by mode where the behaviour differs. Parameters keep
// the adapters' names and order; outputs by reference stay references.
// Hosts without a version (CATIA, Pro/ENGINEER) leave appVer as it is.
#include "platform/basic/StrArray2.h"

#include <QString>
#include <array>

namespace forms {
class Label;
class Panel;
class StatusBar;
class Timer;
} // namespace forms
class IclsAttDoc;
class IclsFunc;

class ISpecCad {
public:
    virtual ~ISpecCad() = default;

    // --- The active document ---------------------------------------------
    // True when the active document is an assembly; its full file name comes
    // back in sAssePath.
    virtual bool IsAsseDoc(QString& sAssePath) = 0;
    bool IsAsseDoc()
    {
        QString ignored;
        return IsAsseDoc(ignored);
    }
    // True when the active document is a drawing; its full file name (or, for
    // a drawing never saved, its document name) comes back in ffnDrawDoc.
    virtual bool IsDrawDoc(QString& ffnDrawDoc) = 0;
    bool IsDrawDoc()
    {
        QString ignored;
        return IsDrawDoc(ignored);
    }

    // --- Reading and writing the specification ----------------------------
    // Rebuilds goArrOccu from the assembly of every execution of arrVar
    // (element 0 the top assembly); cells 11 to 14 of each execution get its
    // assembly drawing's data. As it begins execution vv it sets ffnAsseDoc to
    // cell 15 and enables oTimer; vv ends one past the last execution after a
    // complete run. Progress goes to the panels of sbOccu; the stop flag is
    // polled. False, after its warning, when no assembly or assembly drawing
    // is active.
    virtual bool SP_OccurrencesQuery(IclsFunc* oFunc, basic::StrArray2& arrVar, basic::StrArray2& arrDoku,
                                     QString& ffnAsseDoc, int& vv, const std::array<QString, 5>& arrAttrNames,
                                     bool bFindPartDraw, const QString& sZagotNaimFrom, const QString& sTitleItem,
                                     forms::StatusBar* sbOccu, qint32& appVer, forms::Timer* oTimer) = 0;
    // Writes the records' numbers, names and attributes back into the models
    // of the executions, walking v over them (ffnAsseDoc and oTimer as in the
    // query).
    virtual void SP_OccurrencesUpdate(basic::StrArray2& arrVar, QString& ffnAsseDoc, int& v, bool bPartNumbChange,
                                      bool bInSequence, forms::StatusBar* sbOccu, qint32 appVer,
                                      forms::Timer* oTimer) = 0;
    // Updates the item numbers (bItemsUpdate) and the executions tables
    // (bTableProdsUpdate) of the executions' drawings; sIndexName titles the
    // code column, the three titles name the parts-list columns; appVer
    // receives the major version of the CAD system that holds the drawings.
    virtual void SP_DrawingUpdate(basic::StrArray2& arrVar, const QString& sIndexName, bool bItemsUpdate,
                                  bool bTableProdsUpdate, const QString& sTitleItem, const QString& sTitlePnum,
                                  const QString& sTitleDesc, forms::StatusBar* sbOccu, qint32& appVer) = 0;
    // Appends the substitute's record (and its blank's) to goArrOccu; with
    // bAddFromMenu marks the records of execution sVarN whose file is
    // ffnDetachable as detachable by it. A stop cuts the array back.
    virtual void SP_SubstituteAdd(QString& ffnSubstitute, const QString& ffnDetachable,
                                  const std::array<QString, 5>& gsArrAttrNames, const QString& sCode,
                                  const QString& sVarN, const QString& sLite, bool bFindDraw,
                                  const QString& sZagotNaimFrom, forms::StatusBar* sbOccu, qint32 appVer,
                                  bool bAddFromMenu = false) = 0;
    // Adds a virtual component named sNaimVC to the assembly ffnAsse; the
    // occurrence's actual name comes back in sNaimVC. Only Inventor carries
    // virtual components.
    virtual bool AddVirtualComponent(const QString& ffnAsse, QString& sNaimVC)
    {
        Q_UNUSED(ffnAsse);
        Q_UNUSED(sNaimVC);
        return false;
    }

    // --- The executions loader --------------------------------------------
    // Fills the last execution of arrVar from the assembly model ffn (cells
    // 4, 6, 8, 9, 10, 15; Pro/ENGINEER also 5 from sCode and the model, and
    // the litera from sLite).
    virtual void AddAssemblyData(basic::StrArray2& arrVar, const QString& ffn, const QString& sVarNumb = {},
                                 const QString& sCode = {}, const QString& sLite = {}) = 0;
    // Appends an execution for every assembly view of the active drawing not
    // yet in arrVar (from execution v1 on), counting them in lblVarCount;
    // sProjDir may change to the drawing's project folder.
    virtual void SP_VarDataFromAsseDraw(QString& sProjDir, basic::StrArray2& arrVar, forms::Label* lblVarCount,
                                        int v1 = 0) = 0;

    // --- The assembly drawing's title block -------------------------------
    // True when the active drawing's sheet carries a known title block; the
    // name is cleared first and comes back in sTitBlkName.
    virtual bool TitleBlockIsExist(QString& sTitBlkName) = 0;
    // Fills the attribute record from the title blocks of the active drawing
    // (nameTitle: the template name TitleBlockIsExist gave).
    virtual void AttribsFromDrawDoc(IclsAttDoc& oAD, const QString& nameTitle)
    {
        Q_UNUSED(oAD);
        Q_UNUSED(nameTitle);
    }
    // Prepares the leader notes of the active assembly drawing as item-number
    // leaders; how many it newly marked.
    virtual qint32 SP_LeaderNoteToItem() { return 0; }

    // --- Members only Pro/ENGINEER carries ---------------------------------
    // The host's own file-open dialog for a model ("*.asm" and/or "*.prt").
    virtual QString GetProEngineerFile(bool bAsse, bool bPart, const QString& sLabel)
    {
        Q_UNUSED(bAsse);
        Q_UNUSED(bPart);
        Q_UNUSED(sLabel);
        return {};
    }
    // The drawing format of the current sheet, as TitleBlockIsExist.
    virtual bool FR_FormatIsExist(QString& sFormatName)
    {
        sFormatName.clear();
        return false;
    }
    // Fills the attribute record from the title-block tables of the format.
    virtual void AttribsFromFormat(IclsAttDoc& oAD, forms::Panel* pnStatus)
    {
        Q_UNUSED(oAD);
        Q_UNUSED(pnStatus);
    }
    // Shows the model or drawing ffn in the host's session.
    virtual bool OpenProeFile(const QString& ffn)
    {
        Q_UNUSED(ffn);
        return false;
    }
    // True when the file is a part or an assembly of the host by extension.
    virtual bool IsProeSolid(QString& ffn)
    {
        Q_UNUSED(ffn);
        return false;
    }
};

// The adapter of the CAD mode in force: the start-up sets it when it creates
// the mode's adapter (Inventor, CATIA or Pro/ENGINEER) and clears it when the
// adapter goes; null when no CAD mode is in force. Tests set it to a fake.
extern ISpecCad* gpSpecCad;
