// The blank of an edit sheet and the entries that lay a kind on it.
#include "norwel/EditKinds.h"
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"

namespace {
constexpr double kRowHeight = 26;     // points
constexpr double kHeadRowHeight = 43; // points
} // namespace

double clsNorwel::FontSizeByName(const QString& sFontName, double sizeIsocpeur, double sizeArial)
{
    return sFontName == QLatin1String("Arial") ? sizeArial : sizeIsocpeur;
}

void clsNorwel::Blank(const QString& sFontName, bool bFontItalic, const excel::Worksheet& oWsheet)
{
    desktop::Guarded(desktop::OnError::Kept(), [&] { BlankBody(sFontName, bFontItalic, oWsheet); });
}

void clsNorwel::BlankBody(const QString& sFontName, bool bFontItalic, const excel::Worksheet& oWsheet)
{
    mbFontItalic = bFontItalic;
    if (!oWsheet.IsNothing())
        moWorksheet = oWsheet;
    excel::Application app = moWorksheet.Application();
    app.setCalculation(excel::xlCalculationAutomatic);
    app.ActiveWindow().setDisplayGridlines(true);
    app.ActiveWindow().setView(excel::xlNormalView);
    {
        norwel::AppFlagScope alerts(app, norwel::AppFlagScope::DisplayAlerts, false);
        moWorksheet.Cells().Delete();
    }
    const excel::Range rows = moWorksheet.Rows();
    rows.Borders().setLineStyle(excel::xlNone);
    rows.setNumberFormat(QStringLiteral("General"));
    rows.setRowHeight(kRowHeight);
    rows.setHorizontalAlignment(excel::xlCenter);
    rows.setVerticalAlignment(excel::xlBottom);
    rows.setOrientation(0);
    rows.setMergeCells(false);
    rows.setWrapText(false);
    const excel::Font font = rows.Font();
    font.setSize(FontSizeByName(sFontName, 14, 12));
    font.setName(sFontName);
    font.setItalic(mbFontItalic);
    font.setBold(false);
    font.setColor(0);
    font.setUnderline(excel::xlUnderlineStyleNone);
    moWorksheet.Rows(1).setRowHeight(kHeadRowHeight);
    moWorksheet.Rows(1).Font().setSize(FontSizeByName(sFontName, 14, 12));
    app.ActiveWindow().setDisplayZeros(false);
    moWorksheet.Activate();
    moWorksheet.Range(QStringLiteral("A1")).Select();
}

void clsNorwel::DocumentBlank(const excel::Worksheet& oWorksheet, qint32 sod, const QString& sFontName,
                              bool bFontItalic, qint32 nVarCount)
{
    desktop::Guarded(desktop::OnError::Kept(),
                     [&] { DocumentBlankBody(oWorksheet, sod, sFontName, bFontItalic, nVarCount); });
}

void clsNorwel::DocumentBlankBody(const excel::Worksheet& oWorksheet, qint32 sod, const QString& sFontName,
                                  bool bFontItalic, qint32 nVarCount)
{
    moWorksheet = oWorksheet;
    moWorksheet.Activate();
    excel::Application app = moWorksheet.Application();
    // Back on whatever way the blank ends: a failing step must not leave the
    // spreadsheet without screen updates.
    norwel::AppFlagScope updating(app, norwel::AppFlagScope::ScreenUpdating, false);
    app.ActiveWindow().setView(excel::xlNormalView);
    app.ActiveWindow().setFreezePanes(false);
    BlankBody(sFontName, bFontItalic, excel::Worksheet());
    if (const norwel::EditKind* kind = norwel::EditKindOf(sod)) {
        if (kind->a3)
            moWorksheet.Cells().Font().setSize(FontSizeByName(sFontName, 12, 12));
        kind->layout(*this, sFontName, false, nVarCount);
        moWorksheet.Rows(kind->firstRow).Select();
    }
    app.ActiveWindow().setFreezePanes(true);
    updating.Leave(true);
}

void clsNorwel::Blank_SPA(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 1, sFontName, bFontItalic, 10);
}

void clsNorwel::Blank_SPB(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic,
                          qint32 nVarCount)
{
    DocumentBlank(oWorksheet, 3, sFontName, bFontItalic, nVarCount);
}

void clsNorwel::Blank_VSA(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 5, sFontName, bFontItalic, 10);
}

void clsNorwel::Blank_PE(const excel::Worksheet& oWorksheet, bool bZona, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, bZona ? 7 : 8, sFontName, bFontItalic, 10);
}

void clsNorwel::Blank_VPA(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 10, sFontName, bFontItalic, 10);
}

void clsNorwel::Blank_VI(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 12, sFontName, bFontItalic, 10);
}

void clsNorwel::Blank_VN(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 14, sFontName, bFontItalic, 10);
}

void clsNorwel::Blank_TB(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 16, sFontName, bFontItalic, 10);
}

void clsNorwel::Blank_VE(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 18, sFontName, bFontItalic, 10);
}

void clsNorwel::Blank_VF(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 20, sFontName, bFontItalic, 10);
}

void clsNorwel::Blank_UD(const excel::Worksheet& oWorksheet, const QString& sFontName, bool bFontItalic)
{
    DocumentBlank(oWorksheet, 22, sFontName, bFontItalic, 10);
}

void clsNorwel::Layout(const QString& prefix, const std::function<void(const excel::Worksheet&)>& body)
{
    desktop::Guarded(norwel::Box(prefix), [&] { body(moWorksheet); });
}
