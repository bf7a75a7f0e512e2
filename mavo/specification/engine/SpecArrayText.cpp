#include "mavo/specification/engine/SpecArrayText.h"

#include "mavo/specification/engine/SpecLineFit.h"

#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Like.h"
#include "platform/basic/Locale.h"
#include "platform/basic/Text.h"
#include "quorvanet/IclsQuorvanet.h"

using namespace basic;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kZagot = QStringLiteral("(Заготовка для");
const QString kApproval = QStringLiteral("Лист утверждения");

} // namespace

double ModelNumber(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QChar separator = CurrentLocale().decimalSeparator;
    return CDbl(QString(text).replace(u',', separator).replace(u'.', separator));
}

namespace {

QString UnitsPlain(QString text)
{
    return text.replace(QStringLiteral("м^2"), QStringLiteral("м2")).replace(QStringLiteral("м^3"), QStringLiteral("м3"));
}

// The non-blank lines of a text broken at CR-LF.
QStringList FilledLines(const QString& text)
{
    QStringList lines;
    for (const QString& line : text.split(kCrLf))
        if (!Trim(line).isEmpty())
            lines.append(line);
    return lines;
}

// The pieces of a blank's list of finished parts, each ending with the ","
// or "или" that closed it.
QStringList ZagotPieces(QString list)
{
    QStringList pieces;
    for (;;) {
        const int comma = list.indexOf(u',');
        const int ili = list.indexOf(QStringLiteral("или"));
        int end = -1;
        if (comma >= 0 && (ili < 0 || comma < ili))
            end = comma + 1;
        else if (ili >= 0)
            end = ili + 3;
        if (end < 0)
            break;
        pieces.append(Trim(list.left(end)));
        list = list.mid(end);
    }
    pieces.append(Trim(list));
    return pieces;
}

// Whether the text holds the word after a blank.
bool HoldsAsWord(const QString& text, const QString& word)
{
    const QString w = basic::LikeLiteral(word);
    return Like(text, QStringLiteral("* ") + w + QStringLiteral(" *")) || Like(text, QStringLiteral("* ") + w);
}

} // namespace

void NaimToArrayByLines(QString name, QString note, int& row, SpecArray& arr, int noteColumn, int& lastNameRow,
                        bool twoPartNote)
{
    const int start = row;
    lastNameRow = start;

    bool approval = false;
    const int approvalAt = InStr(name, kApproval);
    if (approvalAt > 0) {
        name = Trim(Left(name, approvalAt - 1));
        approval = true;
    }
    QString zagot;
    const int zagotAt = InStr(name, kZagot);
    if (zagotAt > 1) {
        zagot = Mid(name, zagotAt);
        name = Trim(Left(name, zagotAt - 1));
    }

    const QString broken = goQuorvanet->StringWithBreak2(name, QStringLiteral("SP"));
    if (!broken.isEmpty()) {
        QStringList lines = broken.split(kCrLf);
        if (lines.size() >= 2) {
            // A length always stands on a line of its own.
            const QString last = lines.last();
            int at = InStr(last, QStringLiteral("L="));
            if (at <= 1)
                at = InStr(last, QStringLiteral("L ="));
            if (at > 1) {
                lines.last() = Trim(Left(last, at - 1));
                lines.append(Mid(last, at));
                goQuorvanet->MaskToDB(lines.join(kCrLf), QStringLiteral("SP"));
            }
        }
        // A line too long for the printed column continues on the next row.
        const QString nameKey = QStringLiteral("SP");
        bool first = true;
        for (const QString& line : lines) {
            if (!first && line.isEmpty())
                continue;
            for (const QString& fitted : FitToColumn(line, nameKey)) {
                if (first)
                    arr(start, 4) = fitted;
                else
                    arr(++lastNameRow, 4) = fitted;
                first = false;
            }
        }
        if (!zagot.isEmpty()) {
            arr(++lastNameRow, 4) = kZagot;
            for (const QString& piece : ZagotPieces(Trim(Mid(zagot, kZagot.size() + 1))))
                for (const QString& fitted : FitToColumn(piece, nameKey))
                    arr(++lastNameRow, 4) = fitted;
        }
        if (approval)
            arr(++lastNameRow, 4) = kApproval;
    }

    int lastNoteRow = start;
    if (!note.isEmpty()) {
        const QString key = noteColumn == kNoteColumnA || approval ? QStringLiteral("SP_PRMA")
                                                                   : QStringLiteral("SP_PRMB");
        QStringList pieces = twoPartNote ? Split(UnitsPlain(note), kCrLf, 2) : UnitsPlain(note).split(kCrLf);
        for (QString& piece : pieces)
            if (!Trim(piece).isEmpty())
                piece = goQuorvanet->StringWithBreak2(piece, key);
        QStringList lines;
        for (const QString& line : FilledLines(UnitsPlain(pieces.join(kCrLf))))
            lines += FitToColumn(line, key);
        if (!lines.isEmpty()) {
            int r = start;
            while (!arr(r, noteColumn).isEmpty())
                ++r;
            arr(r, noteColumn) = lines.first();
            for (int i = 1; i < lines.size(); ++i)
                arr(++r, noteColumn) = lines[i];
            lastNoteRow = r;
        }
    }
    row = std::max(lastNoteRow, lastNameRow);
}

