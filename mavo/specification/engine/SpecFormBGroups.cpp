// Form B: standard items, other items and materials, their grouped rows,
// and the measured quantities of materials.
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecArrayText.h"
#include "mavo/specification/engine/SpecFormB.h"
#include "mavo/specification/engine/SpecFormBBuilder.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Compare.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Locale.h"
#include "platform/basic/Numbers.h"
#include "platform/basic/Text.h"
#include "quorvanet/IclsFunc.h"
#include "quorvanet/IclsQuorvanet.h"

using namespace basic;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kSeePozi = QStringLiteral("См. поз. ");
const QString kZagot = QStringLiteral("(Заготовка для");

// A single-precision number as the original writes it: seven significant
// digits and the locale's decimal separator.
QString SingleText(float value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString text = QString::asprintf("%.7G", double(value));
    text.replace(u'.', CurrentLocale().decimalSeparator);
    return text;
}

// A number written with a comma (as the functions object writes them).
float CommaNumber(const QString& text)
{
    return QString(text).replace(u',', u'.').toFloat();
}

QString WithoutZagot(const QString& name)
{
    const int at = InStr(name, kZagot);
    return at > 0 ? RTrim(Left(name, at - 1)) : name;
}

QString ZagotList(const QString& zagot)
{
    return Trim(QString(zagot).remove(kZagot).remove(u')'));
}

int EmptyRows(int code)
{
    return gnEmptyRowsBeteenRecords[size_t(code)];
}

qint32 Step(int code)
{
    return gnItemsStepBeteenRecords[size_t(code - 1)];
}

} // namespace

float NumberAndUnit(const QString& text, QString& unit)
{
    unit.clear();
    const int blank = InStr(text, QStringLiteral(" "));
    if (text.isEmpty() || blank <= 1)
        return 0;
    const float number = float(ModelNumber(Left(text, blank - 1)));
    unit = Mid(text, blank + 1);
    return number;
}

QString QuantityFromFileName(const QString& text)
{
    const int open = InStrRev(text, QStringLiteral("["));
    if (text.isEmpty() || open == 0)
        return QString();
    int start = InStr(Mid(text, open + 1), QStringLiteral("L="), CompareMethod::Text);
    if (start > 0) {
        start += open;
    } else {
        for (const char* entry : {"L =", "S=", "S =", "V=", "V ="}) {
            start = InStr(text, QString::fromLatin1(entry), CompareMethod::Text);
            if (start > 0)
                break;
        }
    }
    const int close = InStrRev(text, QStringLiteral("]"));
    if (start == 0 || start >= close)
        return QString();
    QString unit;
    const QString number = goFunc->ExtractRealNumber(Mid(text, start, close - start), &unit);
    if (number.isEmpty())
        return QString();
    return unit.isEmpty() ? number : number + QStringLiteral(" ") + unit;
}

float RecordMaterialQuantity(int index, QString& unit)
{
    const clsOccu& rec = *goArrOccu.at(size_t(index));
    QString source = !rec.Volume.isEmpty() ? rec.Volume
                     : !rec.Area.isEmpty() ? rec.Area
                     : !rec.Lenght().isEmpty() ? rec.Lenght()
                     : rec.Quantity().contains(u' ') ? rec.Quantity()
                                                     : QString();
    if (source.isEmpty()) {
        source = QuantityFromFileName(rec.FullFileName);
        if (source.isEmpty())
            return NumberAndUnit(rec.Mass, unit);
    }
    const QString number = goFunc->ExtractRealNumber(source, &unit);
    return number.isEmpty() ? 0 : CommaNumber(number);
}

