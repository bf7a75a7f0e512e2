#include "mavo/specification/engine/SpecFormA.h"

#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/engine/SpecArrayText.h"
#include "mavo/specification/engine/SpecFormB.h"
#include "mavo/specification/engine/SpecNaimLine.h"
#include "mavo/specification/engine/SpecSpacing.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Like.h"
#include "platform/basic/Locale.h"
#include "platform/basic/Numbers.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Guarded.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QHash>
#include <algorithm>

using namespace basic;

bool gbVariableDataA = false;

namespace {

const QString kInstall = QStringLiteral("Устанавливают ");
const QString kNotes = QStringLiteral("Примечани");
constexpr int kLastField = kFieldSect;

// Whether the text holds a digit 1 to 9 (the pattern "*[1-9]*").
bool HasNumberDigit(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

// Adds an empty record at the end of the list; its index.
int AppendRecord(SpecArray& list)
{
    if (list.IsEmpty()) {
        list.ReDim(0, kLastField);
        return 0;
    }
    const int at = list.UBoundRow() + 1;
    list(at, kFieldFormat) = QString(); // a write past the last record adds one
    return at;
}

} // namespace

void ArraySpAFromSpB(const SpecArray& arrB, SpecArray& arrA)
{
    desktop::Guarded(desktop::OnError(QStringLiteral("ArraySpAFromSpB"), desktop::vbOKOnly), [&] {
        gbVariableDataA = false;
        const int lastExec = gsArrVar.UBound(2);
        const int lastRow = arrB.UBoundRow();
        const int lastCol = arrB.UBoundCol();
        SpecArray list;
        QString install;
        QString sect;
        QString heading;
        auto emptyRow = [&](int r) {
            return Trim(arrB(r, 2)).isEmpty() && arrB(r, 0).isEmpty() && arrB(r, kNoteColumnB).isEmpty()
                   && arrB(r, 4).isEmpty() && arrB(r, 1).isEmpty();
        };
        for (int r = 4; r <= lastRow; ++r) {
            QString pos, name, note;
            bool anyQuantity = false;
            const QString title = SectByTitle(arrB(r, 4));
            if (!title.isEmpty()) {
                sect = title;
                name = arrB(r, 4);
            } else {
                RowCellsFromSpB(arrB, r, lastCol, pos, name, anyQuantity, note);
            }
            const QString oboz = arrB(r, 3);
            if (install.isEmpty() && oboz.contains(kInstall))
                install = oboz;

            if (Trim(pos).isEmpty() && !name.isEmpty() && note.isEmpty() && !anyQuantity) {
                heading = name;
                while (r + 1 <= lastRow && Trim(arrB(r + 1, 2)).isEmpty() && arrB(r + 1, 0).isEmpty()
                       && arrB(r + 1, kNoteColumnB).isEmpty() && arrB(r + 1, 1).isEmpty() && !arrB(r + 1, 4).isEmpty()) {
                    ++r;
                    heading += QStringLiteral(" ") + arrB(r, 4);
                }
                if (r + 1 > lastRow || emptyRow(r + 1))
                    heading.clear();
                continue;
            }
            if (Trim(pos).isEmpty() && name.isEmpty() && note.isEmpty())
                heading.clear();
            if (Trim(pos).isEmpty() && !anyQuantity && (oboz.isEmpty() || oboz.contains(kInstall)))
                continue;

            // A line: common when every execution has the first one's quantity.
            const QString first = arrB(r, 5);
            bool common = false;
            if (!first.isEmpty()) {
                common = true;
                for (int e = 1; e <= lastExec && common; ++e) {
                    const QString other = arrB(r, QuantityColumnB(e));
                    common = sect == QStringLiteral("6") ? ModelNumber(other) == ModelNumber(first)
                                                         : other == first;
                }
            } else if (oboz.contains(kNotes)) {
                for (int n = r; n <= lastRow && !arrB(n, 3).isEmpty(); ++n)
                    list(AppendRecord(list), kFieldOboz) = arrB(n, 3);
                break;
            }
            const QString format = arrB(r, 0);
            const QString zone = arrB(r, 1);
            // The quantities stand on the record's first row; the walk moves
            // on past the rows that continue its name.
            const int recordRow = r;
            name = NaimWithContinuation(arrB, r, note, lastRow);
            if (!heading.isEmpty() && !name.isEmpty()) {
                const QString prefix = CommonObozPrefix(name, heading);
                QString merged = name;
                QString spare;
                const QString document = goQuorvanet->DocumFromNaim(merged, heading, &spare);
                if (!prefix.isEmpty())
                    name = QString(heading).replace(prefix, merged);
                else if (!document.isEmpty() && heading.contains(document))
                    name = merged + QStringLiteral(" ") + document;
            }
            auto quantity = [&](const QString& cell) {
                return cell == QStringLiteral("X") && sect != QStringLiteral("0") ? QString() : cell;
            };
            auto add = [&](const QString& q, const QString& numb, const QString& code) {
                const int k = AppendRecord(list);
                list(k, kFieldFormat) = format;
                list(k, kFieldZone) = zone;
                list(k, kFieldPozi) = pos;
                list(k, kFieldOboz) = oboz;
                list(k, kFieldNaim) = name;
                list(k, kFieldQuantity) = q;
                list(k, kFieldNote) = note;
                list(k, kFieldVarNumb) = numb;
                list(k, kFieldVarCode) = code;
                list(k, kFieldInstall) = install;
                list(k, kFieldSect) = sect;
            };
            if (common) {
                add(quantity(first), QString(), QString());
                continue;
            }
            if (!gbVariableDataA)
                gbVariableDataA = anyQuantity;
            bool any = false;
            for (int e = 0; e <= lastExec; ++e) {
                const QString cell = arrB(recordRow, QuantityColumnB(e));
                if (cell.isEmpty())
                    continue;
                add(quantity(cell), gsArrVar(6, e), gsArrVar(5, e));
                any = true;
            }
            if (!any)
                add(QString(), QString(), QString());
        }
        qint16 substitutes = 0;
        if (gbVariableDataA && gsVariantSpec == QStringLiteral("0"))
            RenumberItemsA(list, substitutes);
        arrA = ArraySpA(list, substitutes);
    });
}

namespace {

// The closing list of the executions: runs of consecutive numbers as
// "от ... до ...", others separated by ",", two executions joined by " и".
QStringList ExecutionsList()
{
    const int last = gsArrVar.UBound(2);
    auto number = [](int k) { return CLng(Val(gsArrVar(6, k))); };
    auto text = [](int k) { return Left(PrefixWithDash(gsArrVar(4, k), gsArrVar(6, k)), 50); };
    QStringList rows;
    auto above = [&]() -> QString& { return rows.last(); };
    auto commaAbove = [&] {
        if (!above().contains(u','))
            above() += QStringLiteral(",");
    };
    auto fromAbove = [&] {
        if (!above().contains(QStringLiteral("от ")))
            above() = QStringLiteral("от ") + above();
    };
    rows << text(0) + (last == 1 ? QStringLiteral(" и") : QString());
    bool skipped = false;
    for (int k = 1; k < last; ++k) {
        const qint32 prev = number(k - 1), n = number(k), next = number(k + 1);
        if (n == prev + 1 && n == next - 1) {
            skipped = true;
            continue;
        }
        QString own = text(k);
        if (n - prev > 1 && next - n > 1) {
            commaAbove();
            own += QStringLiteral(",");
        } else if (n - prev <= 1 && next - n > 1) {
            if (skipped) {
                fromAbove();
                own = QStringLiteral("до ") + own;
            } else {
                commaAbove();
            }
        } else if (n - prev > 1) {
            commaAbove();
        }
        rows << own;
        skipped = false;
    }
    if (last >= 1) {
        QString own = text(last);
        if (last > 1) {
            if (number(last) - number(last - 1) <= 1) {
                fromAbove();
                own = QStringLiteral("до ") + own;
            } else {
                commaAbove();
            }
        }
        rows << own;
    }
    return rows;
}

} // namespace

SpecArray ArraySpA(const SpecArray& list, qint16 substitutes)
{
    SpecArray arrA;
    desktop::Guarded(desktop::OnError(QStringLiteral("ArraySpA"), desktop::vbOKOnly), [&] {
        // Six rows a record of the list at first; a longer specification
        // grows the array rather than ending half-built.
        const int lastIndex = list.UBoundRow();
        arrA.ReDim(std::max(6 * lastIndex, 0), 7);
        const QStringList titles{"Формат", "Зона", "Поз.", "Обозначение", "Наименование", "Кол.", "Приме-\nчание"};
        for (int c = 0; c < titles.size(); ++c)
            arrA(0, c) = titles[c];
        const int nExec = gsArrVar.UBound(2) + 1;
        const bool variable = nExec > 1 && gbVariableDataA;

        int row = 0;
        bool installed = false;
        bool header = false;
        int notesStart = -1;
        QString prevPassNumb;
        // The passes: the common records, then each execution's own (or one
        // pass over all in single mode).
        const int passes = variable ? nExec + 1 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            const QString numb = variable && pass > 0 ? gsArrVar(6, pass - 1) : QString();
            std::array<bool, 8> titled{};
            bool anyTitled = false;
            GroupRowState group;
            auto freshStart = [&] {
                titled.fill(false);
                anyTitled = false;
            };
            if (variable && pass > 0) {
                if (!numb.isEmpty() && !header) {
                    NextFreeRow(arrA, row);
                    arrA(row, 3) = QStringLiteral("Переменные данные");
                    arrA(row, 4) = QStringLiteral("для исполнений");
                    header = true;
                }
                if (header && numb != prevPassNumb) {
                    const int e = pass - 1;
                    NextFreeRow(arrA, row);
                    arrA(row, 4) = PrefixWithDash(gsArrVar(4, e), numb);
                    if (!gsArrVar(7, e).isEmpty()) {
                        row += 2;
                        arrA(row, 4) = QStringLiteral("Лит. \"") + gsArrVar(7, e) + QStringLiteral("\"");
                    }
                    if (gbViewCodes) {
                        row += 2;
                        arrA(row, 4) = gsArrVar(5, e);
                    }
                    freshStart();
                }
            }
            prevPassNumb = numb;
            for (int k = 0; k <= lastIndex; ++k) {
                if (!installed && list(k, kFieldInstall).contains(kInstall)) {
                    freshStart();
                    row += 3;
                    arrA(row, 3) = list(k, kFieldInstall);
                    installed = true;
                }
                if (variable && list(k, kFieldVarNumb) != numb)
                    continue;
                const QString sect = Left(list(k, kFieldSect), 1);
                if (sect.isEmpty() || sect == QStringLiteral("9")) {
                    if (notesStart < 0 && list(k, kFieldOboz).contains(kNotes))
                        notesStart = k;
                    break;
                }
                const int code = sect[0].unicode() - u'0';
                if (code < 0 || code > 7)
                    break;
                if (!titled[size_t(code)]) {
                    const int titleRow = code == 0 ? row + ES(0) + 1 : row + (anyTitled ? ES(code) + 1 : 2);
                    arrA(titleRow, 4) = SectTitle(sect);
                    row = titleRow + 1 - ER(code);
                    titled[size_t(code)] = true;
                    anyTitled = true;
                    if (code == 5)
                        group = GroupRowState();
                }
                if (code == 1)
                    continue;
                const bool zagotLine = list(k, kFieldNaim).contains(QStringLiteral("(Заготовка для"));
                const bool grouped = (code == 4 && gbGroupStan) || (code == 5 && gbGroupPrch && !zagotLine)
                                     || (code == 6 && gbGroupMate);
                if (grouped) {
                    GroupHeadAndRowA(arrA, row, list, k, lastIndex, ER(code), group, code == 6);
                    continue;
                }
                if (code == 5 && ER(5) == 0)
                    row += zagotLine ? 2 : 1;
                else
                    row += ER(code) + 1;
                if (code == 0 || code == 2 || code == 3 || code == 7)
                    arrA(row, 0) = list(k, kFieldFormat);
                if (code != 0)
                    arrA(row, 2) = list(k, kFieldPozi);
                if (code != 6)
                    arrA(row, 3) = list(k, kFieldOboz);
                if (code != 0)
                    arrA(row, 5) = list(k, kFieldQuantity);
                int lastNameRow = 0;
                NaimToArrayByLines(list(k, kFieldNaim), list(k, kFieldNote), row, arrA, kNoteColumnA, lastNameRow,
                                   code == 6);
            }
        }
        if (!variable && nExec > 1) {
            row += 2;
            arrA(row, 3) = QStringLiteral("Переменные данные");
            arrA(row, 4) = QStringLiteral("для исполнений");
            row += 2;
            arrA(row, 4) = QStringLiteral("Различия исполнений");
            for (const QString& text : ExecutionsList())
                arrA(++row, 4) = text;
            arrA(++row, 4) = QStringLiteral("по сборочному чертежу");
        }
        if (substitutes)
            DetachableSubstitutePrimCorrection(arrA, row);
        if (notesStart >= 0) {
            row += ES(8) + 1;
            for (int k = notesStart; k <= lastIndex && !list(k, kFieldOboz).isEmpty(); ++k, ++row)
                arrA(row, 3) = list(k, kFieldOboz);
        }
    });
    return arrA;
}

