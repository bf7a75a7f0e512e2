// Figures of the stand-in, run by hand: connecting and finding the current
// drawing with ten models in session, the overhead of one member call,
// Regenerate, the save of a 2 MB drawing and a flush without changes.
// Prints the median of 20 runs beside each goal.
#include "platform/cadsession/bench/BenchRoot.h"
#include "platform/cadsession/bench/Median.h"
#include "platform/cadsession/Files.h"
#include "platform/proe/Connector.h"
#include "platform/proe/Drawing.h"
#include "platform/proe/ModelWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

using namespace proe;

ModelData BenchDrawing(int notes)
{
    ModelData drawing;
    drawing.kind = Kind::Drawing;
    drawing.name = QStringLiteral("BENCH");
    for (int s = 1; s <= 3; ++s) {
        SheetData sheet;
        sheet.number = s;
        drawing.sheets.append(sheet);
    }
    for (int n = 0; n < notes; ++n) {
        NoteData note;
        note.id = drawing.NewId();
        note.sheet = 1 + n % 3;
        note.lines = {{{QStringLiteral("Технические требования, строка %1 — с текстом обычной длины").arg(n)}}};
        note.attach.at = {double(n % 400), double(n % 280)};
        drawing.notes.append(note);
    }
    return drawing;
}

// A product of 14 models: a drawing of an assembly with a sub-assembly
// and eleven parts.
QString WriteProduct(const QString& folder)
{
    QDir().mkpath(folder);
    const auto part = [&](const QString& name) {
        ModelData data;
        data.kind = Kind::Part;
        data.name = name.toUpper();
        data.volume = 1000;
        data.parameters = {{QStringLiteral("ОБОЗНАЧЕНИЕ"), ParamType::Text, QStringLiteral("АБВГ.301234.001"), false, 0}};
        (void)cadsession::SaveBytes(QDir(folder).filePath(name + QStringLiteral(".prt.1")), WriteModel(data));
        return name + QStringLiteral(".prt");
    };
    const auto assembly = [&](const QString& name, const QStringList& components) {
        ModelData data;
        data.kind = Kind::Assembly;
        data.name = name.toUpper();
        for (const QString& model : components) {
            ComponentData component;
            component.id = data.NewId();
            component.number = int(data.components.size()) + 1;
            component.model = model;
            component.instance = model.section(QLatin1Char('.'), 0, 0).toUpper();
            component.parameters = {{QStringLiteral("РАЗДЕЛ_СПЕЦИФ"), ParamType::Text, QStringLiteral("ДЕ"), false, 0}};
            data.components.append(component);
        }
        (void)cadsession::SaveBytes(QDir(folder).filePath(name + QStringLiteral(".asm.1")), WriteModel(data));
        return name + QStringLiteral(".asm");
    };
    QStringList top;
    for (int i = 0; i < 9; ++i)
        top.append(part(QStringLiteral("p%1").arg(i)));
    top.append(assembly(QStringLiteral("sub"), {part(QStringLiteral("s0")), part(QStringLiteral("s1"))}));
    const QString product = assembly(QStringLiteral("product"), top);
    ModelData drawing = BenchDrawing(20);
    drawing.views = {{drawing.NewId(), QStringLiteral("MAIN"), 1, product, 1, {{{60, 120}, {220, 260}}}, 0}};
    const QString path = QDir(folder).filePath(QStringLiteral("product.drw.1"));
    (void)cadsession::SaveBytes(path, WriteModel(drawing));
    return path;
}

// 3 sheets, 500 notes, 10 title-block tables of 11 × 16 with a note in
// every fourth cell.
ModelData NotesDrawing()
{
    ModelData drawing = BenchDrawing(500);
    for (int t = 0; t < 10; ++t) {
        TableData table;
        table.id = drawing.NewId();
        table.sheet = 1 + t % 3;
        table.fromFormat = table.sheet;
        table.rows = QList<double>(11, 5);
        table.columns = QList<double>(16, 10);
        for (int r = 1; r <= 11; ++r) {
            for (int c = 1; c <= 16; c += 4) {
                NoteData note;
                note.id = drawing.NewId();
                note.sheet = table.sheet;
                note.cellOf = table.id;
                note.lines = {{{QStringLiteral("ячейка %1.%2").arg(r).arg(c)}}};
                drawing.notes.append(note);
                table.cells.append({r, c, note.id});
            }
        }
        drawing.tables.append(table);
    }
    return drawing;
}

