#include "mavo/cad/catia/CommonMCADProgram.h"

#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/fs/Files.h"

int SheetIndexChoose(int nCurrent, int nCount, int nIndex, bool bAdd)
{
    switch (nIndex) {
    case 0:
        return nCurrent;
    case 1:
        return 1;
    case 2:
        return nCount;
    default:
        break;
    }
    const int nSheet = nIndex - 2;
    if (bAdd)
        return nSheet > nCount + 1 ? nCount + 1 : nSheet;
    if (nSheet > nCount) {
        desktop::MsgBox(QStringLiteral("Выбранный лист не найден"), desktop::vbExclamation, gsProductTitle);
        return 0;
    }
    return nSheet;
}

QString AppFileGet(const QString& sFileName)
{
    // The folder is searched as the desktop's file search does it: without
    // regard to case, hidden files not seen.
    const QString path = PathCombine(gsAppPath, sFileName);
    if (!sFileName.isEmpty() && fs::NormalFileExists(path, Qt::CaseInsensitive))
        return fs::FindNoCase(path);
    desktop::MsgBox(QStringLiteral("Не доступен Файл ") + sFileName, desktop::vbExclamation, gsProductTitle);
    return QString();
}

QString CadMenuCaption()
{
    if (gbAutoCadMode)
        return QStringLiteral("&Пимло");
    if (gbInventorMode)
        return QStringLiteral("&Кесп");
    if (gbCatiaMode)
        return QStringLiteral("&Маво");
    if (gbProEMode)
        return QStringLiteral("&Улда");
    return QString();
}

void CadNoAccessReport(forms::Panel* pnStatus, const QString& sMessage)
{
    if (pnStatus)
        pnStatus->Text(sMessage);
    else
        desktop::MsgBox(sMessage, desktop::vbExclamation, gsProductTitle);
}
