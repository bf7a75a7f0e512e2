// The generated Inventor template "PAMKA.idw" through the host calls that
// the Inventor adapter makes to put a frame on a sheet and to write and
// read its title block, in a stand-in session hosted by the test.
#include "mavo/cad/catia/CommonMCADFormats.h"
#include "platform/fs/tests/TestFiles.h"
#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/InventorDrawing.h"
#include "platform/inventor/tests/InventorTestHost.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace inventor;

const QString kInvPamka = QStringLiteral(MAVO_PROGRAM_DIR "/PAMKA.idw");

// The codes in the order the reading of a first-sheet block looks for them.
const QStringList kInvReadOrder{"PROJ", "PERV", "SPRA", "IZME", "IZML", "NDOC", "IZMD", "DESI", "CHEC", "TCON",
                                "ADDB", "ADDF", "NCON", "APPR", "DESD", "CHED", "TCOD", "ADDD", "NCOD", "APPD",
                                "ALIT", "ADOC", "ICUS", "OBOZ", "NAIM1", "NAIM2", "NAIM3", "TDOC", "MATE1",
                                "MATE2", "MATE3", "LITE", "L2", "L3", "MASS", "SCAL", "PAGE", "FIRM1", "FIRM2",
                                "FIRM3", "INPO", "INPD", "INVZ", "INDU", "INDD"};

// The prompt strings the adapter builds, one distinct text a position.
QStringList InvPromptStrings(bool first)
{
    QStringList strings;
    const int count = first ? 46 : 11;
    for (int k = 0; k < count; ++k)
        strings << QStringLiteral("№%1 текст").arg(k);
    return strings;
}

// The template drawing's browser: top → 1 → 3 holds a node per definition.
bool InvBrowserHas(const DrawingDocument& drawing, const QString& name)
{
    const auto top = drawing.BrowserTopNode();
    if (!top || top.Value().nodes.isEmpty() || top.Value().nodes[0].nodes.size() < 3)
        return false;
    for (const BrowserNodeData& node : top.Value().nodes[0].nodes[2].nodes) {
        if (node.label.contains(name))
            return true;
    }
    return false;
}

// The frame insertion's host calls for a new one-sheet drawing.
void InvInsertFrame(Application& application, const QString& name, const QStringList& prompts)
{
    const auto documents = application.Documents().Value();
    const auto drawing = AsDrawing(documents.Add(kDrawingDocumentObject).Value());
    ASSERT_TRUE(drawing);
    const auto templ = AsDrawing(documents.Open(kInvPamka, false).Value());
    ASSERT_TRUE(templ);
    ASSERT_TRUE(InvBrowserHas(*templ, name)) << name.toStdString();
    const Sheet sheet = drawing->Sheets().ActiveSheet().Value().value();
    if (const auto border = sheet.Border().Value()) {
        ASSERT_TRUE(border->Delete());
    }
    if (const auto block = sheet.TitleBlock().Value()) {
        ASSERT_TRUE(block->Delete());
    }
    static const QStringList kSizes{"A0", "A1", "A2", "A3", "A4"};
    for (qsizetype i = 0; i < kSizes.size(); ++i) {
        if (name.contains(kSizes[i])) {
            ASSERT_TRUE(sheet.Size(int(kA0SheetSize + i)));
            break;
        }
    }
    ASSERT_TRUE(sheet.Orientation(name.contains('h') ? kLandscapeOrientation : kPortraitOrientation));
    const auto copied = templ->TitleBlockDefinitions().Item(name).Value().CopyTo(*drawing);
    ASSERT_TRUE(copied) << copied.Description().toStdString();
    ASSERT_TRUE(templ->Close(true));
    ASSERT_TRUE(sheet.AddDefaultBorder(false, false, 0.5, 0.5, 2, 0.5));
    const auto block = sheet.AddTitleBlock(copied.Value(), prompts);
    ASSERT_TRUE(block) << block.Description().toStdString();
    const int definitions = drawing->TitleBlockDefinitions().Count().Value();
    for (int i = definitions; i >= 1; --i) {
        const auto definition = drawing->TitleBlockDefinitions().Item(i).Value();
        if (!definition.IsReferenced().Value() && definition.Name().Value().contains("ESKD_")) {
            ASSERT_TRUE(definition.Delete());
        }
    }
    ASSERT_TRUE(application.CommandManager().Value().StartCommand(2344));
}

