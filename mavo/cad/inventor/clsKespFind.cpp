// Find and replace over the texts of the active drawing: the chosen sheets
// and kinds of object, or the objects the user has selected.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/CommonMCADTexts.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/StatusBar.h"
#include "platform/inventor/InventorApplication.h"

#include <algorithm>

namespace {

// Thrown by the status and the stop checks of the walk when the user asked
// to stop: the run ends at once, without a message, the panel keeping its
// last text.
struct FindStopped {};

enum FindKind : int {
    kSheetNames = 0,
    kSheetSketches = 1,
    kViewSketches = 2,
    kViewNames = 3,
    kViewLabels = 4,
    kNotes = 5,
    kSymbols = 6,
    kBalloons = 7,
    kDimensions = 8,
    kTitleBlocks = 9,
    kPartsLists = 10,
    kCustomTables = 14,
    kHoleTables = 18,
    kRevisionTables = 22,
};

QString KindLabel(int kind)
{
    switch (kind) {
    case kSheetNames: return QStringLiteral("Names Sheets");
    case kSheetSketches: return QStringLiteral("Sketches Sheets");
    case kViewSketches: return QStringLiteral("Sketches Views");
    case kViewNames: return QStringLiteral("Names Views");
    case kViewLabels: return QStringLiteral("Labels Views");
    case kNotes: return QStringLiteral("Leader Notes");
    case kSymbols: return QStringLiteral("Sketched Symbols");
    case kBalloons: return QStringLiteral("Balloons Override");
    case kDimensions: return QStringLiteral("Dimensions");
    case kTitleBlocks: return QStringLiteral("Title Block");
    default: return QString();
    }
}

constexpr int kDimensionTypes[] = {117454848, 117456896, 117474560, 117474816, 117475072, 117475328, 117484800};

// One run's values, and the steps every kind of object shares.
class FindRun {
public:
    FindRun(clsKesp& kesp, bool bReplace, const QString& sFind, const QString& sReplace, qint32 nCompareMetod,
            bool bWholeWord, bool bFindByMask, bool bSelDim, forms::Panel* oPanel,
            clsKesp::FindReplaceCounts& counts)
        : m_kesp(kesp), m_replace(bReplace), m_find(sFind), m_replacement(sReplace), m_compare(nCompareMetod),
          m_wholeWord(bWholeWord), m_mask(bFindByMask), m_selDim(bSelDim), m_panel(oPanel), m_counts(counts)
    {
    }

    // The status base: sheet > kind (> sketch)...
    void Base(const QString& sheetName, const QString& label, const QString& sketchName = QString())
    {
        m_base = sheetName + QStringLiteral(" > ") + label
                 + (sketchName.isNull() ? QString() : QStringLiteral(" > ") + sketchName) + QStringLiteral("...");
    }
    void Find() const { Status(QStringLiteral("Поиск ")); }
    void Replace() const { Status(QStringLiteral("Замена ")); }
    void Check() const
    {
        if (LoopStopRequested())
            throw FindStopped{};
    }

    // A plain text searched and, when it was replaced in, written back.
    template <class Write>
    void PlainText(QString text, int kind, Write&& write)
    {
        if (!Counted(text, kind))
            return;
        Replace();
        write(text);
        Find();
    }

    // A text of the object-text layer.
    void ObjectText(const KespTextObject& object, int kind,
                    const std::optional<inventor::DrawingSketch>& sketch = std::nullopt, bool selDim = false)
    {
        m_kesp.FT_ObjectTextReplace(object, m_replace, m_find, m_replacement, QStringLiteral("Поиск ") + m_base,
                                    QStringLiteral("Замена ") + m_base, m_counts[0][kind], m_counts[1][kind],
                                    m_compare, m_wholeWord, m_mask, m_panel, sketch, selDim);
        AfterLayer();
    }

    // Every text box of a sketch.
    void SketchTexts(const inventor::DrawingSketch& sketch, int kind, const std::function<void()>& beforeEach = {})
    {
        const inventor::TextBoxes boxes = sketch.TextBoxes();
        const int count = Take(boxes.Count());
        for (int j = 1; j <= count; ++j) {
            if (beforeEach)
                beforeEach();
            ObjectText(Take(boxes.Item(j)), kind, sketch);
            Check();
        }
    }

