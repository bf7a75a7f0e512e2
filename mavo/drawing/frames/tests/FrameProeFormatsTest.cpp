// The Pro/ENGINEER drawing formats and table templates that the build tool
// makes from the frame description: every format reads in the stand-in with
// the title-block tables its form needs, a title block written into them by
// the real adapter reads back, a multiple brings its own paper, and a second
// run of the tool writes the same bytes.
#include "mavo/cad/proe/tests/UldaGeneratedFormats.h"
#include "platform/fs/tests/TestFiles.h"
#include "platform/proe/ModelReader.h"

#include <QProcess>
#include <algorithm>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace ulda_fixtures;
using Access = clsUldaTestAccess;

const QString& kFormats = kGeneratedFormats;
const QString kTables = QStringLiteral(MAVO_PROGRAM_DIR "/Tables");

// The kinds of the title-block tables a sheet of each form carries; the
// designation box lies across on A4 and landscape sheets, upright otherwise.
QList<int> KindsNeeded(const QString& name)
{
    const bool across = name.startsWith(QLatin1String("ESKD_A4v")) || name.contains(QLatin1Char('h'));
    const int graph26 = across ? 5 : 6;
    return name.endsWith(QLatin1Char('1')) ? QList<int>{0, 2, graph26, 9, 3, 4, 7} : QList<int>{1, 2, graph26};
}

// The title-block codes the adapter can write into a sheet of each form.
QStringList CodesNeeded(const QString& name)
{
    if (name.endsWith(QLatin1Char('2')))
        return {"IZME", "IZML", "NDOC", "IZMD", "OBOZ", "INDD", "INDU", "INVZ", "INPD", "INPO"};
    return {"PERV", "SPRA", "IZME", "IZML", "NDOC", "IZMD", "DESI", "CHEC", "TCON", "ADDB", "ADDF", "NCON", "APPR",
            "DESD", "CHED", "TCOD", "ADDD", "NCOD", "APPD", "APLU", "OBOZ", "NAIM", "TDOC", "MATE", "L1", "L2",
            "L3", "MASS", "SCAL", "PAGE", "FIRM", "INPO", "INPD", "INVZ", "INDU", "INDD", "ALIT", "ADOC", "ICUS"};
}

TEST(FrameProeFormats, EveryFormatCarriesTheTablesOfItsForm)
{
    const QStringList files = QDir(kFormats).entryList({QStringLiteral("*.frm")}, QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), 94) << "one per template";
    static const QRegularExpression kName(QStringLiteral("^ESKD_(A\\d)(x\\d)?([hv])([12])\\.frm$"));
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const QRegularExpressionMatch name = kName.match(file);
        ASSERT_TRUE(name.hasMatch());
        const auto read = proe::ReadModelFile(QDir(kFormats).filePath(file));
        ASSERT_TRUE(read) << qPrintable(read.Description());
        const proe::ModelData& format = read.Value();
        EXPECT_EQ(format.name + QStringLiteral(".frm"), file);
        EXPECT_EQ(format.orientation, name.captured(3) == QLatin1String("h") ? proe::kLandscape : proe::kPortrait);
        static const QStringList kIso{"A4", "A3", "A2", "A1", "A0"};
        if (name.captured(2).isEmpty()) {
            EXPECT_EQ(format.paper, proe::kPaperA4 + kIso.indexOf(name.captured(1)));
        } else {
            EXPECT_EQ(format.paper, proe::kPaperUser);
            EXPECT_EQ(format.width > format.height, name.captured(3) == QLatin1String("h"));
        }
        EXPECT_GE(format.entities.size(), 4) << "the frame";

        QList<int> kinds;
        QStringList codes;
        for (const proe::TableData& table : format.tables) {
            clsUlda::FormatTableFlags flags{};
            const bool known = Access::FormatTableKind(flags, table.rows[0], table.columns[0], qint16(table.rows.size()),
                                                       qint16(table.columns.size()));
            ASSERT_TRUE(known) << "a table of " << table.rows.size() << " x " << table.columns.size();
            kinds.append(int(std::find(flags.begin(), flags.end(), true) - flags.begin()));
            for (int r = 1; r <= table.rows.size(); ++r) {
                for (int c = 1; c <= table.columns.size(); ++c) {
                    const QString code = Access::FormatCellAttrCode(flags, qint16(r), qint16(c));
                    if (code.isEmpty())
                        continue;
                    codes.append(code);
                    const bool noted = std::any_of(table.cells.begin(), table.cells.end(), [&](const proe::CellData& cell) {
                        return cell.row == r && cell.column == c;
                    });
                    EXPECT_TRUE(noted) << "no note for " << code.toStdString() << " in " << r << ", " << c;
                }
            }
        }
        std::sort(kinds.begin(), kinds.end());
        QList<int> needed = KindsNeeded(format.name);
        std::sort(needed.begin(), needed.end());
        EXPECT_EQ(kinds, needed);
        codes.removeAll(QStringLiteral("OBOZ"));
        QStringList wanted = CodesNeeded(format.name);
        wanted.removeAll(QStringLiteral("OBOZ"));
        codes.sort();
        wanted.sort();
        EXPECT_EQ(codes, wanted) << "each code once, the designation aside";
    }
}

TEST(FrameProeFormats, TheTableTemplatesOfTheLineSpacings)
{
    const QList<std::pair<const char*, double>> templates{
        {"TT_10", 0.10}, {"TT_11", 0.11}, {"TT_12", 0.12}, {"TT_13", 0.13}, {"TT_14", 0.14}};
    EXPECT_EQ(QDir(kTables).entryList(QDir::Files).size(), templates.size());
    for (const auto& [name, height] : templates) {
        const QString file = QString::fromLatin1(name) + QStringLiteral(".tbl");
        const auto read = proe::ReadTableTemplate(ReadAll(QDir(kTables).filePath(file)), file);
        ASSERT_TRUE(read) << qPrintable(read.Description());
        EXPECT_EQ(read.Value().name, QLatin1String(name));
        EXPECT_EQ(read.Value().rows, QList<double>{height});
        EXPECT_EQ(read.Value().columns, QList<double>{185});
    }
}

