#include "mavo/drawing/clsTTLibrary.h"

#include "mavo/drawing/clsTTPointList.h"
#include "mavo/drawing/clsTTStorages.h"
#include "mavo/drawing/modTTPoint.h"
#include "platform/basic/Text.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/IclsQuorvanet.h"

#include <algorithm>

namespace {

constexpr qint32 kLastReservedId = 11; // record numbers 1 to 11 are no points
const QString kCrLf = QStringLiteral("\r\n");

QString CodeOf(const QString& nodeKey)
{
    return nodeKey == clsTTLibrary::RootKey ? QStringLiteral("0") : nodeKey.mid(1);
}

void Warn(const QString& text)
{
    desktop::MsgBox(text, desktop::vbExclamation);
}

bool Ask(const QString& text)
{
    return desktop::MsgBox(text, desktop::vbQuestion | desktop::vbYesNo) == desktop::vbYes;
}

} // namespace

const QString clsTTLibrary::RootKey = QStringLiteral("_0");

void clsTTLibrary::Load(IclsQuorvanet& db)
{
    BuildGroups(db.TTGroups());
    m_arrPoints = db.TTPointsFromDB(QString());
}

void clsTTLibrary::BuildGroups(const basic::StrArray2& groups)
{
    m_groups.clear();
    m_groups.push_back({RootKey, {}, QStringLiteral("Все"), QStringLiteral("tt")});
    auto exists = [this](const QString& key) {
        return std::any_of(m_groups.begin(), m_groups.end(), [&](const TTGroupNode& n) { return n.key == key; });
    };
    for (int i = 0; i <= groups.UBound(2); ++i) {
        const QString code = groups(0, i);
        const QString key = QLatin1Char('_') + code;
        if (code.isEmpty() || exists(key))
            continue; // no groups at all come as one empty row
        // A group whose parent is missing hangs under its nearest ancestor.
        QString parent = code;
        do
            parent.truncate(std::max<qsizetype>(parent.lastIndexOf(QLatin1Char('.')), 0));
        while (!parent.isEmpty() && !exists(QLatin1Char('_') + parent));
        m_groups.push_back({key, parent.isEmpty() ? RootKey : QLatin1Char('_') + parent, groups(1, i),
                            IconByGroup(code)});
    }
    m_leaves.clear();
    for (size_t i = 1; i < m_groups.size(); ++i) {
        const TTGroupNode& node = m_groups[i];
        if (HasChildren(node.key))
            continue;
        QStringList path;
        for (const TTGroupNode* n = &node; n && n->key != RootKey;) {
            path.prepend(n->text);
            const auto up = std::find_if(m_groups.begin(), m_groups.end(),
                                         [&](const TTGroupNode& g) { return g.key == n->parent; });
            n = up == m_groups.end() ? nullptr : &*up;
        }
        m_leaves.push_back({node.key, path.join(QLatin1Char('\\')), node.icon});
    }
}

bool clsTTLibrary::HasChildren(const QString& nodeKey) const
{
    return std::any_of(m_groups.begin(), m_groups.end(), [&](const TTGroupNode& n) { return n.parent == nodeKey; });
}

void clsTTLibrary::ListGroup(const QString& nodeKey)
{
    m_listedNode = nodeKey;
    m_rows.clear();
    m_current = 0;
    const QString code = CodeOf(nodeKey);
    if (m_arrPoints.IsEmpty() || m_arrPoints(0, 0).isEmpty())
        return;
    for (int i = 0; i <= m_arrPoints.UBound(2); ++i) {
        const QString group = m_arrPoints(2, i);
        const bool taken = nodeKey == RootKey ? !group.isEmpty() : group.startsWith(code);
        if (taken)
            m_rows.push_back({TTListForm(m_arrPoints(1, i)), group, IconByGroup(group), i, false});
    }
    if (!m_rows.empty())
        Select(1);
}

void clsTTLibrary::Select(int row, bool only)
{
    if (only)
        ClearSelection();
    m_current = row;
    if (row >= 1 && row <= int(m_rows.size()))
        m_rows[size_t(row - 1)].selected = true;
}

void clsTTLibrary::ClearSelection()
{
    for (TTLibraryRow& r : m_rows)
        r.selected = false;
    m_current = 0;
}

bool clsTTLibrary::Recognise(const QString& text, QString& group, QString& icon) const
{
    for (int i = 0; i <= m_arrPoints.UBound(2); ++i) {
        const QString point = m_arrPoints(1, i);
        if (!point.isEmpty() && TTPointFits(text, MaskPoint(point))) {
            group = m_arrPoints(2, i);
            icon = IconByGroup(group);
            return true;
        }
    }
    return false;
}

qint32 clsTTLibrary::RecordNumber(int entry) const
{
    bool ok = false;
    const qint32 id = m_arrPoints(0, entry).toInt(&ok);
    return ok ? id : -1;
}

void clsTTLibrary::AppendEntry(const QString& id, const QString& text, const QString& group)
{
    const int n = m_arrPoints.IsEmpty() ? 0 : m_arrPoints.UBound(2) + 1;
    if (m_arrPoints.IsEmpty())
        m_arrPoints.ReDim(2, 0);
    else
        m_arrPoints.ReDimPreserve(2, n);
    m_arrPoints(0, n) = id;
    m_arrPoints(1, n) = text;
    m_arrPoints(2, n) = group;
}