    // The prompted texts of a sketched symbol or a title block: a text the
    // host refuses, and that reads back as it was, counts as not replaced.
    template <class Owner>
    void PromptedTexts(const Owner& owner, int kind, bool statusPerBox)
    {
        const inventor::TextBoxes boxes = Take(owner.Definition()).Sketch().TextBoxes();
        const int count = Take(boxes.Count());
        for (int j = 1; j <= count; ++j) {
            const inventor::TextBox box = Take(boxes.Item(j));
            if (statusPerBox)
                Find();
            QString text = Take(owner.GetResultText(box));
            Check();
            const qint32 kept = m_counts[1][kind];
            if (!Counted(text, kind))
                continue;
            Replace();
            bool written = false;
            Try([&] {
                Take(owner.SetPromptResultText(box, text));
                written = true;
            });
            if (!written) {
                QString back;
                bool read = false;
                Try([&] {
                    back = Take(owner.GetResultText(box));
                    read = true;
                });
                if (!read || back != text)
                    m_counts[1][kind] = kept;
            }
            Find();
        }
    }

    // A balloon's values; in the selection mode an empty override value
    // gives way to the value shown.
    void BalloonValues(const inventor::Balloon& balloon, bool valueWhenNoOverride)
    {
        const inventor::BalloonValueSets sets = balloon.BalloonValueSets();
        const int count = Take(sets.Count());
        for (int j = 1; j <= count; ++j) {
            const inventor::BalloonValueSet set = Take(sets.Item(j));
            QString text = Take(set.OverrideValue());
            if (valueWhenNoOverride) {
                if (text.isEmpty())
                    text = Take(set.Value());
                Find();
            } else {
                Check();
            }
            PlainText(text, kBalloons, [&](const QString& t) { Take(set.OverrideValue(t)); });
        }
    }

    // One table of a kind, then the kind's totals.
    template <class AnyTable>
    void Table(const QString& sheetName, const AnyTable& table, qint32& tablesCount, int kind,
               const clsKesp::FindInKinds& findIn)
    {
        m_kesp.FT_TableFindReplace(sheetName, m_find, m_replacement, m_replace, table, tablesCount, findIn, m_counts,
                                   kind + 1, kind + 2, kind + 3, m_compare, m_wholeWord, m_mask, m_panel);
        AfterLayer();
    }
    void Totals(int kind)
    {
        for (auto& row : m_counts)
            row[kind] = row[kind + 1] + row[kind + 2] + row[kind + 3];
    }

    bool SelDim() const { return m_selDim; }

private:
    bool Counted(QString& text, int kind)
    {
        return TextReplaceCount(text, m_replace, m_find, m_replacement, m_counts[0][kind], m_counts[1][kind],
                                m_compare, m_wholeWord, m_mask);
    }
    void Status(const QString& verb) const
    {
        if (StatusTextSetStop(m_panel, verb + m_base))
            throw FindStopped{};
    }
    // The layers end at once on a stop request and leave it set.
    static void AfterLayer()
    {
        if (gbStop)
            throw FindStopped{};
    }

    clsKesp& m_kesp;
    bool m_replace;
    QString m_find;
    QString m_replacement;
    qint32 m_compare;
    bool m_wholeWord;
    bool m_mask;
    bool m_selDim;
    forms::Panel* m_panel;
    clsKesp::FindReplaceCounts& m_counts;
    QString m_base;
};

// The sheet's name before its position suffix.
QString SheetBaseName(const QString& name)
{
    const int colon = basic::InStrRev(name, QStringLiteral(":"));
    return colon > 0 ? basic::Left(name, colon - 1) : name;
}

template <class Tables>
void SheetTables(FindRun& run, const QString& sheetName, const Tables& tables, int kind,
                 const clsKesp::FindInKinds& findIn)
{
    qint32 tablesCount = 0;
    const int count = Take(tables.Count());
    for (int t = 1; t <= count; ++t)
        run.Table(sheetName, Take(tables.Item(t)), tablesCount, kind, findIn);
    run.Totals(kind);
}

} // namespace

