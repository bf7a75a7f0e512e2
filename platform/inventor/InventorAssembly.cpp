#include "platform/inventor/InventorAssembly.h"

#include "platform/cadsession/FindById.h"
#include "platform/inventor/DerivedContent.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace inventor {
namespace {

// Compared in place: an assembly's names are checked on every rename.
bool SameName(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

bool NameUsed(const AssemblyData& assembly, const QString& name, qint64 except = 0)
{
    for (const OccurrenceData& occurrence : assembly.occurrences) {
        if (occurrence.id != except && SameName(occurrence.name, name))
            return true;
    }
    return false;
}

// "name:n" with the smallest n not used.
QString FreeName(const AssemblyData& assembly, const QString& name)
{
    int n = 1;
    while (NameUsed(assembly, QStringLiteral("%1:%2").arg(name).arg(n)))
        ++n;
    return QStringLiteral("%1:%2").arg(name).arg(n);
}

// The browser as stored: an empty one stands for the occurrences in order.
void Materialize(AssemblyData& assembly)
{
    if (!assembly.browser.isEmpty() || assembly.occurrences.isEmpty())
        return;
    for (const OccurrenceData& occurrence : std::as_const(assembly.occurrences))
        assembly.browser.append(BrowserEntryData{occurrence.id, QString(), {}});
}

void AddToBrowser(AssemblyData& assembly, qint64 id)
{
    if (!assembly.browser.isEmpty())
        assembly.browser.append(BrowserEntryData{id, QString(), {}});
}

Point3 Position(const Matrix& matrix)
{
    const Point3d at = matrix.Translation();
    return {at.X, at.Y, at.Z};
}

} // namespace

QList<qint64> BrowserOrder(const AssemblyData& assembly)
{
    QList<qint64> order;
    if (assembly.browser.isEmpty()) {
        for (const OccurrenceData& occurrence : assembly.occurrences)
            order.append(occurrence.id);
        return order;
    }
    for (const BrowserEntryData& entry : assembly.browser) {
        if (entry.folder.isEmpty())
            order.append(entry.occurrence);
        else
            order.append(entry.nodes);
    }
    return order;
}

OccurrenceData* FindOccurrence(AssemblyData& assembly, qint64 id)
{
    return cadsession::FindById(assembly.occurrences, id);
}

// --- occurrences

Result<OccurrenceData*> Occurrence::Find() const
{
    auto data = Data();
    if (!data)
        return data.Error();
    if (OccurrenceData* occurrence = FindOccurrence(data.Value()->assembly, m_id))
        return occurrence;
    return Failure(kDeleted);
}

QString Occurrence::Folder() const
{
    auto document = Doc();
    return document ? QFileInfo(document.Value()->fullName).path() : QString();
}

Result<QString> Occurrence::Name() const
{
    return Reading<QString>(Find(), [&](auto& occurrence) { return occurrence.name; });
}

Status Occurrence::Name(const QString& name) const
{
    auto occurrence = Find();
    if (!occurrence)
        return occurrence.Error();
    if (name.isEmpty())
        return Failure(QStringLiteral("Name: an occurrence needs a name"));
    if (NameUsed(Data().Value()->assembly, name, m_id))
        return Failure(QStringLiteral("Name: the name '%1' is already used").arg(name));
    occurrence.Value()->name = name;
    Changed();
    return Success();
}

Result<ComponentDefinition> Occurrence::Definition() const
{
    auto occurrence = Find();
    if (!occurrence)
        return occurrence.Error();
    if (occurrence.Value()->virtualDefinition)
        return ComponentDefinition(m_session, m_document, occurrence.Value()->virtualDefinition->id);
    const QString path = ResolvedPath(Folder(), occurrence.Value()->file);
    const QString id = LoadedDocumentId(m_session, path);
    if (id.isEmpty())
        return Failure(QStringLiteral("Definition: the file '%1' is missing").arg(QDir::toNativeSeparators(path)));
    return ComponentDefinition(m_session, id);
}

Result<QString> Occurrence::FullFileName() const
{
    auto occurrence = Find();
    if (!occurrence)
        return occurrence.Error();
    if (occurrence.Value()->virtualDefinition)
        return QString();
    return QDir::toNativeSeparators(ResolvedPath(Folder(), occurrence.Value()->file));
}

Result<QString> Occurrence::FullDocumentName() const
{
    if (m_session && m_session->State().extra.version == 10)
        return Failure(QStringLiteral("FullDocumentName: not available in version 10"));
    return FullFileName();
}

Result<int> Occurrence::BOMStructure() const
{
    auto occurrence = Find();
    if (!occurrence)
        return occurrence.Error();
    if (occurrence.Value()->virtualDefinition)
        return StructureOf(*occurrence.Value(), nullptr);
    const QString path = ResolvedPath(Folder(), occurrence.Value()->file);
    return StructureOf(*occurrence.Value(), SessionContent(m_session)(path));
}

Status Occurrence::BOMStructure(int structure) const
{
    return Changing(Find(), [&](auto& occurrence) -> Status {
        if (structure < kNormalBom || structure > kInseparableBom)
            return Failure(QStringLiteral("BOMStructure: unknown structure %1").arg(structure));
        occurrence.bomStructure = structure;
        return Success();
    });
}

Result<bool> Occurrence::Suppressed() const
{
    return Reading<bool>(Find(), [&](auto& occurrence) { return occurrence.suppressed; });
}

Status Occurrence::Suppressed(bool suppressed) const
{
    return Changing(Find(), [&](auto& occurrence) -> Status {
        occurrence.suppressed = suppressed;
        return Success();
    });
}

Result<bool> Occurrence::IsVirtual() const
{
    return Reading<bool>(Find(), [&](auto& occurrence) { return occurrence.virtualDefinition.has_value(); });
}

AttributeSets Occurrence::AttributeSets() const
{
    return inventor::AttributeSets(m_session, m_document, m_id, SetOwner::Occurrence);
}

Result<int> Occurrences::Count() const
{
    return Reading<int>(Data(), [&](auto& data) { return int(data.assembly.occurrences.size()); });
}

Result<Occurrence> Occurrences::Item(int index) const
{
    return ItemAt(Data().Map([](const DocumentData* data) { return BrowserOrder(data->assembly); }), index,
                  QStringLiteral("Item: no occurrence %1"))
        .Map([this](qint64 id) { return Occurrence(m_session, m_document, id); });
}

Result<Occurrence> Occurrences::ItemByName(const QString& name) const
{
    auto data = Data();
    if (!data)
        return data.Error();
    for (const OccurrenceData& occurrence : std::as_const(data.Value()->assembly.occurrences)) {
        if (SameName(occurrence.name, name))
            return Occurrence(m_session, m_document, occurrence.id);
    }
    return Failure(QStringLiteral("ItemByName: no occurrence '%1'").arg(name));
}

Result<Occurrence> Occurrences::AddVirtual(const QString& name, const Matrix& position) const
{
    auto data = Data();
    if (!data)
        return data.Error();
    if (const auto fault = m_session->Fault(QStringLiteral("Occurrences.AddVirtual")))
        return *fault;
    if (name.isEmpty())
        return Failure(QStringLiteral("AddVirtual: a virtual component needs a name"));
    DocumentData& document = *data.Value();
    OccurrenceData occurrence;
    occurrence.id = document.NewId();
    occurrence.name = FreeName(document.assembly, name);
    occurrence.at = Position(position);
    VirtualData definition;
    definition.id = document.NewId();
    definition.displayName = name;
    occurrence.virtualDefinition = definition;
    document.assembly.occurrences.append(occurrence);
    AddToBrowser(document.assembly, occurrence.id);
    Changed();
    return Occurrence(m_session, m_document, occurrence.id);
}

Result<Occurrence> Occurrences::Add(const QString& path, const Matrix& position) const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    const Kind kind = KindOfPath(path);
    if (kind != Kind::Part && kind != Kind::Assembly)
        return Failure(QStringLiteral("Add: '%1' is no part or assembly").arg(path));
    const QString clean = CleanPath(path);
    if (!document.Value()->fullName.isEmpty() && CleanPath(document.Value()->fullName) == clean)
        return Failure(QStringLiteral("Add: an assembly cannot contain itself"));
    if (!QFileInfo(clean).isFile())
        return Failure(QStringLiteral("Add: the file '%1' is missing").arg(path));
    const QString folder = QFileInfo(document.Value()->fullName).path();
    // The file loads as a reference of the assembly, as an opened one would.
    const bool load = LoadedDocumentId(m_session, clean).isEmpty();
    if (load) {
        if (auto opened = Documents(m_session).Open(path, false); !opened)
            return Failure(QStringLiteral("Add: ") + opened.Description());
    }
    auto data = Data();
    if (!data)
        return data.Error();
    DocumentData& assembly = *data.Value();
    OccurrenceData occurrence;
    occurrence.id = assembly.NewId();
    occurrence.name = FreeName(assembly.assembly, QFileInfo(clean).completeBaseName());
    occurrence.file = document.Value()->fullName.isEmpty() ? QDir::toNativeSeparators(clean)
                                                           : QDir(folder).relativeFilePath(clean);
    occurrence.at = Position(position);
    assembly.assembly.occurrences.append(occurrence);
    AddToBrowser(assembly.assembly, occurrence.id);
    Changed();
    // The explicit open of the load gives way to the reference.
    if (load) {
        const QString loaded = LoadedDocumentId(m_session, clean);
        m_session->DocumentChange(loaded, [](SessionState&, OpenDocument& target) {
            if (target.state.opens > 0)
                --target.state.opens;
        });
    }
    return Occurrence(m_session, m_document, occurrence.id);
}

