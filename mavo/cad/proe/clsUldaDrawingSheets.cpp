// The format of a drawing's sheets and the designation in its main title
// block, as the specification lists them for an assembly or a component.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/desktop/MsgBox.h"

#include <cmath>

QString clsUlda::SheetFormatName(const proe::Drawing& drawing, int sheet)
{
    QString name;
    Try([&] {
        const proe::SheetInfo data = Take(drawing.GetSheetData(sheet));
        name = FormatBySize(std::nearbyint(data.Height), std::nearbyint(data.Width));
    });
    return name;
}

QString clsUlda::DrawingDesignation(const proe::Drawing& drawing)
{
    QString result;
    Try([&] {
        const proe::Sequence<proe::Table> tables = Take(drawing.ListTables());
        const int count = Take(tables.Count());
        for (int t = 0; t < count; ++t) {
            const proe::Table table = Take(tables.Item(t));
            if (!Take(table.CheckIfIsFromFormat(1)))
                continue;
            const int rows = Take(table.GetRowCount());
            const int columns = Take(table.GetColumnCount());
            const double width = Take(table.GetColumnSize(0, 0));
            const double height = Take(table.GetRowSize(0, 0));
            FormatTableFlags flags{};
            if (!FormatTableKind(flags, height, width, qint16(rows), qint16(columns)) || !flags[0])
                continue;
            for (int j = 1; j <= rows; ++j) {
                for (int k = 1; k <= columns; ++k) {
                    if (FormatCellAttrCode(flags, qint16(j), qint16(k)) == QLatin1String("OBOZ")) {
                        result = TableCellText(table, qint16(j), qint16(k));
                        return;
                    }
                }
            }
        }
    });
    return result;
}

QString clsUlda::SP_DrawingSheetsSize(const QString& ffnDraw, QString& sDrawPrim, QString* sDrawOboz)
{
    QString ignoredOboz;
    QString& oboz = sDrawOboz ? *sDrawOboz : ignoredOboz;
    if (ffnDraw.isEmpty())
        return QString();
    oboz.clear();
    sDrawPrim.clear();
    QString result;

    bool wasOpen = false;
    const std::optional<proe::Drawing> drawing = DrawingGetOrRetrieve(ffnDraw, wasOpen);
    if (!drawing)
        return result;

    // Every step goes on after its failure has been shown.
    const auto step = [](auto&& body) {
        try {
            body();
        } catch (...) {
            desktop::MsgBox(QStringLiteral("SP_DrawingSheetsSize: ") + basic::CurrentError().Description,
                            desktop::vbOKOnly);
        }
    };
    // The drawing measured is the current one while it is read; the adapter
    // holds one current drawing, so it is let go at the end and the next
    // member that needs a drawing finds it again.
    oDrawing = drawing;
    int sheets = 0;
    step([&] { sheets = Take(drawing->NumberOfSheets()); });
    for (int s = 1; s <= sheets; ++s) {
        QString f = SheetFormatName(*drawing, s);
        if (s == 1 && oboz.isEmpty())
            step([&] { oboz = DrawingDesignation(*drawing); });
        if (f.isEmpty())
            f = QStringLiteral("X");
        if (result.isEmpty())
            result = f;
        else if (f != result && !result.contains(f))
            result += u',' + f;
        if (StopRequested())
            return result;
    }
    if (!wasOpen)
        step([&] { Take(drawing->Erase()); });
    if (result.size() > 2) {
        sDrawPrim = QStringLiteral("*)") + result;
        result = QStringLiteral("*)");
    }
    oDrawing.reset();
    return result;
}
