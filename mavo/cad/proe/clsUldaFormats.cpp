// Drawing formats and sheets: which format a sheet carries, a format put on
// a sheet or on a new sheet with its title block written, and a sheet
// deleted. A format comes from the session, the session's format folder or,
// copied into that folder, from the program's store "Formats".
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/CommonMCADProgram.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Like.h"
#include "platform/desktop/MsgBox.h"
#include "platform/fs/Files.h"
#include "quorvanet/IclsAttDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString SheetSizeText(int paper)
{
    switch (paper) {
    case proe::kPaperA4: return QStringLiteral("A4");
    case proe::kPaperA2: return QStringLiteral("A2");
    case proe::kPaperA1: return QStringLiteral("A1");
    case proe::kPaperA0: return QStringLiteral("A0");
    default: return QStringLiteral("A3");
    }
}

// The highest version of the file in the folder; "" when there is none.
QString HighestVersion(const proe::BaseSession& session, const QString& folder, const QString& fileName)
{
    QString found;
    Try([&] {
        for (const QString& file : Take(session.ListFiles(fileName + QStringLiteral("*"), 1, folder))) {
            QString version;
            if (FileNameFromPath(clsUlda::CutVersionNumber(file, version)).compare(fileName, Qt::CaseInsensitive) == 0)
                found = file;
        }
    });
    return found;
}

} // namespace

void clsUlda::CurrentWindowRepaint()
{
    Try([&] {
        if (const std::optional<proe::Window> window = Take(oSession.value().CurrentWindow())) {
            Try([&] { Take(window->Refresh()); });
            Try([&] { Take(window->Repaint()); });
        }
    });
}

bool clsUlda::FR_FormatIsExist(QString& sFormatName, QString& sSheetSize, QString& sOrientation, qint32& nSheetsCount,
                               forms::Panel* pnStatus)
{
    Q_UNUSED(pnStatus)
    sFormatName.clear();
    if (!IsDrawDoc())
        return false;
    int current = 0;
    Try([&] { current = Take(oDrawing->CurrentSheetNumber()); });
    Try([&] { nSheetsCount = Take(oDrawing->NumberOfSheets()); });
    Try([&] {
        const proe::SheetInfo data = Take(oDrawing->GetSheetData(current));
        sSheetSize = SheetSizeText(data.SheetSize);
        sOrientation = data.Orientation == proe::kPortrait ? QStringLiteral("v") : QStringLiteral("h");
    });
    Try([&] {
        if (const std::optional<QString> name = Take(oDrawing->SheetFormat(current)))
            sFormatName = *name;
    });
    return !sFormatName.isEmpty();
}

std::optional<proe::Model> clsUlda::FR_GetDrawingFormat(const QString& sFormatName)
{
    std::optional<proe::Model> format;
    Try([&] {
        const proe::Sequence<proe::Model> formats = Take(oSession.value().ListModelsByKind(int(proe::Kind::Format)));
        for (const proe::Model& model : formats.Items()) {
            if (Take(model.FullName()).compare(sFormatName, Qt::CaseInsensitive) == 0) {
                format = model;
                return;
            }
        }
    });
    if (format)
        return format;
    const QString fileName = sFormatName + QStringLiteral(".frm");
    if (sFormatDir.isEmpty()) {
        desktop::MsgBox(QStringLiteral("Папака с форматами Pro/ENGINEER не доступна"), desktop::vbExclamation);
        return std::nullopt;
    }
    QString ffn = HighestVersion(*oSession, sFormatDir, fileName);
    const QString store = PathCombine(gsAppPath, QStringLiteral("Formats"));
    if (ffn.isEmpty() && QFileInfo(store).isDir()) {
        const QString source = HighestVersion(*oSession, store, fileName);
        if (!source.isEmpty()) {
            QString version;
            CutVersionNumber(source, version);
            const QString target = PathCombine(sFormatDir, fileName.toLower() + (version.isEmpty() ? QString() : QLatin1Char('.') + version));
            // A format that is there already is kept, as a copy never replaces one.
            if (!QFileInfo::exists(target) && !fs::CopyFile(source, target)) {
                desktop::MsgBox(QStringLiteral("Не удалось скопировать формат\r\n") + source + QStringLiteral("\r\nв папку\r\n")
                                    + target,
                                desktop::vbExclamation, gsProductTitle);
                return std::nullopt;
            }
            ffn = source;
        }
    }
    if (!ffn.isEmpty())
        format = RetrieveModel(ffn);
    return format;
}

