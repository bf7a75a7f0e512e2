// The title block kept in the tables of a drawing's formats: read into the
// attribute record, written from it (litera subscripts, bar materials,
// blanks for empty cells), and the field table written into the model.
#include "mavo/cad/proe/tests/UldaTestSupport.h"

#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "platform/desktop/MsgBox.h"
#include "platform/proe/ModelReader.h"
#include "platform/proe/SheetSvg.h"
#include "quorvanet/clsAttDoc.h"

#include <QRectF>
#include <QRegularExpression>

#include <algorithm>

namespace {

using namespace ulda_fixtures;
using Access = clsUldaTestAccess;

constexpr double kCellHeight = 3.5; // mm

struct Cell {
    int row, column;
    QString text;
};

// A table of `rows` × `columns` on the sheet, from that sheet's format when
// `fromFormat`, with a cell note for each given cell.
void AddTitleTable(proe::ModelData& data, qint64 id, int sheet, bool fromFormat, proe::Point origin,
                   const QList<double>& rows, const QList<double>& columns, const QList<Cell>& cells,
                   const QList<std::array<int, 4>>& merges = {})
{
    proe::TableData table;
    table.id = id;
    table.sheet = sheet;
    table.fromFormat = fromFormat ? sheet : 0;
    table.origin = origin;
    table.rows = rows;
    table.columns = columns;
    table.merges = merges;
    double height = 0;
    for (double row : rows)
        height += row;
    qint64 note = id + 1;
    for (const Cell& cell : cells) {
        table.cells.append({cell.row, cell.column, note});
        proe::NoteData text;
        text.id = note++;
        text.sheet = sheet;
        text.cellOf = id;
        for (const QString& line : cell.text.split(QLatin1Char('\n')))
            text.lines.append({{line, kCellHeight}});
        double x = origin[0] + 1, y = origin[1] + height;
        for (int c = 1; c < cell.column; ++c)
            x += columns[c - 1];
        for (int r = 1; r <= cell.row; ++r)
            y -= rows[r - 1];
        text.attach.at = {x, y + 1};
        data.notes.append(text);
    }
    data.tables.append(table);
}

// The coded cells of a main title block, each holding the text given for
// its code or one blank.
QList<Cell> MainBlockCells(const QMap<QString, QString>& texts)
{
    clsUlda::FormatTableFlags flags{};
    flags[0] = true;
    QList<Cell> cells;
    for (int r = 1; r <= 11; ++r) {
        for (int c = 1; c <= 16; ++c) {
            const QString code = Access::FormatCellAttrCode(flags, qint16(r), qint16(c));
            if (!code.isEmpty())
                cells.append({r, c, texts.value(code, QStringLiteral(" "))});
        }
    }
    return cells;
}

const QList<double> kMainRows(11, 5);
const QList<double> kMainColumns{7, 10, 23, 15, 10, 14, 5, 5, 5, 5, 12, 5, 12, 7, 10, 20};
const QList<std::array<int, 4>> kMainMerges{{1, 6, 3, 16}, {4, 6, 7, 6}, {9, 6, 11, 6}, {9, 7, 11, 16}};

class UldaTitle : public UldaProEModeTest {
protected:
    void SetUp() override
    {
        UldaProEModeTest::SetUp();
        gtArrAttrToModel(kAttrToModelParam, 29) = QStringLiteral("ЛИТЕРА");
    }

