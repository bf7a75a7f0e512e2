// Symbol definitions by name (from the drawing, built here, retrieved by the
// session, or copied from the program's own symbol files first), the named
// copy of the position-number shelf, and the choice of the groups a symbol
// shows, with the shelf length a text needs.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Like.h"
#include "platform/basic/Numbers.h"
#include "platform/desktop/MsgBox.h"
#include "platform/fs/Files.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A definition name reaches file names: one with a separator or ".." would
// read and write outside the symbol folders.
bool IsSymbolFileName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char('_'))
            return false;
    }
    return true;
}

// The newest file of the source: its highest numbered version
// ("source.N"), else the source itself; "" when neither exists. `version`
// gets N, "" for the source itself.
QString NewestSymbolFile(const QString& source, QString& version)
{
    version.clear();
    const QFileInfo info(source);
    const QString prefix = info.fileName() + QLatin1Char('.');
    int highest = 0;
    const QStringList files = info.dir().entryList({prefix + QLatin1Char('*')}, QDir::Files);
    for (const QString& file : files) {
        bool number = false;
        const int n = file.mid(prefix.size()).toInt(&number);
        if (number && n > highest && file.startsWith(prefix, Qt::CaseInsensitive))
            highest = n;
    }
    if (highest > 0) {
        version = QString::number(highest);
        return source + QLatin1Char('.') + version;
    }
    return info.isFile() ? source : QString();
}

const QString& CharacterClasses()
{
    static const QString classes = QStringLiteral("0123456789()шт. ");
    return classes;
}

} // namespace

std::optional<proe::SymbolDefinition> clsUlda::SymbolDefByName(const QString& name)
{
    std::optional<proe::SymbolDefinition> result;
    Try([&] {
        const proe::Sequence<proe::Item> items = Take(oDrawing.value().ListDetailItems(proe::kDetailSymbolDefinition, 0));
        const int count = Take(items.Count());
        for (int i = 0; i < count && !result; ++i) {
            Try([&] {
                const proe::SymbolDefinition def(Take(items.Item(i)));
                if (Take(def.GetInstructions()).Name.compare(name, Qt::CaseInsensitive) == 0)
                    result = def;
            });
        }
    });
    return result;
}

std::optional<proe::SymbolDefinition> clsUlda::SymbolDefGetOrLoad(const QString& name, qint32 nColor)
{
    std::optional<proe::SymbolDefinition> def = SymbolDefByName(name);
    if (!def && (name == QLatin1String("HOLMAR_LEADER_0") || basic::Like(name, QStringLiteral("HOLMAR_LEADER_#_[LR]")) ||
                 basic::Like(name, QStringLiteral("HOLMAR_LEADER_##_[LR]")) ||
                 basic::Like(name, QStringLiteral("HOLMAR_LEADER_###_[LR]"))))
        Try([&] { def = SymbolLeaderDefCreate(name, nColor); });
    if (!def && name.startsWith(QLatin1String("HOLMAR_MARK_STAMP")))
        Try([&] { def = SymbolMarkDefCreate(name); });
    if (def)
        return def;

    const QString folder = PathCombine(gsAppPath, QStringLiteral("symbols"));
    const auto missing = [&] {
        desktop::MsgBox(QStringLiteral("В папке:") + kCrLf + folder + QDir::separator() + kCrLf +
                            QStringLiteral("не найден символ:") + kCrLf + name,
                        desktop::vbExclamation, gsProductTitle);
    };
    if (!IsSymbolFileName(name)) {
        missing();
        return std::nullopt;
    }
    const auto retrieve = [&] {
        Try([&] { def = Take(oDrawing.value().RetrieveSymbolDefinition(name, QStringLiteral(".\\"))); });
    };
    retrieve();
    if (def)
        return def;

    QString version;
    const QString source = NewestSymbolFile(PathCombine(folder, name + QStringLiteral(".sym")), version);
    if (source.isEmpty()) {
        missing();
        return std::nullopt;
    }
    QString file = name.toLower() + QStringLiteral(".sym");
    if (!version.isEmpty())
        file += QLatin1Char('.') + version;
    // The session's folder option may come without a trailing separator.
    const QString target = PathCombine(sSymbolDir, file);
    if (target.isEmpty())
        return std::nullopt;
    // A failed copy is not reported: the retrieval then runs only on a file
    // that was there before.
    (void)fs::CopyFile(source, target);
    if (fs::AnyFileExists(target))
        retrieve();
    return def;
}

