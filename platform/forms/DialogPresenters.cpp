#include "platform/forms/DialogPresenters.h"

#include "platform/desktop/BeepAndSleep.h"
#include "platform/desktop/FileDialog.h"
#include "platform/desktop/InputBox.h"
#include "platform/forms/MsgBoxPresenter.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace forms {
namespace {

QString ShowInputBox(const desktop::InputBoxRequest& request)
{
    bool ok = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), request.title, request.prompt,
                                               QLineEdit::Normal, request.defaultText, &ok);
    return ok ? text : QString();
}

// "Описание (*.x)|*.x;*.y" as the file dialog writes it: "Описание (*.x *.y)".
QString QtFilter(const QString& filter)
{
    QStringList filters;
    for (const auto& [description, patterns] : desktop::FilterPairs(filter)) {
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        const QString name = (open < 0 ? description : description.left(open)).trimmed();
        filters << name + QStringLiteral(" (") + QString(patterns).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString ShowFileDialog(const desktop::FileDialogRequest& request)
{
    const QString start = request.fileName.isEmpty() ? request.initDir : QDir(request.initDir).filePath(request.fileName);
    return request.save ? QFileDialog::getSaveFileName(QApplication::activeWindow(), request.title, start, QtFilter(request.filter))
                        : QFileDialog::getOpenFileName(QApplication::activeWindow(), request.title, start, QtFilter(request.filter));
}

} // namespace

void InstallStandardDialogTranslation()
{
    static QTranslator* installed = nullptr;
    if (installed || !QCoreApplication::instance())
        return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator)) {
        installed = translator;
    } else {
        delete translator;
    }
}

void InstallDialogPresenters()
{
    InstallStandardDialogTranslation();
    InstallMsgBoxPresenter();
    desktop::SetInputBoxPresenter(&ShowInputBox);
    desktop::SetFileDialogPresenter(&ShowFileDialog);
    desktop::SetBeepPresenter(&QApplication::beep);
}

} // namespace forms
