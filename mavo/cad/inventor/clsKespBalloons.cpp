// The item numbers a sheet of the assembly drawing shows: the references
// after "поз." in its texts, the leader notes that stand for specification
// items and the balloons, brought in line with the numbered specification.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/cad/inventor/KespOccuTools.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/SpecSort.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Format.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/inventor/InventorAnnotations.h"
#include "platform/inventor/InventorTables.h"

namespace {

constexpr int kLeaderNote = 117473024;
constexpr int kIntegerValue = 14593;
constexpr int kTextValue = 14595;

const QString kExcluded = QStringLiteral("—");
const QString kSetKesp = QStringLiteral("Kesp");

// The attribute of the set, its value set to `value`; added with that type
// when the set lacks it.
void AttributeSetOrAdd(const inventor::AttributeSet& set, const QString& name, int valueType, const QVariant& value)
{
    if (Take(set.NameIsUsed(name)))
        Take(Take(set.Item(name)).Value(value));
    else
        Take(set.Add(name, valueType, value));
}

// Each sketch's text boxes: a rewritten text goes back in edit mode.
void SketchTextsRenumber(const inventor::DrawingSketches& sketches)
{
    for (int s = 1; s <= Take(sketches.Count()); ++s) {
        const inventor::DrawingSketch sketch = Take(sketches.Item(s));
        const inventor::TextBoxes boxes = sketch.TextBoxes();
        for (int t = 1; t <= Take(boxes.Count()); ++t) {
            const inventor::TextBox box = Take(boxes.Item(t));
            QString text = Take(box.FormattedText());
            if (!SP_ItemsReplace(text, QString()))
                continue;
            Take(sketch.Edit());
            Take(box.FormattedText(text));
            Take(sketch.ExitEdit());
        }
    }
}

} // namespace

QString clsKesp::PoziByFullFileName(QString ffn)
{
    for (size_t i = 1; i < goArrOccu.size(); ++i) {
        const clsOccu& rec = *goArrOccu[i];
        if (!rec.ThisZagot && rec.FullFileName == ffn && !rec.LineNew.startsWith(kExcluded))
            return rec.Pozi;
    }
    return QString();
}

QString clsKesp::BalloonTextWithPozi(QString& t, QString& n)
{
    if (t.contains(QStringLiteral("Поз."), Qt::CaseInsensitive)) {
        SP_ItemsReplace(t, n);
        return t;
    }
    const qsizetype bracket = t.indexOf(QLatin1Char('('));
    return bracket >= 1 ? n + t.mid(bracket) : n;
}

void clsKesp::SP_ItemsRenumberInToDrawingTexts(const inventor::Sheet& oSheet)
{
    desktop::Guarded(desktop::OnError(QStringLiteral("SP_ItemsRenumberInToDrawingTexts"), desktop::vbOKOnly), [&] {
        const inventor::DrawingNotes notes = oSheet.DrawingNotes();
        for (int i = 1; i <= Take(notes.Count()); ++i) {
            const inventor::DrawingNote note = Take(notes.Item(i));
            QString text = Take(note.FormattedText());
            if (SP_ItemsReplace(text, QString()))
                Take(note.FormattedText(text));
        }

        SketchTextsRenumber(oSheet.Sketches());
        const inventor::DrawingViews views = oSheet.DrawingViews();
        for (int v = 1; v <= Take(views.Count()); ++v)
            SketchTextsRenumber(Take(views.Item(v)).Sketches());

        const inventor::CustomTables tables = oSheet.CustomTables();
        for (int t = 1; t <= Take(tables.Count()); ++t) {
            const inventor::CustomTable table = Take(tables.Item(t));
            const inventor::TableColumns columns = table.Columns();
            const inventor::TableRows rows = table.Rows();
            for (int c = 1; c <= Take(columns.Count()); ++c) {
                const inventor::TableColumn column = Take(columns.Item(c));
                QString title = Take(column.Title());
                if (SP_ItemsReplace(title, QString()))
                    Take(column.Title(title));
                for (int r = 1; r <= Take(rows.Count()); ++r) {
                    // A cell that cannot be read or written is passed over.
                    Try([&] {
                        const inventor::TableCell cell = Take(Take(rows.Item(r)).Item(c));
                        QString value = Take(cell.Value());
                        if (SP_ItemsReplace(value, QString()))
                            Take(cell.Value(value));
                    });
                }
            }
        }
    });
}

