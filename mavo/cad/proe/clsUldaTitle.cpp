// The title block of a drawing as the tables of its drawing formats carry
// it: read cell by cell into the attribute record, and written back from
// goAttDoc into the cell notes, litera numbers as subscripts and a bar
// material as a fraction measured in the drawing's own font; afterwards the
// field table goes into the model's parameters.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/CommonMCADTitleFit.h"
#include "mavo/cad/catia/CommonMCADTitleText.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Like.h"
#include "platform/basic/Text.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/IclsAttDoc.h"
#include "quorvanet/IclsQuorvanet.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr int kRowOboz = 25;
constexpr int kRowNaim = 26;
constexpr int kRowLite = 29;
constexpr double kSubscriptScale = 0.55;
constexpr size_t kKindMain = 0;
constexpr size_t kKindApprovalSheet = 3;

QString NonEmptyLinesJoined(const QStringList& lines)
{
    QStringList kept;
    for (const QString& line : lines) {
        if (!line.isEmpty())
            kept.append(line);
    }
    return kept.join(kCrLf);
}

// A litera of one capital letter and a digit ("О1") shows the digit as a
// subscript.
bool IsLiteraWithNumber(const QString& code, const QString& line)
{
    return (code == QLatin1String("L1") || code == QLatin1String("L2") || code == QLatin1String("L3"))
           && line.size() == 2 && basic::Like(line, QStringLiteral("[А-ЯAO]#"));
}

// The cell note's lines become the lines of the text, every text at the
// height the cell had (when it had one). A text of a cell with room for
// several lines (the name) is wrapped at its blanks to the cell's width
// dCellWidth and, where its lines would leave the cell, made smaller.
void CellNoteRewrite(const proe::Note& note, proe::NoteInstructions& instrs, const QString& code,
                     const QStringList& given, double height, double dCellWidth = 0)
{
    QStringList lines = given;
    if (const TitleCell cell = TitleCellOf(code); cell.height > 0 && dCellWidth > 2) {
        // 1 mm clear of each of the cell's lines.
        const double width = dCellWidth - 2;
        const QString text = given.join(kCrLf);
        const double font = TitleTextFontToFit(text, width, cell.height, std::max(height, cell.fontSize));
        lines = TitleTextWrap(text, width, font);
        height = font;
    }
    while (!instrs.Lines().isEmpty())
        instrs.RemoveLine(0);
    const auto text = [&](const QString& part, double scale) {
        proe::NoteText made{part};
        if (height > 0)
            made.Height = height * scale;
        return made;
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        proe::NoteTextLine textLine;
        if (IsLiteraWithNumber(code, line)) {
            textLine = {text(line.left(1), 1),
                        text(QStringLiteral("{1:@-") + line.mid(1) + QStringLiteral("@#}"), kSubscriptScale)};
        } else {
            textLine = {text(line, 1)};
        }
        instrs.InsertLine(int(i), textLine);
    }
    Take(note.Modify(instrs));
}

// A drawing's designation ends with its document code, after a blank
// ("АБВГ.301234.005 СБ") or written on to the last digits
// ("АБВГ.301234.005СБ", "АБВГ.301234.005Э3"); its model's designation is
// what comes before. sCode receives the code, "" when there is none.
QString DesignationWithoutCode(const QString& sOboz, QString& sCode)
{
    const QString oboz = basic::Trim(sOboz);
    const qsizetype blank = oboz.indexOf(QLatin1Char(' '));
    if (blank > 0) {
        sCode = basic::Trim(oboz.mid(blank + 1));
        return oboz.left(blank);
    }
    static const QRegularExpression attached(QStringLiteral("^(.*\\d)([А-ЯЁA-Z][А-ЯЁA-Z0-9]{0,3})$"));
    const QRegularExpressionMatch match = attached.match(oboz);
    sCode = match.hasMatch() ? match.captured(2) : QString();
    return match.hasMatch() ? match.captured(1) : oboz;
}

