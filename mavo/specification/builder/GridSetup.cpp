#include "mavo/specification/builder/GridSetup.h"

#include "mavo/common/CLogFont.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modSettings.h"
#include "mavo/specification/builder/GridCells.h"
#include "platform/desktop/Gdi.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/PictureBox.h"
#include "platform/registry/Settings.h"

#include <QFont>

using namespace spec_grid;

namespace {

constexpr double kWidthsA[] = {340, 340, 440, 2300, 2470, 500, 1100};
constexpr double kGridWidthA = 7770;
constexpr double kHeaderHeightA = 700;
constexpr double kQuantityWidthB = 500;
constexpr double kNoteWidthB = 1200;
constexpr double kGridWidthB = 12330;
constexpr double kHeaderHeightsB[] = {320, 380, 230, 900};

// The caption texts by column.
const QString kCaptions[] = {
    QStringLiteral("Формат"), QStringLiteral("Зона"), QStringLiteral("Поз."), QStringLiteral("Обозначение"),
    QStringLiteral("Наименование"), QStringLiteral("Кол."), QStringLiteral(" Приме-\r\n   чание"),
};
const QString kQuantityCaptionB = QStringLiteral("Кол. на исполн.");
const QString kNoteCaptionB = QStringLiteral("Примечание");

void CaptionColors(forms::PictureBox& picture, const forms::FlexGrid& fgSpecA)
{
    picture.BackColor(kHeaderBack);
    picture.ForeColor(fgSpecA.ForeColorFixed());
}

// The widths before column c, twips.
double LeftOf(const forms::FlexGrid& fg, int c)
{
    double left = 0;
    for (int k = 0; k < c; ++k)
        left += fg.ColWidth(k);
    return left;
}

void FormatA(const SpecGrids& g, const QFont& font, double listTop, double listHeight, CLogFont& moLogFont)
{
    forms::FlexGrid& fg = g.fgSpecA;
    fg.SetFont(font);
    fg.FixedRows(1);
    fg.FixedCols(0);
    fg.FormatString(QStringLiteral("^|^|^|^|^|^|^"));
    fg.RowHeight(0, kHeaderHeightA);
    for (int c = 0; c < 7; ++c)
        fg.ColWidth(c, kWidthsA[c]);
    fg.Cols(fg.Cols() + 1);
    fg.ColWidth(7, 0);
    fg.Move(fg.Left(), listTop, kGridWidthA, listHeight);

    for (int c = 0; c < 7; ++c) {
        forms::PictureBox* picture = g.picHeadA(c);
        if (!picture)
            continue;
        picture->Move(LeftOf(fg, c), 0, fg.ColWidth(c) - 20, fg.RowHeight(0) - 10);
        CaptionColors(*picture, fg);
        PrintCaption(*picture, moLogFont, kCaptions[c], fg.ColWidth(c) - 10, fg.RowHeight(0) - 10, c <= 2 ? 90 : 0);
    }
}

void FormatB(const SpecGrids& g, const QFont& font, double listTop, double listHeight, CLogFont& moLogFont)
{
    forms::FlexGrid& fg = g.fgSpecB;
    fg.SetFont(font);
    fg.FixedCols(0);
    fg.FormatString(QStringLiteral("^|^|^|^|^|^|^|^|^|^|^|^|^|^|^|^"));
    fg.FixedRows(4);
    fg.MergeCells(forms::flexMergeFixedOnly);
    for (int c = 0; c < 5; ++c) {
        fg.TextMatrix(0, c, kCaptions[c]);
        fg.TextMatrix(1, c, kCaptions[c]);
    }
    fg.TextMatrix(0, 15, QStringLiteral("Приме-\nчание"));
    fg.TextMatrix(1, 15, QStringLiteral("Приме-\nчание"));
    fg.MergeRow(0, true);
    fg.Row(0);
    for (int c = 5; c <= 8; ++c) {
        fg.Col(c);
        fg.CellAlignment(forms::flexAlignRightCenter);
        fg.TextMatrix(0, c, kQuantityCaptionB);
    }
    // The two captions over the quantity columns read as one.
    fg.CellBorder(kWhite, 0, 0, 1, 0, 0, 0);
    for (int c = 9; c <= 14; ++c) {
        fg.Col(c);
        fg.CellAlignment(forms::flexAlignLeftCenter);
        fg.TextMatrix(0, c, QStringLiteral(" "));
    }
    fg.TextMatrix(1, 5, QStringLiteral("-"));
    for (int c = 6; c <= 14; ++c)
        fg.TextMatrix(1, c, QStringLiteral("%1").arg(c - 5, 2, 10, QLatin1Char('0')));
    for (int r = 0; r < 4; ++r)
        fg.RowHeight(r, kHeaderHeightsB[r]);
    for (int c = 0; c < 5; ++c)
        fg.ColWidth(c, kWidthsA[c]);
    for (int c = 5; c <= 14; ++c)
        fg.ColWidth(c, kQuantityWidthB);
    fg.ColWidth(15, kNoteWidthB);
    fg.Move(fg.Left(), listTop, kGridWidthB, listHeight);

    const forms::FlexGrid& fgA = g.fgSpecA;
    for (int c = 0; c < 5; ++c) {
        forms::PictureBox* picture = g.picHeadB(c);
        if (!picture)
            continue;
        picture->Move(LeftOf(fg, c), 0, fg.ColWidth(c) - 10, 730);
        CaptionColors(*picture, fgA);
        PrintCaption(*picture, moLogFont, kCaptions[c], picture->Width(), picture->Height(), c <= 2 ? 90 : 0);
    }
    if (forms::PictureBox* picture = g.picHeadB(5)) {
        // Right-aligned over the quantity columns; it stays hidden.
        const QString caption = kQuantityCaptionB + QLatin1Char(' ');
        picture->Move(LeftOf(fg, 5), 0, 1960, 360);
        CaptionColors(*picture, fgA);
        picture->CurrentX = 1960 - picture->TextWidth(caption);
        picture->CurrentY = (360 - picture->TextHeight(caption)) * 0.5;
        picture->Print(caption);
    }
    const double noteLeft = LeftOf(fg, 15);
    if (forms::PictureBox* picture = g.picHeadB(6)) {
        picture->Move(noteLeft, 0, fg.ColWidth(15) - 10, 730);
        CaptionColors(*picture, fgA);
        PrintCaption(*picture, moLogFont, kNoteCaptionB, picture->Width(), picture->Height(), 0);
    }
    // Blank covers over the litera and code rows beside the quantities.
    const double coverHeight = fg.RowHeight(2) + fg.RowHeight(3) + 130;
    if (forms::PictureBox* picture = g.picHeadB(7)) {
        picture->Move(0, 750, 5880, coverHeight);
        CaptionColors(*picture, fgA);
    }
    if (forms::PictureBox* picture = g.picHeadB(8)) {
        picture->Move(noteLeft, 750, fg.ColWidth(15) - 10, coverHeight);
        CaptionColors(*picture, fgA);
    }

    const double stripTop = fg.RowHeight(0) + fg.RowHeight(1) + 2 * fg.RowHeight(2) - 10;
    for (int k = 0; k < 10; ++k) {
        forms::PictureBox* strip = g.picCode(k);
        if (!strip)
            continue;
        strip->Move(LeftOf(fg, 5 + k), stripTop, fg.ColWidth(5) - 10, 890);
        strip->SetFont(fgA.Font());
        strip->ForeColor(0);
        strip->BackColor(kWhite);
    }
}

} // namespace

