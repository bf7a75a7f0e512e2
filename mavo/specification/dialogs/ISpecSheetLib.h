#pragma once
// The sibling library that edits a specification kept as a worksheet. It is
// not part of this program: goSpisLib stays null, and every caller tests for
// that before a call. Each member takes the worksheet first and may hand back
// another one in its place; the members that change the sheet also take the
// spreadsheet library, the customer add-in and the no-change flag.
#include "platform/excel/Excel.h"

#include <QString>
#include <QVariant>

class IclsNorwel;
class IclsQuorvanet;

class ISpecSheetLib {
public:
    virtual ~ISpecSheetLib() = default;

    virtual QVariant RowHeaderView(QVariant& goWorksheet, QVariant& goNorwel, const QString& sSectName) = 0;
    virtual QVariant PresenceOfDocument(QVariant& goWorksheet, const QString& sSectName,
                                        const QVariant& arrObozNaim) = 0;
    virtual QVariant ItemsFromSection(QVariant& goWorksheet, const QString& sSectName) = 0;
    virtual QString SizeFromSpec(QVariant& goWorksheet, const QString& sSectName, const QString& sOboz,
                                 const QString& sDocCode = QString()) = 0;
    virtual QString UnitFromSpec(QVariant& goWorksheet, const QString& sSectName, const QString& sNaim) = 0;
    virtual bool LuExist(QVariant& goWorksheet, const QString& sDocCodeLU) = 0;
    virtual QString ObozBySheetName(QVariant& goWorksheet) = 0;
    virtual QVariant DocumentAdd(QVariant& goWorksheet, QVariant& goNorwel, QVariant& goShip, const QString& sFormat,
                                 const QVariant& arrDocTypes, int nTypeIndex, bool& gbNoWorkSheetChange,
                                 const QString& sLU = QString()) = 0;
    virtual QVariant DocumentDel(QVariant& goWorksheet, QVariant& goNorwel, QVariant& goShip,
                                 const QString& sSectName, const QString& sObozCode, bool& gbNoWorkSheetChange,
                                 const QString& sLU = QString()) = 0;
    virtual QVariant KomsSborDetaAdd(QVariant& goWorksheet, QVariant& goNorwel, QVariant& goShip,
                                     const QString& sSectName, const QString& sFormat, const QString& sObozNaim,
                                     bool& gbNoWorkSheetChange) = 0;
    virtual QVariant StanPrchMateAdd(QVariant& goWorksheet, QVariant& goNorwel, QVariant& goShip,
                                     const QString& sSectName, const QString& sNaim, const QString& sUnit,
                                     bool& gbNoWorkSheetChange) = 0;
    virtual bool StanPrchMateDelete(QVariant& goWorksheet, QVariant& goNorwel, QVariant& goShip,
                                    const QString& sNaim, bool& gbNoWorkSheetChange) = 0;
    virtual QVariant DocsToDB(QVariant& goWorksheet, QVariant& goNorwel, QVariant& goQuorvanet,
                              const QString& sCmpu, const QString& sUser) = 0;

    // The title block editor's worksheet commands: the position numbers of
    // the sheet renumbered with a step, and its purchased items and
    // materials stored in the database.
    virtual void RenumberItems(excel::Worksheet& oWorksheet, IclsNorwel& goNorwel, bool bWholeSheet, qint32 stp) = 0;
    virtual void PrchMateToDB(excel::Worksheet& oWorksheet, IclsNorwel& goNorwel, IclsQuorvanet& goQuorvanet) = 0;
};

// Never assigned in this edition: the worksheet mode works without it.
inline ISpecSheetLib* goSpisLib = nullptr;
