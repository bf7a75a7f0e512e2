// Title-block texts of an Inventor drawing and the attribute record: a
// title block's prompted entries receive an ordered list of texts (46 for
// a first-sheet form, 11 for a following-sheet form) and are read back by
// the attribute code in each entry's prompt.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/CommonMCADMassScale.h"
#include "mavo/cad/catia/CommonMCADTitleFit.h"
#include "mavo/cad/catia/CommonMCADTitleText.h"
#include "mavo/cad/inventor/KespOccuTools.h"
#include "mavo/cad/inventor/KespSheetTools.h"
#include "mavo/common/modCommon.h"
#include "platform/basic/BasicError.h"
#include "platform/basic/Like.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Events.h"
#include "platform/inventor/FormattedText.h"
#include "platform/inventor/InventorAnnotations.h"
#include "quorvanet/IclsAttDoc.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// Writes the texts of a record into the title blocks of a drawing's sheets and reads them back
// into the record. The two directions use different keys: writing hands over a list matched to the
// prompted entries by place, while reading finds each entry by the code in its prompt, so a change
// to a form's entries touches both. Writing builds the list for a sheet, puts in the sheet number,
// fits the name and only then replaces the block. Reading takes one title block first, then fills
// gaps from the model shown in the first view. A separate approval text lives in a sketch of its
// own, marked with the attribute set named here.
const QString kObozLU = QStringLiteral("OBOZ_LU");
const QString kChange = QStringLiteral("Зам.");

// The codes of prompted entries in the order a reading looks for them, so
// that a prompt holding two of them ("MATE2" also holds no "MATE1") is
// taken by the first.
const QStringList kReadOrder{"PROJ", "PERV", "SPRA", "IZME", "IZML", "NDOC", "IZMD", "DESI", "CHEC", "TCON",
                             "ADDB", "ADDF", "NCON", "APPR", "DESD", "CHED", "TCOD", "ADDD", "NCOD", "APPD",
                             "ALIT", "ADOC", "ICUS", "OBOZ", "NAIM1", "NAIM2", "NAIM3", "TDOC", "MATE1",
                             "MATE2", "MATE3", "LITE", "L2", "L3", "MASS", "SCAL", "PAGE", "FIRM1", "FIRM2",
                             "FIRM3", "INPO", "INPD", "INVZ", "INDU", "INDD"};

// The decimal digits at the end of a sheet's name ("Лист:3" gives "3").
QString TrailingDigits(const QString& name)
{
    // A name without digits at its end gives an empty string; the check on i keeps a name made of
    // digits alone from running past its start.
    qsizetype i = name.size();
    while (i > 0 && name[i - 1].isDigit())
        --i;
    return name.mid(i);
}

// A text split at its first blank: before it, and the trimmed rest.
void SplitAtBlank(const QString& text, QString& sOboz, QString& sNaim)
{
    // Without a blank the whole text goes to sOboz and sNaim is empty. "AB.01 Вал малый" gives
    // "AB.01" and "Вал малый": later blanks stay in the name.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    sOboz = blank < 0 ? text : text.left(blank);
    sNaim = blank < 0 ? QString() : text.mid(blank).trimmed();
}

// The places of the name's three lines in a first-sheet prompt list.
constexpr int kNaimPrompt = 28;