Result<Occurrences> ComponentDefinition::Occurrences() const
{
    return Content(Kind::Assembly, "Occurrences").Map([this](const auto&) { return inventor::Occurrences(m_session, m_document); });
}

// --- the browser

std::optional<AssemblyDocument> AsAssembly(const Document& document)
{
    if (document.DocumentKind().ValueOr(Kind::None) != Kind::Assembly)
        return std::nullopt;
    return AssemblyDocument(document.SessionPointer(), document.DocumentId());
}

Result<QString> AssemblyDocument::BrowserPaneName() const
{
    return Data().Map([&](const auto&) { return QStringLiteral("AmBrowserArrangement"); });
}

Result<AssemblyNodeData> AssemblyDocument::BrowserTopNode() const
{
    auto document = Doc();
    if (!document)
        return document.Error();
    const AssemblyData& assembly = document.Value()->data.assembly;
    const bool folders = m_session->State().extra.version >= 14;
    AssemblyNodeData top{document.Value()->name, 0, 0, {}};
    top.nodes.append({QStringLiteral("Представления"), 0, 0, {}});
    top.nodes.append({QStringLiteral("Начало координат"), 0, 0, {}});
    QHash<qint64, QString> names;
    for (const OccurrenceData& occurrence : assembly.occurrences)
        names.insert(occurrence.id, occurrence.name);
    const auto node = [&](qint64 id) { return AssemblyNodeData{names.value(id), kOccurrenceNodeObject, id, {}}; };
    if (assembly.browser.isEmpty()) {
        for (const OccurrenceData& occurrence : assembly.occurrences)
            top.nodes.append(node(occurrence.id));
        return top;
    }
    for (const BrowserEntryData& entry : assembly.browser) {
        if (entry.folder.isEmpty()) {
            top.nodes.append(node(entry.occurrence));
            continue;
        }
        AssemblyNodeData folder{entry.folder, 0, 0, {}};
        for (qint64 id : entry.nodes)
            (folders ? folder.nodes : top.nodes).append(node(id));
        if (folders)
            top.nodes.append(folder);
    }
    return top;
}

