// The first page's title block of an A4 document (the main inscription of
// a text document's first sheet), the fields above it, the margin strip
// along the left edge and the line below the frame; the one walk that lays
// the first page's block of either page kind from its description; and the
// helpers that every title block shares: the logo, the size of the name
// field and the size of a long surname.
#include "norwel/BlockCells.h"
#include "norwel/EditLayout.h"
#include "norwel/FormingSteps.h"
#include "norwel/NorwelErrors.h"
#include "norwel/PageGeometry.h"
#include "norwel/clsNorwel.h"
#include "platform/basic/Like.h"
#include "platform/desktop/MsgBox.h"
#include "platform/excel/Excel.h"
#include "quorvanet/IclsAttDoc.h"

#include <QFileInfo>

using norwel::Skipping;

namespace {

// The title block's layout and the fields above it, in the order laid.
const norwel::BlockCells kBlockCells[] = {
    {"A29:Z37", false, {11, 10}, excel::xlCenter},
    {"C25:Z25", true},
    {"C26:L28", true, {13, 13}, excel::xlLeft, 1},
    {"M26:N27", true},
    {"O26:R27", true, {}, excel::xlCenter},
    {"S26:Z27", true, {}, excel::xlCenter},
    {"M28:Z28", true, {20, 18}, excel::xlRight},
    {"M29:Z31", true, {20, 18}},
    {"M32:R35", true, {20, 18}, 0, 1},
    {"M36:R36", true, {12, 11}, 0, -1, 1, false, true},
    {"D29:E29", true},
    {"D30:E30", true},
    {"D31:E31", true},
    {"C32:E32", true},
    {"C33:E33", true},
    {"C34:E34", true},
    {"C35:E35", true},
    {"C36:E36", true},
    // The change block: one change row, its heading row, the signature rows.
    {"K30:L30", false, {8, 7}, excel::xlCenter, -1, 1, true},
    {"C31", false, {10, 8}, 0, -1, 0},
    {"F30:H30", false, {}, 0, -1, 1},
    {"K32:L36", false, {8, 7}, excel::xlCenter, -1, 1, true},
    {"C32:H36", false, {}, excel::xlLeft},
};

const std::pair<const char*, double> kHeights[] = {
    {"25", norwel::page::kFirstGapRow}, {"26", 14}, {"27", 30}, {"28", 24.5},
    {"29:36", norwel::page::kTitleRow}, {"37", norwel::page::kCopyRow}};

const norwel::RowMerges kRowMerges[] = {{29, 36, {"F%1:H%1", "I%1:J%1", "K%1:L%1"}}};

// The headings of the litera, the sheet and the sheet count, and the line
// below the frame.
const norwel::CellText kTexts[] = {
    {"S32", "Лит."}, {"V32", "Лист"}, {"Y32", "Листов"}, {"M37", "Копировал:"}, {"S37", "Формат А4"},
};
// The change row, the designation (under "Утвержден" unless a reference)
// and the fields above the block.
const norwel::CellText kProperties[] = {
    {"C30", "aIzme"}, {"D30", "aIzml"}, {"F30", "aNdoc"}, {"K30", "aIzmd"}, {"C26", "ObozLU"},
    {"O26", "aAlit"}, {"S26", "aAdoc"}, {"M28", "aIcus"}, {"M29", "aOboz"},
};

// After the signature rows: the litera, the sheet and the sheet count, the
// organisation's box and the line below the frame.
const norwel::BlockCells kLaterCells[] = {
    {"S32:U32"}, {"V32:X32"}, {"Y32:Z32"}, {"V33:X33"}, {"Y33:Z33"},
    {"S34:Z36", true, {12, 11}, 0, 1},
    {"A37:L37"}, {"M37:R37", true, {}, excel::xlLeft}, {"S37:Z37", true, {}, excel::xlRight},
};

const norwel::FirstBlock kA4FirstBlock = {
    .insertedRows = "25:37",
    .block = "A25:Z37",
    .margin = "A25:B36",
    .heights = kHeights,
    .cells = kBlockCells,
    .rowMerges = kRowMerges,
    .changeColumns = norwel::kA4ChangeColumns,
    .texts = kTexts,
    .properties = kProperties,
    .approvalCell = "C26",
    .nameCells = "M32:R35",
    .signaturesFirst = true,
    .laterCells = kLaterCells,
    .firmCells = "S34:Z36",
    .roleColumn = 3,
    .surnameColumn = 6,
    .dateColumn = 11,
    .longSurnameLastColumn = 10,
    .literaColumn = 19,
};

// The margin strip: label cells and value cells, each merged, with the
// record's property of the value ("" for none, "*" the first use).
struct MarginField {
    const char* labelCells;
    const char* label;
    const char* valueCells;
    const char* property;
    bool top; // the value aligned to the top
};

const MarginField kMarginFields[] = {
    {"A1:A6", "Перв. примен.", "B1:B6", "*", false},
    {"A7:A13", "Справ. №", "B7:B13", "aSpra", false},
    {"A14:B15", nullptr, nullptr, nullptr, false},
    {"A16:A19", "Подп. и дата", "B16:B19", "aIndd", true},
    {"A20:A22", "Инв. № дубл.", "B20:B22", "aIndu", false},
    {"A23:A26", "Взам. инв. №", "B23:B26", "aInvz", false},
    {"A27:A31", "Подп. и дата", "B27:B31", "aInpd", true},
    {"A32:A36", "Инв. № подл.", "B32:B36", "aInpo", false},
};

// The five signature rows: role ("" takes the record's own title of the
// third), surname and date.
struct SignatureRow {
    const char* role;
    const char* surname;
    const char* date;
};

const SignatureRow kSignatureRows[] = {
    {"Разраб.", "aDesi", "aDesd"}, {"Пров.", "aChec", "aChed"},    {"", "aAddf", "aAddd"},
    {"Н. контр.", "aNcon", "aNcod"}, {"Утв.", "aAppr", "aAppd"},
};

} // namespace

