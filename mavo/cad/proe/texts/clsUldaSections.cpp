// Cross sections shown by section views, and datums the user selected, get
// new letter names. A new name may still belong to another section or datum
// that is renamed later in the same run (B → A while A → C), so every
// rename goes through a temporary name, old & "_" & new, and only when all
// are in place to the part after the last "_".
#include "mavo/cad/proe/clsUlda.h"
#include "mavo/cad/proe/texts/LostAt.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/desktop/MsgBox.h"
#include "platform/proe/Solid.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The text after the last "_" of a temporary name; empty when the name
// has no "_" inside it.
QString AfterUnderline(const QString& name)
{
    const qsizetype p = name.lastIndexOf(QLatin1Char('_'));
    return p > 0 && p < name.size() - 1 ? name.mid(p + 1) : QString();
}

} // namespace

bool clsUlda::RE_NoteInTable(const NotesIdList& arrNotesID, qint64 id)
{
    for (const std::array<qint64, 6>& row : arrNotesID)
        if (row[1] == id || row[2] == id)
            return true;
    return false;
}

QList<std::optional<proe::View>> clsUlda::RE_ViewXSections(QStringList& arrXSecNames, NotesIdList& arrNotesID,
                                                           forms::Panel* pnStatus)
{
    QList<std::optional<proe::View>> views;
    try {
        if (!IsDrawDoc(nullptr))
            return views;
    } catch (...) {
        return views;
    }
    for (int restart = 0; restart < kRestarts; ++restart) {
        views.clear();
        QStringList names;
        try {
            std::optional<proe::Sequence<proe::Item>> notes;
            Try([&] { notes = Take(oDrawing.value().ListDetailItems(proe::kDetailNote, 0)); });
            int count = 0;
            if (notes)
                Try([&] { count = Take(notes->Count()); });
            if (count <= 0)
                return {std::nullopt};
            for (int i = 0; i < count; ++i) {
                // A failing note is passed over; a lost connection ends the search.
                try {
                    const proe::Note note(Take(notes->Item(i)));
                    if (RE_NoteInTable(arrNotesID, Take(note.ID())) || Take(note.SymbolDef()))
                        continue;
                    std::optional<proe::NoteInstructions> instrs;
                    if (LostIn([&] { instrs = Take(note.GetInstructions(true)); }))
                        throw LostAt{2, mErrPending};
                    if (!instrs || !instrs->IsDisplayed)
                        continue;
                    const proe::Attachment& attach = instrs->Leader.ItemAttachment;
                    if (attach.Type != proe::kAttachFree || !attach.InView)
                        continue;
                    QStringList runs;
                    const QString text = NoteTextLines(&*instrs, runs, false);
                    if (!text.contains(QStringLiteral("&xsec_name"), Qt::CaseInsensitive))
                        continue;
                    views.append(attach.InView);
                    std::optional<proe::NoteInstructions> resolved;
                    if (LostIn([&] { resolved = Take(note.GetInstructions(false)); }))
                        throw LostAt{3, mErrPending};
                    QStringList resolvedRuns;
                    names.append(NameBeforeDash(resolved ? NoteTextLines(&*resolved, resolvedRuns, false) : QString()));
                } catch (const LostAt&) {
                    throw;
                } catch (...) {
                }
            }
        } catch (const LostAt& lost) {
            desktop::MsgBox(QStringLiteral("RE_ViewXSections: ") + QString::number(lost.point) + QLatin1Char(' ') +
                                lost.error.Description,
                            desktop::vbExclamation);
            basic::ErrObject error = lost.error;
            if (ReconnectAfterError(error, pnStatus))
                continue;
            arrXSecNames.append(names);
            return views;
        }
        StatusClear(pnStatus);
        if (views.isEmpty())
            return {std::nullopt};
        arrXSecNames.append(names);
        return views;
    }
    return views;
}

bool clsUlda::RE_SetXSecName(proe::View& oView, const QString& sNewName, const QString& sOldName)
{
    bool result = false;
    Try([&] {
        const std::optional<proe::Model> model = Take(oView.Model());
        if (!model)
            return;
        const proe::Sequence<proe::NamedItem> sections = Take(model->ListCrossSections());
        const int count = Take(sections.Count());
        for (int i = 0; i < count; ++i) {
            const proe::NamedItem section = Take(sections.Item(i));
            if (Take(section.Name()) != sOldName)
                continue;
            const QString temporary = sOldName + QLatin1Char('_') + sNewName;
            Try([&] { Take(section.Name(temporary)); });
            Try([&] { Take(section.Regenerate()); });
            Try([&] { Take(model->Regenerate()); });
            Try([&] { Take(oView.Refresh()); });
            Try([&] { result = Take(section.Name()) == temporary; });
            return;
        }
    });
    return result;
}