// A name too long for its three lines at the frame's font goes into them
// wrapped at its blanks, in the font at which it fits: the definition's
// entries NAIM1 to NAIM3 take that font, and give it back for a name that
// fits as it is.
void NameToItsCell(const inventor::TitleBlockDefinition& definition, QStringList& prompts, const QString& sNaimDB)
{
    // The outer loop runs over the lines and the inner one over the boxes, so entries[0] is NAIM1
    // whatever order the definition keeps its boxes in. The indexes are used again below on the
    // sketch opened for editing.
    const inventor::TextBoxes boxes = definition.Sketch().TextBoxes();
    QList<int> entries; // NAIM1 to NAIM3, by index
    double width = 0;
    for (int line = 1; line <= 3; ++line) {
        for (int i = 1, count = Take(boxes.Count()); i <= count; ++i) {
            const inventor::TextBox box = Take(boxes.Item(i));
            if (inventor::PromptOf(Take(box.FormattedText())) == QStringLiteral("NAIM%1").arg(line)) {
                entries.append(i);
                // Inventor measures in centimetres: a box 7 wide gives 70 mm, of which 68 are left
                // for the text.
                if (line == 1)
                    width = Take(box.Width()) * 10 - 2; // mm, 1 mm clear of each side
            }
        }
    }
    const TitleCell cell = TitleCellOf(QStringLiteral("NAIM"));
    // A missing or doubled NAIM entry makes the count differ from three; then neither the texts
    // nor the definition are touched.
    if (entries.size() != 3 || width <= 0)
        return;
    bool fits = true;
    // Reads places 28 to 30, so the list has to be the long first-sheet one; the caller checks its
    // size before coming here. One line that wraps is enough to have the whole name laid out
    // again.
    for (int line = 0; line < 3; ++line)
        fits = fits && TitleTextWrap(prompts[kNaimPrompt + line], width, cell.fontSize).size() == 1;
    double font = cell.fontSize;
    if (!fits) {
        // The fit is worked out on the undivided name, not on the three lines, since their old
        // breaks no longer count. Fewer than three lines leave the rest empty through value().
        // Should the wrap still give five, the third entry takes lines three to five joined by
        // blanks, so no word is lost.
        font = TitleTextFontToFit(sNaimDB, width, cell.height, cell.fontSize, 3);
        const QStringList lines = TitleTextWrap(sNaimDB, width, font);
        for (int line = 0; line < 3; ++line)
            prompts[kNaimPrompt + line] = line < 2 || lines.size() <= 3 ? lines.value(line)
                                                                        : lines.mid(2).join(QLatin1Char(' '));
    }
    // Matches just the override written below around a bare name prompt. Stripping it first keeps
    // repeated runs from nesting one override in another, and lets a short name return to the
    // plain prompt. Text formatted in another way does not match and is kept as it stands.
    static const QRegularExpression kSized(QStringLiteral("^<StyleOverride FontSize='[0-9.]+'>(<Prompt>NAIM[123]</Prompt>)</StyleOverride>$"));
    std::optional<inventor::DrawingSketch> sketch;
    for (int line = 0; line < 3; ++line) {
        const QString formatted = Take(Take(boxes.Item(entries[line])).FormattedText());
        const QString plain = kSized.match(formatted).hasMatch() ? kSized.match(formatted).captured(1) : formatted;
        // The font size goes from millimetres to centimetres: 2.5 is written as 0.25.
        const QString wanted = font < cell.fontSize
                                   ? QStringLiteral("<StyleOverride FontSize='%1'>").arg(font / 10) + plain
                                         + QStringLiteral("</StyleOverride>")
                                   : plain;
        // An entry that already has the wanted form is passed over, and the definition is opened
        // for editing only at the first real change. A run that changes nothing therefore leaves
        // the definition alone.
        if (wanted == formatted)
            continue;
        if (!sketch)
            sketch = Take(definition.Edit());
        Take(Take(sketch->TextBoxes().Item(entries[line])).FormattedText(wanted));
    }
    // The argument true saves the edit; it is closed once, after all three lines.
    if (sketch)
        Take(definition.ExitEdit(true));
}

} // namespace

