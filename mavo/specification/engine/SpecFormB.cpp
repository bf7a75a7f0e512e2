#include "mavo/specification/engine/SpecFormB.h"

#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/ExecutionsTable.h"
#include "mavo/specification/engine/SpecArrayText.h"
#include "mavo/specification/engine/SpecFormBBuilder.h"
#include "mavo/specification/engine/SpecItems.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/SpecSpacing.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/Compare.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Like.h"
#include "platform/basic/Numbers.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Guarded.h"
#include "quorvanet/IclsFunc.h"

#include <QRegularExpression>

using namespace basic;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A sheet format as GOST writes it: the Cyrillic "А" (and "х" of a
// multiple, "А4х3"), whichever letters the drawing gave ("A3", "A4x3").
QString GostFormat(QString format)
{
    for (qsizetype i = 0; i + 1 < format.size(); ++i) {
        if (!format.at(i + 1).isDigit())
            continue;
        if (format.at(i) == u'A')
            format[i] = u'А';
        else if (format.at(i) == u'x' && i > 0 && format.at(i - 1).isDigit())
            format[i] = u'х';
    }
    return format;
}

// The base designation of the assembly drawing without the document code
// that a drawing's own designation carries ("АБВГ.301234.005СБ" or
// "АБВГ.301234.005 СБ"): the code is written after it once.
QString WithoutDocumentCode(QString oboz, const QString& code)
{
    oboz = oboz.section(u' ', 0, 0);
    if (!code.isEmpty() && oboz.size() > code.size() && oboz.endsWith(code))
        oboz.chop(code.size());
    return oboz;
}

const QString kSeePozi = QStringLiteral("См. поз. ");
const QString kZagot = QStringLiteral("(Заготовка для");

qint32 WholeSum(const QString& a, const QString& b)
{
    return CLng(ModelNumber(a)) + CLng(ModelNumber(b));
}

// The upper bound of a list's rows; a list without elements is no list.
int ListBound(const basic::StrArray2& list)
{
    if (list.IsEmpty())
        throw BasicError(errSubscript);
    return list.UBound(2);
}

int ExecutionColumn(const QString& numb)
{
    for (int e = 0; e <= gsArrVar.UBound(2); ++e)
        if (gsArrVar(6, e) == numb)
            return QuantityColumnB(e);
    return -1;
}

bool Excluded(const clsOccu& rec)
{
    return rec.LineNew.startsWith(QStringLiteral("—"));
}

} // namespace

int QuantityColumnB(int execution)
{
    return execution + 5 <= 14 ? execution + 5 : execution + 6;
}

QString NextPozi(const QString& name, qint32& pos, qint32 step, bool asPrevious)
{
    for (const char16_t* blank : {u"Заготовка", u"(Заготовка для", u"Загот.", u"(Загот. для"})
        if (InStr(name, QString::fromUtf16(blank), CompareMethod::Text) > 1)
            return QStringLiteral("-");
    if (!asPrevious)
        pos += step;
    return QString::number(pos);
}

QString PoziChangeMark(const clsOccu& rec, const QString& pos)
{
    if (rec.PoziOld().isEmpty())
        return QStringLiteral(" ");
    return pos != rec.PoziOld() ? QStringLiteral("  ") : QString();
}

void SeePoziFill(SpecArray& arr, int lastRow, const QString& seeText, const QString& pos)
{
    const QString target = Mid(seeText, InStrRev(seeText, QStringLiteral(" ")) + 1);
    if (target.isEmpty())
        return;
    for (int r = 5; r < lastRow; ++r) {
        if (Trim(arr(r, 2)) != target)
            continue;
        for (int n = r; n < lastRow; ++n) {
            QString& note = arr(n, kNoteColumnB);
            if (note.contains(kSeePozi)) {
                note.replace(kSeePozi, kSeePozi + pos);
                return;
            }
        }
        return;
    }
}

