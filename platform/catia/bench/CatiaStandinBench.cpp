// Figures of the stand-in, run by hand: attaching and finding the active
// drawing in a session of ten documents, and taking a frame from a
// template-sized drawing (94 sheets): open, search, copy, close, paste.
// Prints the median of 20 runs beside each goal. Then how reading every
// text of a sheet through the handles (as the title block editor's start
// does) and drawing the sheet grow with the number of texts: each time a
// text should stay about the same.
#include "platform/catia/CatiaApplication.h"
#include "platform/catia/DocumentWriter.h"
#include "platform/catia/Session.h"
#include "platform/catia/SheetSvg.h"
#include "platform/cadsession/bench/BenchRoot.h"
#include "platform/catia/bench/Median.h"
#include "platform/catia/bench/TemplateFixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

namespace {

const QString kQuery = QStringLiteral("(CATDrwSearch.2DLine + CATDrwSearch.DrwText),scr");

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const cadsession::BenchRoot root;
    QTextStream out(stdout);
    if (!catia::Session::Start(true))
        return 1;
    {
        const auto host = catia::Application::Attach();
        const auto documents = host->Documents().Value();
        for (int i = 0; i < 10; ++i) {
            const QString path = root.filePath(QStringLiteral("d%1.CATDrawing").arg(i));
            (void)catia::SaveBytes(path, catia::WriteDocument(catia::TemplateSized({"Sheet.1", "Sheet.2", "Sheet.3"}, 1)));
            (void)documents.Open(path);
        }
        (void)host->Flush();
    }
    const double attach = catia::Median([] {
        const auto application = catia::Application::Attach();
        const auto drawing = application->ActiveDocument().Value().AsDrawing();
        const auto sheets = drawing->Sheets();
        const auto active = sheets.ActiveSheet().Value();
        for (int i = 1; i <= sheets.Count().ValueOr(0); ++i)
            (void)(sheets.Item(i).Value() == active);
    });
    out << "attach + active drawing, ten documents open: " << attach << " ms (goal 20 ms)\n";

    const QString templ = root.filePath(QStringLiteral("PAMKA.CATDrawing"));
    QStringList names;
    for (int s = 1; s <= 94; ++s)
        names << QStringLiteral("ESKD_A%1_%2").arg(s % 5).arg(s);
    (void)catia::SaveBytes(templ, catia::WriteDocument(catia::TemplateSized(names, 1)));
    const auto application = catia::Application::Attach();
    const auto target = application->Documents().Value().Add(QStringLiteral("Drawing")).Value();
    const double frame = catia::Median([&] {
        const auto opened = application->Documents().Value().Open(templ).Value();
        const auto drawing = opened.AsDrawing().value();
        const auto sheet = drawing.Sheets().Item(QStringLiteral("ESKD_A3_93")).Value();
        (void)sheet.Activate();
        (void)sheet.Views().Item(QStringLiteral("Background View")).Value().Activate();
        (void)drawing.Selection().Search(kQuery);
        (void)drawing.Selection().Copy();
        (void)opened.Close();
        (void)target.Selection().Clear();
        (void)target.Selection().Add(target.Sheets().Item(1).Value());
        (void)target.Selection().Paste();
    });
    out << "open + search + copy + close + paste, " << QFileInfo(templ).size() / 1024
        << " KiB template of 94 sheets: " << frame << " ms (goal 300 ms)\n";

    for (const int count : {5000, 20000, 80000}) {
        catia::DocumentData data = catia::TemplateSized({"Sheet.1"}, 1);
        QList<catia::TextData>& texts = data.drawing.sheets[0].views[1].texts;
        for (int i = 0; i < count; ++i) {
            catia::TextData text;
            text.id = data.drawing.NewId();
            text.name = QStringLiteral("T%1").arg(i);
            text.text = QStringLiteral("Текст %1").arg(i);
            text.at = {double(i % 400), double(i % 280)};
            texts.append(text);
        }
        const QString path = root.filePath(QStringLiteral("texts%1.CATDrawing").arg(count));
        (void)catia::SaveBytes(path, catia::WriteDocument(data));
        const auto opened = application->Documents().Value().Open(path).Value();
        const auto view = opened.AsDrawing()->Sheets().Item(1).Value().Views().Item(2).Value();
        QElapsedTimer timer;
        timer.start();
        const catia::Texts handles = view.Texts();
        const int n = handles.Count().ValueOr(0);
        qsizetype characters = 0;
        for (int i = 1; i <= n; ++i)
            characters += handles.Item(i).Value().Data().Value().text.size();
        const double read = timer.nsecsElapsed() / 1e6;
        timer.restart();
        const QByteArray svg = catia::SheetSvg(data.drawing.sheets[0], {});
        const double drawn = timer.nsecsElapsed() / 1e6;
        out << count << " texts on a sheet: read through the handles " << read << " ms, "
            << read * 1000 / count << " ms per 1000 (" << characters << " characters); drawn " << drawn << " ms, "
            << drawn * 1000 / count << " ms per 1000 (" << svg.size() / 1024 << " KiB)\n";
        out.flush();
        (void)opened.Close();
    }
    (void)catia::Session::End();
    return 0;
}