// The last character of the definition's name picks the form. The texts carry no codes, so their
// order is the whole contract with the form's prompted entries. Places 28 to 30 (the name) and 45
// (the page) are also addressed by number elsewhere, and the size 46 serves as the sign of a
// first-sheet form; adding or moving an entry means changing those too.
QStringList clsKesp::TitleBlockPromptStrings(IclsAttDoc& oAD, const QString& sDefinitionName)
{
    const auto t = [](const QString& text) { return text.trimmed(); };
    if (basic::Like(sDefinitionName, QStringLiteral("*1"))) {
        // The three cells of the litera column.
        QString lite[3];
        // Blanks are removed from a copy, so "См. табл." and "См.табл." are both recognised; the
        // record keeps its own spelling.
        QString compact = oAD.aLite();
        compact.remove(QLatin1Char(' '));
        if (compact.contains(QStringLiteral("См.табл."), Qt::CaseInsensitive)) {
            lite[0] = QStringLiteral("См.");
            lite[1] = QStringLiteral("та");
            lite[2] = QStringLiteral("бл");
        } else {
            const QString pos = oAD.aLitePos();
            // The position picks the one cell that gets the letter: with "1" the list shows it in
            // the middle cell. Any other text, an empty one included, gives -1 and leaves all
            // three cells blank.
            const int cell = pos == QLatin1String("1") ? 1 : pos == QLatin1String("2") ? 2 : pos == QLatin1String("0") ? 0 : -1;
            if (cell >= 0)
                lite[cell] = t(oAD.aLite());
        }
        // "Project" and the editor's placeholder "Проект" name no project.
        QString proj = t(oAD.aProj());
        if (proj.compare(QLatin1String("Project"), Qt::CaseInsensitive) == 0
            || proj.compare(QStringLiteral("Проект"), Qt::CaseInsensitive) == 0)
            proj.clear();
        // The designation is needed twice, at places 0 and 18. The three litera cells are not
        // neighbours: they stand at places 20, 22 and 26.
        return {t(oAD.aOboz()),  t(oAD.aChec()),  t(oAD.aNcon()),  t(oAD.aTcon()),  t(oAD.aIzme()),
                t(oAD.aDesi()),  t(oAD.aAppr()),  t(oAD.aAppd()),  t(oAD.aNcod()),  t(oAD.aAddf()),
                t(oAD.aChed()),  t(oAD.aTcod()),  t(oAD.aDesd()),  t(oAD.aAddb()),  t(oAD.aAddd()),
                t(oAD.aNdoc()),  t(oAD.aIzmd()),  oAD.aScal(),     t(oAD.aOboz()),  oAD.aMass(),
                lite[0],         proj,
                lite[1],         t(oAD.aPerv()),  t(oAD.aAlit()),  t(oAD.aAdoc()),  lite[2],
                t(oAD.aTdoc()),  t(oAD.aNaim1()), t(oAD.aNaim2()), t(oAD.aNaim3()), t(oAD.aMate1()),
                t(oAD.aMate2()), t(oAD.aMate3()), t(oAD.aFirm1()), t(oAD.aFirm2()), t(oAD.aFirm3()),
                t(oAD.aIcus()),  t(oAD.aSpra()),  t(oAD.aInpo()),  t(oAD.aInpd()),  t(oAD.aInvz()),
                t(oAD.aIndu()),  t(oAD.aIndd()),  t(oAD.aIzml()),  t(oAD.aPage())};
    }
    if (basic::Like(sDefinitionName, QStringLiteral("*2"))) {
        // The change columns are filled only when the record's mark is exactly "Зам."; otherwise
        // they go out as empty texts, which still hold their places in the list.
        const bool change = oAD.aIzml() == kChange;
        return {t(oAD.aOboz()),
                change ? t(oAD.aIzme()) : QString(),
                change ? t(oAD.aNdoc()) : QString(),
                change ? t(oAD.aIzmd()) : QString(),
                t(oAD.aOboz()),
                t(oAD.aInpo()),
                t(oAD.aInpd()),
                t(oAD.aInvz()),
                t(oAD.aIndu()),
                t(oAD.aIndd()),
                change ? kChange : QString()};
    }
    // A name of neither form gives an empty list, whose size also keeps the first-sheet steps of
    // AttribsToTitleBlocks from running.
    return {};
}

void clsKesp::AttribsFromDrawDoc(IclsAttDoc& oAD, const QString& nameTitle)
{
    // The empty sheet name makes the full reading take the active sheet's name and record it with
    // the drawing's display name. The single blank switches off the material text taken from the
    // model.
    QString sheetName, title = nameTitle, sObozNaimFrom;
    AttribsFromDrawDoc(oAD, QStringLiteral(" "), sheetName, title, sObozNaimFrom, false);
}