QString GroupPartsFromNaim(const QString& name, QString& groupName, QString& document)
{
    groupName.clear();
    document.clear();
    QString copy = name;
    QString zagot;
    document = goQuorvanet->DocumFromNaim(copy, QString(), &zagot);
    if (document.isEmpty())
        document = goQuorvanet->DocumByNaim(copy, gsArrStd, QString(), &zagot);
    const int docAt = document.isEmpty() ? 0 : InStr(name, document);
    groupName = goQuorvanet->NameFromNaim(copy);
    if (groupName.isEmpty()) {
        document.clear();
        return QString();
    }
    const int len = groupName.size();
    if (docAt > len)
        return Trim(Mid(copy, len + 1, docAt - len - 1));
    return Trim(Trim(Mid(copy, len + 1)) + QStringLiteral(" ") + zagot);
}

void GroupRowPlace(SpecArray& arr, int& row, int noteColumn, bool& groupOpen, bool sameGroup, int emptyRows,
                   const QString& groupName, const QString& document, bool materials,
                   const std::function<bool()>& nextShares)
{
    const bool wasOpen = groupOpen;
    groupOpen = groupOpen && sameGroup;
    if (groupOpen) {
        ++row;
        return;
    }
    if (wasOpen && emptyRows == 0)
        ++row;
    row += emptyRows + 1;
    groupOpen = nextShares();
    if (!groupOpen)
        return;
    if (emptyRows == 0 && !arr(row - 1, 4).isEmpty())
        ++row;
    const QString plural = materials ? groupName : goQuorvanet->OneToMany(groupName);
    int lastNameRow = 0;
    NaimToArrayByLines(Trim(plural + QStringLiteral(" ") + document), QString(), row, arr, noteColumn, lastNameRow);
    ++row;
}

void GroupHeadAndRowA(SpecArray& arrA, int& rowA, const SpecArray& source, int sourceRow, int sourceLast,
                      int emptyRows, GroupRowState& state, bool materials)
{
    const QString note = source(sourceRow, 6);
    const QString varNumb = source(sourceRow, 7);
    const QString name = source(sourceRow, 4);
    QString groupName, document;
    const QString rowText = GroupPartsFromNaim(name, groupName, document);

    const bool sameGroup = groupName == state.groupName && document == state.document;
    GroupRowPlace(arrA, rowA, kNoteColumnA, state.groupOpen, sameGroup, emptyRows, groupName, document, materials, [&] {
        for (int k = sourceRow + 1; k <= sourceLast; ++k) {
            const QString other = source(k, 4);
            if (other == name)
                continue;
            QString otherGroup, otherDocument;
            GroupPartsFromNaim(other, otherGroup, otherDocument);
            if (!otherGroup.isEmpty())
                return otherGroup == groupName && otherDocument == document && source(k, 7) == varNumb;
        }
        return false;
    });
    for (int c : {2, 3, 5})
        arrA(rowA, c) = source(sourceRow, c);
    int lastNameRow = 0;
    NaimToArrayByLines(state.groupOpen ? rowText : name, note, rowA, arrA, kNoteColumnA, lastNameRow, materials);
    state.name = name;
    state.groupName = groupName;
    state.rowText = rowText;
    state.document = document;
}

QString NaimWithContinuation(const SpecArray& arrB, int& row, QString& note, int lastRow)
{
    QString name = arrB(row, 4);
    note = arrB(row, kNoteColumnB);
    auto continues = [&](int r) {
        return Trim(arrB(r, 2)).isEmpty() && arrB(r, 0).isEmpty() && arrB(r, 1).isEmpty() && arrB(r, 3).isEmpty()
               && arrB(r, 5).isEmpty() && (!arrB(r, 4).isEmpty() || !arrB(r, kNoteColumnB).isEmpty());
    };
    while (row + 1 <= lastRow && continues(row + 1)) {
        ++row;
        if (!arrB(row, 4).isEmpty())
            name += QStringLiteral(" ") + arrB(row, 4);
        if (!arrB(row, kNoteColumnB).isEmpty())
            note += kCrLf + arrB(row, kNoteColumnB);
    }
    return name;
}