    // The korpus drawing with a main title block on sheet 1 (from its
    // format), the following sheets' block on sheet 2 and a parts list
    // shaped like a title block that no format brought.
    void OpenTitled(const QMap<QString, QString>& texts, const QString& modelOboz = QStringLiteral("АБВГ.301234.001"),
                    const QString& modelNaim = QStringLiteral("Корпус"), const QList<double>& columns = kMainColumns,
                    const QList<std::array<int, 4>>& merges = kMainMerges)
    {
        proe::ModelData part = KorpusPart();
        for (proe::ParameterData& parameter : part.parameters) {
            if (parameter.name == QStringLiteral("ОБОЗНАЧЕНИЕ"))
                parameter.text = modelOboz;
        }
        part.parameters.append({QStringLiteral("НАИМЕНОВАНИЕ"), proe::ParamType::Text, modelNaim, false, 0});
        host.WriteModelFile(QStringLiteral("korpus.prt.2"), part);
        proe::ModelData data = KorpusDrawing();
        data.tables.clear();
        data.notes.removeIf([](const proe::NoteData& n) { return n.cellOf != 0; });
        data.sheets[1].format = data.sheets[0].format;
        AddTitleTable(data, 200, 1, true, {250, 5}, kMainRows, columns, MainBlockCells(texts), merges);
        AddTitleTable(data, 300, 2, true, {250, 5}, QList<double>(4, 5), {7, 10, 23, 15, 10, 110, 10},
                      {{1, 6, QStringLiteral(" ")}, {2, 1, QStringLiteral(" ")}});
        AddTitleTable(data, 400, 1, false, {250, 100}, kMainRows, kMainColumns,
                      {{1, 6, QStringLiteral("ЧУЖОЕ")}, {6, 3, QStringLiteral("Чужой")}});
        data.nextId = 1000;
        OpenNewDrawing(data);
    }
    const proe::NoteData& CellNote(const proe::ModelData& data, qint64 table, int row, int column)
    {
        for (const proe::CellData& cell : data.FindTable(table)->cells) {
            if (cell.row == row && cell.column == column)
                return *data.FindNote(cell.note);
        }
        static const proe::NoteData none;
        ADD_FAILURE() << "no note in " << table << " " << row << "," << column;
        return none;
    }
    QStringList Lines(const proe::NoteData& note)
    {
        QStringList lines;
        for (const proe::TextLine& line : note.lines) {
            QString text;
            for (const proe::TextData& part : line)
                text += part.text;
            lines.append(text);
        }
        return lines;
    }
    QString PartParam(const QString& name)
    {
        // A connection of its own: the fixture's may be lost.
        const proe::BaseSession current = host.SessionOf(host.Connect());
        const proe::ModelData part =
            AdapterModel(current.ModelFromFileName(QStringLiteral("korpus.prt")).Value()->ModelId());
        for (const proe::ParameterData& parameter : part.parameters) {
            if (parameter.name == name)
                return parameter.text;
        }
        return QStringLiteral("<none>");
    }

};

TEST_F(UldaTitle, TheFormatsTablesFillTheRecord)
{
    OpenTitled({{QStringLiteral("OBOZ"), QStringLiteral("АБВГ.301234.001")},
                {QStringLiteral("NAIM"), QStringLiteral("Корпус\nредуктора")},
                {QStringLiteral("DESI"), QStringLiteral(" Иванов")},
                {QStringLiteral("PAGE"), QStringLiteral("1")}});
    clsAttDoc record;
    ulda.AttribsFromFormat(record, panel);
    EXPECT_EQ(record.aOboz(), "АБВГ.301234.001");
    EXPECT_EQ(record.aNaim(), "Корпус\r\nредуктора");
    EXPECT_EQ(record.aDesi(), "Иванов") << "the parts list is never read";
    EXPECT_EQ(record.aShee(), "1");
    EXPECT_EQ(panel->Text(), "");
    EXPECT_EQ(gtArrAttrToModel(kAttrToModelValue, 26), "Корпус") << "the model's parameters were read";

    // Only the sheet number.
    clsAttDoc page;
    ulda.AttribsFromFormat(page, panel, QStringLiteral(" "), QString(), false, true);
    EXPECT_EQ(page.aDesi(), "");
    EXPECT_EQ(page.aOboz(), "АБВГ.301234.001") << "no designation read: the model's";
    EXPECT_EQ(page.aNaim(), "Корпус");
}

// The connection goes while the tables are read: the reader says so in a
// box with the OK button alone, connects anew and reads the title block.
TEST_F(UldaTitle, ALostConnectionWhileReadingIsSaidWithoutAnIconAndTheReadingRestarts)
{
    OpenTitled({{QStringLiteral("OBOZ"), QStringLiteral("АБВГ.301234.001")}, {QStringLiteral("DESI"), QStringLiteral("Иванов")}});
    proe::ArmDrop(*host.Attach(), QStringLiteral("Table.GetText"), 2, proe::kConnectionLost);
    desktop::MsgBoxRecorder boxes;
    clsAttDoc record;
    ulda.AttribsFromFormat(record, panel);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt,
              QStringLiteral("AttribsFromFormat: ") + proe::LostConnection(proe::kConnectionLost).Description);
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "none");
    EXPECT_EQ(boxes.Boxes()[0].Buttons(), QList<int>{desktop::vbOK});
    EXPECT_EQ(record.aDesi(), "Иванов");
}