bool clsUlda::RE_DeleteUnderline(forms::Panel* pnStatus)
{
    StatusTextSet(pnStatus, QStringLiteral("Удаление нижней черты из имен сечений..."));
    Try([&] {
        const std::optional<proe::Model> model = Take(oDrawing.value().GetCurrentSolid());
        if (!model)
            return;
        const proe::Sequence<proe::NamedItem> sections = Take(model->ListCrossSections());
        const int count = Take(sections.Count());
        for (int i = 0; i < count; ++i) {
            Try([&] {
                const proe::NamedItem section = Take(sections.Item(i));
                const QString target = AfterUnderline(Take(section.Name()));
                if (!target.isEmpty())
                    Take(section.Name(target));
            });
        }
        if (count > 0)
            Take(model->Regenerate());
    });
    StatusClear(pnStatus);
    return false;
}

bool clsUlda::RE_SelectedDatums(const SelectionList& arrSelected, SelectionList& arrDatums)
{
    arrDatums.clear();
    for (const proe::Selection& selection : arrSelected) {
        Try([&] {
            if (!selection.SelItem)
                return;
            const int type = Take(selection.SelItem->Type());
            if (type != proe::kItemDatumPlane && type != proe::kItemDatumAxis)
                return;
            if (Take(proe::NamedItem(*selection.SelItem).Visible()))
                arrDatums.append(selection);
        });
    }
    return !arrDatums.isEmpty();
}

qint32 clsUlda::RE_RenameDatums(const QStringList& arrNames, qint32& nName,
                                const std::optional<proe::SelectionBuffer>& oSelBuffer,
                                const SelectionList& arrSelected, QString& sReport, forms::Panel* pnStatus)
{
    const QString status = QStringLiteral("Переименование баз... ");
    StatusTextSet(pnStatus, status);
    qint32 count = 0;
    QString list;
    SelectionList datums;
    if (RE_SelectedDatums(arrSelected, datums)) {
        std::optional<proe::Model> owner;
        Try([&] { owner = datums[0].SelModel(); });
        QStringList oldNames;
        for (const proe::Selection& datum : datums) {
            if (nName < 0 || nName >= arrNames.size())
                break;
            const QString& newName = arrNames[nName];
            StatusTextSet(pnStatus, status + newName);
            const proe::NamedItem item(*datum.SelItem);
            QString oldName;
            Try([&] { oldName = Take(item.Name()); });
            oldNames.append(oldName);
            Try([&] { Take(item.Name(oldName + QLatin1Char('_') + newName)); });
            ++nName;
        }
        // Only the datums the first pass named hold a temporary name.
        for (int k = 0; k < oldNames.size(); ++k) {
            Try([&] {
                const proe::NamedItem item(*datums[k].SelItem);
                const QString current = Take(item.Name());
                const QString target = AfterUnderline(current);
                if (target.isEmpty())
                    return;
                std::optional<proe::Item> other;
                if (owner)
                    Try([&] { other = Take(owner->GetItemByName(proe::kItemFeature, target)); });
                if (other)
                    desktop::MsgBox(QStringLiteral("База ") + current + QStringLiteral(" переименована в ") + target +
                                        QStringLiteral(" не будет,") + kCrLf +
                                        QStringLiteral("в связи с существованием другого объекта с именем ") + target +
                                        QStringLiteral(".") + kCrLf + QStringLiteral("Переименуйте объект ") + target +
                                        QStringLiteral(" и повторите операцию."),
                                    desktop::vbExclamation, gsProductTitle);
                else
                    Try([&] { Take(item.Name(target)); });
                QString now;
                Try([&] { now = Take(item.Name()); });
                if (now != target)
                    desktop::MsgBox(QStringLiteral("Не удалось заменить временное имя базы ") + now +
                                        QStringLiteral(" на ") + target + kCrLf +
                                        QStringLiteral("Вероятно, уже существует аналогичный объект с именем ") +
                                        target + QStringLiteral(".") + kCrLf + QStringLiteral("Переименуйте объект ") +
                                        target + QStringLiteral(" и повторите операцию."),
                                    desktop::vbExclamation, gsProductTitle);
                RE_SelectObject(*datums[k].SelItem, oSelBuffer);
                ++count;
                if (!list.isEmpty())
                    list += QStringLiteral(", ");
                list += now;
                RE_PairAdd(oldNames.value(k), now);
            });
        }
    }
    if (!sReport.isEmpty())
        sReport += kCrLf;
    sReport += count > 0 ? RE_CountPhrase(QString::number(count), QStringLiteral(" базе:"), QStringLiteral(" базам:"), list)
                         : QStringLiteral("Базы для переименования не найдены");
    sReport += kCrLf;
    StatusClear(pnStatus);
    return count;
}
