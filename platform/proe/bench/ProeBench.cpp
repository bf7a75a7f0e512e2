// Figures of the stand-in, run by hand: connecting and finding the current
// drawing with ten models in session, the overhead of one member call,
// Regenerate, the save of a 2 MB drawing and a flush without changes.
// Prints the median of 20 runs beside each goal.
#include "platform/cadsession/bench/Median.h"
#include "platform/cadsession/Files.h"
#include "platform/proe/Connector.h"
#include "platform/proe/Drawing.h"
#include "platform/proe/ModelWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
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

Connection BenchConnect()
{
    return *Connector().Connect({}, {}, {}, {}).Value();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    qputenv("MAVO_PLATFORM_ROOT", root.path().toLocal8Bit());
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

    Session& state = *connection.LinkOf()->SessionOf();
    (void)state.Flush();
    const QFileInfo before(QDir(Session::Folder()).filePath(QStringLiteral("session.json")));
    const QDateTime written = before.lastModified();
    (void)state.Flush();
    const QFileInfo after(QDir(Session::Folder()).filePath(QStringLiteral("session.json")));
    out << "flush without changes: " << (after.lastModified() == written ? "writes nothing" : "WROTE THE MANIFEST") << "\n";
    return 0;
}
