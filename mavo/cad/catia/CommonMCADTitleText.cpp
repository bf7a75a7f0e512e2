#include "mavo/cad/catia/CommonMCADTitleText.h"

#include "mavo/cad/catia/ITitleBlockEditor.h"
#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsQuorvanet.h"

namespace {

using Getter = QString (IclsAttDoc::*)() const;
using Setter = void (IclsAttDoc::*)(const QString&);
using Flag = bool (IclsAttDoc::*)() const;

// One attribute of the record: its value, its first-read value (setting it
// sets the value too) and whether the two differ.
struct Attr {
    Getter value = nullptr;
    Setter setFirst = nullptr;
    Flag isModify = nullptr;
};

// The lines and the one-line form of a multi-line attribute.
struct Lines {
    Getter line1 = nullptr;
    Getter line2 = nullptr;
    Getter line3 = nullptr;
    Getter db = nullptr;
};

#define MAVO_ATTR(n)                                                                                           \
    Attr{static_cast<Getter>(&IclsAttDoc::n), static_cast<Setter>(&IclsAttDoc::n##First), &IclsAttDoc::n##IsModify}
#define MAVO_LINES(n)                                                                                          \
    Lines{static_cast<Getter>(&IclsAttDoc::a##n##1), static_cast<Getter>(&IclsAttDoc::a##n##2),                \
          static_cast<Getter>(&IclsAttDoc::a##n##3), &IclsAttDoc::a##n##DB}

enum class Write { Perv, Plain, Tdoc, Margin, Change, Signature, Aplu, Oboz, Lines, Mate, Litera, Mass, Page, Pags };
enum class Read { Perv, Trimmed, Oboz, Aplu, Mate, Litera, LiteraLines, Mass, Scal, Page, None };

struct Field {
    const char* code;
    int row; // of the field table; -1: no row, the text is always processed
    Write write;
    Read read;
    Attr attr;
    Lines lines;
};

constexpr int kRowProj = 0;
constexpr int kRowPerv = 1;

const Field kFields[] = {
    {"PERV", kRowPerv, Write::Perv, Read::Perv, MAVO_ATTR(aPerv), {}},
    {"SPRA", 2, Write::Plain, Read::Trimmed, MAVO_ATTR(aSpra), {}},
    {"INPO", 3, Write::Margin, Read::Trimmed, MAVO_ATTR(aInpo), {}},
    {"INPD", 4, Write::Margin, Read::Trimmed, MAVO_ATTR(aInpd), {}},
    {"INVZ", 5, Write::Margin, Read::Trimmed, MAVO_ATTR(aInvz), {}},
    {"INDU", 6, Write::Margin, Read::Trimmed, MAVO_ATTR(aIndu), {}},
    {"INDD", 7, Write::Margin, Read::Trimmed, MAVO_ATTR(aIndd), {}},
    {"IZME", 8, Write::Change, Read::Trimmed, MAVO_ATTR(aIzme), {}},
    {"IZML", 9, Write::Change, Read::Trimmed, MAVO_ATTR(aIzml), {}},
    {"NDOC", 10, Write::Change, Read::Trimmed, MAVO_ATTR(aNdoc), {}},
    {"IZMD", 11, Write::Change, Read::Trimmed, MAVO_ATTR(aIzmd), {}},
    {"DESI", 12, Write::Signature, Read::Trimmed, MAVO_ATTR(aDesi), {}},
    {"CHEC", 13, Write::Signature, Read::Trimmed, MAVO_ATTR(aChec), {}},
    {"TCON", 14, Write::Signature, Read::Trimmed, MAVO_ATTR(aTcon), {}},
    {"ADDB", 15, Write::Signature, Read::Trimmed, MAVO_ATTR(aAddb), {}},
    {"ADDF", 16, Write::Signature, Read::Trimmed, MAVO_ATTR(aAddf), {}},
    {"NCON", 17, Write::Signature, Read::Trimmed, MAVO_ATTR(aNcon), {}},
    {"APPR", 18, Write::Signature, Read::Trimmed, MAVO_ATTR(aAppr), {}},
    {"DESD", 19, Write::Plain, Read::Trimmed, MAVO_ATTR(aDesd), {}},
    {"CHED", 20, Write::Plain, Read::Trimmed, MAVO_ATTR(aChed), {}},
    {"TCOD", 21, Write::Plain, Read::Trimmed, MAVO_ATTR(aTcod), {}},
    {"ADDD", 22, Write::Plain, Read::Trimmed, MAVO_ATTR(aAddd), {}},
    {"NCOD", 23, Write::Plain, Read::Trimmed, MAVO_ATTR(aNcod), {}},
    {"APPD", 24, Write::Plain, Read::Trimmed, MAVO_ATTR(aAppd), {}},
    {"APLU", -1, Write::Aplu, Read::Aplu, MAVO_ATTR(ObozLU), {}},
    {"OBOZ", 25, Write::Oboz, Read::Oboz, MAVO_ATTR(aOboz), {}},
    {"NAIM", 26, Write::Lines, Read::Trimmed, MAVO_ATTR(aNaim), MAVO_LINES(Naim)},
    {"TDOC", 27, Write::Tdoc, Read::Trimmed, MAVO_ATTR(aTdoc), {}},
    {"MATE", 28, Write::Mate, Read::Mate, MAVO_ATTR(aMate), MAVO_LINES(Mate)},
    {"L1", 29, Write::Litera, Read::Litera, MAVO_ATTR(aLite), {}},
    {"L2", 29, Write::Litera, Read::LiteraLines, MAVO_ATTR(aLite), {}},
    {"L3", 29, Write::Litera, Read::Litera, MAVO_ATTR(aLite), {}},
    {"MASS", 30, Write::Mass, Read::Mass, MAVO_ATTR(aMass), {}},
    {"SCAL", 31, Write::Plain, Read::Scal, MAVO_ATTR(aScal), {}},
    {"PAGE", 32, Write::Page, Read::Page, MAVO_ATTR(aPage), {}},
    {"PAGS", 33, Write::Pags, Read::None, MAVO_ATTR(aPags), {}},
    {"FIRM", 34, Write::Lines, Read::Trimmed, MAVO_ATTR(aFirm), MAVO_LINES(Firm)},
    {"ICUS", 35, Write::Plain, Read::Trimmed, MAVO_ATTR(aIcus), {}},
    {"ALIT", 36, Write::Plain, Read::Trimmed, MAVO_ATTR(aAlit), {}},
    {"ADOC", 37, Write::Plain, Read::Trimmed, MAVO_ATTR(aAdoc), {}},
};

#undef MAVO_ATTR
#undef MAVO_LINES

const QString kCrLf = QStringLiteral("\r\n");
const QString kLf = QStringLiteral("\n");
const QString kEmDash = QStringLiteral("—");
constexpr int kFractionDashes = 12; // the fraction bar of a material in CATIA

// Codes compare exactly, case included.
const Field* FieldOf(const QString& sName)
{
    for (const Field& field : kFields) {
        if (sName == QLatin1String(field.code))
            return &field;
    }
    return nullptr;
}

bool IsProcessed(const Field& field)
{
    if (field.row < 0)
        return true;
    if (field.write == Write::Perv)
        return AttrToTitleIsOn(kRowProj) || AttrToTitleIsOn(kRowPerv);
    return AttrToTitleIsOn(field.row);
}

void ModelValueSet(int row, const QString& value) { gtArrAttrToModel(kAttrToModelValue, row) = value; }

// The designation up to its first blank, unless the text begins with one.
QString ObozModelValue(const QString& sOboz)
{
    const int blank = basic::InStr(sOboz, QStringLiteral(" "));
    return blank > 1 ? basic::Left(sOboz, blank - 1) : sOboz;
}

// A reference in place of a litera: С and М (Cyrillic or Latin, either
// case) and a full stop.
bool IsLiteraReference(const QString& sLite)
{
    return basic::Like(basic::Trim(sLite), QStringLiteral("[CcСс][МмMm].*"));
}

QString LiteraText(const IclsAttDoc& ad, const QString& sName)
{
    const QString lite = ad.aLite();
    if (IsLiteraReference(lite))
        return sName == QLatin1String("L2") ? basic::Trim(lite) : QString();
    static const char* const kCellByPos[] = {"L1", "L2", "L3"}; // aLitePos "0", "1", "2"
    for (int pos = 0; pos < 3; ++pos) {
        if (ad.aLitePos() == QString::number(pos) && sName == QLatin1String(kCellByPos[pos]))
            return lite;
    }
    return QString();
}

// A material with a ГОСТ size line and a ГОСТ grade line is written as a
// fraction: in CATIA the size over and the grade under a bar of em dashes
// behind the profile name, elsewhere as the three lines and two dash rows
// that the other CAD systems' tables turn into the bar.
QString MaterialText(IclsAttDoc& ad, bool& bFraction, QString& sProfile, QString& sSize, QString& sGrade)
{
    bFraction = GostTextSplit(ad.aMate(), sProfile, sSize, sGrade);
    if (!bFraction) {
        const QString text = ad.CorrectionAttribute(ad.aMate1(), ad.aMate2(), ad.aMate3());
        ad.aMateFirst(text);
        return text;
    }
    QString text;
    if (gbCatiaMode) {
        const QString pad = basic::Space(2 * basic::Len(sProfile) + 1);
        text = pad + sSize + kLf + sProfile + QLatin1Char(' ') + QString(kFractionDashes, kEmDash[0]) + kLf + pad +
               sGrade;
    } else {
        text = sProfile + kCrLf + sSize + kCrLf + sGrade + kCrLf + kEmDash + kCrLf + QLatin1Char(' ') + kEmDash;
    }
    ad.aMateFirst(ad.aMate());
    return text;
}

// The material as the record keeps it, from a fraction that the writer made
// in CATIA (size line, profile and bar, grade line); any other text as it is.
QString MaterialFromText(const QString& sText)
{
    if (!sText.contains(kEmDash + kEmDash) || !sText.startsWith(QStringLiteral("   ")))
        return sText;
    const QStringList pieces = basic::Split(sText, gbCatiaMode ? kLf : kCrLf, 3);
    if (pieces.size() != 3)
        return sText;
    QString profile = pieces[1];
    profile.remove(kEmDash);
    return basic::Trim(profile) + kCrLf + basic::Trim(pieces[0]) + kCrLf + basic::Trim(pieces[2]);
}

// The form in which the title block editor stores a mass or scale entered
// by hand: framed by one blank on each side.
bool IsHandEntered(const QString& sText) { return basic::Like(sText, QStringLiteral(" * ")); }

} // namespace

QString AttribToTitleText(const QString& sName, bool& bWrite, bool bForce, int nSheets, int nSheet,
                          bool& bFraction, QString& sProfile, QString& sSize, QString& sGrade)
{
    bWrite = false;
    bFraction = false;
    const Field* field = FieldOf(sName);
    if (!field || !goAttDoc || !IsProcessed(*field))
        return QString();
    IclsAttDoc& ad = *goAttDoc;
    const QString value = (ad.*field->attr.value)();
    const bool changed = bForce || (ad.*field->attr.isModify)();
    const auto setFirst = [&](const QString& v) { (ad.*field->attr.setFirst)(v); };
    QString text;
    switch (field->write) {
    case Write::Perv: {
        const QString proj = ad.aProj();
        if (bForce || ad.aPervIsModify() || ad.aProjIsModify()) {
            bWrite = true;
            text = value + QStringLiteral("  ") + proj;
            ad.aPervFirst(value);
            ad.aProjFirst(proj);
        }
        ModelValueSet(kRowPerv, value);
        ModelValueSet(kRowProj, proj);
        break;
    }
    case Write::Plain:
    case Write::Tdoc:
    case Write::Margin:
    case Write::Mass:
        if (changed || (field->write == Write::Margin && nSheets > 1)) {
            bWrite = true;
            text = value;
            setFirst(value);
        }
        ModelValueSet(field->row, field->write == Write::Tdoc   ? ad.aTdocDB()
                                  : field->write == Write::Mass ? TextToSingleLine(value)
                                                                : value);
        break;
    case Write::Change:
        if (nSheets > 1) {
            // Every sheet of a longer drawing carries the change row; the
            // following sheets show it only for a replacement ("Зам.").
            bWrite = true;
            text = nSheet == 1 || ad.aIzml() == QStringLiteral("Зам.") ? value : QString();
            // The record keeps what sheet 1 shows: an empty row on a later
            // sheet must not empty the record's change data.
            if (nSheet == 1)
                setFirst(text);
            break;
        }
        if (changed) {
            bWrite = true;
            text = value;
        }
        setFirst(value);
        ModelValueSet(field->row, value);
        break;
    case Write::Signature:
        if (changed) {
            bWrite = true;
            text = basic::Trim(value);
            if (gbProEMode && !text.isEmpty())
                text.prepend(QLatin1Char(' '));
            setFirst(value);
        }
        ModelValueSet(field->row, value);
        break;
    case Write::Aplu:
        if (changed) {
            bWrite = true;
            if (!value.isEmpty())
                text = QStringLiteral("Утвержден") + kCrLf + value + (gbProEMode ? kCrLf : QString());
            setFirst(value);
        }
        break;
    case Write::Oboz:
        bWrite = true;
        text = value;
        setFirst(value);
        ModelValueSet(field->row, ObozModelValue(value));
        break;
    case Write::Lines:
        if (changed) {
            bWrite = true;
            text = ad.CorrectionAttribute((ad.*field->lines.line1)(), (ad.*field->lines.line2)(),
                                          (ad.*field->lines.line3)());
            setFirst(text);
        }
        ModelValueSet(field->row, (ad.*field->lines.db)());
        break;
    case Write::Mate:
        if (changed) {
            bWrite = true;
            text = MaterialText(ad, bFraction, sProfile, sSize, sGrade);
        }
        ModelValueSet(field->row, ad.aMateDB());
        break;
    case Write::Litera:
        bWrite = true;
        text = LiteraText(ad, sName);
        break;
    case Write::Page:
        bWrite = true;
        text = nSheet != 1 ? QString::number(nSheet) : nSheets == 1 ? QString() : QStringLiteral("1");
        setFirst(text);
        break;
    case Write::Pags:
        bWrite = true;
        text = QString::number(nSheets);
        setFirst(text);
        break;
    }
    return text;
}

void AttribFromTitleText(IclsAttDoc& oAD, const QString& sName, const QString& sText, const QString& sMass,
                         const QString& sScal, int nSheets, bool bUpright, bool bApluAllowed)
{
    const Field* field = FieldOf(sName);
    if (!field)
        return;
    const auto setFirst = [&](const QString& v) { (oAD.*field->attr.setFirst)(v); };
    switch (field->read) {
    case Read::Perv: {
        // The writer puts two blanks between the two; blanks inside the
        // project index are not kept.
        const QStringList pieces = sText.split(QLatin1Char(' '));
        oAD.aPervFirst(sText.isEmpty() ? QString() : pieces.first());
        oAD.aProjFirst(sText.isEmpty() ? QString() : pieces.mid(1).join(QString()));
        break;
    }
    case Read::Trimmed:
        setFirst(basic::Trim(sText));
        break;
    case Read::Oboz:
        // A designation at an angle is the repeat in the corner of the frame.
        if (bUpright)
            setFirst(basic::Trim(sText));
        break;
    case Read::Aplu:
        if (bApluAllowed)
            setFirst(ApprovedTextGet(sText));
        break;
    case Read::Mate:
        setFirst(basic::Trim(MaterialFromText(sText)));
        break;
    case Read::Litera:
    case Read::LiteraLines: {
        QString text = basic::Trim(sText);
        if (text.isEmpty() || !oAD.aLiteFirst().isEmpty())
            break;
        if (field->read == Read::LiteraLines && text.contains(kLf) && !text.contains(kCrLf))
            text.replace(kLf, kCrLf);
        oAD.aLiteFirst(text);
        break;
    }
    case Read::Mass:
        oAD.TrueMass(sMass);
        if (IsHandEntered(sText)) {
            oAD.aMassFirst(sText);
            oAD.aMass(sText);
        } else {
            oAD.aMassFirst(basic::Trim(sText));
            oAD.aMass(basic::Trim(basic::Replace(sMass, QStringLiteral("кг"), QString(), 1, -1,
                                                 basic::CompareMethod::Text)));
        }
        break;
    case Read::Scal:
        oAD.TrueScal(sScal);
        if (IsHandEntered(sText)) {
            oAD.aScalFirst(sText);
            oAD.aScal(sText);
        } else {
            oAD.aScalFirst(basic::Trim(sText));
            oAD.aScal(sScal);
        }
        break;
    case Read::Page:
        oAD.aPageFirst(basic::Trim(sText));
        oAD.aPage(nSheets == 1 ? QString() : QStringLiteral("1"));
        oAD.aPags(QString::number(nSheets));
        break;
    case Read::None:
        break;
    }
}

void QuotesNormalize(QString& sText)
{
    while (sText.contains(QStringLiteral("''")))
        sText.replace(QStringLiteral("''"), QStringLiteral("'"));
    sText.replace(QLatin1Char('\''), QLatin1Char('"'));
}

QString TitleCaption(const QString& sAppCaption, const QString& sDocName)
{
    QString caption = QStringLiteral("Маво 1.01 ") + sAppCaption;
    const QString marker = QStringLiteral("- [") + sDocName + QLatin1Char(']');
    if (!caption.contains(marker))
        caption += QLatin1Char(' ') + marker;
    return caption;
}

void TitleFromSpecForm(ITitleBlockEditor& frmTitle, IclsAttDoc& oAD)
{
    frmTitle.Caption(QStringLiteral("Маво 1.01 Основная надпись спецификации"));
    if (oAD.aOboz().isEmpty()) {
        QString sOboz, sNaim;
        ObozNaimSplit(sOboz, sNaim, gsArrVar(15, 0), gsArrVar(9, 0), gsArrVar(10, 0));
        QuotesNormalize(sOboz);
        QuotesNormalize(sNaim);
        oAD.aOboz(sOboz);
        oAD.aNaim(sNaim);
        if (oAD.aOboz().isEmpty() && goQuorvanet)
            goQuorvanet->AttribsFromDOCUS(oAD, QStringLiteral("Excel"));
    }
    frmTitle.AccoCustFieldsVisible();
}

void TitleFromModelRecord(IclsAttDoc& oAD, const QString& sDiplayName)
{
    oAD.aFileAI(sDiplayName);
    if (goQuorvanet)
        goQuorvanet->AttribsFromDOCUS(oAD, QStringLiteral("FILEAI"));
    gsTitBlkName = QStringLiteral("ESKD");
}

void TitlePartMates(ITitleBlockEditor& frmTitle, IclsAttDoc& oAD, const QString& sPartMate, double dDensity,
                    const std::function<void()>& partMates, PartMateKey key)
{
    oAD.aPartMate(sPartMate);
    oAD.aPartDens(basic::CStr(dDensity));
    if (!frmTitle.MatesVisible())
        return;
    partMates();
    const QString sMate = key == PartMateKey::RecordMaterial ? oAD.aMateDB() : oAD.aPartMate();
    QString sPartDens;
    QString sMateAI = goQuorvanet ? goQuorvanet->MateAIByObozMate(sMate, sPartDens) : QString();
    frmTitle.FillingPartMates(sMateAI);
}