void AdaptedQuantityToNote(SpecArray& arr, int lastRow)
{
    for (int r = 5; r <= lastRow; ++r) {
        if (Trim(arr(r, 2)) != QStringLiteral("-") || arr(r, kNoteColumnB) != QStringLiteral("шт."))
            continue;
        for (int c = 5; c <= arr.UBoundCol(); ++c) {
            if (c == kNoteColumnB || arr(r, c).isEmpty())
                continue;
            arr(r, kNoteColumnB) = arr(r, c) + QStringLiteral(" шт.");
            arr(r, c) = QStringLiteral("X");
        }
    }
}

void DetachableSubstitutePrimCorrection(SpecArray& arr, int lastRow)
{
    desktop::Guarded(desktop::OnError(QStringLiteral("DetachableSubstitutePrimCorrection"), desktop::vbOKOnly), [&] {
        const bool formA = arr.UBoundCol() < 9;
        const int noteCol = formA ? kNoteColumnA : kNoteColumnB;
        auto inSection = [](const clsOccu& r) {
            return !Excluded(r) && (r.Sect == QStringLiteral("2") || r.Sect == QStringLiteral("3"));
        };
        for (size_t i = 1; i < goArrOccu.size(); ++i) {
            const clsOccu& rec = *goArrOccu[i];
            if (!inSection(rec) || !(rec.ThisDetachable || rec.ThisSubstitute))
                continue;
            const clsOccu* partner = nullptr;
            for (size_t j = 0; j < goArrOccu.size() && !partner; ++j) {
                const clsOccu& other = *goArrOccu[j];
                if (!inSection(other) || other.VarNumb != rec.VarNumb)
                    continue;
                if (rec.ThisDetachable && other.ThisSubstitute && other.DetachablePath == rec.FullFileName)
                    partner = &other;
                else if (!rec.ThisDetachable && other.ThisDetachable && other.SubstitutePath == rec.FullFileName)
                    partner = &other;
            }
            if (!partner)
                continue;
            const int qtyCol = formA ? 5 : ExecutionColumn(rec.VarNumb);
            if (qtyCol < 0)
                continue;
            for (int r = 5; r <= lastRow; ++r) {
                if (Trim(arr(r, 2)) != partner->Pozi || !arr(r, qtyCol).isEmpty())
                    continue;
                if (!formA && gsArrVar.UBound(2) > 0)
                    arr(r, qtyCol) = QStringLiteral("X");
                for (int n = r; n == r || (Trim(arr(n, 2)).isEmpty() && !arr(n, noteCol).isEmpty()); ++n) {
                    QString& note = arr(n, noteCol);
                    if (note.contains(QStringLiteral("на поз. "))) {
                        note.replace(QStringLiteral("на поз. "), QStringLiteral("на поз. ") + rec.Pozi);
                        break;
                    }
                }
                break;
            }
        }
    });
}

clsOccu& FormBBuilder::Rec() const
{
    return *goArrOccu.at(size_t(index));
}

void FormBBuilder::OpenSection(int code)
{
    if (titled[size_t(code)])
        return;
    bool earlierOpened = false;
    for (int k = 2; k < code; ++k)
        earlierOpened = earlierOpened || titled[size_t(k)];
    // The first number of a section follows the reserve left after the
    // sections before it.
    if (code == 2 || !earlierOpened)
        pos -= STEP(code - 1);
    else
        pos = pos + RES(code - 2) - STEP(code - 1) + 1;
    row += titled[0] || earlierOpened ? ES(code) + 1 : 2;
    static const char16_t* const kTitles[] = {u"", u"", u"Сборочные единицы", u"Детали", u"Стандартные изделия",
                                              u"Прочие изделия", u"Материалы"};
    arr(row, 4) = QString::fromUtf16(kTitles[code]);
    titled[size_t(code)] = true;
    row = row + 1 - ER(code);
    asPrev = false;
    if (code >= 4)
        groupOpen = false;
    if (code == 5)
        firstAfterTitle5 = true;
}

