// Component properties kept in a model's property sets, and the quantity of
// a virtual component in its assembly's bill of materials.
#include "mavo/cad/inventor/clsKesp.h"

#include "platform/inventor/InventorComponents.h"

QString clsKesp::GetPartNumber(const QString& ffn)
{
    QString sDesc;
    return GetPartNumber(ffn, sDesc);
}

QString clsKesp::GetPartNumber(const QString&, QString& sDesc)
{
    sDesc.clear();
    return QString();
}

void clsKesp::SP_OccuPropertySets(const inventor::Document&, qint32&, const std::array<QString, 5>&, QString&,
                                  QString&, QString&)
{
}

void clsKesp::SP_OccuPropertySets(const inventor::ComponentDefinition&, qint32&, const std::array<QString, 5>&,
                                  QString&, QString&, QString&)
{
}

QString clsKesp::SP_ItemQuantityBOM(const inventor::Document&, const inventor::ComponentDefinition&, const QString&)
{
    return QString();
}
