#pragma once
// Text and number functions (see IclsFunc.h). Each instance keeps only its
// work buffer; instances are independent.
#include "quorvanet/IclsFunc.h"

class clsFunc final : public IclsFunc {
public:
    static constexpr const char* ProgID = "quorvanet.clsFunc";
    // A new object for the library's ProgID factory; the caller owns it.
    static com::IObject* Create();

    clsFunc();

    void Class_Initialize() override;
    QString ZAGOTOV_DLYA() const override;
    QString FormatedMaterialQuantity(float val, QString& sUnit, bool bLenOnlyMetr) override;
    bool StandardProduct(const QString& sNaim, const QStringList& arrStd, QString* sStan = nullptr) override;
    QString BaseOboz(const QString& sObozIsp, QString* sBase = nullptr, QString* sIsp = nullptr,
                     QString* sDocCode = nullptr) override;
    QString ExtractNaturalNumber(const QString& sStr, QString* sPrefix = nullptr, QString* sSuffix = nullptr) override;
    QString ExtractRealNumber(const QString& sStr, QString* sUnit = nullptr, QString* sPrefix = nullptr,
                              QString* sSuffix = nullptr) override;
    qint32 FindTwoDimArray(const basic::StrArray2& arr2D, const QString& strFind, qint32 indFind) override;
    void StrCon(QString& sRezult, const QString& str0, const QString& Str1, const QString& Str2 = {},
                const QString& Str3 = {}, const QString& Str4 = {}, const QString& Str5 = {},
                const QString& Str6 = {}, const QString& Str7 = {}, const QString& Str8 = {},
                const QString& Str9 = {}, const QString& Str10 = {}, const QString& Str11 = {},
                const QString& Str12 = {}, const QString& str13 = {}) override;
    QString StanForSort(const QString& sNaim, const QStringList& arrStd, QString* sStanWithNumb = nullptr,
                        QString* sNameBeforeStan = nullptr, QString* sStanNumb = nullptr) override;
    QString NaimBeforeStanForSort(const QString& sNaim, const QStringList& arrStd) override;
    QString NaimBeforeDocumForSort(const QString& sNaim) override;
    QString StandardWithNumber(const QString& sNaim, const QStringList& arrStd) override;
    QString AbbrStanOrg(const QString& sNaim, const QStringList& arrStd) override;

private:
    // The numbers of w padded to ten digits, each followed by a fraction.
    QString NumbersKey(QString w);

    QString m_buffer; // 512 blanks
};