void clsKesp::FT_FindReplaceText(bool bReplace, const QString& sFind, const QString& sReplace, qint32 nCompareMetod,
                                 bool bWholeWord, bool bFindByMask, bool bOnlySelected, const QList<bool>& bArrSheets,
                                 FindInKinds& bArrFindIn, FindReplaceCounts& arrFindReplace, bool bSelDim,
                                 forms::Panel* oPanel, qint32& nNullCount)
{
    std::optional<inventor::DrawingDocument> drawing;
    Try([&] { drawing = ActiveDrawing(); });
    if (!drawing) {
        desktop::MsgBox(QStringLiteral("Должен быть активным чертеж"), desktop::vbExclamation);
        return;
    }
    FindRun run(*this, bReplace, sFind, sReplace, nCompareMetod, bWholeWord, bFindByMask, bSelDim, oPanel,
                arrFindReplace);
    const auto zoom = [&] {
        Take(Take(Take(oAipApp->CommandManager()).ControlDefinitions(QStringLiteral("AppZoomWindowCmd"))).Execute());
    };

    const auto searchSketches = [&](const QString& sheetName, const inventor::DrawingSketches& sketches, int kind,
                                    const std::function<void()>& beforeEach) {
        const int count = Take(sketches.Count());
        for (int k = 1; k <= count; ++k) {
            const inventor::DrawingSketch sketch = Take(sketches.Item(k));
            run.Base(sheetName, KindLabel(kind), Take(sketch.Name()));
            run.SketchTexts(sketch, kind, beforeEach);
        }
    };

    const auto searchSheet = [&](const inventor::Sheet& sheet) {
        const QString sheetName = Take(sheet.Name());
        if (bArrFindIn[kSheetNames]) {
            run.Base(sheetName, KindLabel(kSheetNames));
            run.Find();
            run.PlainText(SheetBaseName(sheetName), kSheetNames, [&](const QString& t) { Take(sheet.Name(t)); });
        }
        if (bArrFindIn[kSheetSketches])
            searchSketches(sheetName, sheet.Sketches(), kSheetSketches, zoom);
        if (bArrFindIn[kViewSketches] || bArrFindIn[kViewNames] || bArrFindIn[kViewLabels]) {
            const inventor::DrawingViews views = sheet.DrawingViews();
            const int count = Take(views.Count());
            for (int v = 1; v <= count; ++v) {
                const inventor::DrawingView view = Take(views.Item(v));
                if (bArrFindIn[kViewSketches])
                    searchSketches(sheetName, view.Sketches(), kViewSketches, {});
                if (bArrFindIn[kViewNames]) {
                    run.Base(sheetName, KindLabel(kViewNames));
                    run.Find();
                    run.Check();
                    run.PlainText(Take(view.Name()), kViewNames, [&](const QString& t) { Take(view.Name(t)); });
                }
                if (bArrFindIn[kViewLabels]) {
                    run.Base(sheetName, KindLabel(kViewLabels));
                    run.ObjectText(view.Label(), kViewLabels);
                    run.Check();
                }
            }
        }
        if (bArrFindIn[kNotes]) {
            run.Base(sheetName, KindLabel(kNotes));
            const inventor::DrawingNotes notes = sheet.DrawingNotes();
            const int count = Take(notes.Count());
            for (int n = 1; n <= count; ++n) {
                run.ObjectText(Take(notes.Item(n)), kNotes);
                run.Check();
            }
        }
        if (bArrFindIn[kSymbols]) {
            run.Base(sheetName, KindLabel(kSymbols));
            const inventor::SketchedSymbols symbols = sheet.SketchedSymbols();
            const int count = Take(symbols.Count());
            for (int n = 1; n <= count; ++n) {
                run.Find();
                run.PromptedTexts(Take(symbols.Item(n)), kSymbols, false);
            }
        }
        if (bArrFindIn[kBalloons]) {
            run.Base(sheetName, KindLabel(kBalloons));
            const inventor::Balloons balloons = sheet.Balloons();
            const int count = Take(balloons.Count());
            for (int n = 1; n <= count; ++n) {
                run.Find();
                run.BalloonValues(Take(balloons.Item(n)), false);
            }
        }
        if (bArrFindIn[kDimensions]) {
            run.Base(sheetName, KindLabel(kDimensions));
            const inventor::DrawingDimensions dimensions = sheet.DrawingDimensions();
            const int count = Take(dimensions.Count());
            for (int n = 1; n <= count; ++n) {
                run.ObjectText(Take(dimensions.Item(n)).Text(), kDimensions, std::nullopt, bSelDim);
                run.Check();
            }
        }
        if (bArrFindIn[kTitleBlocks]) {
            run.Base(sheetName, KindLabel(kTitleBlocks));
            if (const std::optional<inventor::TitleBlock> block = Take(sheet.TitleBlock()))
                run.PromptedTexts(*block, kTitleBlocks, true);
        }
        if (bArrFindIn[kPartsLists])
            SheetTables(run, sheetName, sheet.PartsLists(), kPartsLists, bArrFindIn);
        if (bArrFindIn[kCustomTables])
            SheetTables(run, sheetName, sheet.CustomTables(), kCustomTables, bArrFindIn);
        if (bArrFindIn[kHoleTables])
            SheetTables(run, sheetName, sheet.HoleTables(), kHoleTables, bArrFindIn);
        if (bArrFindIn[kRevisionTables])
            SheetTables(run, sheetName, sheet.RevisionTables(), kRevisionTables, bArrFindIn);
    };

    bool selectionSearched = false;
    const bool stopped = desktop::Guarded(
        desktop::OnError(QStringLiteral("FT_FindReplaceText"), desktop::vbOKOnly), true, [&] {
            try {
                const inventor::Sheets sheets = drawing->Sheets();
                const int count = Take(sheets.Count());
                for (int i = 1; i <= count; ++i) {
                    std::optional<inventor::Sheet> sheet;
                    if (bArrSheets.value(0)) {
                        sheet = Take(sheets.ActiveSheet());
                        if (!sheet) {
                            desktop::MsgBox(QStringLiteral("Текущий лист не доступен"), desktop::vbExclamation);
                            return true;
                        }
                        if (bOnlySelected) {
                            const inventor::SelectSet selection = drawing->SelectSet();
                            const int selected = Take(selection.Count());
                            if (selected == 0) {
                                desktop::MsgBox(QStringLiteral("Нет выделенных объектов"), desktop::vbExclamation);
                                return true;
                            }
                            QList<std::optional<inventor::DrawingObject>> objects;
                            for (int s = 1; s <= selected; ++s)
                                objects.append(Take(selection.Item(s)));
                            FT_FindReplaceInSelected(objects, bReplace, sFind, sReplace, bArrFindIn, arrFindReplace,
                                                     bSelDim, nCompareMetod, bWholeWord, bFindByMask, oPanel,
                                                     nNullCount);
                            selectionSearched = true;
                            break;
                        }
                    } else if (bArrSheets.value(i)) {
                        sheet = Take(sheets.Item(i));
                    }
                    if (sheet)
                        searchSheet(*sheet);
                    if (bArrSheets.value(0))
                        break;
                }
            } catch (const FindStopped&) {
                return true;
            }
            return false;
        });
    // A stop in the selected objects ends their work, and the run with it.
    if (stopped || (selectionSearched && gbStop))
        return;
    if (oPanel)
        oPanel->Text(QString());
}

