// Virtual components: occurrences without a model file, added to the
// assembly of the base execution from the specification window.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "platform/inventor/InventorAssembly.h"

bool clsKesp::AddVirtualComponent(const QString& ffnAsse, QString& sNaimVC)
{
    // Every failing step is skipped; the result says whether it was added.
    std::optional<inventor::Documents> documents;
    Try([&] { documents = Take(Aip().Documents()); });
    if (!documents)
        return false;
    std::optional<inventor::Document> document;
    Try([&] { document = Take(documents->ItemByName(ffnAsse)); });
    const bool opened = !document;
    if (opened)
        Try([&] { document = Take(documents->Open(ffnAsse, false)); });
    std::optional<inventor::AssemblyDocument> assembly = document ? inventor::AsAssembly(*document) : std::nullopt;
    if (!assembly) {
        // A part opened for nothing does not stay behind.
        if (opened && document)
            Try([&] { Take(document->Close(true)); });
        return false;
    }

    std::optional<inventor::Occurrence> occurrence;
    Try([&] {
        const inventor::Matrix position = Aip().TransientGeometry().CreateMatrix();
        occurrence = Take(Take(Take(assembly->ComponentDefinition()).Occurrences()).AddVirtual(sNaimVC, position));
    });
    if (!occurrence) {
        if (opened)
            Try([&] { Take(assembly->Close(true)); });
        return false;
    }
    Try([&] { sNaimVC = Take(occurrence->Name()); });
    // An assembly the user has open is theirs to save; one opened only for
    // this would otherwise lose the component.
    if (opened)
        Try([&] { Take(assembly->Save()); });
    return true;
}
