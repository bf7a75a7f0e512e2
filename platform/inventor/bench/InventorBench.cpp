// Figures of the stand-in's assemblies, run by hand, on a generated
// assembly of 500 occurrences of 50 parts: attaching and finding the active
// document with ten documents loaded, opening the assembly, reading every
// occurrence's name, definition, properties and "Kesp" set, writing them
// back with a flush, and a flush without changes; then a frame insertion's
// host calls from the template "PAMKA.idw" and from a copy holding one
// definition, and the SVG of the demo's assembly drawing, sheet 1, from the
// program folder, and that drawing read as a clean document of a session
// is. Prints the median of 20 runs beside each goal.
#include "platform/cadsession/bench/BenchRoot.h"
#include "platform/cadsession/bench/Median.h"
#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/DocumentWriter.h"
#include "platform/inventor/FixtureMaker.h"
#include "platform/inventor/InventorApplication.h"
#include "platform/inventor/InventorAssembly.h"
#include "platform/inventor/InventorDrawing.h"
#include "platform/inventor/InventorSession.h"
#include "platform/inventor/SheetSvg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

using namespace inventor;

// Saves the parts before the assembly and returns the assembly's full path for the caller to open.
// The occurrences name their parts by bare file name, with no folder, so parts and assembly are
// put side by side in root.
QString WriteAssembly(const QDir& root)
{
    for (int p = 0; p < 50; ++p) {
        // The number is padded with a zero to two digits, so p = 7 gives "АБВГ.301007.000" while
        // the part's name stays "Деталь 7".
        const DocumentData part = FixtureMaker::Part(10 + p, QStringLiteral("Сталь 3"),
                                                     QStringLiteral("АБВГ.3010%1.000").arg(p, 2, 10, QChar('0')),
                                                     QStringLiteral("Деталь %1").arg(p));
        (void)SaveBytes(root.filePath(QStringLiteral("Деталь %1.ipt").arg(p)), WriteDocument(part));
    }
    DocumentData assembly = FixtureMaker::Assembly(QStringLiteral("АБВГ.301000.000"), QStringLiteral("Изделие"));
    for (int i = 0; i < 500; ++i) {
        // The remainder picks the part and the quotient numbers its copy: i = 137 gives "Деталь
        // 37:3" from "Деталь 37.ipt". Over 500 steps each of the 50 parts is placed ten times.
        const qint64 id = FixtureMaker::AddOccurrence(assembly, QStringLiteral("Деталь %1:%2").arg(i % 50).arg(i / 50 + 1),
                                                      QStringLiteral("Деталь %1.ipt").arg(i % 50));
        // Relies on AddOccurrence having put the new occurrence at the end of the list, so nothing
        // may be appended between the two statements. The id it returned becomes the value the
        // read measurement fetches later.
        assembly.assembly.occurrences.last().attributeSets.append(
            {QStringLiteral("Kesp"), {AttributeData{QStringLiteral("OccuPosition"), kIntegerType, id, QString()}}});
    }
    const QString path = root.filePath(QStringLiteral("Изделие.iam"));
    (void)SaveBytes(path, WriteDocument(assembly));
    return path;
}

const QString kPamka = QStringLiteral(MAVO_PROGRAM_DIR "/PAMKA.idw");
const QString kDemoDrawing =
    QStringLiteral(MAVO_PROGRAM_DIR "/demo/inventor/Проекты/Кронштейн/АБВГ.301000.000 СБ Кронштейн.idw");

