// Splitting the frame template drawing into one drawing per template, so
// that a frame insertion opens a small file instead of the whole template.
#include "mavo/cad/catia/clsMavo.h"

#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/cad/catia/frmSplitPamka.h"
#include "mavo/startup/modCommon.h"
#include "mavo/startup/modGlobals.h"
#include "mavo/startup/modWinAPI.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Label.h"
#include "platform/fs/Files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QThread>

void clsMavo::SplitRAMKA()
{
    const QString ffnPAMKA = PathCombine(gsAppPath, QStringLiteral("PAMKA.CATDrawing"));
    const QString dirCopies = PathCombine(gsAppPath, QStringLiteral("PAMKA"));
    std::optional<catia::Document> oTemplate, oCopy;
    const auto pump = [] { QCoreApplication::processEvents(); };
    const auto closeOpen = [&] {
        for (std::optional<catia::Document>* open : {&oCopy, &oTemplate}) {
            if (*open)
                Try([&] { Take((*open)->Close()); });
            open->reset();
        }
    };
    desktop::OnError how(QStringLiteral("SplitPAMKA"), desktop::vbOKOnly);
    desktop::Guarded(how, [&] {
        try {
            if (!QFileInfo::exists(ffnPAMKA)) {
                desktop::MsgBox(QStringLiteral("Не найден файл: ") + ffnPAMKA, desktop::vbOKOnly);
                return;
            }
            QStringList names = TitleBlockNamesList();
            if (!QDir(dirCopies).exists() && !QDir().mkpath(dirCopies))
                throw basic::BasicError(catia::kAutomationError, dirCopies + QStringLiteral(": cannot be created"));
            frmSplitPamka& progress = frmSplitPamka::Default();
            progress.Show();
            FormTopmostSet(progress, true);

            progress.lblState->Caption(QStringLiteral("Открытие файла PAMKA.CATDrawing..."));
            pump();
            Try([&] { Take(mApplication->DisplayFileAlerts(false)); });
            Try([&] { oTemplate = Take(Take(mApplication->Documents()).Open(ffnPAMKA)); });
            Try([&] { Take(mApplication->DisplayFileAlerts(true)); });
            const std::optional<catia::DrawingDocument> drawing = oTemplate ? oTemplate->AsDrawing() : std::nullopt;
            if (!drawing) {
                closeOpen();
                progress.Unload();
                desktop::MsgBox(QStringLiteral("Не могу открыть файл: ") + ffnPAMKA, desktop::vbOKOnly);
                return;
            }
            progress.lblState->Caption(QStringLiteral("Поиск форматов в файле PAMKA.CATDrawing..."));
            pump();
            int count = 0;
            for (QString& name : names) {
                if (name.isEmpty())
                    continue;
                if (drawing->Sheets().Item(name))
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
                const QString fileName = name + QStringLiteral(".CATDrawing");
                progress.lblState->Caption(QStringLiteral("Обновление шаблона  ...") + QDir::separator()
                                           + QStringLiteral("PAMKA") + QDir::separator() + fileName);
                progress.ProgressBar1->setValue(progress.ProgressBar1->value() + 1);
                pump();
                const QString path = PathCombine(dirCopies, fileName);
                if (QFileInfo::exists(path) && !QFile::remove(path))
                    throw basic::BasicError(catia::kAutomationError, path + QStringLiteral(": cannot be deleted"));
                pump();
                if (QString error; !fs::CopyFile(ffnPAMKA, path, &error))
                    throw basic::BasicError(catia::kAutomationError, error);
                pump();
                oCopy = Take(Take(mApplication->Documents()).Open(path));
                pump();
                const catia::Sheets sheets = oCopy->AsDrawing().value().Sheets();
                for (int s = Take(sheets.Count()); s >= 1; --s) {
                    if (Take(Take(sheets.Item(s)).Name()) != name)
                        Take(sheets.Remove(s));
                    pump();
                }
                Take(oCopy->Save());
                pump();
                Take(oCopy->Close());
                oCopy.reset();
                pump();
            }
            Take(oTemplate->Close());
            oTemplate.reset();
            progress.lblState->Caption(QString());
            progress.ProgressBar1->hide();
            progress.Label1->Caption(QStringLiteral("Обновление рамок прошло успешно!"));
            pump();
            QThread::msleep(frmSplitPamka::DonePauseMs);
            progress.Unload();
        } catch (...) {
            closeOpen();
            if (frmSplitPamka* progress = frmSplitPamka::Existing())
                progress->Unload();
            throw;
        }
    });
}
