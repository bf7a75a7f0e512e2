// Figures of the CATIA adapter on the stand-in, run by hand: attaching and
// testing the active drawing with ten documents open, and putting a frame
// on a sheet from a one-sheet copy and from the full template drawing.
// Prints the median of 20 runs beside each goal.
#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/cad/catia/clsMavo.h"
#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"
#include "platform/catia/CatiaApplication.h"
#include "platform/catia/DocumentWriter.h"
#include "platform/catia/Session.h"
#include "platform/catia/bench/Median.h"
#include "platform/catia/bench/TemplateFixture.h"
#include "platform/com/RunningObjects.h"
#include "quorvanet/clsAttDoc.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir root;
    qputenv("MAVO_PLATFORM_ROOT", root.path().toLocal8Bit());
    QTextStream out(stdout);
    if (!catia::Session::Start(true))
        return 1;
    const auto host = catia::Application::Attach();
    const int cookie = com::RegisterActiveObject(QString::fromLatin1(catia::kProgId), host);
    goAttDoc = std::make_shared<clsAttDoc>();
    for (int row = 0; row < kAttrToModelRows; ++row)
        gtArrAttrToModel(kAttrToModelFlag, row) = QStringLiteral("1");

    QStringList names = TitleBlockNamesList();
    names.removeDuplicates();
    names.removeAll(QString());
    const QString full = QDir(root.path()).filePath(QStringLiteral("PAMKA.CATDrawing"));
    (void)catia::SaveBytes(full, catia::WriteDocument(catia::TemplateSized(names, 0)));
    QDir(root.path()).mkdir(QStringLiteral("PAMKA"));
    (void)catia::SaveBytes(QDir(root.path()).filePath(QStringLiteral("PAMKA/ESKD_A3h1.CATDrawing")),
                           catia::WriteDocument(catia::TemplateSized({QStringLiteral("ESKD_A3h1")}, 0)));
    const auto documents = host->Documents().Value();
    for (int i = 0; i < 9; ++i) {
        const QString path = QDir(root.path()).filePath(QStringLiteral("d%1.CATDrawing").arg(i));
        (void)catia::SaveBytes(path, catia::WriteDocument(catia::TemplateSized({QStringLiteral("Sheet.1")}, 0)));
        (void)documents.Open(path);
    }
    (void)documents.Add(QStringLiteral("Drawing"));
    (void)host->Flush();

    const double attach = catia::Median([] {
        clsMavo mavo;
        (void)mavo.IsCAOpen();
        (void)mavo.IsDrawDoc();
    });
    out << "attach + IsDrawDoc, ten documents open: " << attach << " ms (goal 20 ms)\n";

    clsMavo mavo;
    (void)mavo.IsCAOpen();
    const double split = catia::Median([&] {
        mavo.TitleBlockInsert(*goAttDoc, full, QStringLiteral("ESKD_A3h1"), 0, false, QString(), nullptr);
    });
    out << "TitleBlockInsert from PAMKA/ESKD_A3h1.CATDrawing: " << split << " ms (goal 100 ms)\n";
    const double whole = catia::Median([&] {
        mavo.TitleBlockInsert(*goAttDoc, full, QStringLiteral("ESKD_A2h1"), 0, false, QString(), nullptr);
    });
    out << "TitleBlockInsert from the full template (" << QFileInfo(full).size() / 1024 << " KiB): " << whole
        << " ms (goal 300 ms)\n";
    com::RevokeActiveObject(cookie);
    (void)catia::Session::End();
    return 0;
}