void clsKesp::AttribsFromDrawDoc(IclsAttDoc& oAD, const QString& sZagotNaimFrom, QString& sheetName,
                                 QString& nameTitle, QString& sObozNaimFrom, bool bOnlyKg)
{
    // Works in two stages: the title block is read under one guard, then the model is asked step
    // by step. Both variables are declared outside the guard because the second stage needs them
    // to know whether the first found anything.
    std::optional<inventor::DrawingDocument> drawing;
    bool read = false;
    desktop::Guarded(desktop::OnError(QStringLiteral("AttribsFromDrawDoc"), desktop::vbOKOnly), [&] {
        if (!IsDrawDoc()) {
            desktop::MsgBox(QStringLiteral("Должен быть активным чертеж."), desktop::vbOKOnly);
            return;
        }
        drawing = oCurDrawDoc;
        const inventor::Sheets sheets = drawing->Sheets();
        // A name passed in is kept, and then neither the sheet nor the file is written to the
        // record. It does not choose the sheet to be read; the loop below does that by the form's
        // name.
        if (sheetName.isEmpty()) {
            sheetName = Take(Take(sheets.ActiveSheet()).value().Name());
            oAD.aShee(sheetName);
            oAD.aFile(Take(drawing->DisplayName()));
        }
        const int n = Take(sheets.Count());
        // What the drawing shows is read as the first value too, so that
        // the editor marks only what differs from the document.
        oAD.ObozLUFirst(LU_Read(Take(sheets.Item(1))));
        for (int s = 1; s <= n && !read; ++s) {
            const inventor::Sheet sheet = Take(sheets.Item(s));
            const std::optional<inventor::TitleBlock> block = Take(sheet.TitleBlock());
            if (!block)
                continue;
            const inventor::TitleBlockDefinition definition = Take(block->Definition());
            // This is also the caller's variable: when no sheet has a first-sheet form, it ends up
            // with the name of the last definition looked at.
            nameTitle = Take(definition.Name());
            if (!basic::Like(nameTitle, QStringLiteral("*[hv]1")))
                continue;
            // Ends the loop over the sheets after this one, so later first-sheet forms are not
            // read, and opens the way to the model stage.
            read = true;
            const qsizetype a = nameTitle.indexOf(QLatin1Char('A'));
            if (a < 0)
                throw basic::BasicError(5, QStringLiteral("Invalid procedure call or argument"));
            // The form is the name from its first Latin A on: "ESKD_A3h1" gives "A3h1". A name
            // without that letter is an error and stops the reading.
            oAD.aForm(nameTitle.mid(a));
            QString cells[3]; // what the three litera cells show
            bool litera = false;
            QSet<QString> multiLines; // "Naim", "Mate", "Firm" when a line of theirs was read
            const inventor::TextBoxes boxes = definition.Sketch().TextBoxes();
            for (int i = 1, count = Take(boxes.Count()); i <= count; ++i) {
                const inventor::TextBox box = Take(boxes.Item(i));
                const QString f = Take(box.FormattedText());
                const QString v = Take(block->GetResultText(box));
                // The formatted text carries the prompt and its code, the result text what the
                // sheet shows. Of the boxes without a prompt only the one with the sheet count is
                // of use.
                if (!f.contains(QLatin1String("Prompt"))) {
                    if (f.contains(QLatin1String("Number of sheets")))
                        oAD.aPagsFirst(v);
                    continue;
                }
                QString code;
                for (const QString& candidate : kReadOrder) {
                    if (f.contains(candidate)) {
                        code = candidate;
                        break;
                    }
                }
                if (code.isEmpty())
                    continue;
                if (code == QLatin1String("LITE") || code == QLatin1String("L2") || code == QLatin1String("L3")) {
                    litera = true;
                    cells[code == QLatin1String("LITE") ? 0 : code == QLatin1String("L2") ? 1 : 2] = v;
                    // A cell fills the letter only while the record has none, so a value already
                    // there wins. Cells "", "А", "" therefore give "А", and the empty ones change
                    // nothing.
                    if (code == QLatin1String("LITE") && oAD.aLite() == QStringLiteral("См."))
                        oAD.aLite(QStringLiteral("См. табл."));
                    else if (!v.isEmpty() && oAD.aLite().isEmpty())
                        oAD.aLite(v);
                } else if (code == QLatin1String("MASS")) {
                    // What the sheet shows and what the model yields are stored separately; the
                    // scale below is treated the same way.
                    oAD.aMassFirst(v);
                    oAD.TrueMass(GetComponentMass(bOnlyKg));
                } else if (code == QLatin1String("SCAL")) {
                    oAD.aScalFirst(v);
                    oAD.TrueScal(ViewScale());
                } else if (code == QLatin1String("PAGE")) {
                    // The shown text is not used here: a single sheet has no number, and the first
                    // of several is number 1.
                    oAD.aPageFirst(n == 1 ? QString() : QStringLiteral("1"));
                } else if (code.back().isDigit()) {
                    // One line of a multi-line field: its first value is
                    // the whole field once all its lines are read.
                    const QString field = code.left(1) + code.mid(1, 3).toLower();
                    static_cast<void>(oAD.SetProperty(QLatin1Char('a') + field + code.back(), v));
                    multiLines.insert(field);
                } else {
                    // Property names are built from the codes, "OBOZ" giving "aObozFirst", so a
                    // new code in kReadOrder needs a property of that name in the record.
                    static_cast<void>(
                        oAD.SetProperty(QLatin1Char('a') + code.left(1) + code.mid(1).toLower() + "First", v));
                }
            }
            // Done after the loop because the boxes may come in any order, and the joined field is
            // complete only when its last line is in.
            if (multiLines.contains(QStringLiteral("Naim")))
                oAD.aNaimFirst(oAD.aNaim());
            if (multiLines.contains(QStringLiteral("Mate")))
                oAD.aMateFirst(oAD.aMate());
            if (multiLines.contains(QStringLiteral("Firm")))
                oAD.aFirmFirst(oAD.aFirm());
            // A letter written as "См. табл." stands in the three cells as
            // "См.", "та", "бл"; it reads back whole, not as its first cell.
            if (cells[0] == QStringLiteral("См.") && cells[1] == QStringLiteral("та") && cells[2] == QStringLiteral("бл")
                && oAD.aLite() == QStringLiteral("См."))
                oAD.aLite(QStringLiteral("См. табл."));
            if (litera) {
                // The letter the cells show is the first value; a letter the
                // record already held stays its value.
                const QString letter = oAD.aLite();
                const bool table = cells[0] == QStringLiteral("См.") && cells[1] == QStringLiteral("та")
                                   && cells[2] == QStringLiteral("бл");
                QString shown = table ? QStringLiteral("См. табл.") : QString();
                // Unless the cells spell out the table note, the first one that is not empty
                // counts as the shown letter.
                for (int c = 0; c < 3 && shown.isEmpty(); ++c)
                    shown = cells[c];
                oAD.aLiteFirst(shown);
                // Written after the first value on purpose: the letter saved above stands,
                // whatever setting the first value does to it.
                oAD.aLite(letter);
            }
        }
    });
    if (!read || !drawing)
        return;

    // The drawn model: every failing step is skipped.
    std::optional<inventor::Document> model;
    QString ffnModel, sPnum, sDesc;
    // The first view on the first sheet decides which model is meant, even if the title block came
    // from another sheet. Without a view, or when a step fails, the model stays empty and the
    // record keeps what the title block gave.
    Try([&] {
        const inventor::Sheet sheet1 = Take(drawing->Sheets().Item(1));
        const inventor::DrawingViews views = sheet1.DrawingViews();
        if (Take(views.Count()) == 0)
            return;
        const inventor::DrawingView view = Take(views.Item(1));
        ffnModel = Take(oAipApp->SoftwareVersionMajor()) == 10
                       ? Take(Take(view.ReferencedFile()).FullFileName())
                       : Take(Take(view.ReferencedDocumentDescriptor()).FullDocumentName());
        model = Take(Take(oAipApp->Documents()).ItemByName(ffnModel));
    });
    if (!model)
        return;
    // Each property has its own Try, so one that cannot be read does not cost the other.
    Try([&] { sPnum = DesignTracking(*model, 2).trimmed(); });
    Try([&] { sDesc = DesignTracking(*model, 14).trimmed(); });
    // A single blank means the material is not wanted; an empty string does not switch the step
    // off. It stands before the designation check, so it also runs for a record that already has a
    // designation.
    if (sZagotNaimFrom != QLatin1String(" ")) {
        Try([&] {
            const QString ffnZagot = SP_FullFileNameZagot(*model);
            if (!ffnZagot.isEmpty())
                oAD.aMate(QStringLiteral("Загот. ") + ZagotNaim(ffnZagot, sZagotNaimFrom));
        });
    }
    // A designation already in the record is not replaced, and the name is then left alone with
    // it.
    if (!oAD.aOboz().trimmed().isEmpty())
        return;
    // Has to come after the document was looked up, since the lookup needs the file name exactly
    // as Inventor gave it.
    QuotesNormalize(ffnModel);
    QuotesNormalize(sPnum);
    QuotesNormalize(sDesc);
    QString sOboz, sNaim;
    // "0" splits the file name, "1" splits the first property, "2" takes both properties whole.
    // With "0" only the last extension is dropped, so "AB.01.002 Вал.ipt" gives "AB.01.002" and
    // "Вал" although the designation has dots.
    if (sObozNaimFrom == QLatin1String("0")) {
        SplitAtBlank(QFileInfo(ffnModel).completeBaseName(), sOboz, sNaim);
    } else if (sObozNaimFrom == QLatin1String("1")) {
        SplitAtBlank(sPnum, sOboz, sNaim);
    } else if (sObozNaimFrom == QLatin1String("2")) {
        sOboz = sPnum;
        sNaim = sDesc;
    }
    oAD.aOboz(sOboz);
    oAD.aNaim(sNaim);
}