void FormBBuilder::GroupHeadAndRowB(const QString& oboz, const QString& name, const QString& groupName,
                                    const QString& rowText, const QString& document, const QString& note,
                                    qint32 step, int emptyRows, bool materials)
{
    clsOccu& rec = Rec();
    const bool sameGroup = groupName == prevGroupName && document == prevDocument;
    GroupRowPlace(arr, row, kNoteColumnB, groupOpen, sameGroup, emptyRows, groupName, document, materials, [&] {
        const QString sect = rec.Sect;
        for (size_t k = size_t(index) + 1; k < goArrOccu.size() && goArrOccu[k]->Sect == sect; ++k) {
            const clsOccu& other = *goArrOccu[k];
            if (other.LineNew.startsWith(QStringLiteral("—")))
                continue;
            QString brace, bracket, zagot;
            const QString otherName = NaimLineSplit(other.LineNew, brace, bracket, zagot);
            if (otherName == name)
                continue;
            QString otherGroup, otherDocument;
            GroupPartsFromNaim(otherName, otherGroup, otherDocument);
            if (!otherGroup.isEmpty())
                return otherGroup == groupName && otherDocument == document;
        }
        return false;
    });
    firstRow = row;
    WritePozi(TakePozi(name, step, oboz != prevOboz || name != prevName));
    if (materials) {
        WriteMaterialQuantity(name);
    } else {
        WriteQuantity(rec.Pieces);
    }
    if (!oboz.isEmpty())
        arr(firstRow, 3) = oboz;
    WriteNameLines(groupOpen ? rowText : name, note, row);
}

void FormBBuilder::StartRecordRow(int code, const QString& name, bool isNew)
{
    row += EmptyRows(code) + 1;
    firstRow = row;
    WritePozi(TakePozi(name, Step(code), isNew));
}

void FormBBuilder::WriteMaterialQuantity(const QString& name)
{
    const clsOccu& rec = Rec();
    QString unit;
    const float q = RecordMaterialQuantity(index, unit);
    WriteQuantity(lookNumb != rec.VarNumb || lookName != name ? goFunc->FormatedMaterialQuantity(q, unit, gbLenOnlyMetr)
                                                              : SingleText(q));
    arr(firstRow, kNoteColumnB) = unit;
}

void FormBBuilder::WriteNameLines(const QString& name, const QString& note, int& at)
{
    int lastNameRow = 0;
    NaimToArrayByLines(name, note, at, arr, kNoteColumnB, lastNameRow);
}

QString FormBBuilder::SeeMarked(const QString& note) const
{
    const clsOccu& rec = Rec();
    return !rec.ForWiring() && rec.SeeItemIndex > 0 ? kSeePozi + kCrLf + note : note;
}

void FormBBuilder::Remember(const QString& oboz, const QString& name, const QString& note, const QString& groupName,
                            const QString& document)
{
    prevOboz = oboz;
    prevName = name;
    prevNote = note;
    prevGroupName = groupName;
    prevDocument = document;
}

void FormBBuilder::StandardItemOrMaterial(int code)
{
    const bool materials = code == 6;
    clsOccu& rec = Rec();
    QString brace, bracket, zagot, tail;
    const QString name = materials ? NaimFromNaimLine(rec.LineNew, brace, bracket, zagot, tail)
                                   : NaimLineSplit(rec.LineNew, brace, bracket, zagot);
    const QString oboz = brace;
    QString groupName, document;
    const QString rowText = GroupPartsFromNaim(name, groupName, document);
    QString note = seeText.isEmpty() ? bracket : seeText + kCrLf + bracket;

    if (oboz != prevOboz || name != prevName || note != prevNote) {
        const QString written = SeeMarked(note);
        if (materials ? gbGroupMate : gbGroupStan) {
            GroupHeadAndRowB(oboz, name, groupName, rowText, document, written, Step(code), EmptyRows(code),
                             materials);
        } else {
            StartRecordRow(code, name, oboz != prevOboz || name != prevName);
            if (materials) {
                arr(firstRow, 3) = oboz;
                WriteMaterialQuantity(name);
            } else {
                if (!oboz.isEmpty())
                    arr(firstRow, 3) = oboz;
                WriteQuantity(qtyText);
            }
            WriteNameLines(name, written, row);
        }
    } else {
        if (materials)
            AddMaterialQuantity(name);
        else
            AddPieces();
        rec.Pozi = prevPos;
    }
    Remember(oboz, name, note, groupName, document);
}

void FormBBuilder::AddPieces()
{
    clsOccu& rec = Rec();
    if (rec.Pieces.isEmpty())
        rec.Pieces = QStringLiteral("0");
    if (qtyCol >= 0)
        QuantityCell() = QuantityCell().isEmpty()
                             ? rec.Pieces
                             : QString::number(CLng(ModelNumber(QuantityCell())) + CLng(ModelNumber(rec.Pieces)));
}