Status AssemblyDocument::Reorder(const Occurrence& target, bool before, const Occurrence& node) const
{
    auto data = Data();
    if (!data)
        return data.Error();
    if (!target.Find() || !node.Find() || target.m_document != m_document || node.m_document != m_document)
        return Failure(QStringLiteral("Reorder: the occurrence is not in this assembly"));
    if (target.m_id == node.m_id)
        return Success();
    AssemblyData& assembly = data.Value()->assembly;
    Materialize(assembly);
    // The container of each: the top level (-1) or a folder's index.
    const auto where = [&](qint64 id) -> std::pair<int, int> {
        for (qsizetype i = 0; i < assembly.browser.size(); ++i) {
            const BrowserEntryData& entry = assembly.browser[i];
            if (entry.folder.isEmpty() && entry.occurrence == id)
                return {-1, int(i)};
            if (const qsizetype n = entry.nodes.indexOf(id); n >= 0)
                return {int(i), int(n)};
        }
        return {-2, -1};
    };
    const auto [targetBox, targetAt] = where(target.m_id);
    const auto [nodeBox, nodeAt] = where(node.m_id);
    if (targetBox != nodeBox)
        return Failure(QStringLiteral("Reorder: the occurrences are in different folders"));
    if (nodeBox == -1) {
        const BrowserEntryData moved = assembly.browser.takeAt(nodeAt);
        const qsizetype at = where(target.m_id).second + (before ? 0 : 1);
        assembly.browser.insert(at, moved);
    } else {
        QList<qint64>& nodes = assembly.browser[nodeBox].nodes;
        nodes.removeAt(nodeAt);
        nodes.insert(nodes.indexOf(target.m_id) + (before ? 0 : 1), node.m_id);
    }
    Changed();
    return Success();
}

