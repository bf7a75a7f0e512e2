// The editor in the Pro/ENGINEER mode on a part drawing of a stand-in
// session, through the real adapter: the drawing's generated format carries
// the title block the editor shows, Input writes it back into the format's
// tables, the model-material list sets the part's library material, and
// closing lets the session go.
#include "mavo/cad/proe/tests/UldaGeneratedFormats.h"

#include "mavo/titleblock/frmTitle1.h"
#include "mavo/titleblock/tests/EditorShown.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Menu.h"
#include "platform/forms/TextBox.h"

#include <QTimer>

namespace {

using namespace ulda_fixtures;

class EditorOnProE : public UldaOnGeneratedFormats {
protected:
    EditorOnProE() : UldaOnGeneratedFormats({"ESKD_A3h1"}) {}
    void SetUp() override
    {
        UldaOnGeneratedFormats::SetUp();
        gbAutoCadMode = gbInventorMode = gbCatiaMode = gbExcelMode = gbWordMode = gbFromSpecForm = false;
        host.Write(QStringLiteral("materials/al/alum_d16t.mat"),
                   "MATERIAL ALUM_D16T\nMASS_DENSITY = 2.78e-09 tonne/mm^3\n");
        ASSERT_TRUE(session.SetConfigOption(QStringLiteral("pro_material_dir"), host.Path(QStringLiteral("materials"))));
        Flush();
        // The part's drawing on the generated first-sheet format, its title
        // block written as an earlier Input left it.
        goAttDoc->aOboz(QStringLiteral("АБВГ.301234.001"));
        goAttDoc->aNaim(QStringLiteral("Корпус"));
        goAttDoc->aDesi(QStringLiteral("Сидоров"));
        Insert(QStringLiteral("ESKD_A3h1"), 1, false);
        goAttDoc = std::make_shared<clsAttDoc>();
    }
    void TearDown() override
    {
        UnloadEditor();
        gbDrawDocPart = false;
        UldaOnGeneratedFormats::TearDown();
    }
    frmTitle1& Shown()
    {
        return ShowEditor(title.get());
    }
    proe::ModelData PartData()
    {
        return AdapterModel(session.ModelFromFileName(QStringLiteral("korpus.prt")).Value()->ModelId());
    }

    const std::unique_ptr<ICatiaTitle> title = TitleOf(ulda);
};

TEST_F(EditorOnProE, TheEditorShowsTheFormatsTitleBlockAndInputWritesIt)
{
    frmTitle1& editor = Shown();
    EXPECT_TRUE(gbIsDrawDoc);
    EXPECT_TRUE(gbDrawDocPart) << "the drawing of a part";
    EXPECT_TRUE(editor.Caption().startsWith(QStringLiteral("Маво 1.01 - [korpus"))) << qPrintable(editor.Caption());
    EXPECT_TRUE(editor.Caption().endsWith(QStringLiteral(".drw]")));
    EXPECT_EQ(editor.MenuItem("mnuMCAD")->Caption(), "&Улда");
    EXPECT_EQ(editor.Field("txtOboz")->Text(), "АБВГ.301234.001");
    EXPECT_EQ(editor.Field("txtNaim")->Text(), "Корпус");
    EXPECT_EQ(editor.Field("txtDesi")->Text().trimmed(), "Сидоров");
    EXPECT_EQ(gsTitBlkName, "ESKD_A3h1");
    EXPECT_TRUE(editor.Control<forms::ControlBase>("chkTitPage")->Visible());
    EXPECT_TRUE(editor.Control<forms::ControlBase>("icMates")->Visible());

    editor.Field("txtDesi")->Text(QStringLiteral("Петров"));
    editor.Field("txtNaim")->Text(QStringLiteral("Корпус редуктора"));
    editor.cmdInput_Click();
    clsAttDoc record;
    ulda.AttribsFromFormat(record, panel);
    EXPECT_EQ(record.aDesi().trimmed(), "Петров");
    EXPECT_EQ(record.aNaim(), "Корпус редуктора");
    QString written;
    for (const proe::ParameterData& parameter : PartData().parameters) {
        if (parameter.name == QStringLiteral("НАИМЕНОВАНИЕ"))
            written = parameter.text;
    }
    EXPECT_EQ(written, "Корпус редуктора") << "the field table into the model";
}

TEST_F(EditorOnProE, TheModelMaterialListSetsThePartsLibraryMaterial)
{
    frmTitle1& editor = Shown();
    auto* icMates = editor.Control<forms::ImageCombo>("icMates");
    int aluminium = 0;
    for (int item = 1; item <= icMates->Count(); ++item) {
        if (icMates->ItemText(item).contains(QStringLiteral("ALUM_D16T")))
            aluminium = item;
    }
    ASSERT_GT(aluminium, 0) << "the library's materials are listed";
    icMates->SelectedItem(aluminium);
    icMates->Click();
    EXPECT_EQ(PartData().material, "ALUM_D16T");
    EXPECT_EQ(goAttDoc->aPartMate(), "ALUM_D16T");
    EXPECT_EQ(editor.Field("txtMass")->Text(), goAttDoc->TrueMass());
    EXPECT_FALSE(goAttDoc->TrueMass().isEmpty());
}

// The close box or the end of the desktop session while Input writes: the
// writing goes on to its end on the live connection, then the window closes.
TEST_F(EditorOnProE, AClosingAskedWhileInputWritesWaitsForTheWriting)
{
    frmTitle1& editor = Shown();
    editor.Field("txtDesi")->Text(QStringLiteral("Петров"));
    desktop::MsgBoxRecorder boxes;
    // Runs inside the first event pump of the input, as a person's click
    // on the close box or the script's quit would.
    QTimer::singleShot(0, &editor, [&editor] { editor.Unload(forms::vbAppTaskManager); });
    editor.cmdInput_Click();
    EXPECT_TRUE(boxes.Boxes().empty()) << qPrintable(boxes.Prompts().join('\n'));
    ASSERT_TRUE(frmTitle1::Existing()) << "open until the writing is over";
    QCoreApplication::processEvents();
    FlushDeletes();
    EXPECT_FALSE(frmTitle1::Existing()) << "closed afterwards";
    EXPECT_FALSE(clsUldaTestAccess::Connection(ulda)) << "and the session let go";
    clsAttDoc record;
    ulda.AttribsFromFormat(record, panel);
    EXPECT_EQ(record.aDesi().trimmed(), "Петров");
}

TEST_F(EditorOnProE, ClosingLetsTheSessionGo)
{
    frmTitle1& editor = Shown();
    ASSERT_TRUE(clsUldaTestAccess::Connection(ulda));
    editor.Unload();
    EXPECT_FALSE(clsUldaTestAccess::Connection(ulda)) << "disconnected";
}

} // namespace
