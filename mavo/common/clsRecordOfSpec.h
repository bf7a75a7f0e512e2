#pragma once
// One row of a specification: an identifier, a group number and ten texts,
// plus the approval-sheet code derived from the document type code.
#include <QString>

class clsRecordOfSpec {
public:
    qint32 rid() const { return m_rid; }
    void rid(qint32 newRID) { m_rid = newRID; }
    qint32 Group() const { return m_group; }
    void Group(qint32 newGroup) { m_group = newGroup; }
    QString Wttd() const { return m_wttd; }
    void Wttd(const QString& newWttd) { m_wttd = newWttd; }
    QString Size() const { return m_size; }
    void Size(const QString& newSize) { m_size = newSize; }
    QString SizeDef() const { return m_sizeDef; }
    void SizeDef(const QString& newSizeDef) { m_sizeDef = newSizeDef; }
    QString Obzn() const { return m_obzn; }
    void Obzn(const QString& newObzn) { m_obzn = newObzn; }
    QString Naim() const { return m_naim; }
    void Naim(const QString& newNaim) { m_naim = newNaim; }
    QString NaimBr() const { return m_naimBr; }
    void NaimBr(const QString& newNaimBr) { m_naimBr = newNaimBr; }
    QString CDOC() const { return m_cdoc; }
    void CDOC(const QString& newKod) { m_cdoc = newKod; }
    // The code of the document's approval sheet: "ПЗ" gives "ПЗ-ЛУ".
    QString KodLu() const;
    QString Unit() const { return m_unit; }
    void Unit(const QString& newUnit) { m_unit = newUnit; }
    QString Koli() const { return m_koli; }
    void Koli(const QString& newKoli) { m_koli = newKoli; }

private:
    qint32 m_rid = 0;
    qint32 m_group = 0;
    QString m_wttd;
    QString m_size;
    QString m_sizeDef;
    QString m_obzn;
    QString m_naim;
    QString m_naimBr;
    QString m_cdoc;
    QString m_unit;
    QString m_koli;
};
