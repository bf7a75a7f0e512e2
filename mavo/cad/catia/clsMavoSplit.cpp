// Splitting the CATIA frame template drawing: one sheet per template name,
// each copy reduced to its own sheet.
#include "mavo/cad/catia/clsMavo.h"

#include "mavo/cad/catia/FrameTemplateSplit.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

class CatiaTemplateSplitter final : public FrameTemplateSplitter {
public:
    explicit CatiaTemplateSplitter(catia::ICatiaApplication& application)
        : FrameTemplateSplitter(QStringLiteral(".CATDrawing"),
                                QStringLiteral("Поиск форматов в файле PAMKA.CATDrawing...")),
          mApplication(application)
    {
    }

    bool OpenTemplate(const QString& path) override
    {
        // The file alerts are off only while the template opens.
        Try([&] { Take(mApplication.DisplayFileAlerts(false)); });
        Try([&] { oTemplate = Take(Take(mApplication.Documents()).Open(path)); });
        Try([&] { Take(mApplication.DisplayFileAlerts(true)); });
        drawing = oTemplate ? oTemplate->AsDrawing() : std::nullopt;
        return drawing.has_value();
    }

    // A name the list holds twice is copied twice, the second copy
    // replacing the first.
    bool TemplateHolds(const QString& name) override { return bool(drawing->Sheets().Item(name)); }

    void ReduceCopy(const QString& path, const QString& name) override
    {
        const auto pump = [] { QCoreApplication::processEvents(); };
        oCopy = Take(Take(mApplication.Documents()).Open(path));
        pump();
        const catia::Sheets sheets = oCopy->AsDrawing().value().Sheets();
        for (int s = Take(sheets.Count()); s >= 1; --s) {
            if (Take(Take(sheets.Item(s)).Name()) != name)
                Take(sheets.Remove(s));
            pump();
        }
        Take(oCopy->Save());
        pump();
        Take(oCopy->Close());
        oCopy.reset();
    }

    void CloseTemplate() override
    {
        Take(oTemplate->Close());
        oTemplate.reset();
    }

    void CloseOpen() override
    {
        for (std::optional<catia::Document>* open : {&oCopy, &oTemplate}) {
            if (*open)
                Try([&] { Take((*open)->Close()); });
            open->reset();
        }
    }

private:
    catia::ICatiaApplication& mApplication;
    std::optional<catia::Document> oTemplate, oCopy;
    std::optional<catia::DrawingDocument> drawing;
};

} // namespace

void clsMavo::SplitRAMKA()
{
    const QString ffnPAMKA = PathCombine(gsAppPath, QStringLiteral("PAMKA.CATDrawing"));
    desktop::Guarded(desktop::OnError(QStringLiteral("SplitPAMKA"), desktop::vbOKOnly), [&] {
        if (!QFileInfo::exists(ffnPAMKA)) {
            desktop::MsgBox(QStringLiteral("Не найден файл: ") + ffnPAMKA, desktop::vbOKOnly);
            return;
        }
        CatiaTemplateSplitter cad(*mApplication);
        SplitFrameTemplate(ffnPAMKA, cad);
    });
}
