#include "mavo/cad/catia/clsMavo.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/drawing/ITTDrawing.h"
#include "mavo/drawing/frmFrame.h"
#include "mavo/drawing/frmTT.h"
#include "mavo/options/frmOptions.h"
#include "mavo/specification/window/frmSpec.h"
#include "mavo/startup/ICadMode.h"
#include "mavo/startup/StartWarmUp.h"
#include "mavo/startup/modInstall.h"
#include "mavo/startup/modMain.h"
#include "mavo/titleblock/frmTitle1.h"
#include "platform/desktop/DesktopFonts.h"
#include "platform/desktop/Programs.h"
#include "platform/forms/DialogPresenters.h"
#include "platform/forms/StandardIcons.h"
#include "platform/forms/UiScript.h"

#include <QApplication>
#include <QWidget>

namespace {

bool AnyWindowShown()
{
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    // Before anything can start a child (Qt itself does under some
    // platforms): the database password leaves the environment.
    desktop::PutDatabasePasswordAside();
    // From here on the environment is only read: the warm-up thread reads
    // it too.
    StartWarmUp warmUp;
    QApplication app(argc, argv);
    app.setApplicationVersion(QStringLiteral(MAVO_VERSION));
    // The command line is the text of the arguments, as one line.
    SetCommand(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    // The installer's runs and a start without switches open no library.
    const bool opensLibraries = !Command().trimmed().isEmpty()
        && !Command().contains(QLatin1String("/Install"), Qt::CaseInsensitive)
        && !Command().contains(QLatin1String("/Uninstall"), Qt::CaseInsensitive);
    warmUp.ApplicationMade(opensLibraries ? StartWarmUp::StartLibraries(QApplication::applicationDirPath())
                                          : QStringList());
    forms::InstallDialogPresenters();
    forms::ReadStandardIconsWhenUsed();
    forms::CloseAllWindowsOnTerminate();
    // While the start waits for the registration tool, else while the
    // database is opened beside: the running CAD system is got for the
    // attach (first: what follows waits for the fonts, the attach need not),
    // the fonts installed on this platform are loaded (at every start), and
    // the title block editor that "-ti" shows is built; all of it before the
    // settings are read.
    WhileRegistering(CadObjectAhead);
    WhileRegistering([&warmUp] {
        warmUp.FontsReady();
        desktop::StartDesktopFonts();
    });
    if (Command().contains(QLatin1String("-ti"), Qt::CaseInsensitive))
        WhileRegistering([] { frmTitle1::Default(); });
    // The title block editor and the technical-requirements editor read the
    // drawing through the adapter, whether they are shown at the start or
    // from a tools menu.
    frmFrame::TitleEditor = []() -> forms::Form* {
        frmTitle1& editor = frmTitle1::Default();
        if ((gbInventorMode || gbProEMode) && LoadedCadMode()) {
            static const std::unique_ptr<ICatiaTitle> mode = LoadedCadMode()->Title();
            editor.CatiaTitle = mode.get();
        } else {
            static const std::unique_ptr<ICatiaTitle> catia = TitleOf(*goMavo);
            editor.CatiaTitle = catia.get();
        }
        return &editor;
    };
    frmFrame::TTEditor = []() -> forms::Form* {
        if ((gbInventorMode || gbProEMode) && LoadedCadMode()) {
            static const std::unique_ptr<ITTDrawing> mode = LoadedCadMode()->TTDrawing();
            frmTT::Drawing(mode.get());
        } else {
            static const std::unique_ptr<ITTDrawing> catia = TTDrawingOf(*goMavo);
            frmTT::Drawing(catia.get());
        }
        return &frmTT::Default();
    };
    frmFrame::OptionsShow = ShowOptions;
    StartFormSet(QStringLiteral("frmTitle1"), [] { frmFrame::TitleEditor()->Show(); });
    StartFormSet(QStringLiteral("frmFrame"), [] { frmFrame::Default().Show(); });
    StartFormSet(QStringLiteral("frmTT"), [] { frmFrame::TTEditor()->Show(forms::vbModeless); });
    StartFormSet(QStringLiteral("frmSpec"), [] { frmSpec::Default().Show(); });
    Main();
    warmUp.Join();
    // The program lives while a window of it is open.
    if (!AnyWindowShown())
        return 0;
    forms::UiScript::StartFromEnvironment();
    return app.exec();
}