void clsKesp::FT_FindReplaceInSelected(const QList<std::optional<inventor::DrawingObject>>& oSelected, bool bReplace,
                                       const QString& sFind, const QString& sReplace, FindInKinds& bArrFindIn,
                                       FindReplaceCounts& arrFindReplace, bool bSelDim, qint32 nCompareMetod,
                                       bool bWholeWord, bool bFindByMask, forms::Panel* oPanel, qint32& nNullCount)
{
    FindRun run(*this, bReplace, sFind, sReplace, nCompareMetod, bWholeWord, bFindByMask, bSelDim, oPanel,
                arrFindReplace);
    qint32 tablesCount = 0; // over the whole selection
    const auto met = [&](int kind) { bArrFindIn[kind] = true; };
    const auto table = [&](const auto& t, int kind) {
        if (!bArrFindIn[kind]) {
            for (int k = kind; k <= kind + 3; ++k)
                bArrFindIn[k] = true;
        }
        run.Table(Take(Take(t.Parent()).Name()), t, tablesCount, kind, bArrFindIn);
        run.Totals(kind);
        run.Check();
    };
    desktop::Guarded(desktop::OnError(QStringLiteral("FT_FindReplaceInSelected"), desktop::vbOKOnly), [&] {
        try {
            for (const std::optional<inventor::DrawingObject>& object : oSelected) {
                if (!object) {
                    ++nNullCount;
                    continue;
                }
                const int type = Take(object->Type());
                if (type == inventor::kSketchObject && object->Sketch()) {
                    const inventor::DrawingSketch sketch = *object->Sketch();
                    const inventor::DrawingObject parent = Take(sketch.Parent());
                    const int parentType = Take(parent.Type());
                    int kind = 0;
                    QString sheetName;
                    if (parentType == inventor::kSheetSketchObject && parent.Sheet()) {
                        kind = kSheetSketches;
                        sheetName = Take(parent.Sheet()->Name());
                    } else if (parentType == inventor::kDrawingViewObject && parent.View()) {
                        kind = kViewSketches;
                        sheetName = Take(Take(parent.View()->Parent()).Name());
                    } else {
                        continue;
                    }
                    met(kind);
                    run.Base(sheetName, KindLabel(kind), Take(sketch.Name()));
                    run.SketchTexts(sketch, kind);
                } else if (type == inventor::kSketchedSymbolObject && object->Symbol()) {
                    met(kSymbols);
                    run.Base(Take(Take(object->Symbol()->Parent()).Name()), KindLabel(kSymbols));
                    run.PromptedTexts(*object->Symbol(), kSymbols, true);
                } else if (type == inventor::kTitleBlockObject && object->TitleBlock()) {
                    met(kTitleBlocks);
                    run.Base(Take(object->TitleBlock()->Parent().Name()), QStringLiteral("Title Blocks"));
                    run.PromptedTexts(*object->TitleBlock(), kTitleBlocks, true);
                } else if (type == inventor::kBalloonObject && object->Balloon()) {
                    met(kBalloons);
                    run.Base(Take(Take(object->Balloon()->Parent()).Name()), KindLabel(kBalloons));
                    run.BalloonValues(*object->Balloon(), true);
                } else if (std::ranges::find(kDimensionTypes, type) != std::end(kDimensionTypes)
                           && object->Dimension()) {
                    met(kDimensions);
                    run.Base(Take(Take(object->Dimension()->Parent()).Name()), KindLabel(kDimensions));
                    run.ObjectText(object->Dimension()->Text(), kDimensions, std::nullopt, bSelDim);
                    run.Check();
                } else if (type == inventor::kDrawingViewLabelObject && object->Label()) {
                    met(kViewLabels);
                    run.Base(Take(Take(Take(object->Label()->Parent()).Parent()).Name()), KindLabel(kViewLabels));
                    run.ObjectText(*object->Label(), kViewLabels);
                    run.Check();
                } else if ((type == inventor::kGeneralNoteObject || type == inventor::kLeaderNoteObject)
                           && object->Note()) {
                    // Both kinds of note, whichever code the host gives a
                    // leader note.
                    met(kNotes);
                    run.Base(Take(Take(object->Note()->Parent()).Name()), KindLabel(kNotes));
                    run.ObjectText(*object->Note(), kNotes);
                    run.Check();
                } else if (type == inventor::kPartsListObject && object->PartsList()) {
                    table(*object->PartsList(), kPartsLists);
                } else if (type == inventor::kCustomTableObject && object->Table()) {
                    table(*object->Table(), kCustomTables);
                } else if (type == inventor::kHoleTableObject && object->Table()) {
                    table(*object->Table(), kHoleTables);
                } else if (type == inventor::kRevisionTableObject && object->Table()) {
                    table(*object->Table(), kRevisionTables);
                }
            }
        } catch (const FindStopped&) {
        }
    });
}

QString clsKesp::FT_SheetsList(qint32& nActiveSheetNumber, forms::Panel* pnStatus)
{
    if (!IsDrawDoc(pnStatus))
        return QString();
    QStringList numbers;
    Try([&] {
        const inventor::Sheets sheets = oCurDrawDoc->Sheets();
        const std::optional<inventor::Sheet> active = Take(sheets.ActiveSheet());
        const int count = Take(sheets.Count());
        for (int i = 1; i <= count; ++i) {
            if (active && Take(sheets.Item(i)) == *active)
                nActiveSheetNumber = i;
            numbers.append(QString::number(i));
        }
    });
    return numbers.join(QStringLiteral(", "));
}
