// Grows the demo product in a project folder into a large one for timing
// the program's road of a specification, run by the road bench script:
//   mavo_spec_road_product PROJECT_FOLDER COMPONENTS
// Writes COMPONENTS/10 occurrences into each of 10 executions: execution
// 00 and 01 keep the demo's own components and get generated parts added;
// executions 02 to 09 are copies of 00 with parts of their own, each shown
// in a view of its own on the second sheet of the assembly drawing, named
// as the designer names an execution's view.
#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/DocumentWriter.h"
#include "platform/inventor/FixtureMaker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {

using inventor::DocumentData;
using inventor::FixtureMaker;

constexpr int kExecutions = 10;
constexpr int kMostParts = 300;

bool Save(const QString& path, const DocumentData& document)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(inventor::WriteDocument(document)) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(path));
        return false;
    }
    return true;
}

QString PartFile(int p)
{
    return QStringLiteral("АБВГ.712%1.000 Планка %2.ipt").arg(p, 3, 10, QChar(u'0')).arg(p);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: mavo_spec_road_product PROJECT_FOLDER COMPONENTS\n");
        return 2;
    }
    const QDir project(QString::fromLocal8Bit(argv[1]));
    const int components = std::max(kExecutions, std::atoi(argv[2]));
    const QString drawingPath = project.filePath(QStringLiteral("АБВГ.301000.000 СБ Кронштейн.idw"));
    const QString base00 = QStringLiteral("АБВГ.301000.000 Кронштейн.iam");
    const QString base01 = QStringLiteral("АБВГ.301000.000-01 Кронштейн.iam");
    auto drawing = inventor::ReadDocumentFile(drawingPath);
    auto assembly00 = inventor::ReadDocumentFile(project.filePath(base00));
    auto assembly01 = inventor::ReadDocumentFile(project.filePath(base01));
    if (!drawing || !assembly00 || !assembly01) {
        std::fprintf(stderr, "not the demo product: %s\n", qUtf8Printable(project.path()));
        return 1;
    }
    const int perExecution = components / kExecutions;
    const int parts = std::min(kMostParts, perExecution * 3);
    for (int p = 0; p < parts; ++p) {
        const QString number = QStringLiteral("АБВГ.712%1.000").arg(p, 3, 10, QChar(u'0'));
        if (!Save(project.filePath(PartFile(p)),
                  FixtureMaker::Part(5 + p % 30, QStringLiteral("Сталь 3"), number, QStringLiteral("Планка %1").arg(p))))
            return 1;
    }
    for (int e = 0; e < kExecutions; ++e) {
        DocumentData assembly = e == 1 ? assembly01.Value() : assembly00.Value();
        const QString number = QStringLiteral("%1").arg(e, 2, 10, QChar(u'0'));
        const QString designation =
            e == 0 ? QStringLiteral("АБВГ.301000.000") : QStringLiteral("АБВГ.301000.000-") + number;
        const QString file = e == 0 ? base00 : designation + QStringLiteral(" Кронштейн.iam");
        if (e >= 2) {
            // The copy is another execution: its own designation.
            assembly.properties.designTracking[2] = designation;
        }
        const int own = int(assembly.assembly.occurrences.size());
        for (int i = own; i < perExecution; ++i)
            FixtureMaker::AddOccurrence(assembly, QStringLiteral("Планка:%1").arg(i + 1), PartFile((e * 17 + i * 3) % parts));
        if (!Save(project.filePath(file), assembly))
            return 1;
        if (e >= 2) {
            const double x = 3 + 4 * ((e - 2) % 8);
            FixtureMaker::AddView(drawing.Value(), 1, QStringLiteral("Г%1[Исп.=%2][Лит.=О]").arg(e).arg(number), file,
                                  {x, 6}, {3, 3}, 0.1);
        }
    }
    return Save(drawingPath, drawing.Value()) ? 0 : 1;
}