bool clsTTLibrary::DBCommand(IclsQuorvanet& db, TTDBCommand command, const QString& editorText,
                             clsTTStorages& storages, clsTTPointList& docList)
{
    QString S = basic::Trim(editorText);
    if (basic::Trim(QString(S).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'))).isEmpty()) {
        Warn(QStringLiteral("Пункт ТТ не должен быть пустым"));
        return false;
    }
    QString G;
    qint32 R = 0;
    int e = -1;
    const int k = m_current;
    std::vector<QString> storageHits;
    if (k == 0) {
        if (command != TTAdd || HasChildren(m_listedNode))
            return false;
        G = CodeOf(m_listedNode);
    } else {
        const TTLibraryRow& row = m_rows[size_t(k - 1)];
        G = row.group;
        e = row.entry;
        R = RecordNumber(e);
        if (command != TTAdd && R <= kLastReservedId) {
            // The database could not tell this point's record number when it
            // was added: a command on it would reach no row or another one.
            Warn(QStringLiteral("Номер записи этого пункта в базе данных неизвестен.\r\n"
                                "Загрузите список пунктов заново (Файл - Загрузить)."));
            return false;
        }
        if (command == TTDelete) {
            if (!Ask(QStringLiteral("Вы действительно хотите удалить этот пункт из базы данных?")))
                return false;
            QString names;
            for (const TTStorageNode& node : storages.Nodes()) {
                if (!node.tag.isEmpty() && node.tag.toLongLong() == R) {
                    storageHits.push_back(node.key);
                    const TTStorageNode* parent = storages.Node(node.parent);
                    names += kCrLf + QLatin1Char('\t') + QLatin1Char('"') + (parent ? parent->text : QString())
                        + QLatin1Char('"');
                }
            }
            if (!storageHits.empty()
                && !Ask(QStringLiteral("Данный пункт содержится в следующих заготовках:") + kCrLf + names + kCrLf
                        + kCrLf + QStringLiteral("Из этих заготовок пункт будет удален. Все-равно удалить?")))
                return false;
            S.clear();
        } else if (command == TTAdd) {
            if (TTListForm(S) == row.text)
                return false;
            R = 0;
        }
    }

    const qint32 result = db.TTPointInToDB(S, R, G);
    if (result != 1) {
        Warn(R <= kLastReservedId ? QStringLiteral("Запись не добавлена") : QStringLiteral("Запись не обновлена"));
        return false;
    }
    switch (command) {
    case TTReplace:
        m_rows[size_t(k - 1)].text = TTListForm(S);
        m_arrPoints(1, e) = S;
        break;
    case TTAdd: {
        const int n = m_arrPoints.IsEmpty() ? 0 : m_arrPoints.UBound(2) + 1;
        m_rows.push_back({TTListForm(S), G, IconByGroup(G), n, false});
        AppendEntry(QString::number(R), S, G);
        Select(int(m_rows.size()));
        break;
    }
    case TTDelete: {
        const QString pattern = MaskPoint(m_rows[size_t(k - 1)].text);
        m_rows.erase(m_rows.begin() + (k - 1));
        ClearSelection();
        if (!m_rows.empty())
            Select(std::min(k, int(m_rows.size())));
        m_arrPoints(1, e).clear();
        m_arrPoints(2, e).clear();
        for (auto it = storageHits.rbegin(); it != storageHits.rend(); ++it)
            storages.RemoveNode(*it);
        for (int i = 1; i <= docList.Count() && !docList.IsPlaceholder(i); ++i) {
            if (TTPointFits(docList.Row(i).text, pattern))
                docList.Row(i).icon = QStringLiteral("empty");
        }
        break;
    }
    }
    return true;
}

QString clsTTLibrary::MoveSelected(IclsQuorvanet& db, const QString& itemKey, const QString& itemText,
                                   clsTTStorages& storages, clsTTPointList& docList, std::vector<int>& moved)
{
    moved.clear();
    const QString C = itemKey.mid(1);
    QString K = itemKey;
    bool move = false;
    for (const TTLibraryRow& row : m_rows) {
        if (!row.selected || row.group == C)
            continue;
        move = Ask(QStringLiteral("Вы действительно хотите выделенные пункты поместить в группу") + kCrLf + kCrLf
                   + QLatin1Char('"') + itemText + QStringLiteral("\" ?") + kCrLf + QLatin1Char(' '));
        if (!move)
            K = QLatin1Char('_') + row.group;
        break;
    }
    if (!move)
        return K;

    const QString I = IconByGroup(C);
    const int selectedCount = int(std::count_if(m_rows.begin(), m_rows.end(), [](const TTLibraryRow& r) { return r.selected; }));
    basic::StrArray2 table(2, std::max(5000, selectedCount - 1));
    int t = 0;
    for (TTLibraryRow& row : m_rows) {
        if (!row.selected)
            continue;
        const QString T = row.text;
        row.icon = I;
        row.group = C;
        m_arrPoints(2, row.entry) = C;
        for (TTStorageNode& node : storages.Nodes()) {
            if (!node.parent.isEmpty() && basic::TextEquals(node.text, T)) {
                node.key = node.key.left(node.key.lastIndexOf(QLatin1Char('_')) + 1) + C;
                node.image = I;
            }
        }
        const QString pattern = MaskPoint(T);
        for (int i = 1; i <= docList.Count(); ++i) {
            TTPointRow& doc = docList.Row(i);
            if (!doc.text.isEmpty() && TTPointFits(doc.text, pattern)) {
                doc.icon = I;
                doc.tag = C;
            }
        }
        table(0, t) = QString::number(row.entry);
        table(1, t) = TTDatabaseForm(T);
        table(2, t) = C;
        ++t;
        moved.push_back(row.entry);
    }
    static_cast<void>(db.TTPointsGroupChange(table)); // the database reports its own failure
    return K;
}
