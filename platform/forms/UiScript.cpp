#include "platform/forms/UiScript.h"

#include "platform/desktop/FileDialog.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Control.h"
#include "platform/forms/Events.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Screenshot.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Toolbar.h"
#include "platform/forms/TreeView.h"
#include "platform/fs/SafeFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace forms {
namespace {

void Log(const QStringList& fields)
{
    if (!desktop::AppendMessageLog(fields))
        std::fprintf(stderr, "%s\n", qUtf8Printable(fields.join(QLatin1Char('\t'))));
}

// "name(3)" → name, 3; "name" → name, -1.
std::pair<QString, int> NameAndIndex(const QString& target)
{
    const qsizetype open = target.indexOf(QLatin1Char('('));
    if (open < 0 || !target.endsWith(QLatin1Char(')')))
        return {target, -1};
    bool ok = false;
    const int index = target.mid(open + 1).chopped(1).toInt(&ok);
    return {target.left(open), ok ? index : -1};
}

// What a line acts on, found on its window.
struct Target {
    QWidget* widget = nullptr;     // a control
    ControlBase* control = nullptr;
    Menu* menu = nullptr;
    ToolButton* button = nullptr;
    ButtonMenu* buttonMenu = nullptr;

    bool Found() const { return widget || menu || button || buttonMenu; }
};

Target FindTarget(Form& form, const QString& text)
{
    Target t;
    if (text.isEmpty())
        return t;
    const QStringList bar = text.split(QLatin1Char(':'));
    if (bar.size() >= 2) {
        if (auto* toolbar = form.findChild<Toolbar*>(bar[0])) {
            t.button = toolbar->Buttons(bar[1]);
            if (t.button && bar.size() >= 3) {
                t.buttonMenu = t.button->ButtonMenus(bar[2]);
                t.button = t.buttonMenu ? t.button : nullptr;
            }
        }
        return t;
    }
    const auto [name, index] = NameAndIndex(text);
    if (index < 0) {
        if (auto* menu = form.findChild<Menu*>(name)) {
            t.menu = menu;
            return t;
        }
    }
    for (QWidget* widget : form.findChildren<QWidget*>(name)) {
        auto* control = dynamic_cast<ControlBase*>(widget);
        if (control && control->Index() == index) {
            t.widget = widget;
            t.control = control;
            return t;
        }
    }
    return t;
}

bool MenuAvailable(const Menu* menu)
{
    for (const QObject* m = menu; m; m = m->parent()) {
        const auto* item = qobject_cast<const Menu*>(m);
        if (!item)
            break;
        if (!item->Enabled() || !item->Action()->isVisible())
            return false;
    }
    return true;
}

bool Available(const Target& t)
{
    if (t.widget)
        return t.widget->isVisible() && t.widget->isEnabled();
    if (t.menu)
        return MenuAvailable(t.menu);
    if (t.buttonMenu)
        return t.buttonMenu->Enabled() && t.buttonMenu->Visible() && t.buttonMenu->Parent().Enabled()
            && t.buttonMenu->Parent().Bar().isEnabled();
    if (t.button)
        return t.button->Enabled() && t.button->Visible() && t.button->Bar().isEnabled();
    return false;
}

QString Action(const QStringList& fields) { return fields.value(2).section(QLatin1Char(' '), 0, 0); }

// The action's arguments: the words after it, then the value field.
QStringList Arguments(const QStringList& fields)
{
    QStringList args = fields.value(2).section(QLatin1Char(' '), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() > 3)
        args << fields.mid(3).join(QLatin1Char('\t'));
    return args;
}

// Actions that need no control of the window.
bool NeedsTarget(const QString& action)
{
    return action != QLatin1String("answer") && action != QLatin1String("screenshot") && action != QLatin1String("quit");
}

void Click(const Target& t)
{
    if (t.buttonMenu)
        t.buttonMenu->Trigger();
    else if (t.button)
        t.button->Trigger();
    else if (t.menu)
        t.menu->Trigger();
    else if (auto* command = qobject_cast<CommandButton*>(t.widget))
        command->Value(true);
    else if (auto* option = qobject_cast<OptionButton*>(t.widget))
        option->Value(true);
    else if (auto* check = qobject_cast<CheckBox*>(t.widget))
        check->Value(check->Value() == vbChecked ? vbUnchecked : vbChecked);
    else if (auto* picture = qobject_cast<PictureBox*>(t.widget))
        Raise(*picture, "Click", picture->Click);
}

void Check(const Target& t, int index, bool on)
{
    if (auto* list = qobject_cast<ListView*>(t.widget)) {
        if (list->ItemChecked(index) != on)
            list->UserItemCheck(index);
    } else if (auto* box = qobject_cast<ListBox*>(t.widget)) {
        if (box->Selected(index) != on)
            box->UserItemCheck(index);
    } else if (auto* check = qobject_cast<CheckBox*>(t.widget)) {
        check->Value(on ? vbChecked : vbUnchecked);
    }
}

void Select(const Target& t, int index, const QStringList& args)
{
    if (auto* grid = qobject_cast<FlexGrid*>(t.widget))
        grid->UserClick(index, args.value(1).toInt());
    else if (auto* list = qobject_cast<ListView*>(t.widget))
        list->UserItemClick(index);
    else if (auto* box = qobject_cast<ListBox*>(t.widget))
        box->ListIndex(index);
    else if (auto* tabs = qobject_cast<TabStrip*>(t.widget))
        tabs->UserSelect(index);
    else if (auto* combo = qobject_cast<ComboBox*>(t.widget))
        combo->ListIndex(index);
}

void Dump(Form& form, const Target& t, const QString& control)
{
    auto* grid = qobject_cast<FlexGrid*>(t.widget);
    if (!grid)
        return;
    const QString dump = grid->Dump();
    const QString folder = qEnvironmentVariable("MAVO_SCREENSHOTS");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    (void)fs::WriteFileBytes(QDir(folder).filePath(form.Name() + QLatin1Char('.') + control + QStringLiteral(".txt")),
                             dump.toUtf8());
}

int g_termPipe[2] = {-1, -1};

void OnTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_termPipe[1], &byte, 1);
}

} // namespace

