// Three marks of the selected record: the adapted assembly, the blank of
// details (a virtual component the details of its execution are made
// from) and the quantity of a leader note or a virtual component.
#include "mavo/specification/window/frmSpec.h"

#include "mavo/common/modGlobals.h"
#include "mavo/specification/Required.h"
#include "mavo/specification/builder/QuantityPrompt.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/clsOccu.h"
#include "mavo/specification/window/NaimForList.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/Like.h"
#include "platform/desktop/InputBox.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/ListView.h"
#include "quorvanet/IclsFunc.h"

namespace {

const QString kZagotDlya = QStringLiteral("(Заготовка для");

// A detail of the blank's execution: section 3 with an item number.
bool IsNumberedDetail(const clsOccu& rec, const clsOccu& blank)
{
    return rec.VarNumb == blank.VarNumb && rec.Sect == QLatin1String("3")
        && basic::Like(rec.Pozi, QStringLiteral("*[1-9]*"));
}

// A detail's designation: its bare name up to the first blank.
QString DetailOboz(const clsOccu& rec)
{
    const QString naim = NaimFromNaimLine(rec.LineNew);
    const qsizetype blank = naim.indexOf(u' ');
    return blank > 0 ? naim.left(blank) : naim;
}

// The item numbers of the details the blank is now made into.
QString CurrentDetails(int b)
{
    const clsOccu& blank = *goArrOccu[size_t(b)];
    const QStringList paths = blank.FinishedPaths();
    QString list;
    if (paths.isEmpty() || paths.first().isEmpty())
        return list;
    for (int i = 1; i < int(goArrOccu.size()); ++i) {
        const clsOccu& rec = *goArrOccu[size_t(i)];
        if (i == b || !IsNumberedDetail(rec, blank) || rec.FullFileName.isEmpty()
            || !paths.contains(rec.FullFileName, Qt::CaseInsensitive))
            continue;
        const QString& pozi = rec.Pozi;
        if (list == pozi || list.contains(pozi + u',') || list.contains(u' ' + pozi))
            continue;
        list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + pozi;
    }
    return list;
}

QString WithoutBlanks(QString text) { return text.remove(u' '); }

// The blank's name line naming the details: the bare name, the blank part,
// the note in brackets and the instance tail of the old line.
QString ZagotNaimLine(const QString& line, const QStringList& obozs)
{
    QString sBrace, sBracket, sZagot, sTail;
    QString naim = NaimFromNaimLine(line, sBrace, sBracket, sZagot, sTail);
    naim += u' ' + kZagotDlya + u' ' + obozs.join(QStringLiteral(", ")) + u')';
    if (!sBracket.isEmpty())
        naim += QStringLiteral(" [") + sBracket + u']';
    return naim + sTail;
}

} // namespace

void frmSpec::mnuOccuAdaptedAsse_Click()
{
    const auto* lvOccu = Control<forms::ListView>("lvOccu");
    const int selected = lvOccu->SelectedItem();
    if (st.bItemClick || lvOccu->Count() == 0 || selected <= 0)
        return;
    clsOccu& rec = *goArrOccu.at(size_t(lvOccu->ItemToolTipText(selected).toInt()));
    rec.ThisAdaptedAsse = MenuItem(QStringLiteral("mnuOccuAdaptedAsse"))->Checked() ? 0 : 1;
    // The record editor applies and rebuilds.
    Work->Run(QStringLiteral("cmdApply_Click(0)"));
}

