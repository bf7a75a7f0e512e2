// The hand-offs of the specification window: always-on-top lifted and put
// back around the dialogs, the loader hiding the window, the title block
// read only for a drawing without a designation, the options refresh only
// on a change, the tools and windows this system lacks, the sibling
// programs, item numbers and the preview pictures.
#include "mavo/specification/window/tests/SpecWindowTestSupport.h"

#include "mavo/common/modGlobals.h"
#include "mavo/specification/dialogs/frmSect.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/tests/SpecCadFake.h"
#include "mavo/titleblock/frmTitle1.h"
#include "platform/desktop/DesktopFake.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListView.h"
#include "platform/forms/Menu.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/Toolbar.h"
#include "quorvanet/clsAttDoc.h"
#include "quorvanet/clsFunc.h"
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/tests/TestDb.h"

#include <QDir>
#include <QFile>

namespace {

// The recording adapter, reading a title block by the test's hand and
// recording what it is asked to show in the Pro/ENGINEER session.
class HandoffCad : public SpecCadFake {
public:
    std::function<void(IclsAttDoc&)> onTitleRead;
    void AttribsFromDrawDoc(IclsAttDoc& oAD, const QString& nameTitle) override
    {
        SpecCadFake::AttribsFromDrawDoc(oAD, nameTitle);
        if (onTitleRead)
            onTitleRead(oAD);
    }
    bool OpenProeFile(const QString& ffn) override
    {
        calls << QStringLiteral("OpenProeFile ") + ffn;
        if (onCall)
            onCall(calls.back());
        return true;
    }
};

class HandoffTest : public SpecWindowTest {
protected:
    void SetUp() override
    {
        SpecWindowTest::SetUp();
        gbInventorMode = true;
        goAttDoc = std::make_shared<clsAttDoc>();
        m_savedCad = gpSpecCad;
        gpSpecCad = &cad;
        cad.onCall = [this](const QString& call) { calls << call; };
        goArrOccu.clear();
        goArrOccu.push_back(std::make_unique<clsOccu>());
        gbIsDrawDoc = false;
        gsTitBlkName.clear();
        // The note column's breaks and the sections of names come from the database.
        db = std::make_unique<SpecSeededDb>();
    }
    void TearDown() override
    {
        if (forms::Form* loader = forms::Form::FindForm(QStringLiteral("frmLoad")))
            loader->Unload();
        SpecWindowTest::TearDown();
        gpSpecCad = m_savedCad;
        goAttDoc.reset();
        gbIsDrawDoc = false;
        goArrOccu.clear();
        goArrOccu.push_back(std::make_unique<clsOccu>());
        db.reset();
    }