QString FormBBuilder::TakePozi(const QString& name, qint32 step, bool isNew)
{
    if (!isNew)
        return prevPos;
    const QString number = NextPozi(name, pos, step, asPrev);
    prevPos = number;
    return number;
}

void FormBBuilder::WritePozi(const QString& number)
{
    arr(firstRow, 2) = number + PoziChangeMark(Rec(), number);
    Rec().Pozi = number;
    if (!seeText.isEmpty())
        SeePoziFill(arr, firstRow, seeText, number);
}

QString& FormBBuilder::QuantityCell()
{
    return arr(firstRow, qtyCol);
}

void FormBBuilder::WriteQuantity(const QString& text)
{
    if (qtyCol >= 0)
        QuantityCell() = text;
}

void FormBBuilder::AssemblyOrDetail(int code)
{
    clsOccu& rec = Rec();
    QString brace, bracket, zagot;
    const QString text = NaimLineSplit(rec.LineNew, brace, bracket, zagot);
    const int blank = InStr(text, QStringLiteral(" "));
    const QString oboz = blank > 0 ? Left(text, blank - 1) : text;
    const QString name = blank > 0 ? Trim(Mid(text, blank + 1)) : QStringLiteral("?");

    QString note = bracket;
    if (rec.ThisDetachable || rec.ThisSubstitute) {
        const QString partner = QStringLiteral("шт.,\r\nдопуск.\r\nзамена\r\nна поз. ");
        note = (rec.ThisSubstitute ? qtyText : QString()) + partner;
        if (!bracket.isEmpty())
            note += kCrLf + bracket;
        qtyText.clear();
    }
    if (!seeText.isEmpty())
        note = seeText + kCrLf + bracket;

    if (oboz != prevOboz || bracket != prevNote) {
        note = SeeMarked(note);
        if (gbMarkOriginalAndBorrow && gbFindPartDraw) {
            QString b, v, r;
            const QString base = ObozSplit(oboz, b, v, r);
            if (base != markedBase) {
                const bool borrowed = rec.ProjName != gsArrVar(3, 0) || rec.DrawPath.isEmpty();
                if (!borrowed && code == 3 && !rec.DrawPrim.isEmpty())
                    note = note.isEmpty() ? rec.DrawPrim : rec.DrawPrim + kCrLf + note;
                const QString mark = borrowed ? gsSymbolBorrow : gsSymbolOriginal;
                if (note.isEmpty())
                    note = mark;
                else if (!mark.isEmpty())
                    note = mark + kCrLf + note;
            }
            markedBase = base;
        }
        QString format = QStringLiteral("A4");
        if (code == 3) {
            format = gbFindPartDraw ? rec.DrawSize : QString();
            for (const char16_t* p : {u"*[ГG][ОO][СS][ТT]*#*", u"*ТУ *#*", u"*#* ТУ*", u"*#*[хХxX]*#[ м]м*",
                                      u"*#*[хХxX]*# мм*", u"*#*[хХxX]*#м*", u"*#[ м]м*", u"*# мм*", u"*#м*"}) {
                if (Like(name, QString::fromUtf16(p))) {
                    format = QStringLiteral("БЧ");
                    note.clear();
                    break;
                }
            }
        }
        row += ER(code) + 1;
        firstRow = row;
        arr(firstRow, 0) = GostFormat(format);
        WritePozi(TakePozi(name, STEP(code - 1), oboz != prevOboz));
        arr(firstRow, 3) = oboz;
        WriteQuantity(qtyText);
        int lastNameRow = firstRow;
        NaimToArrayByLines(name, note, row, arr, kNoteColumnB, lastNameRow);
        if (code == 3 && format == QStringLiteral("БЧ"))
            DetailWithoutDrawing(lastNameRow);
        else if (code == 3)
            DetailDimensions();
        if (rec.ThisDetachable) {
            int count = 0;
            for (size_t k = size_t(index); k < goArrOccu.size(); ++k) {
                const clsOccu& other = *goArrOccu[k];
                if (other.VarNumb != rec.VarNumb)
                    continue;
                if (!other.ThisDetachable || other.SubstitutePath != rec.SubstitutePath)
                    break;
                if (!Excluded(other))
                    ++count;
            }
            for (int r = firstRow; count > 0 && (r == firstRow || (Trim(arr(r, 2)).isEmpty() && !arr(r, kNoteColumnB).isEmpty())); ++r) {
                if (arr(r, kNoteColumnB).contains(QStringLiteral("шт.,"))) {
                    arr(r, kNoteColumnB).replace(QStringLiteral("шт.,"), QString::number(count) + QStringLiteral("шт.,"));
                    break;
                }
            }
        }
    } else {
        if (qtyCol >= 0 && !qtyText.isEmpty())
            QuantityCell() = QuantityCell().isEmpty() ? qtyText : QString::number(WholeSum(QuantityCell(), qtyText));
        rec.Pozi = prevPos;
        if (code == 3 && gsMassForDetaLessDrawing == QStringLiteral("2") && arr(firstRow, 0) == QStringLiteral("БЧ")) {
            QString unitRow, unitRec;
            const float sum = NumberAndUnit(arr(firstRow, kNoteColumnB), unitRow) + NumberAndUnit(rec.Mass, unitRec);
            arr(firstRow, kNoteColumnB) = CStr(double(sum)) + QStringLiteral(" ") + unitRow;
        }
    }
    prevOboz = oboz;
    prevNote = bracket;
    prevName = name;
}