void clsNorwel::FirstUse(const excel::Range& oCell, IclsAttDoc& oAD) const
{
    const QString perv = oAD.aPerv();
    const QString proj = oAD.aProj();
    const QString gap = QStringLiteral(" & \"     \" & ");
    if (IsBuiltFormula(perv))
        oCell.setFormulaR1C1(perv + gap + FormulaOperand(proj));
    else if (IsBuiltFormula(proj))
        oCell.setFormulaR1C1(QLatin1Char('=') + (perv.isEmpty() ? QString() : FormulaOperand(perv) + gap) + proj);
    else if (!perv.isEmpty() && !proj.isEmpty())
        oCell.setValue(perv + QStringLiteral("     ") + proj);
    else
        oCell.setValue(perv.isEmpty() ? proj : perv);
}

void clsNorwel::PutText(const excel::Range& oCell, const QString& sText) const
{
    if (IsBuiltFormula(sText))
        oCell.setFormulaR1C1(sText);
    else
        oCell.setValue(sText);
}

QString clsNorwel::FormulaOperand(const QString& sText) const
{
    if (!IsBuiltFormula(sText))
        return norwel::FormulaString(sText);
    return sText.startsWith(QLatin1Char('=')) ? sText.mid(1) : sText;
}

double clsNorwel::ObozFontSize(const QString& sText, const QString& sFontName)
{
    const qsizetype pieces = sText.isEmpty() ? 0 : sText.count(QLatin1Char(' ')) + 1;
    switch (pieces) {
    case 1:
    case 2:
    case 3:
    case 5:
        return FontSizeByName(sFontName, 20, 18);
    case 6:
        return FontSizeByName(sFontName, 18, 16);
    default:
        return FontSizeByName(sFontName, 14, 14);
    }
}