TEST_F(UldaTitle, AnEmptyDesignationIsTheModels)
{
    OpenTitled({{QStringLiteral("NAIM"), QStringLiteral("Другое")}});
    clsAttDoc record;
    ulda.AttribsFromFormat(record, panel);
    EXPECT_EQ(record.aOboz(), "АБВГ.301234.001");
    EXPECT_EQ(record.aNaim(), "Корпус");

    // A part is no drawing: the record stays as it is.
    Open(QStringLiteral("korpus.prt"));
    clsAttDoc untouched;
    ulda.AttribsFromFormat(untouched, panel);
    EXPECT_EQ(untouched.aShee(), "");
    EXPECT_EQ(untouched.aOboz(), "");
}

TEST_F(UldaTitle, WrittenCellsReadBack)
{
    OpenTitled({});
    goAttDoc->aOboz(QStringLiteral("АБВГ.301234.002"));
    goAttDoc->aNaim(QStringLiteral("Крышка\r\nредуктора"));
    goAttDoc->aDesi(QStringLiteral("Петров"));
    goAttDoc->aDesd(QStringLiteral("01.02"));
    goAttDoc->aMate(QStringLiteral("Сталь 45 ГОСТ 1050-88"));
    goAttDoc->aLitePos(QStringLiteral("0"));
    goAttDoc->aLite(QStringLiteral("О1"));
    ulda.AttribsToFormats(panel, true);
    EXPECT_EQ(panel->Text(), "");

    const proe::ModelData stored = AdapterDrawing();
    EXPECT_EQ(Lines(CellNote(stored, 200, 1, 6)), QStringList{"АБВГ.301234.002"});
    EXPECT_EQ(Lines(CellNote(stored, 200, 4, 6)), (QStringList{"Крышка", "редуктора"}));
    EXPECT_EQ(Lines(CellNote(stored, 200, 7, 3)), QStringList{" "}) << "an empty cell gets one blank";
    EXPECT_EQ(Lines(CellNote(stored, 300, 1, 6)), QStringList{"АБВГ.301234.002"}) << "sheet 2's format";
    EXPECT_EQ(Lines(CellNote(stored, 400, 1, 6)), QStringList{"ЧУЖОЕ"}) << "not a format's table";
    for (const proe::TextLine& line : CellNote(stored, 200, 4, 6).lines)
        EXPECT_EQ(line[0].height, kCellHeight);

    // The field table went into the model, the litera as one line.
    EXPECT_EQ(PartParam(QStringLiteral("ОБОЗНАЧЕНИЕ")), "АБВГ.301234.002");
    EXPECT_EQ(PartParam(QStringLiteral("ЛИТЕРА")), "О1");
    EXPECT_EQ(goAttDoc->aLiteFirst(), "О1");

    clsAttDoc record;
    ulda.AttribsFromFormat(record, panel);
    EXPECT_EQ(record.aOboz(), "АБВГ.301234.002");
    EXPECT_EQ(record.aNaim(), "Крышка\r\nредуктора");
    EXPECT_EQ(record.aDesi(), "Петров");
    EXPECT_EQ(record.aDesd(), "01.02");
    EXPECT_EQ(record.aMate(), "Сталь 45 ГОСТ 1050-88");
}