void clsKesp::AttribsToTitleBlocks(IclsAttDoc& oAD, const QString& sLogoPath)
{
    if (!oAipApp)
        return;
    const desktop::OnError how(QStringLiteral("AttribsToTitleBlocks"), desktop::vbOKOnly);
    // Kept in an optional so that the loop can release it and take it anew in the middle of the
    // run.
    std::optional<KespRedrawLock> lock(std::in_place, *oAipApp);
    std::optional<inventor::DrawingDocument> drawing;
    int n = 0;
    desktop::Guarded(how, [&] {
        drawing = ActiveDrawing();
        if (drawing)
            n = Take(drawing->Sheets().Count());
    });
    if (!drawing)
        return;
    for (int s = 1; s <= n; ++s) {
        // A sheet that fails is reported and the next one is still written.
        const bool done = desktop::Guarded(how, false, [&] {
            const inventor::Sheet sheet = Take(drawing->Sheets().Item(s));
            const std::optional<inventor::TitleBlock> block = Take(sheet.TitleBlock());
            if (!block)
                return true;
            const inventor::TitleBlockDefinition definition = Take(block->Definition());
            // The list is a member, so after the run it still holds the texts of the last sheet
            // that got this far.
            sArrPrompts = TitleBlockPromptStrings(oAD, Take(definition.Name()));
            const bool first = sArrPrompts.size() == 46;
            // In a drawing of several sheets the page comes from the sheet's own name, "Лист:3"
            // giving "3"; a single sheet keeps the page of the record.
            if (n > 1 && first)
                sArrPrompts[45] = TrailingDigits(Take(sheet.Name()));
            // Must run before the block is added, because it may rewrite the name's three texts in
            // the list as well as the fonts in the definition.
            if (first)
                NameToItsCell(definition, sArrPrompts, oAD.aNaimDB());
            // New texts are given by adding the block again, so the old one has to go first. The
            // definition was taken from it beforehand and serves for the new one.
            Take(block->Delete());
            forms::DoEvents();
            forms::DoEvents();
            Take(sheet.AddTitleBlock(definition, sArrPrompts));
            if (first && !sLogoPath.isEmpty())
                TitleBlockLogoInsert(definition, sLogoPath);
            return true;
        });
        // After a failure the old lock is released before the next is taken, so the two do not
        // overlap and the remaining sheets are written under a fresh one.
        if (!done) {
            lock.reset();
            lock.emplace(*oAipApp);
        }
    }
    // Has its own guard and runs once, on the first sheet, whatever happened to the title blocks.
    desktop::Guarded(how, [&] { LU_Insert(Take(drawing->Sheets().Item(1)), oAD.ObozLU()); });
}