qint32 clsUlda::LastTableID()
{
    qint32 id = 0;
    Try([&] {
        const proe::Sequence<proe::Table> tables = Take(oDrawing.value().ListTables());
        const int count = Take(tables.Count());
        if (count > 0)
            id = qint32(Take(Take(tables.Item(count - 1)).ID()));
    });
    return id;
}

void clsUlda::FR_FormatTablesDelete(qint32 nSheet, qint32 nLastID, forms::Panel* pnStatus)
{
    StatusTextSet(pnStatus, QStringLiteral("Удаление лишних таблиц..."));
    Try([&] {
        const proe::Sequence<proe::Table> tables = Take(oDrawing.value().ListTables());
        for (int i = Take(tables.Count()) - 1; i >= 0; --i) {
            Try([&] {
                const proe::Table table = Take(tables.Item(i));
                const bool goes = nLastID > 0 ? Take(table.ID()) > nLastID : Take(table.CheckIfIsFromFormat(nSheet));
                if (goes)
                    Take(oDrawing->DeleteTable(table, false));
            });
        }
    });
    StatusClear(pnStatus);
}

bool clsUlda::FR_FormatIsInsert(IclsAttDoc& oAD, const QString& ffnFormat, const QString& sFormatName,
                                qint32 nSheetIndex, bool bSheetAdd, forms::Panel* pnStatus)
{
    Q_UNUSED(ffnFormat)
    if (!IsDrawDoc())
        return false;
    const auto insert = [&] {
        if (sFormatName.isEmpty() || !basic::Like(sFormatName.toLower(), QStringLiteral("*[hv][12]")))
            return;
        const int count = Take(oDrawing.value().NumberOfSheets());
        const int current = Take(oDrawing->CurrentSheetNumber());
        const int target = SheetIndexChoose(current, count, nSheetIndex, bSheetAdd);
        if (target == 0)
            return;
        const std::optional<proe::Model> format = FR_GetDrawingFormat(sFormatName);
        if (!format) {
            desktop::MsgBox(QStringLiteral("Формат ") + sFormatName + QStringLiteral(" недоступен"), desktop::vbExclamation);
            return;
        }
        AttribsFromFormat(oAD, pnStatus, gsZagotNaimFrom, QString(), false, false);
        std::optional<proe::Item> oTT1, oTT2;
        double dX1 = 0, dY1 = 0, dX2 = 0, dY2 = 0;
        const bool movesTT = !bSheetAdd && target == 1;
        if (!bSheetAdd) {
            if (movesTT)
                TT_ModelItems(oTT1, oTT2, dX1, dY1, dX2, dY2, pnStatus);
            FR_FormatTablesDelete(target, 0, pnStatus);
        } else {
            const qint32 lastID = LastTableID();
            const int added = Take(oDrawing->AddSheet());
            FR_FormatTablesDelete(added, lastID, pnStatus);
            if (added != target)
                Take(oDrawing->ReorderSheet(added, target));
        }
        Take(oDrawing->CurrentSheetNumber(target));
        Take(oDrawing->SetSheetFormat(target, *format));
        if (movesTT)
            TT_ObjectsMove(oTT1, oTT2, dX1, dY1, dX2, dY2);
        AttribsToFormats(pnStatus, true);
        if (bSheetAdd) {
            AttribsFromFormat(oAD, pnStatus, QStringLiteral(" "), QString(), false, true);
            AttribsToFormats(pnStatus, false);
        }
        Take(oDrawing->CurrentSheetNumber(target));
        Take(oDrawing->RegenerateSheet(target));
        CurrentWindowRepaint();
    };
    try {
        insert();
    } catch (...) {
        basic::ErrObject error = basic::CurrentError();
        desktop::MsgBox(QStringLiteral("FR_FormatIsInsert: ") + error.Description, desktop::vbOKOnly);
        // Once more after a reconnection; a second failure is the caller's.
        if (ReconnectAfterError(error, pnStatus))
            insert();
    }
    return false;
}

bool clsUlda::FR_SheetIsDelete(qint32 nSheetIndex)
{
    const int count = Take(oDrawing.value().NumberOfSheets());
    if (count <= 1) {
        desktop::MsgBox(QStringLiteral("Единственный лист не может быть удален"), desktop::vbExclamation);
        return false;
    }
    const int sheet = SheetIndexChoose(Take(oDrawing->CurrentSheetNumber()), count, nSheetIndex, false);
    if (sheet == 0)
        return false;
    Take(oDrawing->DeleteSheet(sheet));
    if (Take(oDrawing->NumberOfSheets()) >= count)
        return false;
    Take(oDrawing->CurrentSheetNumber(sheet == count ? sheet - 1 : sheet));
    CurrentWindowRepaint();
    return true;
}
