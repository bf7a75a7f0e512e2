// Views get letter names: a section view through the name of the cross
// section it shows (its label then shows the new letter), every other view
// through a view-name note, the letter alone above the view on the layer
// "HOLMAR_VN". Being a note on that layer is what marks a view-name note,
// so the next run can remove them again.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/desktop/MsgBox.h"

namespace {

const QString kLayer = QStringLiteral("HOLMAR_VN");

} // namespace

qint32 clsUlda::RE_RenameViews(const QStringList& arrNames, qint32& nName, NotesIdList& arrNotesID, bool bOnlyNotes,
                               qint32 nStdColor, const QString& sAlign, bool bUnderline,
                               std::optional<proe::SelectionBuffer>& oSelBuffer,
                               const SelectionList& arrSelected, QString& sReport, forms::Panel* pnStatus)
{
    for (int restart = 0; restart < kRestarts; ++restart) {
        const std::optional<proe::Layer> layer = LayerGetOrCreate(kLayer);
        if (!layer)
            return 0;
        StatusTextSet(pnStatus, QStringLiteral("Поиск видов для именования..."));
        QStringList arrXSecNames;
        const ViewPosTable table = RE_ViewPosForRename(arrXSecNames, arrNotesID, arrSelected, pnStatus);
        if (table.size() == 1 && table[0][2] == 0 && table[0][3] == 0) {
            desktop::MsgBox(QStringLiteral("Видов для именования не найдено"), desktop::vbInformation, gsProductTitle);
            return 0;
        }
        const QString status = QStringLiteral("Назначение имен видам... ");
        StatusTextSet(pnStatus, status);
        std::optional<proe::Sequence<proe::View>> views;
        mErrPending.Clear();
        Skip([&] { views = Take(oDrawing.value().List2DViews()); });
        if (IsConnectionLost(mErrPending)) {
            basic::ErrObject error = mErrPending;
            desktop::MsgBox(QStringLiteral("RE_RenameViews: 1 ") + error.Description, desktop::vbExclamation);
            if (ReconnectAfterError(error, pnStatus)) {
                RE_SelBufferRenew(oSelBuffer);
                continue;
            }
            return 0;
        }

        qint32 count = 0;
        QString list;
        for (const std::array<float, 4>& row : table) {
            if (row[2] <= 0 && row[3] <= 0)
                continue;
            if (nName < 0 || nName >= arrNames.size())
                break;
            const QString& name = arrNames[nName];
            StatusTextSet(pnStatus, status + name);
            const int section = int(row[0]);
            const QString sectionName = section >= 0 ? arrXSecNames.value(section) : QString();
            bool done = false;
            QString viewName;
            Try([&] {
                proe::View view = Take(views.value().Item(int(row[1])));
                if (section >= 0 && !bOnlyNotes) {
                    done = sectionName == name || RE_SetXSecName(view, name, sectionName);
                } else {
                    Try([&] { viewName = Take(view.Name()); });
                    done = RE_SetViewName(*layer, view, name, nStdColor, sAlign, bUnderline, oSelBuffer);
                }
            });
            if (!done)
                continue;
            ++count;
            if (!list.isEmpty())
                list += QStringLiteral(", ");
            list += name;
            if (section >= 0)
                RE_PairAdd(sectionName, name);
            else if (!viewName.isEmpty())
                RE_PairAdd(viewName, name);
            ++nName;
        }
        if (!bOnlyNotes)
            RE_DeleteUnderline(pnStatus);

        sReport += count > 0 ? RE_CountPhrase(QString::number(count), QStringLiteral(" виду:"),
                                              QStringLiteral(" видам:"), list)
                             : QStringLiteral("Виды для именования не найдены");
        sReport += QStringLiteral("\r\n");
        StatusClear(pnStatus);
        return count;
    }
    return 0;
}

bool clsUlda::RE_SetViewName(const proe::Layer& oLayer, const proe::View& oView, const QString& sName,
                             qint32 nStdColor, const QString& sAlign, bool bUnderline,
                             const std::optional<proe::SelectionBuffer>& oSelBuffer)
{
    try {
        const double textHeight = Take(oDrawing.value().TextHeight());
        proe::NoteText text{sName};
        text.Underline = bUnderline;
        proe::NoteInstructions instrs = proe::NoteInstructions::Create({proe::NoteTextLine{text}});
        if (nStdColor > -1) {
            const proe::ColorRGB rgb = Take(oSession.value().StdColorRGB(nStdColor));
            instrs.Color = std::array<double, 3>{rgb.Red, rgb.Green, rgb.Blue};
        }
        instrs.IsDisplayed = true;
        instrs.TextAngle = 1;

        float xc = 0, yc = 0, x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        ViewOutlineCentre(oView, xc, yc, x1, y1, x2, y2);
        const double x = sAlign == QLatin1String("0") ? x1 : sAlign == QLatin1String("2") ? x2 : xc;
        const proe::Point at{x, y2 + 2 * textHeight};
        instrs.Leader.ItemAttachment = proe::Attachment::Free(at, oView);

        const proe::Note note = Take(oDrawing.value().CreateDetailItem(instrs));
        RE_SelectObject(note, oSelBuffer);
        Take(oLayer.AddItem(note));
        Take(note.Show());
        return true;
    } catch (...) {
        desktop::MsgBox(QStringLiteral("RE_SetViewName: ") + basic::CurrentError().Description, desktop::vbExclamation);
        return false;
    }
}

bool clsUlda::RE_NotesDelete(forms::Panel* pnStatus, bool bOnlyDelete)
{
    try {
        if (!IsDrawDoc(nullptr))
            return false;
    } catch (...) {
        return false;
    }
    const std::optional<proe::Layer> layer = LayerGetOrCreate(kLayer);
    if (!layer)
        return false;
    std::optional<proe::Sequence<proe::Item>> items;
    Try([&] { items = Take(layer->ListItems()); });
    int count = 0;
    if (items)
        Try([&] { count = Take(items->Count()); });
    if (!items || count == 0) {
        if (bOnlyDelete)
            desktop::MsgBox(items ? QStringLiteral("Созданные программой заметки с именами видов не найдены")
                                  : QStringLiteral("Созданные программой заметки с именами видов не доступны"),
                            desktop::vbExclamation, gsProductTitle);
        Try([&] { Take(layer->Delete()); });
        return false;
    }

    StatusTextSet(pnStatus, QStringLiteral("Удаление заметок с именами видов..."));
    for (int i = 0; i < count; ++i) {
        Try([&] {
            const proe::Item item = Take(items->Item(i));
            // View-name symbols share the layer and stay.
            if (Take(item.Type()) == proe::kItemDetailNote)
                Take(proe::Note(item).Delete());
        });
    }
    Try([&] { Take(oDrawing.value().Regenerate()); });
    Try([&] {
        if (const std::optional<proe::Window> window = Take(oSession.value().CurrentWindow()))
            Take(window->Repaint());
    });
    bool result = false;
    Try([&] {
        if (Take(Take(layer->ListItems()).Count()) == 0) {
            Take(layer->Delete());
            result = true;
        }
    });
    StatusClear(pnStatus);
    return result;
}