    // The window on the recorder for the other work; the dialogs are
    // recorded with the always-on-top state they met.
    frmSpec& Window()
    {
        frmSpec& w = Open();
        w.DialogShow = [this, &w](forms::Form& dialog) {
            shown << QStringLiteral("%1 top=%2").arg(dialog.Name()).arg(
                         w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            if (duringDialog)
                duringDialog(dialog);
        };
        return w;
    }
    static bool Topmost(frmSpec& w) { return w.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

    HandoffCad cad;
    std::unique_ptr<SpecSeededDb> db;
    QStringList calls;
    QStringList shown;
    std::function<void(forms::Form&)> duringDialog;
    desktop::MsgBoxRecorder boxes;
    desktop::DesktopFake desktop;

private:
    ISpecCad* m_savedCad = nullptr;
};

TEST_F(HandoffTest, ModalDialogsFindTheWindowOffTheTopAndLeaveItAsTheyFoundIt)
{
    frmSpec& w = Window();
    for (bool top : {false, true}) {
        if (top)
            w.mnuViewWTop_Click();
        shown.clear();
        w.RunOwnCommand("mnuFileExec_Click");
        w.RunOwnCommand("mnuTitle_Click");
        w.RunOwnCommand("mnuSettOpt_Click");
        w.RunOwnCommand("mnuHelpAbout_Click");
        EXPECT_EQ(shown, QStringList({"frmExec top=0", "frmTitle1 top=0", "frmOptions top=0", "frmAbout top=0"}));
        EXPECT_EQ(Topmost(w), top);
        EXPECT_EQ(w.MenuItem("mnuViewWtop")->Checked(), top);
        EXPECT_EQ(w.tbOccu->Buttons("wtop")->Value() == forms::tbrPressed, top);
    }
}

TEST_F(HandoffTest, MenusAndToolbarReachTheHandOffsOfTheWindowsOwnWork)
{
    frmSpec& w = frmSpec::Default();
    w.Show();
    w.DialogShow = [this](forms::Form& dialog) { shown << dialog.Name(); };
    w.MenuItem("mnuSettOpt")->Click();
    w.MenuItem("mnuHelpAbout")->Click();
    w.tbOccu->Buttons("sett")->Trigger();
    w.tbOccu->Buttons("about")->Trigger();
    // Guarded while the list is empty.
    w.MenuItem("mnuFileExec")->Click();
    w.MenuItem("mnuTitle")->Click();
    EXPECT_EQ(shown, QStringList({"frmOptions", "frmAbout", "frmOptions", "frmAbout"}));
    w.MenuItem("mnuReg")->Click();
    w.Control<forms::CommandButton>("cmdAddItem")->Value(true);
    EXPECT_EQ(boxes.Prompts(), QStringList({"Регистратор не доступен",
                                            "Для простановки номеров позиций линий-выносок с полками не добавлено"}));
    w.tbOccu->Buttons("load")->Trigger();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(HandoffTest, TheSectionsDialogOpensWithItsSectionAndTheWindowIsOnTopAgainAtOnce)
{
    frmSpec& w = Window();
    w.mnuViewWTop_Click();
    QStringList opened;
    w.SectionsDialog = [&](ISpecForm&) { opened << gsSectName + (Topmost(w) ? " top" : " lifted"); };
    w.RunOwnCommand("mnuSectDoku_Click");
    w.RunOwnCommand("mnuSectKomt_Click");
    w.RunOwnCommand("mnuSectNote_Click");
    EXPECT_EQ(opened, QStringList({"Документация lifted", "Комплекты lifted", "Примечание lifted"}));
    EXPECT_TRUE(Topmost(w));
}

TEST_F(HandoffTest, TheSectionsCommandOpensTheSectionsDialogOnTheWindowsLists)
{
    frmSpec& w = Window();
    w.RunOwnCommand("mnuSectKomt_Click");
    frmSect* dialog = frmSect::Existing();
    ASSERT_NE(dialog, nullptr) << "the window's own hook opens the real dialog";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->IsModal());
    EXPECT_EQ(dialog->SpecForm, &w.SpecForm()) << "opened from the window, it works on the window's lists";
    EXPECT_TRUE(w.st.bFormSectShow);
    dialog->Unload();
    EXPECT_FALSE(w.st.bFormSectShow);
}

TEST_F(HandoffTest, LoadHidesTheWindowBehindTheLoaderWhichShowsItAgain)
{
    frmSpec& w = Window();
    w.MenuItem("mnuViewEditData")->Checked(true);
    w.st.bEditData = true;
    w.RunOwnCommand("mnuFileLoad_Click");
    EXPECT_FALSE(w.MenuItem("mnuViewEditData")->Checked()) << "drop-down editing is switched off first";
    EXPECT_FALSE(w.isVisible());
    forms::Form* loader = forms::Form::FindForm(QStringLiteral("frmLoad"));
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->isVisible());
    EXPECT_FALSE(loader->IsModal());
    loader->Unload();
    EXPECT_TRUE(w.isVisible());
}

TEST_F(HandoffTest, TheTitleBlockIsReadOnlyForADrawingWithoutADesignation)
{
    frmSpec& w = Window();
    w.st.sPj = QStringLiteral("Кронштейн");
    w.st.sDirPj = QStringLiteral("/Проекты/Кронштейн");
    forms::Panel* state = w.sbOccu->Panels(QStringLiteral("state"));
    QStringList panelTexts;
    cad.titleBlock = QStringLiteral("ESKD_A3h1");
    cad.onTitleRead = [&](IclsAttDoc& oAD) {
        panelTexts << state->Text();
        oAD.aOboz(QStringLiteral("АБВГ.301120.000 СБ"));
        oAD.aNaim(QStringLiteral("Кронштейн\r\nсварной"));
        oAD.aPerv(QStringLiteral("АБВГ.300000.000"));
        oAD.aTdoc(QStringLiteral("Сборочный чертеж"));
    };
    duringDialog = [&](forms::Form& dialog) {
        const auto& editor = static_cast<const frmTitle1&>(dialog);
        EXPECT_EQ(editor.PROJ, QStringLiteral("Кронштейн"));
        EXPECT_EQ(editor.dirProj, QStringLiteral("/Проекты/Кронштейн"));
        EXPECT_EQ(editor.SpecWindow, static_cast<ISpecWindow*>(&w));
        EXPECT_EQ(w.MousePointer(), forms::vbHourglass);
    };

    // Not a drawing, or a designation already there: nothing is read.
    state->Text(QStringLiteral("до"));
    w.RunOwnCommand("mnuTitle_Click");
    gbIsDrawDoc = true;
    goAttDoc->aOboz(QStringLiteral("АБВГ.301120.000"));
    w.RunOwnCommand("mnuTitle_Click");
    EXPECT_TRUE(calls.isEmpty()) << calls.join(u'|').toStdString();
    EXPECT_EQ(state->Text(), QStringLiteral("до"));

    goAttDoc->aOboz(QString());
    w.RunOwnCommand("mnuTitle_Click");
    EXPECT_EQ(calls, QStringList({"TitleBlockIsExist", "AttribsFromDrawDoc ESKD_A3h1"}));
    EXPECT_EQ(panelTexts, QStringList({"Считывание данных основной надписи сборочного чертежа..."}));
    EXPECT_EQ(goAttDoc->aOboz(), QStringLiteral("АБВГ.301120.000")) << "the text before its first blank";
    EXPECT_EQ(goAttDoc->aNaim(), QStringLiteral("Кронштейн сварной"));
    EXPECT_TRUE(goAttDoc->aPerv().isEmpty());
    EXPECT_TRUE(goAttDoc->aTdoc().isEmpty());
    EXPECT_EQ(state->Text(), QStringLiteral("до"));
    EXPECT_EQ(w.MousePointer(), forms::vbDefault);
    EXPECT_EQ(shown.size(), 3);

    // No title block: the record stays and the editor opens all the same.
    calls.clear();
    cad.titleBlock.clear();
    goAttDoc->aOboz(QString());
    w.RunOwnCommand("mnuTitle_Click");
    EXPECT_EQ(calls, QStringList({"TitleBlockIsExist"}));
    EXPECT_EQ(shown.size(), 4);
}

TEST_F(HandoffTest, OptionsRebuildOnlyWhenTheVariantOrRecognitionChanged)
{
    frmSpec& w = Window();
    goArrOccu.push_back(std::make_unique<clsOccu>());
    goArrOccu.back()->LineNew = QStringLiteral("Вал");
    auto* fgA = w.Control<forms::FlexGrid>("fgSpec", 0);
    auto* fgB = w.Control<forms::FlexGrid>("fgSpec", 1);
    auto* lblVarSp = w.Control<forms::Label>("lblVarSp");

    // Closed without a change: the variant is applied again, nothing rebuilt.
    w.RunOwnCommand("mnuSettOpt_Click");
    EXPECT_FALSE(work.calls.join(u'|').contains("FillingSpecAndOccu"));
    EXPECT_TRUE(fgA->Visible());
    EXPECT_EQ(lblVarSp->Caption(), QStringLiteral("Вариант А"));

    // "0" to "1": form B, and the rebuild with the first component selected.
    auto* lvOccu = w.Control<forms::ListView>("lvOccu");
    lvOccu->AddItem(QString());
    lvOccu->SubItem(1, 2, QStringLiteral("—ДЕ Вал: 3"));
    duringDialog = [](forms::Form&) { gsVariantSpec = QStringLiteral("1"); };
    w.RunOwnCommand("mnuSettOpt_Click");
    EXPECT_EQ(lblVarSp->Caption(), QStringLiteral("Вариант Б"));
    EXPECT_EQ(lblVarSp->ToolTipText(), QStringLiteral("Вариант Б"));
    EXPECT_FALSE(fgA->Visible());
    EXPECT_TRUE(fgB->Visible());
    EXPECT_EQ(w.Control<forms::TextBox>("txtVarSp")->Text(), QStringLiteral("Б"));
    EXPECT_EQ(work.calls.filter("FillingSpecAndOccu"), QStringList({"FillingSpecAndOccu(1, \"Вал: 3\", 0, 1, 0)"}));

    // Drop-down editing: the variant is left alone, the records rebuilt.
    work.calls.clear();
    w.st.bEditData = true;
    duringDialog = [](forms::Form&) { gbObozRecognition = !gbObozRecognition; };
    w.RunOwnCommand("mnuSettOpt_Click");
    EXPECT_TRUE(fgB->Visible());
    EXPECT_EQ(work.calls.filter("FillingSpecAndOccu").size(), 1);
    w.st.bEditData = false;

    // Only the assembly loaded: nothing rebuilt, and the window on top again.
    work.calls.clear();
    goArrOccu.resize(1);
    w.mnuViewWTop_Click();
    duringDialog = [](forms::Form&) { gsVariantSpec = QStringLiteral("0"); };
    w.RunOwnCommand("mnuSettOpt_Click");
    EXPECT_TRUE(work.calls.filter("FillingSpecAndOccu").isEmpty());
    EXPECT_TRUE(Topmost(w));
}

TEST_F(HandoffTest, WindowsAndToolsThisSystemLacksLeaveTheWindowAsItIs)
{
    frmSpec& w = Window();
    for (bool inventor : {true, false}) {
        gbInventorMode = inventor;
        gbProEMode = !inventor;
        for (const char* item : {"mnuSyms", "mnuRen", "mnuFind", "mnuMisc"}) {
            w.MenuItem(QLatin1String(item))->Click();
            EXPECT_TRUE(w.isVisible()) << item;
            EXPECT_TRUE(w.IsLoaded()) << item;
        }
    }
    gbProEMode = false;
    gbCatiaMode = true;
    w.RunOwnCommand("cmdAddItem_Click");
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(HandoffTest, SiblingProgramsStartWithoutArgumentsOrSayTheyAreMissing)
{
    frmSpec& w = Window();
    w.RunOwnCommand("mnuReg_Click");
    w.RunOwnCommand("mnuEco_Click");
    EXPECT_EQ(boxes.Prompts(), QStringList({"Регистратор не доступен", "Генератор извещений не доступен"}));
    EXPECT_EQ(boxes.Boxes()[0].title, QStringLiteral("Маво 1.01"));
    EXPECT_EQ(boxes.Boxes()[0].IconName(), QStringLiteral("information"));
    EXPECT_TRUE(desktop.started.isEmpty());

    QFile registrar(QDir(gsAppPath).filePath("Registrar.exe"));
    ASSERT_TRUE(registrar.open(QIODevice::WriteOnly));
    registrar.close();
    boxes.Clear();
    w.RunOwnCommand("mnuReg_Click");
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_EQ(desktop.started.size(), 1);
    EXPECT_EQ(desktop.started[0].program, QDir(gsAppPath).filePath("Registrar.exe"));
    EXPECT_TRUE(desktop.started[0].arguments.isEmpty());
}

TEST_F(HandoffTest, ItemNumbersReportHowManyLeadersWerePrepared)
{
    frmSpec& w = Window();
    cad.leaderNotes = 3;
    w.RunOwnCommand("cmdAddItem_Click");
    cad.leaderNotes = 0;
    w.RunOwnCommand("cmdAddItem_Click");
    EXPECT_EQ(boxes.Prompts(),
              QStringList({"Для простановки номеров позиций добавлено линий-выносок с полками — 3 шт.",
                           "Для простановки номеров позиций линий-выносок с полками не добавлено"}));
    EXPECT_EQ(boxes.Boxes()[0].IconName(), QStringLiteral("information"));
    EXPECT_EQ(boxes.Boxes()[1].IconName(), QStringLiteral("warning"));
}

TEST_F(HandoffTest, APreviewOpensOnlyAModelDrawingOrPdfThatIsThere)
{
    frmSpec& w = Window();
    const QDir folder(gsAppPath);
    const auto make = [&](const QString& name) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return folder.filePath(name);
    };
    const QString model = make("Вал.ipt");
    const QString drawing = make("Вал.CATDrawing");
    const QString pdf = make("Вал.pdf");
    const QString script = make("Вал.sh");
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    const QString program = make("Вал.exe");
    const QString unknown = make("Вал.ipt.desktop");
    QFile::link(model, folder.filePath("link.ipt"));
    QDir(gsAppPath).mkdir("Папка.iam");
    auto* picOccu = w.Control<forms::PictureBox>("picOccu");
    for (const QString& ffn : {model, drawing, pdf, script, program, unknown, folder.filePath("link.ipt"),
                               folder.filePath("Нет.ipt"), folder.filePath("Папка.iam")}) {
        picOccu->ToolTipText(ffn);
        w.PreviewMouseUp(*picOccu, forms::vbLeftButton);
    }
    EXPECT_EQ(desktop.opened, QStringList({model, drawing, pdf}));

    // The right button, or a picture without a file, does nothing.
    desktop.opened.clear();
    picOccu->ToolTipText(model);
    w.PreviewMouseUp(*picOccu, forms::vbRightButton);
    picOccu->ToolTipText(QString());
    w.PreviewMouseUp(*picOccu, forms::vbLeftButton);
    picOccu->MouseMove(0, 0, 10, 10);
    EXPECT_FALSE(picOccu->Widget().testAttribute(Qt::WA_SetCursor));
    EXPECT_TRUE(desktop.opened.isEmpty());
    picOccu->ToolTipText(model);
    picOccu->MouseMove(0, 0, 10, 10);
    EXPECT_EQ(picOccu->Widget().cursor().shape(), Qt::PointingHandCursor);

    // Released over the picture, or dragged off it first.
    picOccu->MouseUp(forms::vbLeftButton, 0, -30, 30);
    picOccu->MouseUp(forms::vbLeftButton, 0, 30, picOccu->Height() + 30);
    EXPECT_TRUE(desktop.opened.isEmpty());
    picOccu->MouseUp(forms::vbLeftButton, 0, 30, 30);
    EXPECT_EQ(desktop.opened, QStringList({model}));
    desktop.opened.clear();

    // Pro/ENGINEER shows it in its own session, whatever the file.
    gbInventorMode = false;
    gbProEMode = true;
    picOccu->ToolTipText(QStringLiteral("/Проекты/вал.prt.3"));
    w.PreviewMouseUp(*picOccu, forms::vbLeftButton);
    EXPECT_EQ(calls, QStringList({"OpenProeFile /Проекты/вал.prt.3"}));
    EXPECT_TRUE(desktop.opened.isEmpty());
}

} // namespace
