#include "mavo/specification/engine/ExecutionsTable.h"

#include "mavo/common/modCommon.h"

#include <QFileInfo>

void ArrVarReset(basic::StrArray2& arrVar)
{
    arrVar.ReDim(arrvar::LastCell, 0);
}

int ArrVarAppend(basic::StrArray2& arrVar)
{
    if (arrVar.IsEmpty()) {
        ArrVarReset(arrVar);
        return 0;
    }
    const int last = arrVar.UBound(2) + 1;
    arrVar.ReDimPreserve(arrvar::LastCell, last);
    return last;
}

int ArrVarCount(const basic::StrArray2& arrVar)
{
    return arrVar.UBound(2) + 1;
}

bool ArrVarIsBaseNumber(const QString& number)
{
    return number == QLatin1String("000") || number == QLatin1String("00") || number == QLatin1String("00.00");
}

QString ArrVarDesignation(const basic::StrArray2& arrVar, int execution)
{
    const QString& base = arrVar(arrvar::Base, execution);
    const QString& number = arrVar(arrvar::Var, execution);
    if (ArrVarIsBaseNumber(number))
        return base;
    return base + QLatin1Char('-') + number;
}

QString ArrVarBaseFromFileName(const QString& ffn, QString& sVarNumb)
{
    // Both separators count: the names come from Windows-made drawings too.
    QString name = ffn.mid(qMax(ffn.lastIndexOf(QLatin1Char('/')), ffn.lastIndexOf(QLatin1Char('\\'))) + 1);
    // Only a CAD extension goes ("name.iam", "name.asm.3" with its version
    // number): the designation itself holds dots followed by digits.
    const auto startsWithLatinLetter = [](QStringView part) {
        return !part.isEmpty() && part.front().unicode() < 128 && part.front().isLetter();
    };
    int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0) {
        QStringView last = QStringView(name).mid(dot + 1);
        bool allDigits = !last.isEmpty();
        for (QChar c : last)
            allDigits = allDigits && c.isDigit();
        if (allDigits) {
            const int before = name.lastIndexOf(QLatin1Char('.'), dot - 1);
            if (before > 0 && startsWithLatinLetter(QStringView(name).mid(before + 1, dot - before - 1)))
                name.truncate(before);
        } else if (startsWithLatinLetter(last)) {
            name.truncate(dot);
        }
    }
    const int blank = name.indexOf(QLatin1Char(' '));
    if (blank > 0)
        name.truncate(blank);
    QString sBase, sIsp, sDocCode;
    ObozSplit(name, sBase, sIsp, sDocCode);
    sVarNumb = sIsp.isEmpty() ? QStringLiteral("00") : sIsp;
    return sBase;
}
