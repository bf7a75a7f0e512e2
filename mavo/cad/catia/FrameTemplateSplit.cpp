#include "mavo/cad/catia/FrameTemplateSplit.h"

#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/cad/catia/frmSplitPamka.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modWinAPI.h"
#include "platform/basic/BasicError.h"
#include "platform/cadsession/Result.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Label.h"
#include "platform/fs/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QThread>

void SplitFrameTemplate(const QString& ffnPAMKA, FrameTemplateSplitter& cad)
{
    const QString dirCopies = PathCombine(QFileInfo(ffnPAMKA).path(), QStringLiteral("PAMKA"));
    const auto pump = [] { QCoreApplication::processEvents(); };
    try {
        QStringList names = TitleBlockNamesList();
        if (!QDir(dirCopies).exists() && !QDir().mkpath(dirCopies))
            throw basic::BasicError(cadsession::kAutomationError, dirCopies + QStringLiteral(": cannot be created"));
        frmSplitPamka& progress = frmSplitPamka::Default();
        progress.Show();
        FormTopmostSet(progress, true);

        progress.lblState->Caption(QStringLiteral("Открытие файла ") + QFileInfo(ffnPAMKA).fileName()
                                   + QStringLiteral("..."));
        pump();
        if (!cad.OpenTemplate(ffnPAMKA)) {
            cad.CloseOpen();
            progress.Unload();
            desktop::MsgBox(QStringLiteral("Не могу открыть файл: ") + ffnPAMKA, desktop::vbOKOnly);
            return;
        }
        progress.lblState->Caption(cad.searchCaption);
        pump();
        int count = 0;
        for (QString& name : names) {
            if (!name.isEmpty() && cad.TemplateHolds(name))
                ++count;
            else
                name.clear();
        }
        progress.ProgressBar1->setMaximum(count);
        progress.ProgressBar1->setValue(0);
        progress.ProgressBar1->show();
        progress.lblState->Caption(QStringLiteral("Обновление шаблонов..."));
        pump();

        for (const QString& name : std::as_const(names)) {
            if (name.isEmpty())
                continue;
            const QString fileName = name + cad.copyEnding;
            progress.lblState->Caption(QStringLiteral("Обновление шаблона  ...") + QDir::separator()
                                       + QStringLiteral("PAMKA") + QDir::separator() + fileName);
            progress.ProgressBar1->setValue(progress.ProgressBar1->value() + 1);
            pump();
            const QString path = PathCombine(dirCopies, fileName);
            if (QFileInfo::exists(path) && !QFile::remove(path))
                throw basic::BasicError(cadsession::kAutomationError, path + QStringLiteral(": cannot be deleted"));
            pump();
            if (QString error; !fs::CopyFile(ffnPAMKA, path, &error))
                throw basic::BasicError(cadsession::kAutomationError, error);
            pump();
            cad.ReduceCopy(path, name);
            pump();
        }
        cad.CloseTemplate();
        progress.lblState->Caption(QString());
        progress.ProgressBar1->hide();
        progress.Label1->Caption(QStringLiteral("Обновление рамок прошло успешно!"));
        pump();
        QThread::msleep(frmSplitPamka::DonePauseMs);
        progress.Unload();
    } catch (...) {
        cad.CloseOpen();
        if (frmSplitPamka* progress = frmSplitPamka::Existing())
            progress->Unload();
        throw;
    }
}