Result<BrowserFolder> AssemblyDocument::AddBrowserFolder(const QString& name, const QList<Occurrence>& occurrences) const
{
    auto data = Data();
    if (!data)
        return data.Error();
    const int version = m_session->State().extra.version;
    if (version < 14)
        return Failure(QStringLiteral("AddBrowserFolder: not available in version %1").arg(version));
    AssemblyData& assembly = data.Value()->assembly;
    if (name.isEmpty())
        return Failure(QStringLiteral("AddBrowserFolder: a folder needs a name"));
    for (const BrowserEntryData& entry : std::as_const(assembly.browser)) {
        if (entry.folder == name)
            return Failure(QStringLiteral("AddBrowserFolder: the name '%1' is already used").arg(name));
    }
    if (occurrences.isEmpty())
        return Failure(QStringLiteral("AddBrowserFolder: no occurrences"));
    Materialize(assembly);
    QList<qsizetype> places;
    for (const Occurrence& occurrence : occurrences) {
        qsizetype place = -1;
        for (qsizetype i = 0; i < assembly.browser.size(); ++i) {
            if (assembly.browser[i].folder.isEmpty() && assembly.browser[i].occurrence == occurrence.m_id)
                place = i;
        }
        if (occurrence.m_document != m_document || place < 0 || places.contains(place))
            return Failure(QStringLiteral("AddBrowserFolder: the occurrence is not at the top level"));
        places.append(place);
    }
    BrowserEntryData folder{0, name, {}};
    for (const Occurrence& occurrence : occurrences)
        folder.nodes.append(occurrence.m_id);
    const qsizetype first = *std::min_element(places.begin(), places.end());
    assembly.browser[first] = folder;
    std::sort(places.begin(), places.end(), std::greater<>());
    for (qsizetype place : std::as_const(places)) {
        if (place != first)
            assembly.browser.removeAt(place);
    }
    Changed();
    return BrowserFolder(m_session, m_document, name);
}

Result<int> AssemblyDocument::BrowserFoldersCount() const
{
    auto data = Data();
    if (!data)
        return data.Error();
    if (m_session->State().extra.version < 14)
        return 0;
    int count = 0;
    for (const BrowserEntryData& entry : data.Value()->assembly.browser)
        count += entry.folder.isEmpty() ? 0 : 1;
    return count;
}

Result<BrowserFolder> AssemblyDocument::BrowserFolders(int index) const
{
    auto count = BrowserFoldersCount();
    if (!count)
        return count.Error();
    if (index < 1 || index > count.Value())
        return Failure(QStringLiteral("BrowserFolders: no folder %1").arg(index));
    int n = 0;
    for (const BrowserEntryData& entry : Data().Value()->assembly.browser) {
        if (!entry.folder.isEmpty() && ++n == index)
            return BrowserFolder(m_session, m_document, entry.folder);
    }
    return Failure(kDeleted);
}

Result<QString> BrowserFolder::Name() const
{
    auto data = Data();
    if (!data)
        return data.Error();
    for (const BrowserEntryData& entry : data.Value()->assembly.browser) {
        if (entry.folder == m_name)
            return m_name;
    }
    return Failure(kDeleted);
}

Status BrowserFolder::Delete() const
{
    auto data = Data();
    if (!data)
        return data.Error();
    QList<BrowserEntryData>& browser = data.Value()->assembly.browser;
    for (qsizetype i = 0; i < browser.size(); ++i) {
        if (browser[i].folder != m_name)
            continue;
        const QList<qint64> nodes = browser[i].nodes;
        browser.removeAt(i);
        for (qsizetype n = 0; n < nodes.size(); ++n)
            browser.insert(i + n, BrowserEntryData{nodes[n], QString(), {}});
        Changed();
        return Success();
    }
    return Failure(kDeleted);
}

} // namespace inventor
