#pragma once
// Pictures by key for the items of image combo boxes, list and tree views
// and toolbar buttons.
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QString>

namespace forms {

class ImageList : public QObject {
    Q_OBJECT
public:
    ImageList(QObject* owner, const QString& name);

    void Add(const QString& key, const QIcon& picture) { m_images.insert(key, picture); }
    bool Exists(const QString& key) const { return m_images.contains(key); }
    // An empty icon for a key that the list does not hold.
    QIcon Picture(const QString& key) const { return m_images.value(key); }
    int Count() const { return int(m_images.size()); }

private:
    QHash<QString, QIcon> m_images;
};

} // namespace forms
