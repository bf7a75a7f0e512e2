// Leader notes with a shelf as specification items: marking the selected
// ones on the assembly drawing, and reading the marked ones of every sheet
// into records before the executions' assemblies.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/inventor/KespOccuTools.h"
#include "mavo/cad/inventor/KespProgress.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Format.h"
#include "platform/basic/Like.h"
#include "platform/desktop/MsgBox.h"
#include "platform/inventor/InventorAnnotations.h"
#include "platform/inventor/InventorDrawing.h"
#include "quorvanet/IclsFunc.h"

namespace {

constexpr int kLeaderNoteObject = 117473024;
const QString kKesp = QStringLiteral("Kesp");
const QString kOccuNaim = QStringLiteral("OccuNaim");
const QString kOccuKoli = QStringLiteral("OccuKoli");
const QString kOccuPosition = QStringLiteral("OccuPosition");
const QString kLeaderNoteName = QStringLiteral("{Leader Note}");

// ": X = 123 мм  Y = 57 мм" from the note's place on its sheet (cm).
QString PositionText(const inventor::Point2& at)
{
    return QStringLiteral(": X = ") + basic::Format(at[0] * 10, QStringLiteral("0")) + QStringLiteral(" мм  Y = ")
        + basic::Format(at[1] * 10, QStringLiteral("0")) + QStringLiteral(" мм");
}

// The item's name with the position part renewed.
QString RenewedLine(const QString& naim, const QString& position)
{
    const qsizetype colon = naim.lastIndexOf(QLatin1Char(':'));
    if (colon < 0)
        return naim + position;
    return (colon == 0 ? QString() : naim.left(colon)) + position;
}

bool LikeAny(const QString& text, std::initializer_list<const char*> patterns)
{
    for (const char* pattern : patterns)
        if (basic::Like(text, QString::fromUtf8(pattern)))
            return true;
    return false;
}

// The quantity of a leader-note item goes into the field its unit names.
void QuantityFill(clsOccu& record, const QString& koli)
{
    if (LikeAny(koli, {"[1-9]", "[1-9]#", "[1-9]##", "[1-9]###"}))
        record.Pieces = koli;
    else if (LikeAny(koli, {"*[gг]", "*[tт]"}))
        record.Mass = koli;
    else if (LikeAny(koli, {"*[mм]"}))
        record.Lenght(koli);
    else if (LikeAny(koli, {"*[mм]2", "*[mм]^2"}))
        record.Area = koli;
    else if (LikeAny(koli, {"*[mм]3", "*[mм]^3"}))
        record.Volume = koli;
    else
        record.Quantity(QStringLiteral("1"));
}

QString TextValue(const inventor::AttributeSet& set, const QString& name)
{
    return Take(Take(set.Item(name)).Value()).toString();
}

// The model of the view the note's leader is attached to; "" for none.
QString NoteModel(const inventor::DrawingNote& note)
{
    std::optional<inventor::AttachedEntity> entity;
    Try([&] { entity = Take(note.AttachedEntity()); });
    if (!entity)
        Try([&] { entity = Take(Take(Take(note.Leader()).AllLeafNodes().Item(1)).AttachedEntity()); });
    QString model;
    if (entity)
        Try([&] { model = Take(Take(Take(entity->Geometry().Parent()).ReferencedDocumentDescriptor()).FullDocumentName()); });
    return model;
}

} // namespace

qint32 clsKesp::SP_LeaderNoteToItem()
{
    std::optional<inventor::DrawingDocument> drawing;
    Try([&] { drawing = ActiveDrawing(); });
    if (!drawing) {
        desktop::MsgBox(QStringLiteral("Должен быть активным лист сборочного чертежа"),
                        desktop::vbExclamation | desktop::vbOKOnly);
        return 0;
    }
    QList<inventor::DrawingNote> notes;
    Try([&] {
        const inventor::SelectSet selection = drawing->SelectSet();
        const int count = Take(selection.Count());
        for (int s = 1; s <= count; ++s) {
            Try([&] {
                const std::optional<inventor::DrawingObject> object = Take(selection.Item(s));
                if (object && object->Note() && Take(object->Type()) == kLeaderNoteObject)
                    notes.append(*object->Note());
            });
        }
    });
    qint32 marked = 0;
    for (const inventor::DrawingNote& note : notes) {
        Try([&] {
            const QString position = PositionText(Take(note.Position()));
            const inventor::AttributeSets sets = note.AttributeSets();
            if (!Take(sets.NameIsUsed(kKesp))) {
                const inventor::AttributeSet set = Take(sets.Add(kKesp));
                Take(set.Add(kOccuNaim, inventor::kStringType, kLeaderNoteName + position));
                Take(set.Add(kOccuKoli, inventor::kStringType, QStringLiteral("1")));
                ++marked;
                Take(note.Text(position.mid(1)));
                return;
            }
            const inventor::AttributeSet set = Take(sets.Item(kKesp));
            Try([&] {
                if (Take(set.NameIsUsed(kOccuNaim)))
                    Take(Take(set.Item(kOccuNaim)).Value(position));
            });
            Try([&] {
                if (Take(set.NameIsUsed(kOccuKoli)))
                    Take(Take(set.Item(kOccuKoli)).Value(QStringLiteral("1")));
            });
        });
    }
    return marked;
}

