// A sketch on the plane "FRONT" of the current part, made as a designer
// would: the plane selected, the recorded menu commands replayed, three
// lines drawn with the session's pen.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "platform/desktop/MsgBox.h"

void clsUlda::EditScketch()
{
    QString ffn;
    if (!IsPartDoc(ffn, nullptr))
        return;
    const proe::SelectionBuffer buffer = Take(oSession.value().SelectionBuffer());
    Take(buffer.Clear());
    const std::optional<proe::Model> model = Take(oSession.value().CurrentModel());
    const std::optional<proe::Item> plane =
        model ? Take(model->GetItemByName(proe::kItemDatumPlane, QStringLiteral("FRONT"))) : std::nullopt;
    if (!plane) {
        desktop::MsgBox(QStringLiteral("Плоскость не выделена"), desktop::vbOKOnly);
        return;
    }
    proe::Selection selection;
    selection.SelItem = *plane;
    Take(buffer.AddSelection(selection));
    // The commands as the session records them; their blanks and accents
    // are part of the texts.
    Take(oSession->RunMacro(QStringLiteral("~ Command `ProCmdDatumSketCurve` ;"
                                           "~ Trigger `Odui_Dlg_00` `t1.RefMru`2  `` ``;"
                                           "~ Activate `Odui_Dlg_00` `stdbtn_1`;")));
    const proe::Point p1{0, 10};
    const proe::Point p2{10, 10};
    const proe::Point p3{10, 0};
    Take(oSession->CurrentGraphicsMode(1));
    Take(oSession->SetPenPosition(p1));
    Take(oSession->DrawLine(p2));
    Take(oSession->SetPenPosition(p2));
    Take(oSession->DrawLine(p3));
    Take(oSession->SetPenPosition(p3));
    Take(oSession->DrawLine(p1));
    if (const std::optional<proe::Window> window = Take(oSession->CurrentWindow()))
        Take(window->Repaint());
    Take(oSession->RunMacro(QStringLiteral("~ Command `ProCmdSketDone`;")));
}
