#pragma once
// Text and number functions for names, designations, quantities and sort
// keys, as callers see them: created by the ProgID "quorvanet.clsFunc".
// A standards list holds the abbreviations as they stand in names, tried in
// order ("ГОСТ" before "ОСТ"); an empty list is one that was never
// dimensioned. A name refers to a standard s when it is Like "*" s "*#*"
// (exact compare).
//
// A result that holds no value at all is the null QString.
//
// No member raises an exception to its caller. A failure (a standards list
// without elements, a number of more than 10 digits in a sort key, a column
// outside the array) is kept in the process's error value basic::Err()
// (Number, Description), and the member answers its failure value: false,
// the empty text or -1. The members that can fail clear that value when
// called: StandardProduct, AbbrStanOrg, StandardWithNumber, StanForSort,
// NaimBeforeStanForSort, NaimBeforeDocumForSort and FindTwoDimArray.
#include "platform/basic/StrArray2.h"
#include "platform/com/ComObject.h"

#include <QString>
#include <QStringList>

class IclsFunc : public com::IObject {
public:
    // (Re)makes the work buffer of 512 blanks.
    virtual void Class_Initialize() = 0;

    // " (Заготовка для ": the marker with which a name refers to the part
    // that the item is the blank for.
    virtual QString ZAGOTOV_DLYA() const = 0;

    // A material quantity in a readable unit; `val` is single precision and
    // every step is rounded to single precision. sUnit receives the unit
    // reached (1500 "mm" gives "1,50" and "м"). A value of 0 or an empty unit
    // gives the empty text and leaves sUnit as it is.
    virtual QString FormatedMaterialQuantity(float val, QString& sUnit, bool bLenOnlyMetr) = 0;

    // Whether sNaim refers to one of arrStd; sStan receives the standard
    // found, or the empty text.
    virtual bool StandardProduct(const QString& sNaim, const QStringList& arrStd, QString* sStan = nullptr) = 0;

    // The designation without its execution number ("ABCD.123456.001-01 СБ"
    // -> "ABCD.123456.001 СБ"), with its base, execution and document code.
    virtual QString BaseOboz(const QString& sObozIsp, QString* sBase = nullptr, QString* sIsp = nullptr,
                             QString* sDocCode = nullptr) = 0;

    // The first natural number of sStr ("Болт М10" -> "10", prefix "Болт М").
    virtual QString ExtractNaturalNumber(const QString& sStr, QString* sPrefix = nullptr,
                                         QString* sSuffix = nullptr) = 0;

    // The first decimal number of sStr written with a comma and without
    // trailing zeros ("Лист 2,50 мм" -> "2,5", unit "мм").
    virtual QString ExtractRealNumber(const QString& sStr, QString* sUnit = nullptr, QString* sPrefix = nullptr,
                                      QString* sSuffix = nullptr) = 0;

    // The first row whose cell (indFind, row) equals strFind without regard
    // to case, or -1.
    virtual qint32 FindTwoDimArray(const basic::StrArray2& arr2D, const QString& strFind, qint32 indFind) = 0;

    // Writes the texts one after another into sRezult without changing its
    // length: first blanks over it (at most 512), then str0, Str1, ... each
    // after the previous; stops at the first empty text; what does not fit
    // is cut off.
    virtual void StrCon(QString& sRezult, const QString& str0, const QString& Str1, const QString& Str2 = {},
                        const QString& Str3 = {}, const QString& Str4 = {}, const QString& Str5 = {},
                        const QString& Str6 = {}, const QString& Str7 = {}, const QString& Str8 = {},
                        const QString& Str9 = {}, const QString& Str10 = {}, const QString& Str11 = {},
                        const QString& Str12 = {}, const QString& str13 = {}) = 0;

    // The standard key: 25 characters, the standard's abbreviation at the left
    // and its number at the right ("ГОСТ", 17 blanks, "7798"), or empty.
    virtual QString StanForSort(const QString& sNaim, const QStringList& arrStd, QString* sStanWithNumb = nullptr,
                                QString* sNameBeforeStan = nullptr, QString* sStanNumb = nullptr) = 0;

    // The name before the standard with its numbers padded to ten digits
    // ("Болт М12 ГОСТ 7798-70" -> "Болт М0000000012,0000000000").
    virtual QString NaimBeforeStanForSort(const QString& sNaim, const QStringList& arrStd) = 0;
    // The same key over the whole name.
    virtual QString NaimBeforeDocumForSort(const QString& sNaim) = 0;

    // The standard with its number ("ГОСТ 7798-70"), or the empty text.
    virtual QString StandardWithNumber(const QString& sNaim, const QStringList& arrStd) = 0;
    // The first standard of arrStd that sNaim refers to, or the empty text.
    virtual QString AbbrStanOrg(const QString& sNaim, const QStringList& arrStd) = 0;
};