// The designation and name rows of the field table as the drawing's model
// takes them: the document code and the document name (the last words of
// the name when they name the document's type) are the drawing's own.
void ModelValuesOfDrawing(const IclsAttDoc& ad)
{
    QString code;
    gtArrAttrToModel(kAttrToModelValue, kRowOboz) = DesignationWithoutCode(ad.aOboz(), code);
    QString name = ad.aNaimDB();
    QStringList types{TextToSingleLine(ad.aTdoc())};
    if (!code.isEmpty() && goQuorvanet)
        types.append(goQuorvanet->DocumTypeByDocumCode(code));
    for (const QString& type : std::as_const(types)) {
        if (!type.isEmpty() && name.size() > type.size()
            && name.endsWith(QLatin1Char(' ') + type, Qt::CaseInsensitive)) {
            name = basic::Trim(name.chopped(type.size()));
            break;
        }
    }
    gtArrAttrToModel(kAttrToModelValue, kRowNaim) = name;
}

} // namespace

void clsUlda::DrawingTablesList(int& nSheets, std::optional<proe::Sequence<proe::Table>>& tables, int& count)
{
    Skip([&] {
        nSheets = Take(oDrawing.value().NumberOfSheets());
        tables = Take(oDrawing->ListTables());
        count = Take(tables->Count());
    });
}

void clsUlda::AttribsFromFormat(IclsAttDoc& oAD, forms::Panel* pnStatus)
{
    AttribsFromFormat(oAD, pnStatus, QStringLiteral(" "), QString(), false, false);
}

void clsUlda::AttribsFromFormat(IclsAttDoc& oAD, forms::Panel* pnStatus, const QString& sZagotNaimFrom,
                                const QString& sObozNaimFrom, bool bOnlyKg, bool bOnlyPage)
{
    // Blanks and designations from file names are not settled for this
    // mode: the two settings are taken for the common contract only.
    Q_UNUSED(sZagotNaimFrom)
    Q_UNUSED(sObozNaimFrom)
    if (!IsDrawDoc(pnStatus))
        return;
    const bool passed = Reconnecting(QStringLiteral("AttribsFromFormat"), pnStatus, false, desktop::vbOKOnly, [&] {
        Skip([&] { oAD.aShee(QString::number(Take(oDrawing.value().CurrentSheetNumber()))); });
        int nSheets = 0, count = 0;
        std::optional<proe::Sequence<proe::Table>> tables;
        DrawingTablesList(nSheets, tables, count);
        LostCheck();
        StatusTextSet(pnStatus, QStringLiteral("Анализ таблиц..."));
        // Once per pass, not per cell.
        const QString sMass = GetComponentMass(bOnlyKg);
        QString sScal;
        Skip([&] { sScal = GetFirstDrawViewScale(); });
        for (int t = 0; t < count; ++t) {
            std::optional<proe::Table> table;
            Skip([&] { table = Take(tables->Item(t)); });
            LostCheck();
            if (!table)
                continue;
            qint64 id = 0;
            Skip([&] { id = Take(table->ID()); });
            StatusTextSet(pnStatus, QStringLiteral("Анализ таблиц... ID") + QString::number(id));
            bool fromFormat = false;
            Skip([&] { fromFormat = Take(table->CheckIfIsFromFormat(1)); });
            if (!fromFormat)
                continue;
            int rows = 0, columns = 0;
            double height = 0, width = 0;
            Skip([&] { rows = Take(table->GetRowCount()); });
            Skip([&] { columns = Take(table->GetColumnCount()); });
            Skip([&] { height = Take(table->GetRowSize(0, 0)); });
            Skip([&] { width = Take(table->GetColumnSize(0, 0)); });
            LostCheck();
            if (!FormatTableKind(bArrFormatTable, height, width, qint16(rows), qint16(columns)))
                continue;
            for (int r = 1; r <= rows; ++r) {
                for (int c = 1; c <= columns; ++c) {
                    const QString code = FormatCellAttrCode(bArrFormatTable, qint16(r), qint16(c));
                    if (code.isEmpty() || (bOnlyPage && code != QLatin1String("PAGE")))
                        continue;
                    QStringList lines;
                    Skip([&] { lines = Take(table->GetText(proe::CellDescriptor::Create(r, c), 0)); });
                    LostCheck();
                    AttribFromTitleText(oAD, code, NonEmptyLinesJoined(lines), sMass, sScal, nSheets,
                                        bArrFormatTable[kKindMain], bArrFormatTable[kKindApprovalSheet]);
                }
            }
        }
        return true;
    });
    if (!passed)
        return;
    StatusTextSet(pnStatus, QString());
    QString sOboz, sNaim, sKoli;
    Try([&] { ParametersFromModel(ComponentFromDraw(), sOboz, sNaim, sKoli); });
    if (!basic::Trim(oAD.aOboz()).isEmpty())
        return;
    oAD.aOboz(sOboz);
    oAD.aNaim(sNaim);
}