// The connection goes while the cells' descriptors are made: the writer
// names the point, connects anew and writes the whole title block again.
TEST_F(UldaTitle, ALostConnectionWhileACellIsDescribedIsSaidAndTheWritingRestarts)
{
    OpenTitled({});
    goAttDoc->aOboz(QStringLiteral("АБВГ.301234.002"));
    goAttDoc->aDesi(QStringLiteral("Петров"));
    proe::ArmDrop(*host.Attach(), QStringLiteral("CellDescriptor.Create"), 2, proe::kConnectionLost);
    desktop::MsgBoxRecorder boxes;
    ulda.AttribsToFormats(panel, true);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt,
              QStringLiteral("AttribsToFormats: 6 ") + proe::LostConnection(proe::kConnectionLost).Description);
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning");
    const proe::ModelData stored = AdapterDrawing();
    EXPECT_EQ(Lines(CellNote(stored, 200, 1, 6)), QStringList{"АБВГ.301234.002"});
    EXPECT_EQ(Lines(CellNote(stored, 200, 6, 3)), QStringList{" Петров"});
    EXPECT_EQ(PartParam(QStringLiteral("ОБОЗНАЧЕНИЕ")), "АБВГ.301234.002");
    EXPECT_EQ(panel->Text(), "");
}

// Where the ink of the texts among `shown` lies in a sheet's picture,
// paper mm with y up: capitals one font above the base line, descenders a
// quarter below, 0.7 × font a character, as the title blocks are laid out.
QRectF UldaInkOf(const QString& svg, const QStringList& shown)
{
    static const QRegularExpression text(QStringLiteral(
        "<text x=\"([-\\d.]+)\" y=\"([-\\d.]+)\" font-size=\"([\\d.]+)\" text-anchor=\"(\\w+)\"[^>]*>([^<]*)</text>"));
    QRectF ink;
    for (auto it = text.globalMatch(svg); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!shown.contains(m.captured(5)) || m.captured(5).trimmed().isEmpty())
            continue;
        const double x = m.captured(1).toDouble(), base = -m.captured(2).toDouble(), font = m.captured(3).toDouble();
        const double width = double(m.captured(5).size()) * 0.7 * font;
        const double left = m.captured(4) == QLatin1String("middle") ? x - width / 2
                            : m.captured(4) == QLatin1String("end")  ? x - width
                                                                     : x;
        ink |= QRectF(left, base - 0.25 * font, width, 1.25 * font);
    }
    return ink;
}

