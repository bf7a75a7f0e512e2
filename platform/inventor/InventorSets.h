#pragma once
// Property sets and attribute sets.
//
// Property sets (by position): 1 "Summary" (Title, Subject, Author,
// Keywords, Comments), 2 "Document Summary" (Category, Manager, Company),
// 3 "Design Tracking" (40 positions: 2 Part Number, 10 Material, read-only
// and computed, 14 Description, 37 Stock Number, the rest "Design Tracking
// N"), 4 "Custom" (the file's user properties in order). Values are text.
//
// Attribute sets sit on documents, sketches, work points, occurrences,
// virtual definitions, notes and tables. A set's name is unique on its owner, an attribute's
// in its set; values are checked against their type (14593 a whole number,
// 14595 text). Every change here is a content change.
#include "platform/inventor/InventorHandle.h"

#include <QVariant>

namespace inventor {

// What carries the sets.
enum class SetOwner { Document = 0, Virtual = 1, Sketch = 2, WorkPoint = 3, Occurrence = 4, Note = 5, Table = 6 };

class Property : public Handle {
public:
    Result<QString> Name() const;
    Result<QString> Value() const;
    // Refused for "Material" (set 3, position 10).
    Status Value(const QString& value) const;

private:
    friend class PropertySet;
    Property(std::shared_ptr<Session> session, QString document, qint64 owner, SetOwner kind, int set, QString key)
        : Handle(std::move(session), std::move(document), owner, qint64(kind)), m_set(set), m_key(std::move(key))
    {
    }
    int m_set = 0;
    QString m_key; // the position in sets 1-3, the name in set 4
};

class PropertySet : public Handle {
public:
    Result<QString> Name() const;
    Result<int> Count() const;
    // 1-based.
    Result<inventor::Property> Item(int index) const;
    Result<inventor::Property> Item(const QString& name) const;
    // Set 4 only (c/g).
    Result<inventor::Property> Add(const QString& name, const QString& value) const;

private:
    friend class PropertySets;
    PropertySet(std::shared_ptr<Session> session, QString document, qint64 owner, SetOwner kind, int set)
        : Handle(std::move(session), std::move(document), owner, qint64(kind)), m_set(set)
    {
    }
    // The properties of the set's owner, or why not.
    Result<PropertiesData*> Properties() const;
    inventor::Property PropertyHandle(const QString& key) const;
    int m_set = 0;
};

class PropertySets : public Handle {
public:
    PropertySets(std::shared_ptr<Session> session, QString document, qint64 owner, SetOwner kind)
        : Handle(std::move(session), std::move(document), owner, qint64(kind))
    {
    }
    Result<int> Count() const;
    Result<PropertySet> Item(int index) const;
    Result<PropertySet> Item(const QString& name) const;
};

class Attribute : public Handle {
public:
    Result<QString> Name() const;
    Result<int> ValueType() const;
    // A qint64 for 14593, a QString for 14595.
    Result<QVariant> Value() const;
    Status Value(const QVariant& value) const;
    Status Delete() const;

private:
    friend class AttributeSet;
    Attribute(std::shared_ptr<Session> session, QString document, qint64 owner, SetOwner kind, QString set, QString name)
        : Handle(std::move(session), std::move(document), owner, qint64(kind)), m_set(std::move(set)),
          m_name(std::move(name))
    {
    }
    Result<AttributeData*> Find() const;
    QString m_set;
    QString m_name;
};

class AttributeSet : public Handle {
public:
    Result<QString> Name() const;
    Result<int> Count() const;
    Result<inventor::Attribute> Item(int index) const;
    Result<inventor::Attribute> Item(const QString& name) const;
    Result<bool> NameIsUsed(const QString& name) const;
    // An error when the name is used or the value does not fit the type.
    Result<inventor::Attribute> Add(const QString& name, int valueType, const QVariant& value) const;
    Status Delete() const;

private:
    friend class AttributeSets;
    friend class Attribute;
    AttributeSet(std::shared_ptr<Session> session, QString document, qint64 owner, SetOwner kind, QString name)
        : Handle(std::move(session), std::move(document), owner, qint64(kind)), m_name(std::move(name))
    {
    }
    Result<AttributeSetData*> Find() const;
    // The handle of the attribute of that name.
    inventor::Attribute AttributeHandle(const QString& name) const;
    QString m_name;
};

class AttributeSets : public Handle {
public:
    AttributeSets(std::shared_ptr<Session> session, QString document, qint64 owner, SetOwner kind)
        : Handle(std::move(session), std::move(document), owner, qint64(kind))
    {
    }
    Result<int> Count() const;
    Result<AttributeSet> Item(int index) const;
    Result<AttributeSet> Item(const QString& name) const;
    Result<bool> NameIsUsed(const QString& name) const;
    // An error when the name is used.
    Result<AttributeSet> Add(const QString& name) const;

private:
    friend class AttributeSet;
    friend class Attribute;
    Result<QList<AttributeSetData>*> Sets() const;
    // The handle of the set of that name.
    AttributeSet SetHandle(const QString& name) const;
};

// The sets of an owner in a document's content; null when it is gone.
QList<AttributeSetData>* AttributeSetsOf(DocumentData& data, SetOwner kind, qint64 owner);
PropertiesData* PropertiesOf(DocumentData& data, SetOwner kind, qint64 owner);
// The names of set 3's positions, "Design Tracking N" where we give none.
QString DesignTrackingName(int position);

} // namespace inventor