QString NextPoziA(const QString& sect, qint32& counter, std::array<bool, 6>& flags)
{
    const int code = sect.isEmpty() ? 0 : sect[0].unicode() - u'0';
    if (code < 2 || code > 6)
        return QString();
    const qint32 step = gnItemsStepBeteenRecords[size_t(code - 1)];
    // The first number of a renumbering is the first item itself.
    if (std::none_of(flags.begin(), flags.end(), [](bool f) { return f; }))
        counter -= step;
    flags[size_t(code - 1)] = true;
    counter += step;
    return QString::number(counter);
}

void RenumberItemsA(SpecArray& list, qint16& substitutes)
{
    struct Renumbering {
        QString oldPos, newPos, key;
    };
    std::vector<Renumbering> table;
    // The table's rows by old position, in table order, so that each lookup
    // below finds the first matching row without walking the whole table.
    QHash<QString, std::vector<size_t>> byOldPos;
    const auto add = [&](Renumbering row) {
        byOldPos[row.oldPos].push_back(table.size());
        table.push_back(std::move(row));
    };
    desktop::Guarded(desktop::OnError(QStringLiteral("RenumberItemsA"), desktop::vbOKOnly), [&] {
        qint32 counter = gnFirstItem;
        std::array<bool, 6> flags{};
        QString lastCommon;
        const int lastIndex = list.UBoundRow();
        auto key = [&](int k) { return list(k, kFieldOboz) + list(k, kFieldNaim); };
        for (int k = 0; k <= lastIndex && !list(k, kFieldNaim).isEmpty(); ++k) {
            const QString pos = Trim(list(k, kFieldPozi));
            if (!list(k, kFieldVarNumb).isEmpty() || pos.isEmpty())
                continue;
            const QString renewed = HasNumberDigit(pos) ? NextPoziA(list(k, kFieldSect), counter, flags) : pos;
            add({pos, renewed, key(k)});
            list(k, kFieldPozi) = renewed;
            if (HasNumberDigit(renewed))
                lastCommon = renewed;
        }
        for (const char* code : {"2", "3", "4", "5", "6"}) {
            // The position each item took in this pass: the first row of its key.
            QHash<QString, QString> passPositions;
            for (int k = 0; k <= lastIndex && !list(k, kFieldNaim).isEmpty(); ++k) {
                const QString pos = Trim(list(k, kFieldPozi));
                if (list(k, kFieldVarNumb).isEmpty() || !list(k, kFieldSect).startsWith(QLatin1String(code))
                    || pos.isEmpty())
                    continue;
                const QString itemKey = key(k);
                QString renewed = passPositions.value(itemKey);
                if (renewed.isEmpty()) {
                    if (HasNumberDigit(pos)) {
                        for (size_t t : byOldPos.value(pos)) {
                            if (table[t].key != itemKey) {
                                renewed = table[t].newPos;
                                break;
                            }
                        }
                        if (renewed.isEmpty())
                            renewed = NextPoziA(list(k, kFieldSect), counter, flags);
                    } else {
                        renewed = pos;
                    }
                    add({pos, renewed, itemKey});
                    passPositions.insert(itemKey, renewed);
                }
                list(k, kFieldPozi) = renewed;
            }
        }
        const qint32 commonLast = lastCommon.isEmpty() ? 0 : CLng(Val(lastCommon));
        for (size_t i = 1; i < goArrOccu.size(); ++i) {
            clsOccu& rec = *goArrOccu[i];
            if (rec.ThisSubstitute)
                substitutes = 1;
            if (!HasNumberDigit(rec.Pozi))
                continue;
            const auto rows = byOldPos.constFind(rec.Pozi);
            if (rows == byOldPos.constEnd() || rows->empty())
                continue;
            const Renumbering& r = table[rows->front()];
            rec.Pozi = r.newPos;
            rec.ConstData = commonLast >= CLng(Val(r.newPos));
        }
    });
}