void FormBBuilder::DetailDimensions()
{
    const clsOccu& rec = Rec();
    int last = firstRow;
    while (!arr(last, kNoteColumnB).isEmpty() && !arr(last + 1, kNoteColumnB).isEmpty())
        ++last;
    int lastWritten = row;
    if (gsViewDetaMass == QStringLiteral("1") && !rec.Mass.isEmpty()) {
        const int r = arr(firstRow, kNoteColumnB).isEmpty() ? firstRow : last + 1;
        arr(r, kNoteColumnB) = rec.Mass;
        lastWritten = std::max(lastWritten, r);
    }
    if (gsViewDetaGeom == QStringLiteral("1") && !rec.Lenght().isEmpty()) {
        const bool named = gsFormatLBH == QStringLiteral("1");
        QStringList lines{QStringLiteral("L = ") + rec.Lenght()};
        if (!named && rec.Width().isEmpty())
            lines[0] = QStringLiteral("L = ") + rec.Lenght();
        else if (!named)
            lines[0] = rec.Lenght();
        if (!rec.Width().isEmpty()) {
            lines << (named ? QStringLiteral("B = ") : QString()) + rec.Width();
            if (!rec.Height().isEmpty())
                lines << (named ? QStringLiteral("H = ") : QString()) + rec.Height();
            if (!named)
                for (int i = 0; i + 1 < lines.size(); ++i)
                    lines[i] += QStringLiteral(" X");
        }
        if (named && gsLBHSpaces != QStringLiteral("1"))
            for (QString& line : lines)
                line.remove(u' ');
        int r = firstRow;
        for (const QString& line : lines) {
            while (!arr(r, kNoteColumnB).isEmpty())
                ++r;
            arr(r, kNoteColumnB) = line;
            lastWritten = std::max(lastWritten, r);
        }
    }
    row = std::max(row, lastWritten);
}