double clsUlda::EnvelopeWidth(const std::array<std::array<proe::Point, 2>, 2>& envelope)
{
    return envelope[0][1][0] - envelope[0][0][0];
}

QStringList clsUlda::CorrectionMateWithBar(const proe::Note& note, const QString& sPrefix, const QString& sNumerator,
                                           const QString& sDenominator)
{
    try {
        std::array<double, 5> widths{};
        for (int i = 0; i < int(widths.size()); ++i)
            widths[size_t(i)] = EnvelopeWidth(Take(note.LineEnvelope(i)));
        const double blank = widths[4] - widths[3];
        const double dash = widths[3];
        // Widths that cannot be measured would give no sensible layout.
        if (!(blank > 0) || !(dash > 0))
            throw basic::BasicError(5, QStringLiteral("Ширина строки не определена"));
        const int indent = int(std::nearbyint(widths[0] / blank));
        const int bar = int(std::nearbyint(std::max(widths[1], widths[2]) / dash));
        const QString pad = QString(indent, QLatin1Char(' '));
        return {pad + QLatin1Char(' ') + sNumerator, sPrefix + QLatin1Char(' ') + QString(bar, QChar(0x2014)),
                pad + QLatin1Char(' ') + sDenominator};
    } catch (...) {
        desktop::MsgBox(QStringLiteral("CorrectionMateWithBar: ") + basic::CurrentError().Description,
                        desktop::vbExclamation, gsProductTitle);
    }
    return {};
}