// The old text is removed before anything else, so repeated writing does not pile up sketches, and
// an empty designation simply clears it.
void clsKesp::LU_Insert(const inventor::Sheet& oSheet, const QString& sObozLU)
{
    SketchesWithAttribSetDelete(oSheet, kObozLU);
    if (sObozLU.isEmpty())
        return;
    const inventor::DrawingSketch sketch = Take(oSheet.Sketches().Add());
    // This mark is how the deletion above and LU_Read find the sketch again among the others on
    // the sheet.
    Take(sketch.AttributeSets().Add(kObozLU));
    Take(sketch.Edit());
    // The point is counted from the right edge in centimetres: on a sheet 42 wide it lies at 23.3,
    // and 6.5 above the bottom.
    const inventor::Point2d at = oAipApp->TransientGeometry().CreatePoint2d(Take(oSheet.Width()) - 18.7, 6.5);
    // The box takes formatted text, so a "<" or "&" in the designation has to be escaped or it
    // would be read as markup.
    const inventor::TextBox box =
        Take(sketch.TextBoxes().AddFitted({at.X, at.Y}, QStringLiteral("Утвержден<Br/>") + sObozLU.toHtmlEscaped()));
    Take(box.HorizontalJustification(inventor::kCenterJustify));
    Take(box.VerticalJustification(inventor::kLowerJustify));
    Take(sketch.ExitEdit());
}