Connection BenchConnect()
{
    return *Connector().Connect({}, {}, {}, {}).Value();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const cadsession::BenchRoot root;
    QTextStream out(stdout);
    if (!StartSession({QString(), root.path(), QString()}))
        return 1;
    {
        const Connection connection = BenchConnect();
        const BaseSession session = connection.Session().Value();
        for (int i = 0; i < 10; ++i) {
            const QString path = root.filePath(QStringLiteral("d%1.drw.1").arg(i));
            (void)cadsession::SaveBytes(path, WriteModel(BenchDrawing(50)));
            const Model model = session.Retrieve(ModelDescriptor::CreateFromFileName(path).Value(), {}).Value();
            (void)session.CreateModelWindow(model).Value().Activate();
        }
        (void)connection.LinkOf()->SessionOf()->Flush();
    }
    const double connect = cadsession::Median([] {
        const Connection connection = BenchConnect();
        const BaseSession session = connection.Session().Value();
        (void)session.ListModels().Value().Count();
        const Model current = *session.CurrentModel().Value();
        if (current.Type().ValueOr(0) == int(Kind::Drawing)) {
            const Drawing drawing = Drawing::From(current).Value();
            (void)drawing.FullFileName();
            (void)drawing.NumberOfSheets();
            (void)drawing.CurrentSheetNumber();
        }
    });
    out << "connect + the current drawing, ten models in session: " << connect << " ms (goal 20 ms)\n";

    const Connection connection = BenchConnect();
    const BaseSession session = connection.Session().Value();
    const Drawing drawing = Drawing::From(*session.CurrentModel().Value()).Value();
    const double calls = cadsession::Median([&drawing] {
        for (int i = 0; i < 1000; ++i)
            (void)drawing.TextHeight();
    });
    out << "one member call: " << calls << " µs (goal 20 µs)\n";
    const double regenerate = cadsession::Median([&drawing] { (void)drawing.Regenerate(); });
    out << "Regenerate: " << regenerate << " ms (goal 1 ms)\n";

    const QString big = root.filePath(QStringLiteral("big.drw.1"));
    const QByteArray bytes = WriteModel(BenchDrawing(12000));
    (void)cadsession::SaveBytes(big, bytes);
    const Model bigModel = session.Retrieve(ModelDescriptor::CreateFromFileName(big).Value(), {}).Value();
    const Drawing bigDrawing = Drawing::From(bigModel).Value();
    const double save = cadsession::Median([&bigDrawing] {
        (void)bigDrawing.ReorderSheet(1, 3); // a content change
        (void)bigDrawing.Save();
    });
    out << "save of a " << QString::number(bytes.size() / 1e6, 'f', 1) << " MB drawing: " << save << " ms (goal 150 ms)\n";

    // The demo-sized product, retrieved and erased again.
    const QString product = WriteProduct(root.filePath(QStringLiteral("product")));
    std::vector<double> retrievals;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer timer;
        timer.start();
        const Model model = session.Retrieve(ModelDescriptor::CreateFromFileName(product).Value(), {}).Value();
        retrievals.push_back(timer.nsecsElapsed() / 1e6);
        (void)model.Erase();
    }
    std::sort(retrievals.begin(), retrievals.end());
    out << "retrieve a product of 14 models: " << (retrievals[9] + retrievals[10]) / 2 << " ms (goal 150 ms)\n";

    // The identifier lists of notes: tables, their cell notes, the notes and
    // their instructions, as the adapter walks them.
    const QString notesFile = root.filePath(QStringLiteral("notes.drw.1"));
    (void)cadsession::SaveBytes(notesFile, WriteModel(NotesDrawing()));
    const Drawing notes = Drawing::From(session.Retrieve(ModelDescriptor::CreateFromFileName(notesFile).Value(), {}).Value()).Value();
    const double walk = cadsession::Median([&notes] {
        const Sequence<Table> tables = notes.ListTables().Value();
        for (int t = 0; t < tables.Count().ValueOr(0); ++t) {
            const Table table = tables.Item(t).Value();
            const int rows = table.GetRowCount().ValueOr(0), columns = table.GetColumnCount().ValueOr(0);
            for (int r = 1; r <= rows; ++r) {
                for (int c = 1; c <= columns; ++c)
                    (void)table.GetCellNote(CellDescriptor::Create(r, c));
            }
        }
        const Sequence<Item> items = notes.ListDetailItems(kDetailNote, 0).Value();
        for (int i = 0; i < items.Count().ValueOr(0); ++i) {
            const Note note(items.Item(i).Value());
            (void)note.ID();
            (void)note.GetInstructions(true).Value().TextLines();
        }
    });
    out << "ArrayNotesID, 3 sheets, 500 notes, 10 format tables: " << walk << " ms (goal 100 ms)\n";

    // A chain of assemblies, each holding the next, in one folder of other
    // files: every model brought once, the folder listed once.
    double lastChain = 0;
    int lastDepth = 0;
    for (const int depth : {200, 2000}) {
        const QString folder = root.filePath(QStringLiteral("chain%1").arg(depth));
        QDir().mkpath(folder);
        for (int i = 0; i < depth; ++i) {
            ModelData data;
            data.kind = Kind::Assembly;
            data.name = QStringLiteral("A%1").arg(i);
            ComponentData component;
            component.id = data.NewId();
            component.number = 1;
            component.model = i + 1 < depth ? QStringLiteral("a%1.asm").arg(i + 1) : QStringLiteral("p.prt");
            component.instance = component.model.section(QLatin1Char('.'), 0, 0).toUpper();
            data.components.append(component);
            (void)cadsession::SaveBytes(QDir(folder).filePath(QStringLiteral("a%1.asm.1").arg(i)), WriteModel(data));
        }
        ModelData part;
        part.kind = Kind::Part;
        part.name = QStringLiteral("P");
        (void)cadsession::SaveBytes(QDir(folder).filePath(QStringLiteral("p.prt.1")), WriteModel(part));
        QElapsedTimer timer;
        timer.start();
        const auto chain = session.Retrieve(ModelDescriptor::CreateFromFileName(QDir(folder).filePath("a0.asm")).Value(), {});
        const double ms = timer.nsecsElapsed() / 1e6;
        out << "retrieve a chain of " << depth << " assemblies: " << ms << " ms";
        if (lastDepth)
            out << " (×" << ms / lastChain << " for ×" << depth / lastDepth << ")";
        out << (chain ? "" : " FAILED") << "\n";
        out.flush();
        lastChain = ms;
        lastDepth = depth;
    }

    Session& state = *connection.LinkOf()->SessionOf();
    (void)state.Flush();
    const QFileInfo before(QDir(Session::Folder()).filePath(QStringLiteral("session.json")));
    const QDateTime written = before.lastModified();
    (void)state.Flush();
    const QFileInfo after(QDir(Session::Folder()).filePath(QStringLiteral("session.json")));
    out << "flush without changes: " << (after.lastModified() == written ? "writes nothing" : "WROTE THE MANIFEST") << "\n";
    return 0;
}