void RowCellsFromSpB(const SpecArray& arrB, int row, int lastColumn, QString& pos, QString& name, bool& anyQuantity,
                     QString& note)
{
    pos = arrB(row, 2);
    name = arrB(row, 4);
    note = arrB(row, kNoteColumnB);
    anyQuantity = false;
    for (int c = 5; c <= lastColumn && !anyQuantity; ++c)
        anyQuantity = c != kNoteColumnB && !arrB(row, c).isEmpty();
}

QString CommonObozPrefix(const QString& designationLine, const QString& other)
{
    const int blank = InStr(designationLine, QStringLiteral(" "));
    if (blank == 0)
        return QString();
    if (!HoldsAsWord(other, Left(designationLine, blank - 1)))
        return QString();
    const int dash1 = InStr(designationLine, QStringLiteral("-"));
    if (dash1 == 0)
        return QString();
    const QString p1 = Left(designationLine, dash1 - 1);
    if (!HoldsAsWord(other, p1))
        return QString();
    const int dash2 = InStr(dash1 + 1, designationLine, QStringLiteral("-"));
    if (dash2 > 0) {
        const QString p2 = Left(designationLine, dash2 - 1);
        if (HoldsAsWord(other, p2))
            return p2;
    }
    return p1;
}

void NextFreeRow(const SpecArray& arrA, int& row)
{
    if (row == 0) {
        row = 1;
        return;
    }
    auto empty = [&](int r) { return arrA(r, 4).isEmpty() && arrA(r, kNoteColumnA).isEmpty(); };
    while (!(empty(row - 1) && empty(row)))
        ++row;
}

namespace {

// The numbering styles of a notes list: the first item, the second item and
// the patterns of every further item.
struct NoteStyle {
    const char16_t* first;
    const char16_t* second;
    const char16_t* further1;
    const char16_t* further2;
};
const NoteStyle kNoteStyles[] = {
    {u"1 *", u"2 *", u"# *", u"## *"},
    {u"1)*", u"2)*", u"#)*", u"##)*"},
    {u"1.*", u"2.*", u"#.*", u"##.*"},
    {u"[*] *", u"[*][*] *", u"[*][*][*] *", u"[*][*][*][*] *"},
};

const NoteStyle* StyleOf(const QString& firstNote)
{
    for (const NoteStyle& s : kNoteStyles)
        if (Like(firstNote, QString::fromUtf16(s.first)))
            return &s;
    return nullptr;
}

bool IsFurther(const NoteStyle& s, const QString& note)
{
    return Like(note, QString::fromUtf16(s.further1)) || Like(note, QString::fromUtf16(s.further2));
}

const QString kOneNote = QStringLiteral("Примечание — ");
const QString kManyNotes = QStringLiteral("Примечания.");
const QString kIndent = QStringLiteral("   ");

} // namespace

QString NoteCaption(const QStringList& notes)
{
    const NoteStyle* style = notes.size() > 1 ? StyleOf(notes.first()) : nullptr;
    bool second = false;
    for (int i = 1; style && i < notes.size() && !second; ++i)
        second = Like(notes[i], QString::fromUtf16(style->second));
    return QStringLiteral("&") + (second ? kManyNotes : kOneNote);
}

void NotesHead(QString& heading, QStringList& notes, int lastIndex, int& firstIndex)
{
    heading.clear();
    if (lastIndex == 0) {
        heading = kOneNote + notes.value(0);
        return;
    }
    if (const NoteStyle* style = StyleOf(notes.value(0))) {
        for (int i = 1; i <= lastIndex && i < notes.size(); ++i) {
            if (heading.isEmpty() && Like(notes[i], QString::fromUtf16(style->second))) {
                heading = kManyNotes;
                notes[i] = kIndent + notes[i];
            } else if (!heading.isEmpty() && IsFurther(*style, notes[i])) {
                notes[i] = kIndent + notes[i];
            }
        }
    }
    if (heading == kManyNotes) {
        notes[0] = kIndent + notes[0];
        firstIndex = 0;
    } else {
        heading = kOneNote + notes.value(0);
        firstIndex = 1;
    }
}