// The host calls of one frame insertion on a new drawing: the template
// opened unseen, the paper set, the definition copied over, border and
// title block added with 46 prompt strings, the other definitions weighed.
void InsertFrame(Application& application, const QString& templ, const QString& name)
{
    const Documents documents = application.Documents().Value();
    const Document added = documents.Add(kDrawingDocumentObject).Value();
    const DrawingDocument drawing = *AsDrawing(added);
    // The second argument false opens the template without showing it, unlike the new drawing
    // above.
    const DrawingDocument pamka = *AsDrawing(documents.Open(templ, false).Value());
    const Sheet sheet = drawing.Sheets().ActiveSheet().Value().value();
    if (const auto border = sheet.Border().Value())
        (void)border->Delete();
    (void)sheet.Size(9996);
    (void)sheet.Orientation(kLandscapeOrientation);
    // The copy must be made while the template is still open. What follows uses only the returned
    // definition, which belongs to the new drawing.
    const TitleBlockDefinition copied = pamka.TitleBlockDefinitions().Item(name).Value().CopyTo(drawing).Value();
    (void)pamka.Close(true);
    (void)sheet.AddDefaultBorder(false, false, 0.5, 0.5, 2, 0.5);
    // Fills 46 answers, "текст 0" to "текст 45", handed to AddTitleBlock as one list in this
    // order.
    QStringList prompts;
    for (int k = 0; k < 46; ++k)
        prompts << QStringLiteral("текст %1").arg(k);
    (void)sheet.AddTitleBlock(copied, prompts);
    const TitleBlockDefinitions definitions = drawing.TitleBlockDefinitions();
    // Items are numbered from 1, so the walk runs from Count down to 1 inclusive. Going downwards
    // is the order that would keep the remaining numbers valid if items were removed on the way;
    // here each is only asked whether it is referenced.
    for (int i = definitions.Count().Value(); i >= 1; --i)
        (void)definitions.Item(i).Value().IsReferenced();
    (void)application.CommandManager().Value().StartCommand(2344);
    (void)added.Close(true);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Declared before the objects that work in its folder, so it is destroyed after them when main
    // returns.
    const cadsession::BenchRoot root;
    QTextStream out(stdout);
    if (!Session::Start(true))
        return 1;
    const QDir dir(root.path());
    const QString assemblyPath = WriteAssembly(dir);
    {
        // This block keeps its own application, which is gone at the closing brace. The attach
        // measurement below therefore starts with the ten documents loaded but without an
        // application held here.
        auto application = Application::Attach();
        for (int i = 0; i < 10; ++i) {
            const QString path = dir.filePath(QStringLiteral("d%1.ipt").arg(i));
            (void)SaveBytes(path, WriteDocument(FixtureMaker::Part(1)));
            (void)application->Documents().Value().Open(path);
        }
        (void)application->Flush();
    }
    // Each run attaches anew and drops its application at the end of the lambda, so no run profits
    // from the one before.
    const double attach = cadsession::Median([] {
        auto application = Application::Attach();
        (void)application->ActiveDocument().Value()->DisplayName();
    });
    out << "attach + active document, 10 documents loaded: " << attach << " ms (goal 20 ms)\n";

    // One application serves the measurements from here on, which keeps the cost of attaching out
    // of their figures.
    auto application = Application::Attach();
    const Documents documents = application->Documents().Value();
    // Closing inside the run makes the next run open the assembly again instead of finding it
    // loaded. The figure therefore covers the close as well.
    const double open = cadsession::Median([&] {
        const Document document = documents.Open(assemblyPath).Value();
        (void)document.Close(true);
    });
    out << "Open of the 500-occurrence assembly: " << open << " ms (goal 150 ms)\n";

    // Opened once more outside the measurement and kept open, because both the read and the write
    // runs go through this one list of occurrences.
    const Document document = documents.Open(assemblyPath).Value();
    const Occurrences occurrences = document.ComponentDefinition().Value().Occurrences().Value();
    const double read = cadsession::Median([&] {
        const int count = occurrences.Count().Value();
        for (int i = 1; i <= count; ++i) {
            const Occurrence occurrence = occurrences.Item(i).Value();
            (void)occurrence.Name();
            // The set is fetched once per occurrence and then asked for three properties, 1500
            // property reads a run. With ten occurrences to a part, the same part's values are
            // read ten times.
            const PropertySet tracking =
                occurrence.Definition().Value().PropertySets().Item(3).Value();
            for (int position : {2, 14, 37})
                (void)tracking.Item(position).Value().Value();
            // A failed NameIsUsed counts as "not used", so the set is then skipped and Item is not
            // called.
            const AttributeSets sets = occurrence.AttributeSets();
            if (sets.NameIsUsed(QStringLiteral("Kesp")).ValueOr(false))
                (void)sets.Item(QStringLiteral("Kesp")).Value().Item(QStringLiteral("OccuPosition")).Value().Value();
        }
    });
    out << "read every occurrence's name, definition, set-3 properties 2/14/37 and \"Kesp\": " << read
        << " ms (goal 100 ms)\n";

    // The run number goes into the names, so run 3 writes "Позиция 3.7" for occurrence 7. Without
    // it the later runs would write names the occurrences already have.
    int run = 0;
    const double write = cadsession::Median([&] {
        ++run;
        const int count = occurrences.Count().Value();
        for (int i = 1; i <= count; ++i) {
            const Occurrence occurrence = occurrences.Item(i).Value();
            (void)occurrence.Name(QStringLiteral("Позиция %1.%2").arg(run).arg(i));
            // Removes the set left by WriteAssembly or by the previous run, so that every run
            // builds "Kesp" from nothing with both attributes.
            const AttributeSets sets = occurrence.AttributeSets();
            if (sets.NameIsUsed(QStringLiteral("Kesp")).ValueOr(false))
                (void)sets.Item(QStringLiteral("Kesp")).Value().Delete();
            const AttributeSet kesp = sets.Add(QStringLiteral("Kesp")).Value();
            (void)kesp.Add(QStringLiteral("OccuPosition"), kIntegerType, qint64(i));
            (void)kesp.Add(QStringLiteral("OccuNaim"), kStringType, QStringLiteral("Деталь %1").arg(i));
        }
        (void)application->Flush();
    });
    out << "write 500 names and \"Kesp\" sets, then flush: " << write << " ms (goal 300 ms)\n";

    (void)application->Flush();
    // The flush just above takes what is still pending, so the next one has no change to write and
    // should leave the manifest's modification time as it is.
    const QString manifest = QDir(Session::Folder()).filePath(QStringLiteral("session.json"));
    const QDateTime written = QFileInfo(manifest).lastModified();
    (void)application->Flush();
    // A new QFileInfo is made for the comparison because an existing one may answer from its cache
    // and miss a rewrite.
    out << "flush without changes: " << (QFileInfo(manifest).lastModified() == written ? "writes nothing" : "WROTE THE MANIFEST")
        << "\n";
    (void)document.Close(true);

    // Files that are not there skip the remaining measurements without failing the program: the
    // exit code is still 0.
    if (!QFileInfo(kPamka).isFile() || !QFileInfo(kDemoDrawing).isFile()) {
        out << "PAMKA.idw and the demo are made by the build (mavo_frame_templates): not measured\n";
    } else {
        const double full = cadsession::Median([&] { InsertFrame(*application, kPamka, QStringLiteral("ESKD_A3h1")); });
        out << "TitleBlockInsert's host calls from \"PAMKA.idw\" (94 definitions): " << full << " ms (goal 300 ms)\n";
        DocumentData split = ReadDocumentFile(kPamka).Value();
        // Drops the definitions with another name and keeps "ESKD_A3h1". The result is saved under
        // a new name in the bench folder, so the template itself is not changed.
        split.drawing.titleBlockDefinitions.removeIf(
            [](const TitleBlockDefinitionData& definition) { return definition.name != QLatin1String("ESKD_A3h1"); });
        const QString splitPath = dir.filePath(QStringLiteral("PAMKA_ESKD_A3h1.idw"));
        (void)SaveBytes(splitPath, WriteDocument(split));
        // Makes the same calls as the full measurement with only the template file exchanged, so
        // the two figures can be compared directly.
        const double one = cadsession::Median([&] { InsertFrame(*application, splitPath, QStringLiteral("ESKD_A3h1")); });
        out << "the same from a split copy: " << one << " ms (goal 100 ms)\n";

        // Reads the file inside the run, so the figure is for file to SVG and not for the drawing
        // step alone. No session is passed for the content.
        const double svg = cadsession::Median([&] {
            const DocumentData demo = ReadDocumentFile(kDemoDrawing).Value();
            SheetSvgOptions options;
            options.documentName = QFileInfo(kDemoDrawing).fileName();
            options.folder = QFileInfo(kDemoDrawing).path();
            options.content = FileContent(nullptr);
            (void)SheetSvg(demo.drawing, demo.drawing.sheets.first(), options);
        });
        out << "svg of demo sheet 1: " << svg << " ms (goal 50 ms)\n";

        // What a start pays for the drawing a session holds clean: its
        // file read, fingerprinted and parsed.
        const double clean = cadsession::Median([&] {
            // Built anew in each run with only the kind and the path filled in, so nothing read by
            // an earlier run is carried over.
            OpenDocument loaded;
            loaded.kind = Kind::Drawing;
            loaded.fullName = kDemoDrawing;
            (void)InventorModel::ReadClean(loaded);
        });
        out << "the demo's assembly drawing read as a clean document: " << clean << " ms\n";
    }
    // Lets go of the application before the session it is attached to is ended.
    application.reset();
    (void)Session::End();
    // The goals are only printed beside the figures; a missed goal does not change the exit code.
    return 0;
}