TEST(FramePamkaInventor, EveryDefinitionGoesOnASheetAndReadsBack)
{
    FormatsTableInit();
    QStringList names = TitleBlockNamesList().mid(1);
    names.removeDuplicates();
    static const QStringList kMissing{"ESKD_A4h1", "ESKD_A4h2", "ESKD_A5v1", "ESKD_A5v2"};
    for (const QString& missing : kMissing)
        names.removeAll(missing);
    ASSERT_EQ(names.size(), 94);
    const auto templ = ReadDocumentFile(kInvPamka);
    ASSERT_TRUE(templ) << templ.Description().toStdString();
    EXPECT_TRUE(templ.Value().drawing.sheets.isEmpty());
    QStringList held;
    for (const TitleBlockDefinitionData& definition : templ.Value().drawing.titleBlockDefinitions)
        held << definition.name;
    EXPECT_EQ(held, names) << "the distinct names of the list, in its order";

    InventorTestHost host;
    ASSERT_TRUE(host.application);
    const QByteArray before = FileHash(kInvPamka);
    for (const QString& name : std::as_const(names)) {
        SCOPED_TRACE(name.toStdString());
        const bool first = name.endsWith('1');
        const QStringList prompts = InvPromptStrings(first);
        InvInsertFrame(*host.application, name, prompts);
        if (HasFatalFailure())
            return;
        const auto drawing = AsDrawing(host.application->ActiveDocument().Value().value());
        const Sheet sheet = drawing->Sheets().ActiveSheet().Value().value();
        const TitleBlock block = sheet.TitleBlock().Value().value();
        const TitleBlockDefinition definition = block.Definition().Value();
        EXPECT_EQ(definition.Name().Value(), name);
        EXPECT_EQ(drawing->TitleBlockDefinitions().Count().Value(), 1);
        // A multiple keeps its base paper: ESKD_A4x3v1 gives A4 portrait.
        const QRegularExpression base("A(\\d)");
        EXPECT_EQ(sheet.Size().Value(), kA0SheetSize + base.match(name).captured(1).toInt());
        EXPECT_EQ(sheet.Orientation().Value(), name.contains('h') ? kLandscapeOrientation : kPortraitOrientation);

        // Reading as the title-block reader does: the first code a prompt holds.
        QMap<QString, QString> read;
        QString sheetCount;
        const TextBoxes boxes = definition.Sketch().TextBoxes();
        for (int i = 1; i <= boxes.Count().Value(); ++i) {
            const TextBox box = boxes.Item(i).Value();
            const QString formatted = box.FormattedText().Value();
            const QString shown = block.GetResultText(box).Value();
            if (!formatted.contains("Prompt")) {
                if (formatted.contains("Number of sheets"))
                    sheetCount = shown;
                continue;
            }
            for (const QString& code : kInvReadOrder) {
                if (formatted.contains(code)) {
                    EXPECT_FALSE(read.contains(code) && code != "OBOZ") << code.toStdString();
                    if (!read.contains(code))
                        read.insert(code, shown);
                    break;
                }
            }
        }
        const QStringList& order = first ? QStringList{"OBOZ", "CHEC", "NCON", "TCON", "IZME", "DESI", "APPR",
                                                       "APPD", "NCOD", "ADDF", "CHED", "TCOD", "DESD", "ADDB",
                                                       "ADDD", "NDOC", "IZMD", "SCAL", "OBOZ", "MASS", "LITE",
                                                       "PROJ", "L2", "PERV", "ALIT", "ADOC", "L3", "TDOC",
                                                       "NAIM1", "NAIM2", "NAIM3", "MATE1", "MATE2", "MATE3",
                                                       "FIRM1", "FIRM2", "FIRM3", "ICUS", "SPRA", "INPO",
                                                       "INPD", "INVZ", "INDU", "INDD", "IZML", "PAGE"}
                                         : QStringList{"OBOZ", "IZME", "NDOC", "IZMD", "OBOZ", "INPO", "INPD",
                                                       "INVZ", "INDU", "INDD", "IZML"};
        for (qsizetype k = 0; k < order.size(); ++k) {
            if (k == 18 && first)
                continue; // the second designation reads as the first
            if (k == 4 && !first)
                continue;
            EXPECT_EQ(read.value(order[k]).toStdString(), prompts[k].toStdString()) << order[k].toStdString();
        }
        if (first) {
            EXPECT_EQ(sheetCount, "1");
        }

        // The logo goes to the corner of the organisation's first line: the
        // top-left corner of graph 9, (W - 55, 20) mm on the paper.
        if (first) {
            std::optional<TextBox> firm;
            for (int i = 1; i <= boxes.Count().Value(); ++i) {
                const QString formatted = boxes.Item(i).Value().FormattedText().Value();
                if (formatted.contains("Prompt") && formatted.contains("FIRM1"))
                    firm = boxes.Item(i).Value();
            }
            ASSERT_TRUE(firm);
            EXPECT_NEAR(firm->Origin().Value()[0] - firm->Width().Value() / 2, -5.0, 1e-9);
            EXPECT_NEAR(firm->Origin().Value()[1] + firm->Height().Value() / 2, 1.5, 1e-9);
        }
        // The boxes stand on the paper of a base format.
        if (!name.contains('x')) {
            const double w = sheet.Width().Value(), h = sheet.Height().Value();
            for (int i = 1; i <= boxes.Count().Value(); ++i) {
                const Point2 at = boxes.Item(i).Value().Origin().Value();
                EXPECT_GE(w - 0.5 + at[0], 0);
                EXPECT_LE(w - 0.5 + at[0], w);
                EXPECT_GE(0.5 + at[1], 0);
                EXPECT_LE(0.5 + at[1], h);
            }
        }
        ASSERT_TRUE(host.application->ActiveDocument().Value()->Close(true));
    }
    EXPECT_EQ(FileHash(kInvPamka), before) << "the template is never written";
    EXPECT_EQ(host.application->SessionOf()->State().extra.commands2344, 94);
}

} // namespace

namespace {

// Two runs of the generator give the same bytes.
TEST(FramePamkaInventor, TheTemplateIsReproducible)
{
    QTemporaryDir dir;
    const QString again = dir.filePath("PAMKA.idw");
    QProcess process;
    process.start(QStringLiteral(MAVO_PAMKA_GEN), {"--description", QStringLiteral(MAVO_FRAMES_DESCRIPTION), "--inventor", again});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    EXPECT_EQ(FileHash(again), FileHash(kInvPamka));
}

// The picture of a definition, as a person looks at it, stays as it was.
TEST(FramePamkaInventor, TheDrawnDefinitionMatchesItsGolden)
{
    QProcess process;
    process.start(QStringLiteral(MAVO_PROGRAM_DIR "/inventor"),
                  {"svg", kInvPamka, "--title-block", "ESKD_A3h1", "--prompts", "codes"});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardError(), "inventor: drawn from the file\n");
    QFile golden(QStringLiteral(MAVO_FRAMES_TEST_DATA "/ESKD_A3h1.inventor.svg"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_TRUE(process.readAllStandardOutput() == golden.readAll())
        << "inventor svg PAMKA.idw --title-block ESKD_A3h1 --prompts codes differs from the golden";
}

} // namespace
