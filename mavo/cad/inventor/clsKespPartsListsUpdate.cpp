// The item numbers of the assembly's BOM, written through a temporary parts
// list of each execution's view: the specification's numbers go into the
// item column and the virtual components' new designations into the
// part-number column; the view is labelled with the execution's data.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/cad/inventor/KespOccuTools.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/desktop/MsgBox.h"
#include "platform/inventor/InventorPartsLists.h"

#include <QHash>
#include <QScopeGuard>

namespace {

const QString kExcluded = QStringLiteral("—");

// Off any standard sheet, so that the list never shows.
constexpr inventor::Point2 kTemporaryListAt{100, 100};

// The 1-based columns titled like the settings, 0 for a title not found;
// until all three are found a later column of a title replaces an earlier.
struct ListColumns {
    int item = 0;
    int pnum = 0;
    int desc = 0;
};

ListColumns ColumnsFind(const inventor::PartsList& list, const QString& sTitleItem, const QString& sTitlePnum,
                        const QString& sTitleDesc)
{
    ListColumns found;
    const inventor::PartsListColumns columns = list.PartsListColumns();
    const int count = Take(columns.Count());
    for (int c = 1; c <= count && !(found.item && found.pnum && found.desc); ++c) {
        const QString title = Take(Take(columns.Item(c)).Title());
        if (title.compare(sTitleItem, Qt::CaseInsensitive) == 0)
            found.item = c;
        if (title.compare(sTitlePnum, Qt::CaseInsensitive) == 0)
            found.pnum = c;
        if (title.compare(sTitleDesc, Qt::CaseInsensitive) == 0)
            found.desc = c;
    }
    return found;
}

// The records of one execution that give its rows their numbers, found by
// what a row shows: the first record of each file that is no blank and not
// excluded from the specification, and the first virtual component of each
// designation as it was read.
class ExecutionRecords {
public:
    explicit ExecutionRecords(const QString& sCode)
    {
        for (size_t k = 1; k < goArrOccu.size(); ++k) {
            clsOccu& rec = *goArrOccu[k];
            if (rec.VarCode != sCode)
                continue;
            if (!rec.ThisZagot && !rec.LineNew.startsWith(kExcluded) && !m_files.contains(rec.FullFileName))
                m_files.insert(rec.FullFileName, &rec);
            if (rec.ThisVirtComp && !m_virtuals.contains(rec.ObozOld))
                m_virtuals.insert(rec.ObozOld, &rec);
        }
    }

    clsOccu* OfFile(const QString& ffn) const { return m_files.value(ffn); }
    clsOccu* OfVirtual(const QString& sPnum) const { return m_virtuals.value(sPnum); }

private:
    QHash<QString, clsOccu*> m_files;
    QHash<QString, clsOccu*> m_virtuals;
};

} // namespace

