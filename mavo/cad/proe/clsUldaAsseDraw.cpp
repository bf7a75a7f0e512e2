// The assembly drawings of a product: the executions its views show, and
// bringing the drawings of every execution up to the new numbering.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/SpecItems.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Events.h"
#include "platform/forms/Label.h"
#include "platform/forms/StatusBar.h"

void clsUlda::SP_VarDataFromAsseDraw(QString& sProjDir, basic::StrArray2& arrVar, forms::Label* lblVarCount, int v1)
{
    QString sProjName;
    Try([&] {
        QString sDirProjects;
        sProjName = SP_ProjectNameFromFullFileName(ModelFileName(Take(oSession->CurrentModel())), sProjDir,
                                                   sDirProjects);
    });
    std::optional<proe::Sequence<proe::View>> views;
    int count = 0;
    Try([&] {
        if (!oDrawing)
            return;
        views = Take(oDrawing->List2DViews());
        count = Take(views->Count());
    });
    if (!views || count == 0)
        return;
    // An execution whose assembly cannot be read is said, not dropped in
    // silence: a specification without it would be a wrong document.
    QStringList unread;
    const auto unreadSay = [&](const QString& viewName, int sheet, const QString& file) {
        unread.append(QStringLiteral("Исполнение на виде ") + viewName + QStringLiteral(" (лист ") + QString::number(sheet)
                      + QStringLiteral("): не удалось прочитать сборку ") + file);
    };
    for (int i = 0; i < count; ++i) {
        QString file, recorded, viewName;
        int sheet = 0;
        Try([&] {
            const proe::View view = Take(views->Item(i));
            sheet = Take(view.Sheet());
            Try([&] { viewName = Take(view.Name()); });
            file = ModelFileName(Take(view.Model()));
            if (file.isEmpty())
                recorded = Take(view.ModelName());
        });
        if (file.isEmpty() && recorded.endsWith(QLatin1String(".asm"), Qt::CaseInsensitive)) {
            unreadSay(viewName, sheet, recorded);
            continue;
        }
        if (!file.endsWith(QLatin1String(".asm"), Qt::CaseInsensitive))
            continue;
        // The first free column from v1 takes the assembly, unless it is
        // listed already; after full columns a new one is added.
        const int last = arrVar.UBound(2);
        if (v1 > last)
            continue;
        int column = last + 1;
        bool listed = false;
        for (int c = v1; c <= last; ++c) {
            if (arrVar(15, c).isEmpty()) {
                column = c;
                break;
            }
            if (arrVar(15, c).compare(file, Qt::CaseInsensitive) == 0) {
                listed = true;
                break;
            }
        }
        if (listed)
            continue;
        arrVar.ReDimPreserve(15, column);
        if (lblVarCount)
            lblVarCount->Caption(QString::number(column));
        forms::DoEvents();
        arrVar(0, column) = QString::number(sheet);
        arrVar(1, column) = QString::number(i);
        arrVar(3, column) = sProjName;
        QString sCode, sLite;
        AddAssemblyData(arrVar, file, QString(), sCode, sLite);
        arrVar(5, column) = sCode.isEmpty() ? sProjName : sCode;
        arrVar(7, column) = sLite;
        if (arrVar(15, column).isEmpty())
            unreadSay(viewName, sheet, file);
    }
    if (!unread.isEmpty())
        desktop::MsgBox(unread.join(QStringLiteral("\r\n")), desktop::vbExclamation, gsProductTitle);
}

void clsUlda::SP_DrawingUpdate(basic::StrArray2& arrVar, const QString& sIndexName, bool bItemsUpdate,
                               bool bTableProdsUpdate, const QString& sTitleItem, const QString& sTitlePnum,
                               const QString& sTitleDesc, forms::StatusBar* sbOccu, qint32& appVer)
{
    Q_UNUSED(sIndexName);
    Q_UNUSED(bTableProdsUpdate);
    Q_UNUSED(sTitleItem);
    Q_UNUSED(sTitlePnum);
    Q_UNUSED(sTitleDesc);
    Q_UNUSED(appVer);
    try {
        const int n = arrVar.UBound(2);
        // Each drawing once, however many executions it shows.
        std::vector<std::optional<proe::Drawing>> drawings(size_t(std::max(n, 0) + 1));
        if (IsDrawDoc())
            drawings[0] = oDrawing;
        for (int i = 0; i <= n; ++i) {
            QString sBaseVar;
            const QString file = SP_FullFileNameVarDrawSB(arrVar(4, i), arrVar(6, i), arrVar(15, i), sBaseVar);
            if (file.isEmpty())
                continue;
            bool wasOpen = false;
            const std::optional<proe::Drawing> drawing = DrawingGetOrRetrieve(file, wasOpen);
            if (!drawing)
                continue;
            bool placed = false;
            for (std::optional<proe::Drawing>& slot : drawings) {
                if (!slot)
                    slot = drawing;
                if (*slot == *drawing) {
                    placed = true;
                    break;
                }
            }
            if (!placed)
                continue;
            arrVar(11, i) = file;
        }
        // Every drawing's texts cite the numbers as read. Rewriting a
        // drawing's position symbols counts their new numbers as shown, so
        // each later drawing starts again from the numbers as read, or its
        // references would be renumbered from the new numbers.
        QStringList shown;
        for (size_t r = 1; r < goArrOccu.size(); ++r)
            shown << goArrOccu[r]->PoziOld();
        bool firstDrawing = true;
        for (const std::optional<proe::Drawing>& drawing : drawings) {
            if (!drawing)
                break;
            if (!bItemsUpdate)
                continue;
            if (!firstDrawing) {
                for (size_t r = 1; r < goArrOccu.size() && qsizetype(r) <= shown.size(); ++r) {
                    clsOccu& record = *goArrOccu[r];
                    const QString next = record.Pozi;
                    record.PoziOld(shown[qsizetype(r) - 1]);
                    record.Pozi = next;
                }
            }
            firstDrawing = false;
            proe::Drawing oDraw = *drawing;
            SP_ArrayPoziFromDraw(oDraw, arrVar, sbOccu ? sbOccu->Panels(2) : nullptr, true);
            if (StopRequested())
                return;
        }
        for (size_t r = 1; r < goArrOccu.size(); ++r)
            goArrOccu[r]->PoziOld(goArrOccu[r]->Pozi);
    } catch (...) {
        const basic::ErrObject error = basic::CurrentError();
        for (const char* key : {"rec", "state"}) {
            if (forms::Panel* panel = sbOccu ? sbOccu->Panels(QString::fromLatin1(key)) : nullptr)
                panel->Text(QString());
        }
        if (StopRequested())
            return;
        desktop::MsgBox(QStringLiteral("SP_DrawingUpdate: ") + error.Description, desktop::vbOKOnly);
    }
}