namespace {

// The line with text added after its designation and name, before the
// brace part, blank part, note and instance tail.
QString LineTextAppend(const QString& line, const QString& text)
{
    int at = Len(line) + 1;
    for (const QString& marker : {QStringLiteral("{"), kZagot, QStringLiteral("[")}) {
        const int p = InStr(line, marker);
        if (p > 1)
            at = std::min(at, p);
    }
    const int colon = InStrRev(line, QStringLiteral(":"));
    if (colon > 1)
        at = std::min(at, colon);
    const QString tail = Mid(line, at);
    return RTrim(Left(line, at - 1)) + QStringLiteral(" ") + text + (tail.startsWith(u':') || tail.isEmpty() ? QString() : QStringLiteral(" ")) + tail;
}

QString MetreUnit(QString unit)
{
    return unit.replace(u'm', u'м');
}

} // namespace

void FormBBuilder::DetailWithoutDrawing(int lastNameRow)
{
    clsOccu& rec = Rec();
    if (!gsSymbolBorrow.isEmpty() && !gsSymbolOriginal.isEmpty()) {
        if (gsMassForDetaLessDrawing == QStringLiteral("1") || gsMassForDetaLessDrawing == QStringLiteral("2"))
            arr(firstRow, kNoteColumnB) = rec.Mass;
    } else {
        arr(firstRow, 0) = QStringLiteral("??");
    }
    QString unitL, unitW;
    const QString numL = goFunc->ExtractRealNumber(rec.Lenght(), &unitL);
    const QString numW = goFunc->ExtractRealNumber(rec.Width(), &unitW);
    unitL = MetreUnit(unitL);
    QString& last = arr(lastNameRow, 4);
    auto addLine = [&](const QString& text) {
        arr(lastNameRow + 1, 4) = text;
        row = std::max(row, lastNameRow + 1);
        rec.LineNew = LineTextAppend(rec.LineNew, text);
    };
    if (!numL.isEmpty() && numW.isEmpty()) {
        // A length line written by an earlier build is found again, so that
        // the length stands in the name once.
        int at = last.startsWith(u'L') ? 1 : InStr(last, QStringLiteral(" L"));
        if (at > 0) {
            QString before, after;
            goFunc->ExtractRealNumber(Mid(last, at), nullptr, &before, &after);
            const QString renewed = Left(last, at - 1) + before + numL + after;
            rec.LineNew.replace(last, renewed);
            last = renewed;
        } else {
            addLine(QStringLiteral("L = ") + numL + QStringLiteral(" ") + unitL);
        }
    } else if (!numL.isEmpty() && !numW.isEmpty()) {
        const int x = InStr(last, QStringLiteral(" X "), CompareMethod::Text);
        if (x > 1) {
            // The length is the last number before " X ": on a name of one
            // line the text before it is the name, and it stays.
            static const QRegularExpression lengthAtEnd(QStringLiteral("^(.*?)(\\d+(?:[.,]\\d+)?)(\\D*)$"));
            const QRegularExpressionMatch length = lengthAtEnd.match(Left(last, x - 1));
            QString before2, after2;
            goFunc->ExtractRealNumber(Mid(last, x + 3), nullptr, &before2, &after2);
            const QString renewed = (length.hasMatch() ? length.captured(1) + numL + length.captured(3) : numL)
                                    + Mid(last, x, 3) + before2 + numW + after2;
            rec.LineNew.replace(last, renewed);
            last = renewed;
        } else {
            addLine(numL + QStringLiteral(" X ") + numW);
        }
    }
}