std::optional<proe::SymbolDefinition> clsUlda::ElbowDefCopy(const QString& name)
{
    const QString upper = name.toUpper();
    if (std::optional<proe::SymbolDefinition> existing = SymbolDefByName(upper))
        return existing;
    const std::optional<proe::SymbolDefinition> elbow = SymbolDefGetOrLoad(QStringLiteral("HOLMAR_ITEM_ELBOW"), -1);
    if (!elbow) {
        desktop::MsgBox(QStringLiteral("Символ полки для номера позиции не доступен"), desktop::vbExclamation,
                        gsProductTitle);
        return std::nullopt;
    }
    const proe::DefinitionDescription model = Take(elbow->GetInstructions());
    proe::DefinitionDescription description = proe::DefinitionDescription::Create(upper);
    description.Leading = model.Leading;
    description.Option = model.Option;
    description.Attachments = model.Attachments;
    const proe::SymbolDefinition copy = Take(oDrawing.value().CreateDetailItem(description));
    const proe::Sequence<proe::Entity> entities = Take(elbow->ListItems(proe::kDetailEntity));
    const int count = Take(entities.Count());
    for (int i = 0; i < count; ++i)
        Take(copy.AddItem(Take(Take(entities.Item(i)).GetInstructions())));
    return copy;
}

std::optional<proe::SymbolGroup> clsUlda::SymbolGroupByName(const QList<proe::SymbolGroup>* groups,
                                                            const QString& name)
{
    if (!groups)
        return std::nullopt;
    for (const proe::SymbolGroup& group : *groups) {
        if (group.Name == name)
            return group;
    }
    return std::nullopt;
}

void clsUlda::SymbolGroupNames(const QList<proe::SymbolGroup>* groups, GroupNames& result)
{
    result = QString();
    if (!groups || groups->isEmpty())
        return;
    if (groups->size() == 1) {
        result = groups->front().Name;
        return;
    }
    std::array<QStringList, 2> names;
    for (const proe::SymbolGroup& group : *groups) {
        if (!group.SubGroups.isEmpty())
            continue;
        names[0].append(group.Parent);
        names[1].append(group.Name);
    }
    if (names[0].isEmpty())
        names = {QStringList{QString()}, QStringList{QString()}};
    result = names;
}

QString clsUlda::PoziElbowLength(const QString& text)
{
    double length = 3;
    for (const QChar c : text) {
        const qsizetype index = CharacterClasses().indexOf(c);
        if (index < 0) {
            length += 4;
            continue;
        }
        // A width that is no number counts as the settings' default.
        const QString& width = gsArrPoziSymbolWidth[std::size_t(index)];
        length += basic::IsNumeric(width) ? basic::CDbl(width) : 3;
    }
    qint64 whole = qint64(basic::Round(length));
    if (whole % 2 != 0)
        ++whole;
    return QString::number(whole);
}

bool clsUlda::SymbolGroupsSelect(proe::SymbolInstructions* instrs, const QString& text, QString group1,
                                 const QString& sub1, const QString& group2, const QString& sub2,
                                 const QString& group3, const QString& sub3)
{
    if (!instrs)
        return false;
    if (!text.isEmpty())
        group1 = PoziElbowLength(text);
    QList<proe::SymbolGroup> groups;
    Try([&] {
        if (const std::optional<proe::SymbolDefinition> def = instrs->Definition())
            groups = Take(def->ListGroups());
    });
    if (groups.isEmpty())
        return false;
    QList<proe::SymbolGroup> choice;
    bool chosen = false;
    const auto pair = [&](const QString& name, const QString& sub, bool fallback) {
        if (name.isEmpty())
            return;
        std::optional<proe::SymbolGroup> group = SymbolGroupByName(&groups, name);
        if (!group && fallback)
            group = groups.front();
        if (!group)
            return;
        choice.append(*group);
        chosen = true;
        if (sub.isEmpty() || group->SubGroups.isEmpty())
            return;
        const std::optional<proe::SymbolGroup> subgroup = SymbolGroupByName(&group->SubGroups, sub);
        choice.append(subgroup ? *subgroup : group->SubGroups.front());
    };
    pair(group1, sub1, true);
    pair(group2, sub2, false);
    pair(group3, sub3, false);
    if (chosen)
        instrs->SetGroups(proe::kGroupsExplicit, choice);
    return chosen;
}