void FormBBuilder::AddMaterialQuantity(const QString& name)
{
    const clsOccu& rec = Rec();
    QString unit;
    const float q = RecordMaterialQuantity(index, unit);
    if (qtyCol < 0)
        return;
    QString& cell = QuantityCell();
    if (cell.isEmpty())
        cell = QStringLiteral("0");
    const float sum = float(ModelNumber(cell)) + q;
    cell = SingleText(sum);
    // A run in one execution keeps its running sum unformatted until its
    // last record.
    const bool last = index == int(goArrOccu.size()) - 1;
    if (last || lookName != name || lookNumb != rec.VarNumb) {
        cell = goFunc->FormatedMaterialQuantity(sum, unit, gbLenOnlyMetr);
        if (!unit.isEmpty())
            arr(firstRow, kNoteColumnB) = unit;
    }
}

void FormBBuilder::OtherItem()
{
    clsOccu& rec = Rec();
    QString brace, bracket, zagot;
    const QString name = NaimLineSplit(rec.LineNew, brace, bracket, zagot);
    const QString oboz = brace;
    const bool isZagot = !zagot.isEmpty();
    QString groupName, document;
    const QString rowText = GroupPartsFromNaim(name, groupName, document);
    const QString bracketLine = bracket.isEmpty() ? QString() : kCrLf + bracket;

    QString note = bracket;
    if (rec.ThisZagot && (rec.ThisDetachable || rec.ThisSubstitute)) {
        note = qtyText + QStringLiteral("шт.") + bracketLine;
        qtyText = nExec > 1 ? QStringLiteral("X") : QString();
    }
    if (!adaptedPos.isEmpty() && rec.ThisAdaptedAsse <= 0)
        note = QStringLiteral("шт.\r\nиз поз. ") + adaptedPos + kCrLf + bracket;
    if (!seeText.isEmpty())
        note = seeText + kCrLf + bracket;

    const bool bothZagot = isZagot && prevIsZagot;
    const bool nameDiffers = bothZagot ? WithoutZagot(name) != WithoutZagot(prevName) : name != prevName;
    if (oboz != prevOboz || nameDiffers || note != prevNote) {
        const QString written = bothZagot ? note : SeeMarked(note);
        if (!isZagot && gbGroupPrch) {
            GroupHeadAndRowB(oboz, name, groupName, rowText, document, written, Step(5), EmptyRows(5), false);
        } else {
            // Without empty rows between records a blank stands between
            // empty rows of its own.
            const bool spaced = EmptyRows(5) == 0 && isZagot;
            if (spaced && !firstAfterTitle5)
                ++row;
            StartRecordRow(5, name, oboz != prevOboz || nameDiffers);
            if (!oboz.isEmpty())
                arr(firstRow, 3) = oboz;
            WriteQuantity(qtyText);
            WriteNameLines(name, written, row);
            if (spaced)
                ++row;
        }
        zagotList = ZagotList(zagot);
    } else {
        if (qtyCol >= 0 && !qtyText.isEmpty())
            QuantityCell() = QuantityCell().isEmpty()
                                 ? qtyText
                                 : QString::number(CLng(ModelNumber(QuantityCell())) + CLng(ModelNumber(qtyText)));
        if (bothZagot && zagot != prevZagot && prevName.endsWith(u')')) {
            zagotList += (nExec > 1 ? QStringLiteral(" или ") : QStringLiteral(", ")) + ZagotList(zagot);
            const int at = InStr(prevName, kZagot);
            const QString renamed = Left(prevName, at - 1) + kZagot + QStringLiteral(" ") + zagotList + QStringLiteral(")");
            int r = firstRow;
            WriteNameLines(renamed, QString(), r);
            row = std::max(row, r + (EmptyRows(5) == 0 ? 1 : 0));
        }
        rec.Pozi = prevPos;
    }
    firstAfterTitle5 = false;
    if (rec.ThisAdaptedAsse > 0 && adaptedPos.isEmpty() && !rec.Pozi.isEmpty())
        adaptedPos = rec.Pozi;
    Remember(oboz, name, note, groupName, document);
    prevZagot = zagot;
    prevIsZagot = isZagot;
}
