// Component properties kept in a model's property sets, and the quantity of
// a virtual component in its assembly's bill of materials.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Like.h"
#include "platform/desktop/MsgBox.h"
#include "platform/inventor/DocumentAccess.h"
#include "platform/inventor/InventorBom.h"
#include "platform/inventor/InventorComponents.h"

namespace {

// Positions in the design-tracking set (set 3).
constexpr int kPartNumber = 2;
constexpr int kMaterial = 10;
constexpr int kDescription = 14;
constexpr int kStockNumber = 37;

// Whether a size text carries the unit it must: "*[mм]2" or "*[mм]^2" for
// an area (power 2), the same with 3 for a volume. Case counts.
bool UnitIsRight(const QString& text, int power)
{
    const QString p = QString::number(power);
    return basic::Like(text, QStringLiteral("*[mм]") + p) || basic::Like(text, QStringLiteral("*[mм]^") + p);
}

void UnitWarning(const clsOccu& record, const QString& what)
{
    desktop::MsgBox(QStringLiteral("Для составной части\r\n") + record.LineOld
                        + QStringLiteral("\r\nв таблице параметров не правильно задана ед. измерения ") + what
                        + QStringLiteral(".\r\nМогут быть получены неправильные результаты"),
                    desktop::vbOKOnly | desktop::vbInformation);
}

// A size value of the custom set into the record: element 0 to 4 of the
// name lists feeds length, width, height, area and volume.
void SizeValueStore(clsOccu& record, qsizetype element, const QString& value)
{
    switch (element) {
    case 0: record.Lenght(value); break;
    case 1: record.Width(value); break;
    case 2: record.Height(value); break;
    case 3:
        record.Area = value;
        if (!UnitIsRight(record.Area, 2))
            UnitWarning(record, QStringLiteral("площади"));
        break;
    case 4:
        record.Volume = value;
        if (!UnitIsRight(record.Volume, 3))
            UnitWarning(record, QStringLiteral("объема"));
        break;
    default: break;
    }
}

// The record i of goArrOccu; null when there is none.
clsOccu* RecordAt(qint32 i)
{
    return i >= 0 && size_t(i) < goArrOccu.size() ? goArrOccu[size_t(i)].get() : nullptr;
}

// The reading shared by documents and virtual definitions: each property
// read on its own, a failure leaving its output as it was.
void OccuPropertySets(const inventor::PropertySets& sets, qint32 i, const std::array<QString, 5>& arrAttrNames,
                      QString& sPartNumber, QString& sStockNumber, QString& sDescription)
{
    clsOccu* record = RecordAt(i);
    std::optional<inventor::PropertySet> tracking;
    Try([&] { tracking = Take(sets.Item(3)); });
    if (tracking) {
        const auto value = [&](int position) { return Take(Take(tracking->Item(position)).Value()); };
        Try([&] {
            const QString material = value(kMaterial);
            if (record)
                record->Material = material;
        });
        Try([&] { sPartNumber = value(kPartNumber); });
        Try([&] { sDescription = value(kDescription); });
        Try([&] { sStockNumber = value(kStockNumber); });
    }
    if (!record)
        return;
    Try([&] {
        const inventor::PropertySet custom = Take(sets.Item(4));
        const int count = Take(custom.Count());
        for (int p = 1; p <= count; ++p) {
            Try([&] {
                const inventor::Property property = Take(custom.Item(p));
                const QString name = Take(property.Name());
                // One property may feed several values: every list is searched.
                for (qsizetype a = 0; a < qsizetype(arrAttrNames.size()); ++a) {
                    for (const QString& entry : arrAttrNames[size_t(a)].split(QLatin1Char(','))) {
                        if (entry == name)
                            SizeValueStore(*record, a, Take(property.Value()));
                    }
                }
            });
        }
    });
}

} // namespace

QString clsKesp::GetPartNumber(const QString& ffn)
{
    QString sDesc;
    return GetPartNumber(ffn, sDesc);
}

QString clsKesp::GetPartNumber(const QString& ffn, QString& sDesc)
{
    sDesc.clear();
    // A server of its own, so that the file is read without the session.
    inventor::DocumentAccess server;
    QString result;
    if (const std::optional<inventor::AccessDocument> document = server.Open(ffn)) {
        result = document->PropertyValue(3, kPartNumber);
        sDesc = document->PropertyValue(3, kDescription);
    }
    server.CloseAll();
    return result;
}

void clsKesp::SP_OccuPropertySets(const inventor::Document& oObj, qint32& i, const std::array<QString, 5>& arrAttrNames,
                                  QString& sPartNumber, QString& sStockNumber, QString& sDescription)
{
    OccuPropertySets(oObj.PropertySets(), i, arrAttrNames, sPartNumber, sStockNumber, sDescription);
}

void clsKesp::SP_OccuPropertySets(const inventor::ComponentDefinition& oObj, qint32& i,
                                  const std::array<QString, 5>& arrAttrNames, QString& sPartNumber,
                                  QString& sStockNumber, QString& sDescription)
{
    OccuPropertySets(oObj.PropertySets(), i, arrAttrNames, sPartNumber, sStockNumber, sDescription);
}

QString clsKesp::SP_ItemQuantityBOM(const inventor::Document& oAsseDoc, const inventor::ComponentDefinition& oCompOccu,
                                    const QString& sQty)
{
    QString result;
    Try([&] {
        const inventor::BOM bom = Take(Take(oAsseDoc.ComponentDefinition()).BOM());
        // The structured view is listed only while it is enabled.
        Try([&] { Take(bom.StructuredViewEnabled(true)); });
        Try([&] { Take(bom.PartsOnlyViewEnabled(true)); });
        std::optional<inventor::BOMView> view;
        for (int v = 1, count = Take(bom.BOMViewsCount()); v <= count && !view; ++v) {
            Try([&] {
                const inventor::BOMView candidate = Take(bom.BOMViews(v));
                if (Take(candidate.ViewType()) == inventor::kStructuredBomView)
                    view = candidate;
            });
        }
        if (!view)
            return;
        for (int r = 1, rows = Take(view->BOMRowsCount()); r <= rows; ++r) {
            bool found = false;
            Try([&] {
                const inventor::BOMRow row = Take(view->BOMRows(r));
                const inventor::ComponentDefinition definition = Take(row.ComponentDefinitions(1));
                if (Take(definition.Type()) != inventor::kVirtualDefinitionObject || !(definition == oCompOccu))
                    return;
                found = true;
                if (!sQty.isEmpty())
                    Take(row.TotalQuantity(sQty));
                else
                    result = Take(row.TotalQuantity());
            });
            if (found)
                break;
        }
    });
    return result;
}