QString clsKesp::LU_Read(const inventor::Sheet& oSheet)
{
    QString result;
    // A sheet without a marked sketch gives an empty string; with several text boxes the last one
    // read decides.
    for (const inventor::DrawingSketch& sketch : SketchesWithAttribSet(oSheet, kObozLU)) {
        const inventor::TextBoxes boxes = sketch.TextBoxes();
        for (int i = 1, count = Take(boxes.Count()); i <= count; ++i)
            result = ApprovedTextGet(Take(Take(boxes.Item(i)).Text()));
    }
    return result;
}

void clsKesp::FormatSortament(IclsAttDoc& oAD)
{
    if (!oCurDrawDoc)
        return;
    // The set matches "ГОСТ" as well as "ОСТ" after a blank, but not "МОСТ". Both lines have to
    // name such a standard for the underline to be switched on.
    const bool rolled = basic::Like(oAD.aMate2(), QStringLiteral("*[ Г]ОСТ*"))
                        && basic::Like(oAD.aMate3(), QStringLiteral("*[ Г]ОСТ*"));
    const inventor::Sheets sheets = oCurDrawDoc->Sheets();
    for (int s = 1, n = Take(sheets.Count()); s <= n; ++s) {
        const std::optional<inventor::TitleBlock> block = Take(Take(sheets.Item(s)).TitleBlock());
        if (!block)
            continue;
        const inventor::TitleBlockDefinition definition = Take(block->Definition());
        if (!basic::Like(Take(definition.Name()), QStringLiteral("ESKD*[hv]1")))
            continue;
        const inventor::TextBoxes boxes = definition.Sketch().TextBoxes();
        for (int i = 1, count = Take(boxes.Count()); i <= count; ++i) {
            const QString f = Take(Take(boxes.Item(i)).FormattedText());
            // Only the entry of the second material line is wanted; a box that also mentions MATE1
            // is left out.
            if (!f.contains(QLatin1String("Prompt")) || f.contains(QLatin1String("MATE1"))
                || !f.contains(QLatin1String("MATE2")))
                continue;
            // The change is made in the sketch that Edit returns, where index i is taken to mean
            // the same box as in the definition's sketch.
            const inventor::DrawingSketch sketch = Take(definition.Edit());
            const inventor::TextBox box = Take(sketch.TextBoxes().Item(i));
            Take(box.FormattedText(QStringLiteral("<StyleOverride Underline='%1'>").arg(rolled ? "True" : "False") + f
                                   + QStringLiteral("</StyleOverride>")));
            Take(definition.ExitEdit(true));
        }
    }
}

// Gives the first view that has no parent view. The inner Try lets a view that cannot be read be
// skipped while the search goes on; with no such view the result is empty.
std::optional<inventor::DrawingView> clsKesp::BaseView(const inventor::Sheet& oSheet)
{
    std::optional<inventor::DrawingView> found;
    Try([&] {
        const inventor::DrawingViews views = oSheet.DrawingViews();
        for (int i = 1, count = Take(views.Count()); i <= count && !found; ++i) {
            Try([&] {
                const inventor::DrawingView view = Take(views.Item(i));
                if (!Take(view.ParentView()))
                    found = view;
            });
        }
    });
    return found;
}

// Looks at the active sheet, which need not be the one whose title block is being read. No
// drawing, sheet or base view gives an empty string.
QString clsKesp::ViewScale()
{
    const std::optional<inventor::DrawingDocument> drawing = ActiveDrawing();
    if (!drawing)
        return QString();
    const std::optional<inventor::Sheet> sheet = Take(drawing->Sheets().ActiveSheet());
    if (!sheet)
        return QString();
    const std::optional<inventor::DrawingView> view = BaseView(*sheet);
    return view ? ScaleText(Take(view->Scale())) : QString();
}