void clsKesp::SP_PartsListsUpdate(const inventor::DrawingDocument& oDrawDoc, basic::StrArray2& arrVar, qint32 v1,
                                  qint32 v2, QString sTitleItem, QString sTitlePnum, QString sTitleDesc,
                                  forms::StatusBar* sbOccu)
{
    Q_UNUSED(v1);
    Q_UNUSED(v2);
    const int last = arrVar.UBound(2);
    const bool bSeveral = last > 0;
    // The session is written once for all the lists, not at every pump.
    const std::shared_ptr<void> held = Aip().HoldFlushes();
    for (int v = 0; v <= last; ++v) {
        const QString sCode = arrVar(5, v);
        std::optional<inventor::Sheet> oSheet;
        std::optional<inventor::DrawingView> oView;
        Try([&] {
            oSheet = Take(oDrawDoc.Sheets().Item(arrVar(0, v).toInt()));
            oView = Take(oSheet->DrawingViews().Item(arrVar(1, v).toInt()));
        });
        if (!oView)
            continue;
        Try([&] {
            Take(oView->Name(sCode + QStringLiteral("[Исп.=") + arrVar(6, v) + QStringLiteral("][Лит.=")
                             + arrVar(7, v) + QStringLiteral("]")));
        });
        std::optional<inventor::PartsList> oList;
        Try([&] { oList = Take(oSheet->PartsLists().Add(*oView, kTemporaryListAt, inventor::kFirstLevelPartsList)); });
        if (!oList)
            continue;
        // The list is the program's scratch: it goes on every way out.
        const auto remove = qScopeGuard([&] { Try([&] { Take(oList->Delete()); }); });

        ListColumns columns;
        Try([&] { columns = ColumnsFind(*oList, sTitleItem, sTitlePnum, sTitleDesc); });
        const QString sMissing = !columns.item ? sTitleItem : !columns.pnum ? sTitlePnum : QString();
        if (columns.item && columns.pnum) {
            if (!PartsListRowsUpdate(*oList, columns.item, columns.pnum, sCode, bSeveral, sbOccu))
                return;
        } else {
            desktop::MsgBox((bSeveral ? QStringLiteral("Parts List для исполнения \"") + sCode + QStringLiteral("\" ")
                                      : QStringLiteral("Parts List "))
                                + QStringLiteral("не обновлен. Не найден столбец \"") + sMissing
                                + QStringLiteral("\". Проверьте настройки и стиль Parts List."),
                            desktop::vbExclamation);
        }
        PanelText(sbOccu, QStringLiteral("rec"), QString());
        PanelText(sbOccu, QStringLiteral("state"), QString());
        if (LoopStopRequested())
            return;
    }
}

bool clsKesp::PartsListRowsUpdate(const inventor::PartsList& oList, int nItem, int nPnum, const QString& sCode,
                                  bool bSeveral, forms::StatusBar* sbOccu)
{
    const inventor::PartsListRows rows = oList.PartsListRows();
    int count = 0;
    Try([&] { count = Take(rows.Count()); });
    PanelText(sbOccu, QStringLiteral("rec"), ProgressText({QStringLiteral("1"), QStringLiteral(" / "), QString::number(count)}));
    PanelText(sbOccu, QStringLiteral("state"),
              bSeveral ? ProgressText({QStringLiteral("Обновление"), QStringLiteral("  "), QStringLiteral("\""), sCode,
                                     QStringLiteral("\""), QStringLiteral("  "), QStringLiteral(">"),
                                     QStringLiteral("  "), QStringLiteral("Parts List"), QStringLiteral("...")})
                       : ProgressText({QStringLiteral("Обновление"), QStringLiteral("  "), QStringLiteral("Parts List"),
                                     QStringLiteral("...")}));
    const ExecutionRecords records(sCode);
    for (int r = 1; r <= count; ++r) {
        std::optional<inventor::PartsListRow> row;
        QList<inventor::DocumentDescriptor> files;
        Try([&] {
            row = Take(rows.Item(r));
            files = Take(row->ReferencedFiles());
        });
        if (!row)
            continue;
        if (!files.isEmpty()) {
            clsOccu* rec = nullptr;
            for (const inventor::DocumentDescriptor& file : std::as_const(files)) {
                Try([&] { rec = records.OfFile(Take(file.FullFileName())); });
                if (rec)
                    break;
            }
            if (LoopStopRequested())
                return false;
            if (rec && rec->Pozi != rec->PoziOld())
                Try([&] { Take(Take(row->Item(nItem)).Value(rec->Pozi)); });
        } else {
            // A virtual component has no file: its row is known by the
            // designation it showed when the specification was read.
            Try([&] {
                const inventor::PartsListCell pnumCell = Take(row->Item(nPnum));
                QString sPnum = Take(pnumCell.Value());
                TextJoinLines(sPnum);
                const clsOccu* rec = records.OfVirtual(sPnum);
                Try([&] {
                    Take(Take(row->Item(nItem))
                             .Value(rec && !rec->LineNew.startsWith(kExcluded) ? rec->Pozi : QString()));
                });
                if (rec && rec->ObozNew != sPnum)
                    Take(pnumCell.Value(rec->ObozNew));
            });
        }
        PanelText(sbOccu, QStringLiteral("rec"),
                  ProgressText({QString::number(r), QStringLiteral(" / "), QString::number(count)}));
    }
    return true;
}
