// Figures of the stand-in's assemblies, run by hand, on a generated
// assembly of 500 occurrences of 50 parts: attaching and finding the active
// document with ten documents loaded, opening the assembly, reading every
// occurrence's name, definition, properties and "Kesp" set, writing them
// back with a flush, and a flush without changes. Prints the median of 20
// runs beside each goal.
#include "platform/cadsession/bench/Median.h"
#include "platform/inventor/DocumentWriter.h"
#include "platform/inventor/FixtureMaker.h"
#include "platform/inventor/InventorApplication.h"
#include "platform/inventor/InventorAssembly.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

using namespace inventor;

QString WriteAssembly(const QDir& root)
{
    for (int p = 0; p < 50; ++p) {
        const DocumentData part = FixtureMaker::Part(10 + p, QStringLiteral("Сталь 3"),
                                                     QStringLiteral("АБВГ.3010%1.000").arg(p, 2, 10, QChar('0')),
                                                     QStringLiteral("Деталь %1").arg(p));
        (void)SaveBytes(root.filePath(QStringLiteral("Деталь %1.ipt").arg(p)), WriteDocument(part));
    }
    DocumentData assembly = FixtureMaker::Assembly(QStringLiteral("АБВГ.301000.000"), QStringLiteral("Изделие"));
    for (int i = 0; i < 500; ++i) {
        const qint64 id = FixtureMaker::AddOccurrence(assembly, QStringLiteral("Деталь %1:%2").arg(i % 50).arg(i / 50 + 1),
                                                      QStringLiteral("Деталь %1.ipt").arg(i % 50));
        assembly.assembly.occurrences.last().attributeSets.append(
            {QStringLiteral("Kesp"), {AttributeData{QStringLiteral("OccuPosition"), kIntegerType, id, QString()}}});
    }
    const QString path = root.filePath(QStringLiteral("Изделие.iam"));
    (void)SaveBytes(path, WriteDocument(assembly));
    return path;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    qputenv("MAVO_PLATFORM_ROOT", root.path().toLocal8Bit());
    QTextStream out(stdout);
    if (!Session::Start(true))
        return 1;
    const QDir dir(root.path());
    const QString assemblyPath = WriteAssembly(dir);
    {
        auto application = Application::Attach();
        for (int i = 0; i < 10; ++i) {
            const QString path = dir.filePath(QStringLiteral("d%1.ipt").arg(i));
            (void)SaveBytes(path, WriteDocument(FixtureMaker::Part(1)));
            (void)application->Documents().Value().Open(path);
        }
        (void)application->Flush();
    }
    const double attach = cadsession::Median([] {
        auto application = Application::Attach();
        (void)application->ActiveDocument().Value()->DisplayName();
    });
    out << "attach + active document, 10 documents loaded: " << attach << " ms (goal 20 ms)\n";

    auto application = Application::Attach();
    const Documents documents = application->Documents().Value();
    const double open = cadsession::Median([&] {
        const Document document = documents.Open(assemblyPath).Value();
        (void)document.Close(true);
    });
    out << "Open of the 500-occurrence assembly: " << open << " ms (goal 150 ms)\n";

    const Document document = documents.Open(assemblyPath).Value();
    const Occurrences occurrences = document.ComponentDefinition().Value().Occurrences().Value();
    const double read = cadsession::Median([&] {
        const int count = occurrences.Count().Value();
        for (int i = 1; i <= count; ++i) {
            const Occurrence occurrence = occurrences.Item(i).Value();
            (void)occurrence.Name();
            const PropertySet tracking =
                occurrence.Definition().Value().PropertySets().Item(3).Value();
            for (int position : {2, 14, 37})
                (void)tracking.Item(position).Value().Value();
            const AttributeSets sets = occurrence.AttributeSets();
            if (sets.NameIsUsed(QStringLiteral("Kesp")).ValueOr(false))
                (void)sets.Item(QStringLiteral("Kesp")).Value().Item(QStringLiteral("OccuPosition")).Value().Value();
        }
    });
    out << "read every occurrence's name, definition, set-3 properties 2/14/37 and \"Kesp\": " << read
        << " ms (goal 100 ms)\n";

    int run = 0;
    const double write = cadsession::Median([&] {
        ++run;
        const int count = occurrences.Count().Value();
        for (int i = 1; i <= count; ++i) {
            const Occurrence occurrence = occurrences.Item(i).Value();
            (void)occurrence.Name(QStringLiteral("Позиция %1.%2").arg(run).arg(i));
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
    const QString manifest = QDir(Session::Folder()).filePath(QStringLiteral("session.json"));
    const QDateTime written = QFileInfo(manifest).lastModified();
    (void)application->Flush();
    out << "flush without changes: " << (QFileInfo(manifest).lastModified() == written ? "writes nothing" : "WROTE THE MANIFEST")
        << "\n";
    application.reset();
    (void)Session::End();
    return 0;
}
