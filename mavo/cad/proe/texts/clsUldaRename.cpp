// The renaming command: from one sequence of letter names the views, the
// selected datums and the letter notes and symbols of the current drawing
// get new names, in that order; then the drawing's texts cite the new
// names, the renamed objects stand selected and one message box tells what
// was done.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/CommonMCADTexts.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Like.h"
#include "platform/desktop/BeepAndSleep.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Events.h"

void clsUlda::RE_PairAdd(const QString& sOld, const QString& sNew)
{
    if (sOld.isEmpty() && sNew.isEmpty())
        return;
    if (arrRenamePairs.isEmpty() || !arrRenamePairs.last()[1].isEmpty())
        arrRenamePairs.append(RenamePair{});
    arrRenamePairs.last() = RenamePair{sOld, sNew};
}

void clsUlda::RE_SelectObject(const proe::Item& item, const std::optional<proe::SelectionBuffer>& oSelBuffer)
{
    if (!oSelBuffer)
        return;
    proe::Selection selection;
    selection.SelItem = item;
    Take(oSelBuffer->AddSelection(selection));
}

void clsUlda::RE_SelBufferRenew(std::optional<proe::SelectionBuffer>& oSelBuffer)
{
    if (oSelBuffer)
        Try([&] { oSelBuffer = Take(oSession.value().SelectionBuffer()); });
}

QString clsUlda::RE_CountPhrase(const QString& sCount, const QString& sSingular, const QString& sPlural,
                                const QString& sList)
{
    // Russian agrees "1", "21", "101" with the singular, "11" with the plural.
    const bool singular = sCount == QLatin1String("1") || basic::Like(sCount, QStringLiteral("*[!1]1"));
    return QStringLiteral("Назначены имена ") + sCount + (singular ? sSingular : sPlural) + QLatin1Char(' ') + sList;
}

void clsUlda::RE_Rename(QList<bool>& bRename, qint32 nFirstName, bool bOnlyNotes, qint32 nStdColor, QString sAlign,
                        bool bUnderline, forms::Panel* pnStatus)
{
    QStringList arrNames;
    std::optional<proe::SelectionBuffer> oSelBuffer;
    // The user's selection names the views to leave out and the datums to
    // rename; it is kept before the buffer is cleared for the objects this
    // command renames.
    SelectionList arrSelected;
    try {
        if (!IsDrawDoc(pnStatus))
            return;
        arrNames = ZoneLettersList();
        oSelBuffer = Take(oSession.value().SelectionBuffer());
        const proe::Sequence<proe::Selection> contents = Take(oSelBuffer->Contents());
        arrSelected = contents.Items();
        Take(oSelBuffer->Clear());
    } catch (...) {
        basic::ErrObject error = basic::CurrentError();
        StatusClear(pnStatus);
        desktop::MsgBox(QStringLiteral("RE_Rename: ") + error.Description, desktop::vbExclamation);
        if (!ReconnectAfterError(error, pnStatus))
            return;
        if (arrNames.isEmpty())
            arrNames = ZoneLettersList();
        Try([&] { oSelBuffer = Take(oSession.value().SelectionBuffer()); });
    }

    arrRenamePairs = {RenamePair{}};
    if (!bOnlyNotes)
        Try([&] { RE_NotesDelete(pnStatus, false); });
    NotesIdList arrNotesID(1);
    ItemsIdList arrSymbolsID(1);
    Try([&] { arrNotesID = ArrayNotesID(pnStatus); });
    Try([&] { arrSymbolsID = ArraySymbolsID(pnStatus); });

    qint32 nName = nFirstName;
    QString sReport;
    qint32 nViews = 0;
    qint32 nDatums = 0;
    qint32 nOther = 0;
    if (bRename.value(0) || bOnlyNotes)
        Try([&] {
            nViews = RE_RenameViews(arrNames, nName, arrNotesID, bOnlyNotes, nStdColor, sAlign, bUnderline, oSelBuffer,
                                    arrSelected, sReport, pnStatus);
        });
    if (bRename.value(1) && !bOnlyNotes)
        Try([&] { nDatums = RE_RenameDatums(arrNames, nName, oSelBuffer, arrSelected, sReport, pnStatus); });
    if (bRename.value(2) && !bOnlyNotes)
        Try([&] {
            nOther = RE_RenameOther(arrNames, nName, arrNotesID, arrSymbolsID, oSelBuffer, sReport, pnStatus);
        });

    StatusClear(pnStatus);
    if (nViews > 0 || nDatums > 0 || nOther > 0)
        Try([&] { RE_ReplaceInTexts(arrNotesID, arrSymbolsID, sReport, pnStatus); });
    Try([&] { Take(oDrawing.value().Regenerate()); });
    Try([&] {
        if (const std::optional<proe::Window> window = Take(oSession.value().CurrentWindow()))
            Take(window->Repaint());
    });
    desktop::Beep();
    desktop::MsgBox(sReport, desktop::vbInformation, gsProductTitle);
    forms::DoEvents();
}