void PrintCaption(forms::PictureBox& picture, CLogFont& moLogFont, const QString& text, double W, double H,
                  int rotation)
{
    moLogFont.LogFont(StdFontOf(picture.font()));
    moLogFont.Rotation(float(rotation));
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const double TW = picture.TextWidth(lines);
    const double TH = picture.TextHeight(lines);
    if (rotation == 0) {
        picture.CurrentX = (W - TW) * 0.5;
        picture.CurrentY = (H - TH) * 0.5;
    } else {
        picture.CurrentX = (W - TH) * 0.5;
        picture.CurrentY = (TW + H) * 0.5;
    }
    const desktop::GdiHandle dc = picture.hDC();
    const desktop::GdiHandle previous = desktop::SelectObject(dc, moLogFont.Handle());
    // Each line on its own: the next one starts at the left edge, one line
    // lower (captions with breaks are printed upright only).
    const QStringList parts = lines.split(QLatin1Char('\n'));
    const double lineHeight = picture.TextHeight(QStringLiteral("Ag"));
    for (qsizetype k = 0; k < parts.size(); ++k) {
        if (k > 0) {
            picture.CurrentX = 0;
            picture.CurrentY += lineHeight;
        }
        const double y = picture.CurrentY;
        picture.Print(parts[k]);
        picture.CurrentY = y;
    }
    desktop::SelectObject(dc, previous);
}

void SpecGridsFormat(const SpecGrids& grids, const QFont& txtNaimFont, double listTop, double listHeight)
{
    CLogFont moLogFont;
    FormatA(grids, txtNaimFont, listTop, listHeight, moLogFont);
    FormatB(grids, txtNaimFont, listTop, listHeight, moLogFont);
    moLogFont.LogFont(std::nullopt);
    SpecGridsVisible(grids.fgSpecA, grids.fgSpecB);
}

void SpecGridsVisible(forms::FlexGrid& fgSpecA, forms::FlexGrid& fgSpecB)
{
    fgSpecA.Visible(gsVariantSpec == QLatin1String("0"));
    fgSpecB.Visible(gsVariantSpec == QLatin1String("1"));
}

void chkCodeView_Click(int value, bool mbLoad, bool windowVisible, int tsVarsCount,
                       const std::function<void()>& FillingSpecAndOccu)
{
    if (mbLoad || !windowVisible)
        return;
    gbViewCodes = value != 0;
    // The switch reports nothing: a setting that cannot be stored only
    // comes back at its old value in the next session.
    (void)registry::SaveSetting(gsAppEXEName, gsSettingsSection, QStringLiteral("ViewCodes"),
                                gbViewCodes ? QStringLiteral("1") : QStringLiteral("0"));
    if (tsVarsCount == 1)
        return;
    FillingSpecAndOccu();
}