// However long a name the editor lets through, the sheet shows it inside
// the name's cell, wrapped at its blanks and smaller where need be; a short
// name afterwards has the cell's font again.
TEST_F(UldaTitle, ALongNamePrintsInsideItsCell)
{
    // The columns and merges of a first sheet's title block: the name's
    // cell is 70 mm wide and 20 mm high, rows 4 to 7 of column 6.
    const QList<double> columns{7, 10, 23, 15, 10, 70, 5, 5, 5, 5, 12, 9, 9};
    const QList<std::array<int, 4>> merges{{1, 6, 3, 13}, {4, 6, 7, 6}, {5, 10, 5, 11}, {5, 12, 5, 13},
                                           {9, 6, 11, 6}, {9, 7, 11, 13}};
    const QRectF cell(250 + 65, 5 + 20, 70, 20);
    const QString words = QStringLiteral("Кронштейн поворотный регулируемый с фиксатором положения и опорной плитой "
                                         "для крепления на вертикальной стене цеха механической обработки деталей");
    OpenTitled({}, QStringLiteral("АБВГ.301234.001"), QStringLiteral("Корпус"), columns, merges);
    desktop::MsgBoxRecorder boxes;
    for (const qsizetype length : {qsizetype(20), qsizetype(49), qsizetype(120), words.size(), qsizetype(20)}) {
        SCOPED_TRACE(length);
        goAttDoc->aNaim(words.left(length).trimmed());
        ulda.AttribsToFormats(panel);
        const proe::ModelData stored = AdapterDrawing();
        const proe::SheetData& sheet = *stored.FindSheet(1);
        ASSERT_EQ(sheet.m00, 1);
        ASSERT_EQ(sheet.origin, (proe::Point{0, 0}));
        const QStringList lines = Lines(CellNote(stored, 200, 4, 6));
        EXPECT_EQ(lines.join(QLatin1Char(' ')), goAttDoc->aNaimDB()) << "every word, in order";
        const QRectF ink = UldaInkOf(QString::fromUtf8(proe::SheetSvg(stored, 1, QStringLiteral("d"), false)), lines);
        EXPECT_TRUE(cell.contains(ink)) << ink.left() << " " << ink.bottom() << " .. " << ink.right() << " " << ink.top();
        EXPECT_LE(CellNote(stored, 200, 4, 6).lines[0][0].height, kCellHeight);
        if (length == 20) {
            EXPECT_EQ(CellNote(stored, 200, 4, 6).lines[0][0].height, kCellHeight) << "a short name keeps the font";
        }
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The drawing of an assembly: its document code and document name are the
// drawing's, the model keeps its own designation and name; the name goes
// into the model only when it was changed.
TEST_F(UldaTitle, TheDocumentCodeAndNameOfADrawingStayOffItsModel)
{
    const struct {
        const char* oboz;    // in the title block
        const char* newOboz; // typed, or "" to keep
        const char* newNaim;
        const char* tdoc;
        const char* modelOboz;
        const char* modelNaim;
    } cases[] = {
        {"АБВГ.301234.005СБ", "", "", "", "АБВГ.301234.005", "Редуктор"},
        {"АБВГ.301234.005 СБ", "", "", "", "АБВГ.301234.005", "Редуктор"},
        {"АБВГ.301234.005Э3", "", "", "", "АБВГ.301234.005", "Редуктор"},
        {"АБВГ.301234.005СБ", "АБВГ.301234.006СБ", "Редуктор цилиндрический\r\nСборочный чертеж", "Сборочный чертеж",
         "АБВГ.301234.006", "Редуктор цилиндрический"},
        {"АБВГ.301234.005-01", "", "Редуктор\r\nмалый", "", "АБВГ.301234.005-01", "Редуктор малый"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oboz);
        OpenTitled({{QStringLiteral("OBOZ"), QString::fromUtf8(c.oboz)},
                    {QStringLiteral("NAIM"), QStringLiteral("Редуктор\nСборочный чертеж")}},
                   QStringLiteral("АБВГ.301234.005"), QStringLiteral("Редуктор"));
        goAttDoc = std::make_shared<clsAttDoc>();
        ulda.AttribsFromFormat(*goAttDoc, panel);
        goAttDoc->aDesi(QStringLiteral("Петров"));
        if (*c.newOboz)
            goAttDoc->aOboz(QString::fromUtf8(c.newOboz));
        if (*c.newNaim)
            goAttDoc->aNaim(QString::fromUtf8(c.newNaim));
        goAttDoc->aTdoc(QString::fromUtf8(c.tdoc));
        ulda.AttribsToFormats(panel);
        EXPECT_EQ(PartParam(QStringLiteral("ОБОЗНАЧЕНИЕ")), QString::fromUtf8(c.modelOboz));
        EXPECT_EQ(PartParam(QStringLiteral("НАИМЕНОВАНИЕ")), QString::fromUtf8(c.modelNaim));
        EXPECT_EQ(Lines(CellNote(AdapterDrawing(), 200, 1, 6)),
                  QStringList{QString::fromUtf8(*c.newOboz ? c.newOboz : c.oboz)})
            << "the drawing keeps its own";
    }
}

// The demo's drawings carry a cell note in every cell of their title
// blocks that the adapter reads or writes, so that nothing typed into the
// editor is dropped.
TEST(UldaDemoTitle, EveryCodedCellOfTheDemoDrawingsHasItsNote)
{
    for (const char* file : {"ab301234005_sb_reduktor.drw.1", "ab301234001_korpus.drw.1", "ab301234002_kryshka.drw.1"}) {
        SCOPED_TRACE(file);
        const auto drawing = proe::ReadModelFile(QStringLiteral(MAVO_PROGRAM_DIR "/demo/proe/project/") + QLatin1String(file));
        ASSERT_TRUE(drawing) << qPrintable(drawing.Description());
        int kinds = 0;
        for (const proe::TableData& table : drawing.Value().tables) {
            clsUlda::FormatTableFlags flags{};
            double width = 0;
            if (!table.columns.isEmpty())
                width = table.columns[0];
            if (!table.fromFormat || !Access::FormatTableKind(flags, table.rows.value(0), width, qint16(table.rows.size()),
                                                               qint16(table.columns.size())))
                continue;
            ++kinds;
            for (int r = 1; r <= table.rows.size(); ++r) {
                for (int c = 1; c <= table.columns.size(); ++c) {
                    const QString code = Access::FormatCellAttrCode(flags, qint16(r), qint16(c));
                    const bool noted = std::any_of(table.cells.begin(), table.cells.end(), [&](const proe::CellData& cell) {
                        return cell.row == r && cell.column == c && cell.note != 0;
                    });
                    EXPECT_TRUE(code.isEmpty() || noted) << qPrintable(code) << " in table " << table.id;
                }
            }
        }
        EXPECT_GT(kinds, 0) << "a title block";
    }
}

TEST_F(UldaTitle, LiteraNumbersAsSubscripts)
{
    const struct {
        const char* lite;
        QList<proe::TextData> texts;
    } cases[] = {
        {"О1", {{"О", kCellHeight}, {"{1:@-1@#}", 0.55 * kCellHeight}}},
        {"A2", {{"A", kCellHeight}, {"{1:@-2@#}", 0.55 * kCellHeight}}},
        {"О12", {{"О12", kCellHeight}}},
        {"ОА", {{"ОА", kCellHeight}}},
        {"о1", {{"о1", kCellHeight}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lite);
        OpenTitled({});
        goAttDoc->aLitePos(QStringLiteral("0"));
        goAttDoc->aLite(QString::fromUtf8(c.lite));
        ulda.AttribsToFormats(panel, true);
        const proe::NoteData& note = CellNote(AdapterDrawing(), 200, 5, 7);
        ASSERT_EQ(note.lines.size(), 1);
        EXPECT_EQ(note.lines[0], c.texts);
    }
}

TEST_F(UldaTitle, ABarMaterialIsLaidOutAsAFraction)
{
    OpenTitled({});
    goAttDoc->aMate(QStringLiteral("Круг\r\n20 ГОСТ 2590-88\r\nСталь 45 ГОСТ 1050-88"));
    ulda.AttribsToFormats(panel, true);
    // Widths in text heights: "Круг" 3.2, a blank 0.5 (an indent of 6
    // blanks), the longer standard line 14.3 dashes of 1.
    const QString pad(7, QLatin1Char(' '));
    EXPECT_EQ(Lines(CellNote(AdapterDrawing(), 200, 9, 6)),
              (QStringList{pad + "20 ГОСТ 2590-88", "Круг " + QString(14, QChar(0x2014)), pad + "Сталь 45 ГОСТ 1050-88"}));

    // Without standards the lines are written once, as they are.
    goAttDoc->aMate(QStringLiteral("Лист\r\nСталь 3"));
    ulda.AttribsToFormats(panel, true);
    EXPECT_EQ(Lines(CellNote(AdapterDrawing(), 200, 9, 6)), (QStringList{"Лист", "Сталь 3"}));
}

} // namespace
