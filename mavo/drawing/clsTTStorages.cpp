#include "mavo/drawing/clsTTStorages.h"

#include "mavo/drawing/clsTTPointList.h"
#include "mavo/drawing/modTTPoint.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/IclsQuorvanet.h"

#include <algorithm>

const QString clsTTStorages::CurrentKey = QStringLiteral("CURR");

QString TTStorageKey(int n)
{
    return QStringLiteral("ST%1").arg(n, 2, 10, QLatin1Char('0'));
}

void clsTTStorages::FillingStorageTree(IclsQuorvanet& db)
{
    m_nodes.clear();
    m_nodes.push_back({CurrentKey, {}, QStringLiteral("Текущие ТТ"), QStringLiteral("ttcur"), {}});
    m_arrStorNames = db.TTStorageNameFromDB();
    for (int i = 0; i <= m_arrStorNames.UBound(2); ++i) {
        const QString key = m_arrStorNames(0, i);
        if (key.isEmpty())
            continue;
        const basic::StrArray2 points = db.TTStorageFromDB(qint16(i));
        m_nodes.push_back({key, {}, m_arrStorNames(1, i), QStringLiteral("stor"), {}});
        if (points.IsEmpty() || points(0, 0).isEmpty())
            continue;
        for (int p = 0; p <= points.UBound(2); ++p) {
            const QString group = points(2, p);
            m_nodes.push_back({key + QLatin1Char('_') + QString::number(p) + QLatin1Char('_') + group, key,
                               TTListForm(points(1, p)), IconByGroup(group), points(0, p)});
        }
    }
}

const TTStorageNode* clsTTStorages::Node(const QString& key) const
{
    const auto found = std::find_if(m_nodes.begin(), m_nodes.end(), [&](const TTStorageNode& n) { return n.key == key; });
    return found == m_nodes.end() ? nullptr : &*found;
}

QStringList clsTTStorages::Children(const QString& key) const
{
    QStringList children;
    for (const TTStorageNode& n : m_nodes) {
        if (n.parent == key && !key.isEmpty())
            children << n.key;
    }
    return children;
}

void clsTTStorages::RemoveNode(const QString& key)
{
    std::erase_if(m_nodes, [&](const TTStorageNode& n) { return n.key == key || n.parent == key; });
}

QString clsTTStorages::StorageName(const QString& key) const
{
    for (int i = 0; i <= m_arrStorNames.UBound(2); ++i) {
        if (m_arrStorNames(0, i) == key)
            return m_arrStorNames(1, i);
    }
    return {};
}

QString clsTTStorages::TextSaveInToStorage(IclsQuorvanet& db, int n, const QStringList& listTexts)
{
    const QString number = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    QStringList texts;
    for (const QString& text : listTexts)
        texts << TTDatabaseForm(text);
    if (texts.isEmpty())
        texts << QString();
    static_cast<void>(db.TTSaveStorageInToDB(texts, number)); // the tree shows what the database holds
    FillingStorageTree(db);
    return QStringLiteral("ST") + number;
}

bool clsTTStorages::StorageToList(const QString& key, clsTTPointList& list) const
{
    const TTStorageNode* node = Node(key);
    if (!node || key == CurrentKey || !node->parent.isEmpty())
        return false;
    list.Clear();
    for (const QString& childKey : Children(key)) {
        const TTStorageNode* child = Node(childKey);
        list.Append({child->image, {}, child->text, childKey.mid(childKey.lastIndexOf(QLatin1Char('_')) + 1)});
    }
    return true;
}

QString clsTTStorages::RenameTarget(const QString& selectedKey) const
{
    const TTStorageNode* node = Node(selectedKey);
    if (!node || selectedKey == CurrentKey)
        return {};
    return node->parent.isEmpty() ? node->key : node->parent;
}

bool clsTTStorages::AfterLabelEdit(IclsQuorvanet& db, const QString& key, const QString& newText, QString& shownName)
{
    auto node = std::find_if(m_nodes.begin(), m_nodes.end(), [&](const TTStorageNode& n) { return n.key == key; });
    if (node == m_nodes.end())
        return false;
    const QString name = newText.isEmpty() ? node->text : newText;
    const qint16 answer = db.TTStorageNameUpdate(key, name);
    shownName = node->text;
    if (answer == 0)
        desktop::MsgBox(QStringLiteral("Имя заготовки в базе данных не изменено"), desktop::vbInformation);
    if (answer != 1)
        return false;
    node->text = name;
    shownName = name;
    for (int i = 0; i <= m_arrStorNames.UBound(2); ++i) {
        if (m_arrStorNames(0, i) == key)
            m_arrStorNames(1, i) = name;
    }
    return true;
}