void clsUlda::AttribsToFormats(forms::Panel* pnStatus, bool bInsertFormat)
{
    if (!IsDrawDoc(pnStatus))
        return;
    // The model's name is left as it is unless the title block's changed.
    const bool bNameChanged = goAttDoc && goAttDoc->aNaimIsModify();
    const QString searching = QStringLiteral("Поиск таблиц основной надписи... ID");
    const QString filling = QStringLiteral("Заполнение таблиц основной надписи... ID");
    Reconnecting(QStringLiteral("AttribsToFormats"), pnStatus, false, [&] {
        int nSheets = 0, count = 0;
        std::optional<proe::Sequence<proe::Table>> tables;
        DrawingTablesList(nSheets, tables, count);
        LostCheck(1);
        StatusTextSet(pnStatus, QStringLiteral("Поиск таблиц основной надписи..."));
        if (!tables) {
            StatusClear(pnStatus);
            return false;
        }
        for (int position = 1; position <= count; ++position) {
            std::optional<proe::Table> table;
            qint64 id = 0;
            Skip([&] {
                table = Take(tables->Item(position - 1));
                id = Take(table->ID());
            });
            LostCheck(2);
            if (!table)
                continue;
            StatusTextSet(pnStatus, searching + QString::number(id));
            // A format table may come from the format of any sheet.
            int nSheet = 0;
            for (int s = 1; s <= nSheets && nSheet == 0; ++s)
                Skip([&] { nSheet = Take(table->CheckIfIsFromFormat(s)) ? s : 0; });
            if (nSheet == 0)
                continue;
            StatusTextSet(pnStatus, filling + QString::number(id));
            int rows = 0, columns = 0;
            double height = 0, width = 0;
            Skip([&] {
                rows = Take(table->GetRowCount());
                columns = Take(table->GetColumnCount());
            });
            LostCheck(3);
            Skip([&] {
                height = Take(table->GetRowSize(0, 0));
                width = Take(table->GetColumnSize(0, 0));
            });
            LostCheck(4);
            if (!FormatTableKind(bArrFormatTable, height, width, qint16(rows), qint16(columns)))
                continue;
            for (int r = 1; r <= rows; ++r) {
                for (int c = 1; c <= columns; ++c) {
                    const QString code = FormatCellAttrCode(bArrFormatTable, qint16(r), qint16(c));
                    if (code.isEmpty())
                        continue;
                    bool bWrite = false, bBar = false;
                    QString sPrefix, sNumerator, sDenominator;
                    const QString text = AttribToTitleText(code, bWrite, bInsertFormat, nSheets, nSheet, bBar,
                                                           sPrefix, sNumerator, sDenominator);
                    if (!bWrite)
                        continue;
                    StatusTextSet(pnStatus, filling + QString::number(id) + QLatin1Char(' ') + code);
                    const QStringList lines = text.isEmpty() ? QStringList{QStringLiteral(" ")} : text.split(kCrLf);
                    std::optional<proe::CellDescriptor> cell;
                    Skip([&] { cell = Take(proe::CellDescriptor::Create(*table, r, c)); });
                    LostCheck(6);
                    if (!cell)
                        continue;
                    std::optional<proe::Note> note;
                    Skip([&] { note = Take(table->GetCellNote(*cell)); });
                    LostCheck(7);
                    if (!note)
                        continue;
                    std::optional<proe::NoteInstructions> instrs;
                    Skip([&] { instrs = Take(note->GetInstructions(false)); });
                    LostCheck(8);
                    if (!instrs)
                        continue;
                    double textHeight = 0;
                    Skip([&] {
                        const QList<proe::NoteTextLine> old = Take(instrs->TextLines());
                        if (!old.isEmpty() && !old.front().isEmpty())
                            textHeight = old.front().front().Height;
                    });
                    LostCheck(9);
                    double cellWidth = 0;
                    if (TitleCellOf(code).height > 0)
                        Skip([&] { cellWidth = Take(table->GetColumnSize(0, c - 1)); });
                    Skip([&] { CellNoteRewrite(*note, *instrs, code, lines, textHeight, cellWidth); });
                    if (bBar) {
                        const QStringList bar = CorrectionMateWithBar(*note, sPrefix, sNumerator, sDenominator);
                        Skip([&] { CellNoteRewrite(*note, *instrs, code, bar, textHeight); });
                    }
                    Skip([&] { Take(note->Show()); });
                }
            }
        }
        if (AttrToTitleIsOn(kRowLite) && goAttDoc) {
            goAttDoc->aLiteFirst(goAttDoc->aLite());
            gtArrAttrToModel(kAttrToModelValue, kRowLite) = TextToSingleLine(goAttDoc->aLite());
        }
        if (goAttDoc)
            ModelValuesOfDrawing(*goAttDoc);
        Try([&] { ParametersToModel(ComponentFromDraw(), bNameChanged); });
        Skip([&] { Take(oDrawing.value().Regenerate()); });
        Skip([&] {
            if (const std::optional<proe::Window> window = Take(oSession.value().CurrentWindow()))
                Take(window->Refresh());
        });
        StatusClear(pnStatus);
        return true;
    });
}
