#pragma once
// The specification window as the dialogs see it: it records what they tell
// it, in order.
#include "mavo/specification/ISpecForm.h"

#include <QStringList>
#include <functional>

struct SpecFormFake : ISpecForm {
    QStringList calls;
    QString sPj, sDirPj;
    bool loadFlag = false;
    basic::StrArray2 doku, komt;
    QStringList notes;

    basic::StrArray2 arrDoku() const override { return doku; }
    void arrDoku(const basic::StrArray2& value) override { doku = value; }
    basic::StrArray2 arrKomt() const override { return komt; }
    void arrKomt(const basic::StrArray2& value) override { komt = value; }
    QStringList arrNote() const override { return notes; }
    void arrNote(const QStringList& value) override { notes = value; }
    void PROJ(const QString& newPj) override
    {
        sPj = newPj;
        calls << "PROJ " + newPj;
    }
    void ProjDir(const QString& newDirPj) override
    {
        sDirPj = newDirPj;
        calls << "ProjDir " + newDirPj;
    }
    QString pj() const override { return sPj; }
    QString dirPj() const override { return sDirPj; }
    void FormSectShow(bool value) override { calls << QStringLiteral("FormSectShow %1").arg(value); }
    void mbLoad(bool value) override
    {
        loadFlag = value;
        calls << QStringLiteral("mbLoad %1").arg(value);
    }
    bool mbLoad() const override { return loadFlag; }
    void LoadData(bool bOneVar) override
    {
        calls << QStringLiteral("LoadData %1").arg(bOneVar);
        if (whileBusy)
            whileBusy();
    }
    void Execute(int nFirstPageNumber) override
    {
        calls << QStringLiteral("Execute %1").arg(nFirstPageNumber);
        if (whileBusy)
            whileBusy();
    }
    // Runs while the window loads or executes (its events pumped meanwhile).
    std::function<void()> whileBusy;
    void FillingSpecAndOccu(bool& bSort, const QString& sNaimForSel, bool bMove, bool bFillOccu,
                            int lastIndex) override
    {
        calls << QStringLiteral("FillingSpecAndOccu %1 \"%2\" %3 %4 %5")
                     .arg(bSort)
                     .arg(sNaimForSel)
                     .arg(bMove)
                     .arg(bFillOccu)
                     .arg(lastIndex);
    }
    void FillingDocsForWiring() override { calls << "FillingDocsForWiring"; }
    void NaimToPnum(bool value) override
    {
        calls << QStringLiteral("NaimToPnum %1 while mbLoad %2").arg(value).arg(loadFlag);
    }
    void CodeView(bool value) override { calls << QStringLiteral("CodeView %1").arg(value); }
    forms::StatusBar* sbOccu() override { return nullptr; }
    void Show() override { calls << "Show"; }
    ISpecCad* Cad() override { return nullptr; }
    QString occuName;
    bool gridA = true, gridB = false;
    QString SelectedOccuName() const override { return occuName; }
    void NotesPicture(bool bHasNotes) override { calls << QStringLiteral("NotesPicture %1").arg(bHasNotes); }
    bool GridVisible(int index) const override { return index == 0 ? gridA : gridB; }
    IMarkerControl* NoteMarker() override { return nullptr; }
    IMarkerControl* NoteBox() override { return nullptr; }
    IMarkerControl* NoteSign() override { return nullptr; }
    IMarkerControl* NoteLetter() override { return nullptr; }
};