bool clsKesp::LeaderNotesUpdate(const inventor::Sheet& oSheet, qint32 nSheet, qint32& b, qint32& bc,
                                const QString& sDrawOboz, forms::StatusBar* sbOccu)
{
    qint32 count = 0;
    for (size_t i = 1; i < goArrOccu.size(); ++i) {
        if (goArrOccu[i]->ThisLeaderNote && goArrOccu[i]->ShIndex == nSheet)
            ++count;
    }
    bc = count;
    const inventor::Balloons balloons = oSheet.Balloons();
    for (int i = 1; i <= Take(balloons.Count()); ++i)
        bc += Take(Take(balloons.Item(i)).BalloonValueSets().Count());
    b = 0;
    const auto counter = [&] {
        PanelText(sbOccu, QStringLiteral("rec"),
                  ProgressText({QString::number(b), QStringLiteral(" / "), QString::number(bc)}));
    };
    counter();
    PanelText(sbOccu, QStringLiteral("state"),
              ProgressText({sDrawOboz, QStringLiteral(" > "), Take(oSheet.Name()), QStringLiteral(" > "),
                          QStringLiteral(" Обновление номеров позиций на полках линий-выносок"),
                          QStringLiteral("...")}));
    if (LoopStopRequested())
        return false;
    if (count == 0)
        return true;

    const inventor::DrawingNotes notes = oSheet.DrawingNotes();
    for (int i = 1; i <= Take(notes.Count()); ++i) {
        const inventor::DrawingNote note = Take(notes.Item(i));
        if (Take(note.Type()) != kLeaderNote)
            continue;
        const inventor::AttributeSets sets = note.AttributeSets();
        if (!Take(sets.NameIsUsed(kSetKesp)))
            continue;
        const inventor::AttributeSet set = Take(sets.Item(kSetKesp));
        if (!Take(set.NameIsUsed(QStringLiteral("OccuNaim"))))
            continue;
        const inventor::Point2 at = Take(note.Position());
        const QString sTail = QStringLiteral(": X = ") + basic::Format(at[0] * 10, QStringLiteral("0"))
                              + QStringLiteral(" мм  Y = ") + basic::Format(at[1] * 10, QStringLiteral("0"))
                              + QStringLiteral(" мм");
        ++b;
        counter();
        if (LoopStopRequested())
            return false;

        const QString sOccuNaim = Take(Take(set.Item(QStringLiteral("OccuNaim"))).Value()).toString();
        clsOccu* found = nullptr;
        for (size_t k = 1; k < goArrOccu.size() && !found; ++k) {
            if (basic::Trim(goArrOccu[k]->LineOld) == sOccuNaim)
                found = goArrOccu[k].get();
        }
        if (!found)
            continue;
        clsOccu& rec = *found;
        // The name line keeps the item's text and gets the note's place now.
        const qsizetype colon = rec.LineNew.lastIndexOf(QLatin1Char(':'));
        const QString sLine = (colon < 0 ? rec.LineNew : rec.LineNew.left(colon)) + sTail;
        Take(Take(set.Item(QStringLiteral("OccuNaim"))).Value(sLine));
        rec.LineOld = sLine;
        AttributeSetOrAdd(set, QStringLiteral("OccuPosition"), kIntegerValue, qint64(rec.OccuPosition));
        QString sKoli = QStringLiteral("1");
        for (const QString& quantity : {rec.Pieces, rec.Mass, rec.Lenght(), rec.Area, rec.Volume, rec.Quantity()}) {
            if (!quantity.isEmpty()) {
                sKoli = quantity;
                break;
            }
        }
        AttributeSetOrAdd(set, QStringLiteral("OccuKoli"), kTextValue, sKoli);
        QString text = Take(note.Text());
        // A record without an item number (a material, an excluded record)
        // would leave nothing of the note's text: the note keeps it.
        if (rec.Pozi.isEmpty() || rec.Pozi == kExcluded) {
            m_unnumberedNotes.append(text);
            continue;
        }
        Take(note.Text(BalloonTextWithPozi(text, rec.Pozi)));
    }
    return true;
}

void clsKesp::SP_BalloonUpdate(const inventor::Sheet& oSheet, qint32& b, qint32& bc, forms::StatusBar* sbOccu)
{
    // Every step on its own: a failure is shown and the next step runs.
    const desktop::OnError onError(QStringLiteral("SP_BalloonUpdate"), desktop::vbOKOnly);
    const auto step = [&](auto&& body) { desktop::Guarded(onError, body); };
    const inventor::Balloons balloons = oSheet.Balloons();
    int nBalloons = 0;
    step([&] { nBalloons = Take(balloons.Count()); });
    for (int i = 1; i <= nBalloons; ++i) {
        std::optional<inventor::BalloonValueSets> values;
        int nValues = 0;
        step([&] {
            values = Take(balloons.Item(i)).BalloonValueSets();
            nValues = Take(values->Count());
        });
        for (int j = 1; j <= nValues; ++j) {
            ++b;
            PanelText(sbOccu, QStringLiteral("rec"),
                      ProgressText({QString::number(b), QStringLiteral(" / "), QString::number(bc)}));
            if (LoopStopRequested())
                return;
            std::optional<inventor::BalloonValueSet> value;
            step([&] { value = Take(values->Item(j)); });
            if (!value)
                continue;
            QString sShown;
            step([&] { sShown = basic::Trim(Take(value->OverrideValue())); });
            QString sFile;
            Try([&] {
                const QList<inventor::DocumentDescriptor> files = Take(value->ReferencedFiles());
                if (!files.isEmpty())
                    sFile = Take(files.first().FullFileName());
            });
            if (sFile.isEmpty()) {
                step([&] { Take(value->OverrideValue(QStringLiteral("Файл не определен"))); });
                continue;
            }
            QString n = PoziByFullFileName(sFile);
            if (n.isEmpty())
                continue;
            step([&] { Take(value->ItemNumber(n)); });
            const QString sNew = n == kExcluded ? n : BalloonTextWithPozi(sShown, n);
            step([&] {
                if (sNew != Take(value->ItemNumber()))
                    Take(value->OverrideValue(sNew));
            });
        }
    }
}