void ArraySpBFromOccu(SpecArray& arr, basic::StrArray2& arrDoku, basic::StrArray2& arrKomt,
                      const QStringList& arrNote)
{
    FormBBuilder b(arr);
    desktop::OnError how(QStringLiteral("ArraySpBFromOccu"), desktop::vbOKOnly);
    how.separator = QStringLiteral(" : ");
    desktop::Guarded(how, [&] {
        const int nR = int(goArrOccu.size()) - 1;
        const int nD = ListBound(arrDoku);
        const int nK = ListBound(arrKomt);
        b.nExec = gsArrVar.UBound(2) + 1;
        b.lastCol = std::max(b.nExec + 5, 15);
        int rows = 0;
        if (nR == 1)
            rows = (nK + nD + 2) * 12;
        else if (nR >= 2 && nR <= 4)
            rows = (nK + nD + nR) * 12;
        else
            rows = (nK + nD + nR) * 8;
        arr.ReDim(std::max(rows, 0), b.lastCol);
        if (rows <= 0)
            return;

        const QStringList headings{"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "Кол. на исполн."};
        for (int c = 0; c < headings.size(); ++c)
            arr(0, c) = headings[c];
        arr(0, kNoteColumnB) = QStringLiteral("Примечание");
        arr(0, 9) = gsArrVar(4, 0) + QStringLiteral("-");
        for (int e = 0; e < b.nExec; ++e) {
            const int c = QuantityColumnB(e);
            arr(1, c) = ArrVarIsBaseNumber(gsArrVar(6, e)) ? QStringLiteral("-") : gsArrVar(6, e);
            arr(2, c) = gsArrVar(7, e);
            if (gbViewCodes)
                arr(3, c) = gsArrVar(5, e);
        }
        b.row = 3;

        QString assembly = goArrOccu.at(0)->DrawOboz;
        assembly = assembly.isEmpty() ? gsArrVar(4, 0)
                                      : WithoutDocumentCode(assembly, arrDoku(4, 0).isEmpty() ? QStringLiteral("СБ")
                                                                                             : arrDoku(4, 0));
        QString sb, sv, sr;
        const QString baseOboz = ObozSplit(assembly, sb, sv, sr);

        if (!arrDoku(5, 0).isEmpty()) {
            if (arrDoku(4, 0).contains(QStringLiteral("СБ")) && !goArrOccu[0]->DrawSize.isEmpty())
                arrDoku(7, 0) = goArrOccu[0]->DrawSize;
            int docFirstRow = 0;
            for (int d = 0; d <= nD; ++d) {
                // A document of several executions carries all its "X" marks
                // on the first row of the one before it.
                const bool sameAsBefore = d > 0 && b.titled[0] && arrDoku(5, d) == arrDoku(5, d - 1)
                                          && arrDoku(3, d) == arrDoku(3, d - 1);
                if (b.titled[0] && d > 0 && !sameAsBefore)
                    b.row += ER(0) + 1;
                for (int e = 0; e < b.nExec; ++e) {
                    if (!arrDoku(1, d).isEmpty() && arrDoku(1, d) != gsArrVar(6, e))
                        continue;
                    if (!b.titled[0]) {
                        b.row += ES(0) + 1;
                        arr(b.row, 4) = QStringLiteral("Документация");
                        b.row += 2;
                        b.titled[0] = true;
                    }
                    arr(sameAsBefore ? docFirstRow : b.row, QuantityColumnB(e)) = QStringLiteral("X");
                }
                if (sameAsBefore)
                    continue;
                docFirstRow = b.row;
                QString note = arrDoku(8, d);
                const QString format = arrDoku(7, d);
                if (format.size() < 3) {
                    arr(b.row, 0) = GostFormat(format);
                } else {
                    arr(b.row, 0) = QStringLiteral("*)");
                    note = QStringLiteral("*) ") + GostFormat(format) + (arrDoku(8, d).isEmpty() ? QString() : kCrLf + arrDoku(8, d));
                }
                arr(b.row, 3) = PrefixWithDash(baseOboz, arrDoku(3, d)) + QStringLiteral(" ") + arrDoku(4, d);
                b.WriteNameLines(arrDoku(5, d), note, b.row);
            }
        }

        b.pos = gnFirstItem;
        bool anyAdapted = false;
        bool anySubstitute = false;
        for (int x = 1; x <= nR; ++x) {
            b.index = x;
            clsOccu& rec = *goArrOccu[size_t(x)];
            rec.Pozi.clear();
            if (Excluded(rec))
                continue;
            const int code = rec.Sect.size() == 1 ? rec.Sect[0].unicode() - u'0' : -1;
            if (code < 2 || code > 6)
                continue;
            b.qtyText = rec.Pieces;
            anyAdapted = anyAdapted || rec.ThisAdaptedAsse > 0;
            anySubstitute = anySubstitute || rec.ThisSubstitute;

            b.seeText.clear();
            if (rec.ForWiring()) {
                if (rec.SeeItemIndex > 0 && size_t(rec.SeeItemIndex) < goArrOccu.size())
                    b.seeText = kSeePozi + goArrOccu[size_t(rec.SeeItemIndex)]->Pozi;
                if (rec.ObozForWiring != b.wiringOboz) {
                    b.wiringOboz = rec.ObozForWiring;
                    b.row += 3;
                    arr(b.row, 3) = WiringNoteText(rec.ObozForWiring);
                    b.pos += RES(5) + 1;
                    b.titled.fill(false);
                    b.prevOboz.clear();
                    b.prevName.clear();
                    b.prevNote.clear();
                    b.prevGroupName.clear();
                    b.prevDocument.clear();
                }
            }
            b.asPrev = rec.PoziAsPrev == QStringLiteral("1");
            b.qtyCol = ExecutionColumn(rec.VarNumb);
            if (x < nR) {
                b.lookName = NaimFromNaimLine(goArrOccu[size_t(x + 1)]->LineNew);
                b.lookNumb = goArrOccu[size_t(x + 1)]->VarNumb;
            } else {
                b.lookName.clear();
                b.lookNumb.clear();
            }
            b.OpenSection(code);
            switch (code) {
            case 2:
            case 3:
                b.AssemblyOrDetail(code);
                break;
            case 4:
                b.StandardItemOrMaterial(4);
                break;
            case 5:
                b.OtherItem();
                break;
            default:
                b.StandardItemOrMaterial(6);
                break;
            }
        }

        const int lastRow = b.firstRow;
        if (anyAdapted)
            AdaptedQuantityToNote(arr, lastRow);
        if (anySubstitute)
            DetachableSubstitutePrimCorrection(arr, lastRow);

        if (!arrKomt(8, 0).isEmpty()) {
            b.row += ES(7) + 1;
            arr(b.row, 4) = QStringLiteral("Комплекты");
            b.row += 2;
            int kitFirstRow = b.row;
            for (int k = 0; k <= nK; ++k) {
                const bool sameAsBefore =
                    k > 0 && arrKomt(5, k) == arrKomt(5, k - 1) && arrKomt(4, k) == arrKomt(4, k - 1);
                if (k >= 1 && !sameAsBefore)
                    b.row += ER(7) + 1;
                for (int e = 0; e < b.nExec; ++e)
                    if (arrKomt(1, k).isEmpty() || arrKomt(1, k) == gsArrVar(6, e))
                        arr(sameAsBefore ? kitFirstRow : b.row, QuantityColumnB(e)) = arrKomt(6, k);
                if (sameAsBefore)
                    continue;
                kitFirstRow = b.row;
                arr(b.row, 0) = GostFormat(arrKomt(3, k));
                arr(b.row, 3) = arrKomt(4, k);
                b.WriteNameLines(arrKomt(5, k), arrKomt(7, k), b.row);
            }
        }

        if (!arrNote.isEmpty() && !arrNote.first().isEmpty()) {
            QStringList notes = arrNote;
            QString heading;
            int first = 0;
            NotesHead(heading, notes, int(notes.size()) - 1, first);
            b.row += ES(8) + 1;
            arr(b.row, 3) = QStringLiteral("   ") + heading;
            if (notes.size() > 1) {
                ++b.row;
                for (int i = first; i < notes.size(); ++i, ++b.row)
                    arr(b.row, 3) = notes[i];
                --b.row;
            }
        }
    });
}