qint32 clsKesp::SP_LeaderNotesQuery(const inventor::DrawingDocument& oDrawDoc, IclsFunc* oFunc,
                                    const basic::StrArray2& arrVar, forms::StatusBar* sbOccu, qint32 appVer)
{
    qint32 k = 0, items = 0;
    int sheets = 0;
    Try([&] { sheets = Take(oDrawDoc.Sheets().Count()); });
    for (int s = 1; s <= sheets; ++s) {
        std::optional<inventor::DrawingNotes> notes;
        int count = 0;
        Try([&] {
            notes = Take(oDrawDoc.Sheets().Item(s)).DrawingNotes();
            count = Take(notes->Count());
        });
        for (int j = 1; j <= count; ++j) {
            std::optional<inventor::DrawingNote> note;
            std::optional<inventor::AttributeSet> set;
            Try([&] {
                const inventor::DrawingNote candidate = Take(notes->Item(j));
                if (Take(candidate.Type()) != kLeaderNoteObject)
                    return;
                const inventor::AttributeSets sets = candidate.AttributeSets();
                if (!Take(sets.NameIsUsed(kKesp)))
                    return;
                set = Take(sets.Item(kKesp));
                note = candidate;
            });
            if (!note)
                continue;
            ++k;
            if (qint32(goArrOccu.size()) > k)
                goArrOccu[size_t(k)] = std::make_unique<clsOccu>();
            else
                goArrOccu.push_back(std::make_unique<clsOccu>());
            clsOccu& record = *goArrOccu[size_t(k)];

            const QString model = appVer > 10 ? NoteModel(*note) : QString();
            QString position, text;
            Try([&] { position = PositionText(Take(note->Position())); });
            Try([&] { text = Take(note->Text()); });
            Try([&] {
                if (!Take(set->NameIsUsed(kOccuNaim)))
                    return;
                const QString line = RenewedLine(TextValue(*set, kOccuNaim), position);
                record.ThisLeaderNote = true;
                record.LineNew = line;
                record.LineOld = line;
                record.PoziOld(oFunc ? oFunc->ExtractNaturalNumber(text) : QString());
                record.ShIndex = s;
                record.FileName = kLeaderNoteName + QLatin1Char(' ') + QString::number(++items);
                KespPanelText(sbOccu, QStringLiteral("rec"), QString::number(items));

                int v = 0;
                if (appVer > 10 && !model.isEmpty()) {
                    v = -1;
                    for (int e = 0; e <= arrVar.UBound(2) && v < 0; ++e)
                        if (arrVar.UBound(1) >= 15 && arrVar(15, e) == model)
                            v = e;
                } else if (appVer > 10 && arrVar.UBound(2) > 0) {
                    desktop::MsgBox(QStringLiteral("   Вероятно линия-выноска ") + position.mid(1)
                                        + QStringLiteral(" не подсоединена к линиям вида.\r\n"
                                                         "Это не позволит включить ее в соответствующее виду исполнение.\r\n"
                                                         "Линия-выноска будет включена в исполнение \"")
                                        + arrVar(5, 0) + QLatin1Char('"'),
                                    desktop::vbOKOnly);
                }
                if (v >= 0 && arrVar.UBound(1) >= 6 && v <= arrVar.UBound(2)) {
                    record.VarCode = arrVar(5, v);
                    record.VarNumb = arrVar(6, v);
                }
            });
            Try([&] {
                if (Take(set->NameIsUsed(kOccuPosition)))
                    Take(Take(set->Item(kOccuPosition)).Value(qint64(k)));
                else
                    Take(set->Add(kOccuPosition, inventor::kIntegerType, qint64(k)));
                record.OccuPosition = qint32(Take(Take(set->Item(kOccuPosition)).Value()).toLongLong());
            });
            Try([&] {
                if (Take(set->NameIsUsed(kOccuKoli)))
                    QuantityFill(record, TextValue(*set, kOccuKoli));
            });
        }
    }
    return k;
}