void CloseAllWindows()
{
    const QList<Form*> forms = Form::Forms();
    for (auto it = forms.crbegin(); it != forms.crend(); ++it)
        (*it)->Unload(vbAppTaskManager);
}

void CloseAllWindowsOnTerminate()
{
    if (g_termPipe[0] >= 0 || ::pipe(g_termPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read, QApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_termPipe[0], &byte, 1);
        CloseAllWindows();
    });
    std::signal(SIGTERM, OnTerminate);
}

UiScript::UiScript(QStringList lines, QObject* owner) : QObject(owner), m_lines(std::move(lines))
{
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
}

UiScript* UiScript::StartFromEnvironment()
{
    const QString path = qEnvironmentVariable("MAVO_UI_SCRIPT");
    if (path.isEmpty())
        return nullptr;
    QFile file(path);
    if (!fs::OpenForReading(file)) {
        Log({QStringLiteral("script"), QStringLiteral("unreadable"), path});
        return nullptr;
    }
    file.setTextModeEnabled(true);
    auto* script = new UiScript(QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')),
                                QApplication::instance());
    script->Start();
    return script;
}

void UiScript::Start()
{
    m_waiting.start();
    m_timer.start();
}

void UiScript::Finish()
{
    m_timer.stop();
    m_finished = true;
    Q_EMIT Finished();
}

bool UiScript::Ready(const QStringList& fields) const
{
    const QString action = Action(fields);
    if (action == QLatin1String("quit") && (fields.value(0).isEmpty() || fields.value(0) == QLatin1String("*")))
        return true;
    Form* form = Form::FindForm(fields.value(0));
    if (!form || !form->isVisible())
        return false;
    // A person cannot reach a window behind a modal dialog.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != form && !modal->isAncestorOf(form))
        return false;
    if (!NeedsTarget(action))
        return true;
    const Target target = FindTarget(*form, fields.value(1));
    // A dump only reads the control: a hidden one (the grid of the form not
    // chosen) is dumped as it stands, once its window lets work go on.
    if (action == QLatin1String("dump"))
        return target.Found() && (!target.widget || target.widget->isEnabled());
    return Available(target);
}

void UiScript::Tick()
{
    // A line that runs a modal dialog returns only when the dialog closes;
    // the ticks go on inside it, for the lines that work the dialog.
    while (m_next < m_lines.size() && (m_lines[m_next].trimmed().isEmpty() || m_lines[m_next].startsWith(QLatin1Char('#'))))
        ++m_next;
    if (m_next >= m_lines.size()) {
        if (!m_running)
            Finish();
        return;
    }
    QString line = m_lines[m_next];
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    const QStringList fields = line.split(QLatin1Char('\t'));
    if (!Ready(fields)) {
        if (m_waiting.elapsed() > m_bound) {
            Log({QStringLiteral("script"), QStringLiteral("timeout"), line});
            m_next = int(m_lines.size());
            Finish();
        }
        return;
    }
    ++m_next;
    m_waiting.restart();
    Log(QStringList{QStringLiteral("script")} + fields);
    // Run outside the tick: a timer's own event does not come again while
    // its handler is running, and a modal dialog opened by the line must see
    // the next ticks.
    QMetaObject::invokeMethod(this, [this, fields] { Run(fields); }, Qt::QueuedConnection);
}

void UiScript::Run(const QStringList& fields)
{
    const QString action = Action(fields);
    const QStringList args = Arguments(fields);
    Form* form = Form::FindForm(fields.value(0));
    if (action == QLatin1String("quit")) {
        CloseAllWindows();
        return;
    }
    if (!form)
        return;
    const Target target = FindTarget(*form, fields.value(1));
    const bool outer = m_running;
    m_running = true;
    if (action == QLatin1String("click"))
        Click(target);
    else if (action == QLatin1String("check"))
        Check(target, args.value(0).toInt(), args.value(1) == QLatin1String("1"));
    else if (action == QLatin1String("select"))
        Select(target, args.value(0).toInt(), args);
    else if (action == QLatin1String("node")) {
        if (auto* tree = qobject_cast<TreeView*>(target.widget))
            tree->UserNodeClick(args.join(QLatin1Char(' ')));
    } else if (action == QLatin1String("text")) {
        if (auto* box = dynamic_cast<TextBoxBase*>(target.control))
            box->Text(args.join(QLatin1Char(' ')));
        else if (auto* combo = qobject_cast<ComboBox*>(target.widget))
            combo->Text(args.join(QLatin1Char(' ')));
    } else if (action == QLatin1String("answer"))
        desktop::QueueFileDialogAnswer(args.join(QLatin1Char(' ')));
    else if (action == QLatin1String("screenshot"))
        SaveScreenshot(*form, args.value(0, form->Name()));
    else if (action == QLatin1String("dump"))
        Dump(*form, target, fields.value(1));
    m_running = outer;
}

} // namespace forms