qint32 clsNorwel::FontSizeByLength(const excel::Range& oCell, const QString& sFontName)
{
    const qint32 n = qint32(oCell.Text().toString().size());
    if (n >= 13)
        oCell.Font().setSize(FontSizeByName(sFontName, 8, 8));
    else if (n >= 11)
        oCell.Font().setSize(FontSizeByName(sFontName, 10, 10));
    return n;
}

void clsNorwel::LogoPictureAdd(excel::Worksheet& oWorksheet, const QString& sLogoPath, float Left, float Top,
                               float Width, float Height)
{
    if (sLogoPath.isEmpty())
        return;
    Skipping([&] {
        if (!QFileInfo(sLogoPath).isFile()) {
            desktop::MsgBox(QStringLiteral("Файл логотипа не найден"), desktop::vbExclamation,
                            QStringLiteral("Norwel.dll"));
            return;
        }
        // Inset by a hundredth of the width on every side; the picture is
        // stretched to the box.
        const double inset = Width * 0.01;
        const excel::Shape logo = oWorksheet.Shapes().AddPicture(sLogoPath, false, true, Left + inset, Top + inset,
                                                                 Width - 2 * inset, Height - 2 * inset);
        if (!logo.IsNothing())
            logo.setName(QStringLiteral("LOGO"));
    });
}

void clsNorwel::PageFirstA4(IclsAttDoc& oAD, bool bAccoFields, const QString& sFontName, const QString& sLogoPath)
{
    desktop::Guarded(norwel::Box(QStringLiteral("PageFirstA4")),
                     [&] { FirstPageBlock(kA4FirstBlock, oAD, bAccoFields, sFontName, sLogoPath); });
}

void clsNorwel::FirstPageBlock(const norwel::FirstBlock& desc, IclsAttDoc& oAD, bool bAccoFields,
                               const QString& sFontName, const QString& sLogoPath)
{
    const excel::Worksheet ws = moWorksheet;
    const auto cells = [&](const char* address) { return ws.Range(QString::fromLatin1(address)); };
    const auto signatures = [&] {
        SignatureRows(&oAD, 32, desc.roleColumn, desc.surnameColumn, desc.dateColumn, desc.longSurnameLastColumn,
                      sFontName);
    };

    ws.Rows(QString::fromLatin1(desc.insertedRows)).Insert();
    const excel::Range block = cells(desc.block);
    FirstBlockFormats(block, cells(desc.margin), bAccoFields, sFontName);
    block.setVerticalAlignment(excel::xlCenter);
    for (const auto& [rows, height] : desc.heights)
        ws.Rows(QString::fromLatin1(rows)).setRowHeight(height);

    // The layout of the block and the fields above it.
    norwel::LayBlockCells(cells, desc.cells, sFontName);
    for (const norwel::RowMerges& run : desc.rowMerges)
        for (int r = run.first; r <= run.last; ++r)
            for (const char* columns : run.columns)
                if (columns)
                    ws.Range(QString::fromLatin1(columns).arg(r)).Merge();

    // The texts and the record's properties; each stands in the first cell
    // of its merge, which the merges after them keep.
    norwel::ChangeHeadings(ws.Rows(31), desc.changeColumns);
    for (const auto& [address, text] : desc.texts)
        cells(address).setValue(QString::fromUtf8(text));
    for (const auto& [address, property] : desc.properties)
        PutText(cells(address), oAD.Property(QString::fromLatin1(property)));
    if (desc.approvalCell) {
        const QString obozLU = oAD.ObozLU();
        if (!obozLU.isEmpty() && !IsBuiltFormula(obozLU))
            cells(desc.approvalCell).setValue(QStringLiteral("Утвержден\n") + obozLU);
    }
    // The name in the size its words take, as the merged cell shows it.
    const excel::Range name = cells(desc.nameCells);
    PutText(name.Cells(1, 1), oAD.Property(QStringLiteral("aNaimDB")));
    name.Font().setSize(ObozFontSize(name.Cells(1, 1).Text().toString(), sFontName));

    // The signature rows; a long surname also covers the signature.
    if (desc.signaturesFirst)
        signatures();
    norwel::LayBlockCells(cells, desc.laterCells, sFontName);
    const excel::Range firm = cells(desc.firmCells);
    PutText(firm.Cells(1, 1), oAD.Property(QStringLiteral("aFirmDB")));
    excel::Worksheet logoSheet = ws;
    LogoPictureAdd(logoSheet, sLogoPath, float(firm.Left()), float(firm.Top()), float(firm.Width()),
                   float(firm.Height()));

    FirstPageMarginStrip(oAD);
    if (!desc.signaturesFirst)
        signatures();
    LiteraCell(oAD, desc.literaColumn);
}

