// Rewriting item-number references ("поз. 3, 5-7") after renumbering.
#include "mavo/common/modGlobals.h"
#include "mavo/specification/engine/SpecItems.h"
#include "mavo/specification/engine/SpecSort.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/Numbers.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Guarded.h"
#include "quorvanet/IclsFunc.h"

#include <QRegularExpression>

using namespace basic;

namespace {

bool AllDigits(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return digits.match(text).hasMatch();
}

qint32 WholeNumber(const QString& digits)
{
    return CLng(digits.toDouble());
}

// The record's old number from PoziOld, with the messages for one that is
// not a natural number; false when it gives none.
bool OldNumber(const clsOccu& rec, qint32& number)
{
    const QString old = rec.PoziOld();
    if (old.isEmpty())
        return false;
    if (AllDigits(old)) {
        number = WholeNumber(old);
        return true;
    }
    const QString found = goFunc->ExtractNaturalNumber(old);
    const int buttons = desktop::vbExclamation | desktop::vbOKCancel;
    if (found.isEmpty()) {
        desktop::MsgBox(QStringLiteral("В Parts List номер позиции ") + old
                            + QStringLiteral(" должен быть натуральным числом"),
                        buttons);
        return false;
    }
    desktop::MsgBox(QStringLiteral("В Parts List номер позиции ") + old
                        + QStringLiteral(" не является натуральном числом.\r\nНомера позициии ") + old
                        + QStringLiteral(" будет обновлен как номер ") + found + QStringLiteral("."),
                    buttons);
    number = WholeNumber(found);
    return true;
}

// "3—5, 7": runs of three or more numbers that differ by one join with a
// dash, pairs with a comma.
QString ItemListText(const QList<qint32>& numbers)
{
    if (numbers.isEmpty())
        return QStringLiteral("?");
    QString text = QString::number(numbers.first());
    int runLength = 1;
    qint32 prev = numbers.first();
    auto closeRun = [&] {
        if (runLength == 2)
            text += QStringLiteral(", ") + QString::number(prev);
        else if (runLength >= 3)
            text += QStringLiteral("—") + QString::number(prev);
    };
    for (int i = 1; i < numbers.size(); ++i) {
        const qint32 n = numbers[i];
        if (n - prev == 1 || prev - n == 1) {
            ++runLength;
        } else {
            closeRun();
            text += QStringLiteral(", ") + QString::number(n);
            runLength = 1;
        }
        prev = n;
    }
    closeRun();
    return text;
}

// The old numbers of the list written as the records' new numbers.
QString RenumberedList(const QString& list)
{
    const ItemNumbersRead read = ItemNumbersFromList(list, true);
    QList<qint32> renumbered;
    QString mark;
    for (size_t i = 1; i < goArrOccu.size(); ++i) {
        const clsOccu& rec = *goArrOccu[i];
        qint32 old = 0;
        if (!OldNumber(rec, old) || !read.numbers.contains(old))
            continue;
        if (rec.Pozi.isEmpty() || !AllDigits(rec.Pozi)) {
            mark = QStringLiteral("  [X] ");
            continue;
        }
        const qint32 n = WholeNumber(rec.Pozi);
        if (!renumbered.contains(n)) {
            if (renumbered.size() >= 5001)
                throw BasicError(errSubscript);
            renumbered.append(n);
        }
    }
    return ItemListText(renumbered) + mark + read.after;
}

} // namespace

bool SP_ItemsReplace(QString& text, const QString& replacement)
{
    if (Trim(text).isEmpty())
        return false;
    bool rewritten = false;
    return desktop::Guarded(desktop::OnError(QStringLiteral("SP_ItemsReplace"), desktop::vbOKOnly), rewritten, [&] {
        for (const QString& marker : {QStringLiteral("поз."), QStringLiteral("Поз.")}) {
            QStringList pieces = Split(text, marker);
            bool changed = false;
            for (int p = 1; p < pieces.size(); ++p) {
                QString prefix, tail;
                const QString number = goFunc->ExtractNaturalNumber(pieces[p], &prefix, &tail);
                if (number.isEmpty() || !Trim(prefix).isEmpty())
                    continue;
                pieces[p] = prefix + (replacement.isEmpty() ? RenumberedList(number + tail) : replacement + tail);
                changed = true;
            }
            text = pieces.join(marker);
            rewritten = rewritten || changed;
        }
        return rewritten;
    });
}
