#include "platform/forms/MsgBoxPresenter.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <map>

namespace forms {
namespace {

QString ButtonCaption(int answer)
{
    switch (answer) {
    case desktop::vbOK: return QStringLiteral("OK");
    case desktop::vbCancel: return QStringLiteral("Отмена");
    case desktop::vbAbort: return QStringLiteral("Прервать");
    case desktop::vbRetry: return QStringLiteral("Повтор");
    case desktop::vbIgnore: return QStringLiteral("Пропустить");
    case desktop::vbYes: return QStringLiteral("Да");
    case desktop::vbNo: return QStringLiteral("Нет");
    default: return QString();
    }
}

QMessageBox::ButtonRole ButtonRole(int answer)
{
    switch (answer) {
    case desktop::vbOK: return QMessageBox::AcceptRole;
    case desktop::vbYes: return QMessageBox::YesRole;
    case desktop::vbNo: return QMessageBox::NoRole;
    case desktop::vbCancel: return QMessageBox::RejectRole;
    default: return QMessageBox::ActionRole;
    }
}

QMessageBox::Icon BoxIcon(int buttons)
{
    switch (buttons & 0x70) {
    case desktop::vbCritical: return QMessageBox::Critical;
    case desktop::vbQuestion: return QMessageBox::Question;
    case desktop::vbExclamation: return QMessageBox::Warning;
    case desktop::vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

} // namespace

int ShowMsgBox(const desktop::MsgBoxRequest& request)
{
    QMessageBox box(BoxIcon(request.buttons), request.title, request.prompt, QMessageBox::NoButton,
                    QApplication::activeWindow());
    std::map<QAbstractButton*, int> answers;
    const QList<int> offered = request.Buttons();
    for (int answer : offered) {
        QPushButton* button = box.addButton(ButtonCaption(answer), ButtonRole(answer));
        answers[button] = answer;
        if (answer == request.DefaultButton())
            box.setDefaultButton(button);
    }
    // Escape gives Cancel where the box offers it, and OK in a box of OK alone.
    const int escape = offered.contains(desktop::vbCancel) ? desktop::vbCancel
        : offered.size() == 1                              ? offered.first()
                                                           : 0;
    for (const auto& [button, answer] : answers)
        if (answer == escape)
            box.setEscapeButton(button);
    box.exec();
    const auto found = answers.find(box.clickedButton());
    return found != answers.end() ? found->second : (escape ? escape : request.DefaultButton());
}

void InstallMsgBoxPresenter()
{
    desktop::SetMsgBoxPresenter(&ShowMsgBox);
}

} // namespace forms