void clsNorwel::FirstBlockFormats(const excel::Range& block, const excel::Range& margin, bool bAccoFields,
                                  const QString& sFontName)
{
    block.setNumberFormat(QStringLiteral("General"));
    const excel::Font font = block.Font();
    font.setBold(false);
    font.setColor(norwel::kFontBlack);
    font.setName(sFontName);
    font.setSize(norwel::SizeFor(sFontName, {11, 10}));
    font.setUnderline(excel::xlUnderlineStyleNone);
    if (!bAccoFields)
        margin.Font().setColor(norwel::kFontWhite);
    block.setWrapText(false);
    block.setShrinkToFit(false);
    block.Interior().setColorIndex(excel::xlNone);
}

void clsNorwel::SignatureRows(IclsAttDoc* oAD, int firstRow, int roleColumn, int surnameColumn, int dateColumn,
                              int longSurnameLastColumn, const QString& sFontName)
{
    const excel::Worksheet ws = moWorksheet;
    for (int i = 0; i < 5; ++i) {
        const SignatureRow& row = kSignatureRows[i];
        const int r = firstRow + i;
        const excel::Range role = ws.Cells(r, roleColumn);
        if (*row.role)
            role.setValue(QString::fromUtf8(row.role));
        if (!oAD)
            continue;
        if (!*row.role)
            PutText(role, oAD->aAddb());
        const excel::Range surname = ws.Cells(r, surnameColumn);
        PutText(surname, oAD->Property(QString::fromLatin1(row.surname)));
        PutText(ws.Cells(r, dateColumn), oAD->Property(QString::fromLatin1(row.date)));
        if (FontSizeByLength(surname, sFontName) > 14)
            ws.Range(ws.Cells(r, surnameColumn), ws.Cells(r, longSurnameLastColumn)).Merge();
    }
}

void clsNorwel::LiteraCell(IclsAttDoc& oAD, int firstColumn)
{
    const QString litePos = oAD.aLitePos();
    const int offset = litePos == QLatin1String("1") ? 1 : litePos == QLatin1String("2") ? 2 : 0;
    const excel::Range litera = moWorksheet.Cells(33, firstColumn + offset);
    const QString lite = oAD.aLite();
    PutText(litera, lite);
    if (!IsBuiltFormula(lite) && basic::Like(lite, QStringLiteral("[А-ЯA-Z][0-9]"))) {
        litera.Characters(2, 1).Font().setSubscript(true);
        litera.setVerticalAlignment(excel::xlBottom);
    }
}

void clsNorwel::FirstPageMarginStrip(IclsAttDoc& oAD)
{
    const excel::Worksheet ws = moWorksheet;
    const auto cells = [&](const char* address) { return ws.Range(QString::fromLatin1(address)); };
    // The margin strip; its turn and centring come with columns A and B.
    for (const MarginField& field : kMarginFields) {
        const excel::Range label = cells(field.labelCells);
        label.Merge();
        if (field.label)
            label.setValue(QString::fromUtf8(field.label));
        if (!field.valueCells)
            continue;
        const excel::Range value = cells(field.valueCells);
        value.Merge();
        if (field.top)
            value.setVerticalAlignment(excel::xlTop);
        if (QLatin1String(field.property) == QLatin1String("*"))
            FirstUse(value, oAD);
        else
            PutText(value, oAD.Property(QString::fromLatin1(field.property)));
    }
}
