// The position references in the texts of an assembly drawing ("см. поз. 7")
// renumbered with the specification: each text goes once through the
// rewriting of item references, which maps every number the drawing showed
// to its record's new number at once, so that numbers that trade places do
// not run into one.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/common/modSettings.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/BasicError.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/StatusBar.h"

#include <memory>

void clsUlda::SP_PoziRenumberInToDrawingTexts(forms::Panel* pnStatus)
{
    // The cells of the format's tables (field 1) hold the title block,
    // never a reference to a position: only free notes (field 0) and the
    // cells of the other tables (field 2) are taken.
    constexpr int kFreeNotes = 0;
    constexpr int kOtherCells = 2;
    // The text searches show their progress on a panel and cannot do
    // without one: with none of the caller's they take one nobody sees.
    std::unique_ptr<forms::Panel> unseen;
    if (!pnStatus) {
        unseen = std::make_unique<forms::Panel>(nullptr, QString(), 0);
        pnStatus = unseen.get();
    }
    try {
        NotesIdList arrNotes;
        if (gbPoziNotesUpdate || gbPoziTablesUpdate)
            arrNotes = ArrayNotesID(pnStatus);
        // Item references are not counted; the counters only fill the
        // members' arguments.
        int found = 0;
        int replaced = 0;
        const auto notes = [&](int field, const QString& status) {
            FT_FindReplaceNoteText(arrNotes, 0, field, true, QString(), QString(), status, status, found, replaced,
                                   1, false, false, pnStatus, std::nullopt, -1, -1, true);
        };
        if (gbPoziNotesUpdate) {
            notes(kFreeNotes, QStringLiteral("Номера позиций в заметках..."));
            if (StopRequested())
                return;
        }
        if (gbPoziSymbolsUpdate) {
            const QString status = QStringLiteral("Номера позиций в символах... ");
            FT_FindReplaceSymbolText(0, true, QString(), QString(), status, status, found, replaced, 1, true, false,
                                     pnStatus, std::nullopt, -1, true);
            if (StopRequested())
                return;
        }
        if (gbPoziTablesUpdate) {
            notes(kOtherCells, QStringLiteral("Номера позиций в таблицах..."));
            (void)StopRequested();
        }
    } catch (...) {
        desktop::MsgBox(QStringLiteral("SP_PoziRenumberInToDrawingTexts: ") + basic::CurrentError().Description,
                        desktop::vbOKOnly);
    }
}