TEST(FrameProeFormats, ASecondRunWritesTheSameFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess tool;
    tool.start(QStringLiteral(MAVO_PAMKA_GEN),
               {QStringLiteral("--description"), QStringLiteral(MAVO_FRAMES_DESCRIPTION), QStringLiteral("--proe-formats"),
                dir.filePath(QStringLiteral("Formats")), QStringLiteral("--proe-tables"), dir.filePath(QStringLiteral("Tables"))});
    ASSERT_TRUE(tool.waitForFinished(60000));
    ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    for (const QString& folder : {QStringLiteral("Formats"), QStringLiteral("Tables")}) {
        const QString built = QStringLiteral(MAVO_PROGRAM_DIR "/") + folder;
        const QStringList files = QDir(built).entryList(QDir::Files, QDir::Name);
        EXPECT_EQ(QDir(dir.filePath(folder)).entryList(QDir::Files, QDir::Name), files);
        for (const QString& file : files)
            EXPECT_EQ(ReadAll(QDir(dir.filePath(folder)).filePath(file)), ReadAll(QDir(built).filePath(file)))
                << file.toStdString();
    }
}

// The generated formats in the program's store, put on the sheets of a
// drawing by the adapter.
class FrameProeFormatsAdapter : public UldaOnGeneratedFormats {
protected:
    FrameProeFormatsAdapter() : UldaOnGeneratedFormats({"ESKD_A3h1", "ESKD_A3h2", "ESKD_A4x3h1"}) {}
    // The texts of the cell notes on a sheet.
    QStringList CellTexts(int sheet)
    {
        QStringList texts;
        for (const proe::NoteData& note : AdapterDrawing().notes) {
            if (note.sheet == sheet && note.cellOf != 0 && !note.lines.isEmpty() && !note.lines[0].isEmpty())
                texts.append(note.lines[0][0].text);
        }
        return texts;
    }
};

TEST_F(FrameProeFormatsAdapter, ATitleBlockWrittenIntoTheFormatsReadsBack)
{
    const QList<std::pair<void (IclsAttDoc::*)(const QString&), QString (IclsAttDoc::*)() const>> fields{
        {&IclsAttDoc::aOboz, &IclsAttDoc::aOboz}, {&IclsAttDoc::aNaim, &IclsAttDoc::aNaim},
        {&IclsAttDoc::aDesi, &IclsAttDoc::aDesi}, {&IclsAttDoc::aDesd, &IclsAttDoc::aDesd},
        {&IclsAttDoc::aAppr, &IclsAttDoc::aAppr}, {&IclsAttDoc::aTdoc, &IclsAttDoc::aTdoc},
        {&IclsAttDoc::aMate, &IclsAttDoc::aMate}, {&IclsAttDoc::aFirm, &IclsAttDoc::aFirm},
        {&IclsAttDoc::aInpo, &IclsAttDoc::aInpo}, {&IclsAttDoc::aPerv, &IclsAttDoc::aPerv},
        {&IclsAttDoc::aAlit, &IclsAttDoc::aAlit}, {&IclsAttDoc::aIcus, &IclsAttDoc::aIcus}};
    const QStringList values{"АБВГ.301234.001", "Корпус", "Петров", "01.02", "Иванов", "Сборочный чертеж",
                             "Сталь 45 ГОСТ 1050-88", "ООО \"Маво\"", "1234", "АБВГ.301234.000", "№ 5 2026",
                             "ЗК-7"};
    for (qsizetype i = 0; i < fields.size(); ++i)
        (goAttDoc.get()->*fields[i].first)(values[i]);
    Insert(QStringLiteral("ESKD_A3h1"), 1, false);
    QString name, size, orientation;
    qint32 count = 0;
    EXPECT_TRUE(ulda.FR_FormatIsExist(name, size, orientation, count));
    EXPECT_EQ(name, "ESKD_A3h1");

    clsAttDoc record;
    ulda.AttribsFromFormat(record, panel);
    QStringList read;
    for (const auto& field : fields)
        read.append((record.*field.second)().trimmed());
    EXPECT_EQ(read, values);

    // A following sheet added at the end carries the designation too.
    Insert(QStringLiteral("ESKD_A3h2"), 10, true);
    EXPECT_EQ(AdapterDrawing().sheets.size(), 3);
    EXPECT_TRUE(CellTexts(3).contains(QStringLiteral("АБВГ.301234.001"))) << qPrintable(CellTexts(3).join('|'));
}

TEST_F(FrameProeFormatsAdapter, AMultipleBringsItsOwnPaper)
{
    Insert(QStringLiteral("ESKD_A4x3h1"), 4, false);
    const proe::SheetData sheet = *AdapterDrawing().FindSheet(2);
    EXPECT_EQ((std::array<double, 3>{double(sheet.paper), sheet.width, sheet.height}),
              (std::array<double, 3>{proe::kPaperUser, 630, 297}));
    QString name, size, orientation;
    qint32 count = 0;
    EXPECT_TRUE(ulda.FR_FormatIsExist(name, size, orientation, count));
    EXPECT_EQ((QStringList{name, size, orientation}), (QStringList{"ESKD_A4x3h1", "A3", "h"}));
    EXPECT_TRUE(QFile::exists(host.Path(QStringLiteral("formats/eskd_a4x3h1.frm")))) << "installed for later runs";
}

} // namespace
