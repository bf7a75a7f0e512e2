// The commands that lead out of the title block editor: the tools menu, the
// two sibling programs of the program folder, the settings and help menus,
// exit, and the toolbar whose buttons repeat menu commands.
#include "mavo/titleblock/frmTitle1.h"

#include "mavo/common/frmAbout.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/options/frmOptions.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/Programs.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/Menu.h"
#include "platform/forms/Toolbar.h"
#include "platform/fs/Files.h"

namespace {

// The sibling programs under this platform's names ("Registrar.exe" and
// "eco.exe" elsewhere).
const QString Registrar = QStringLiteral("Registrar");
const QString Eco = QStringLiteral("eco");

} // namespace

QString frmTitle1::SiblingProgram(const QString& name)
{
    const QString program = PathCombine(gsAppPath, name);
    return fs::NormalFileExists(program) ? program : QString();
}

void frmTitle1::HookMenus()
{
    const auto hook = [this](const char* name, std::function<void()> click) { MenuItem(name)->Click = std::move(click); };
    hook("mnuFileExit", [this] { Unload(); });
    hook("mnuRegistrar", [this] { mnuRegistrar_Click(); });
    hook("mnuEco", [this] { mnuEco_Click(); });
    hook("mnuSett", [this] { static_cast<void>(Control<forms::ControlBase>("cmdExit")->SetFocus()); });
    hook("mnuSettDefu", [this] { mnuSettDefu_Click(); });
    hook("mnuSettOpt", [this] { mnuSettOpt_Click(); });
    hook("mnuSettFrame", [this] { mnuSettFrame_Click(); });
    hook("mnuHelpManual", [] { OpenUserManual(); });
    hook("mnuHelpAbout", [this] { mnuHelpAbout_Click(); });
    hook("mnuSpec", [this] { ToolSwitch(*this, QStringLiteral("frmSpec")); });
    hook("mnuFrame", [this] { ToolSwitch(*this, QStringLiteral("frmFrame")); });
    hook("mnuTT", [this] { ToolSwitch(*this, QStringLiteral("frmTT")); });
    OtherEditionToolsHook(*this, MenuItem("mnuSyms"), MenuItem("mnuRen"), MenuItem("mnuFind"), MenuItem("mnuMisc"));
    tbSp->ButtonClick = [this](forms::ToolButton& button) { tbSp_ButtonClick(button); };
}

void frmTitle1::mnuRegistrar_Click()
{
    // Only a drawing under an ESKD title block has a designation to register.
    // The drawing modes name the template of the drawing shown; the adapters
    // of AutoCAD and Inventor are not part of this build, so they name none.
    QString sTitBlkName;
    if (!gbAutoCadMode && !gbInventorMode)
        sTitBlkName = gbCatiaMode || gbProEMode ? gsTitBlkName : QStringLiteral("ESKD");
    if (!sTitBlkName.contains(QLatin1String("ESKD")))
        return;
    const QString program = SiblingProgram(Registrar);
    if (!program.isEmpty() && desktop::StartProgram(program, {}) != 0)
        return;
    desktop::MsgBox(QStringLiteral("Регистратор обозначений не доступен"), desktop::vbExclamation);
}

void frmTitle1::mnuEco_Click()
{
    const QString program = SiblingProgram(Eco);
    if (!program.isEmpty()) {
        // A program that is there but does not start is not reported.
        static_cast<void>(desktop::StartProgram(program, {}));
        return;
    }
    desktop::MsgBox(QStringLiteral("Генератор извещений не доступен"), desktop::vbExclamation, gsProductTitle);
}

void frmTitle1::ModalDialogShow(const std::function<void()>& show)
{
    const bool wtop = MenuItem("mnuViewWtop")->Checked();
    if (wtop)
        mnuViewWTop_Click();
    show();
    if (wtop)
        mnuViewWTop_Click();
}

void frmTitle1::mnuSettOpt_Click()
{
    ModalDialogShow([this] { ShowOptions(*this); });
}

void frmTitle1::mnuSettFrame_Click()
{
    if (goFrmSettFrame)
        ModalDialogShow([this] { goFrmSettFrame->Show(forms::vbModal, this); });
}

void frmTitle1::mnuHelpAbout_Click()
{
    ModalDialogShow([this] { frmAbout::Default().Show(forms::vbModal, this); });
}

void frmTitle1::tbSp_ButtonClick(forms::ToolButton& button)
{
    // The menu items whose commands the buttons repeat. "renumber" opens its
    // button menu and runs nothing itself; "sect" shows the first section.
    static const struct {
        const char* key;
        const char* item;
    } Commands[] = {
        {"new", "mnuDocuNew"},           {"delete", "mnuDocuDelete"},     {"print", "mnuFilePrint"},
        {"preview", "mnuFilePreview"},   {"rollback", "mnuDocuRollback"}, {"forview", "mnuDocuView"},
        {"forprint", "mnuDocuPrint"},    {"sett", "mnuSettOpt"},          {"help", "mnuHelpAbout"},
    };
    desktop::Guarded(desktop::OnError::Kept(), [&] {
        if (button.Key() == QLatin1String("wtop")) {
            mnuViewWTop_Click();
            return;
        }
        if (button.Key() == QLatin1String("sect")) {
            FSectShow(MenuItem("mnuSectDoku")->Caption());
            return;
        }
        for (const auto& command : Commands) {
            if (button.Key() == QLatin1String(command.key)) {
                if (const forms::Menu* item = MenuItem(QLatin1String(command.item)); item->Click)
                    item->Click();
                return;
            }
        }
    });
}