void frmSpec::mnuOccuZagotDlya_Click()
{
    auto* lvOccu = Control<forms::ListView>("lvOccu");
    const int selected = lvOccu->SelectedItem();
    if (lvOccu->Count() == 0 || selected <= 0)
        return;
    const int b = lvOccu->ItemToolTipText(selected).toInt();
    clsOccu& blank = *goArrOccu.at(size_t(b));
    if (!blank.ThisVirtComp)
        return;

    const QString current = CurrentDetails(b);
    const QString prompt = QStringList{QStringLiteral("Введите через запятую"),
                                       QStringLiteral("номера позиций деталей, для которых"),
                                       u'"' + NaimFromNaimLine(blank.LineNew) + u'"',
                                       QStringLiteral("является заготовкой")}
                               .join(QStringLiteral("\r\n"));
    const QString answer = desktop::InputBox(prompt, QStringLiteral("Ввод номеров позиций деталей"), current);
    if (WithoutBlanks(answer).compare(WithoutBlanks(current), Qt::CaseInsensitive) == 0)
        return;

    blank.ThisZagot = false;
    if (answer.isEmpty()) {
        blank.FinishedPaths({QString()});
        blank.LineNew = NaimFromNaimLine(blank.LineNew);
    } else {
        QStringList numbers = answer.split(u',');
        for (QString& number : numbers)
            if (!number.isEmpty())
                number = Required(goFunc).ExtractNaturalNumber(number);
        QStringList files;
        QStringList obozs;
        for (int i = 1; i < int(goArrOccu.size()); ++i) {
            const clsOccu& rec = *goArrOccu[size_t(i)];
            if (i == b || !IsNumberedDetail(rec, blank) || !numbers.contains(rec.Pozi) || rec.FullFileName.isEmpty()
                || files.contains(rec.FullFileName))
                continue;
            files << rec.FullFileName;
            obozs << DetailOboz(rec);
        }
        if (files.isEmpty()) {
            blank.FinishedPaths({QString()});
        } else {
            blank.ThisZagot = true;
            blank.FinishedPaths(files);
            blank.LineNew = ZagotNaimLine(blank.LineNew, obozs);
        }
    }
    const QString naim = NaimForList(blank.LineNew);
    lvOccu->SubItem(selected, 2, naim);
    bool bSort = true;
    Work->FillingSpecAndOccu(bSort, naim, false, true, 0);
}

void frmSpec::mnuOccuChangeKoli_Click()
{
    const auto* lvOccu = Control<forms::ListView>("lvOccu");
    const int selected = lvOccu->SelectedItem();
    if (lvOccu->Count() == 0 || selected <= 0)
        return;
    const QString key = lvOccu->ItemSmallIcon(selected);
    const QStringList piecesKeys = {"lnsbor", "lndeta", "lnstan", "lnprch", "vcsbor", "vcdeta", "vcstan", "vcprch"};
    const bool pieces = piecesKeys.contains(key);
    if (!pieces && key != QLatin1String("lnmate") && key != QLatin1String("vcmate")) {
        desktop::MsgBox(QStringLiteral("Для изменения количества поместите запись \r\nв один из разделов спецификации"),
                        desktop::vbInformation);
        return;
    }
    clsOccu& rec = *goArrOccu.at(size_t(lvOccu->ItemToolTipText(selected).toInt()));
    const QString title = QStringLiteral("Изменение количества");
    if (pieces) {
        QString offered = lvOccu->SubItem(selected, 4);
        offered.remove(QChar(0x00A0));
        const QString answer =
            desktop::InputBox(QStringLiteral("Введите новое количество изделия"), title, offered).trimmed();
        if (answer.isEmpty())
            return;
        const QString number = Required(goFunc).ExtractNaturalNumber(answer);
        if (number.isEmpty()) {
            desktop::MsgBox(QStringLiteral("Для указания количества используйте натуральное число"),
                            desktop::vbExclamation);
            return;
        }
        rec.Pieces = QString::number(number.toULongLong());
        rec.Quantity(QString());
    } else {
        QString offered;
        for (int column : {5, 7, 8, 9}) {
            offered = lvOccu->SubItem(selected, column);
            if (!offered.isEmpty())
                break;
        }
        const QString prompt = QStringLiteral("Введите новое количество материала и единицу измерения");
        const std::optional<QString> quantity =
            AskMaterialQuantity(prompt, title, offered,
                                {QStringLiteral("Пожалуйста, задайте колчество вещественным числом"),
                                 QStringLiteral("Пожалуйста, укажите единицу измерения"),
                                 QStringLiteral("Пожалуйста, укажите ЕДИНИЦУ измерения"), true});
        if (!quantity)
            return;
        rec.Quantity(*quantity);
        rec.Pieces.clear();
    }
    bool bSort = true;
    Work->FillingSpecAndOccu(bSort, lvOccu->SubItem(selected, 2), false, true, 0);
}
