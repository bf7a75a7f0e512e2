// Members of the register, the document sheets, the page ends and the
// rollback that this build does not carry yet: they answer their failure
// and keep error 438.
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"

void clsNorwel::Rollback(excel::Worksheet&, const QString&) { norwel::NotCarried(QStringLiteral("Rollback")); }

excel::Worksheet clsNorwel::FindSPIS(excel::Workbook&, const QString&)
{
    norwel::NotCarried(QStringLiteral("FindSPIS"));
    return {};
}

excel::Range clsNorwel::CellSpis(excel::Worksheet&)
{
    norwel::NotCarried(QStringLiteral("CellSpis"));
    return {};
}

void clsNorwel::AttribsToSPIS(excel::Worksheet&, IclsAttDoc&, const QString&)
{
    norwel::NotCarried(QStringLiteral("AttribsToSPIS"));
}

void clsNorwel::AttrDocAddToSpis(excel::Range&, qint32&, const QString&, const QString&)
{
    norwel::NotCarried(QStringLiteral("AttrDocAddToSpis"));
}

bool clsNorwel::AttribsFromSPIS(IclsAttDoc&, excel::Worksheet*)
{
    norwel::NotCarried(QStringLiteral("AttribsFromSPIS"));
    return false;
}

QString clsNorwel::LfToCrLf(const QString& str)
{
    norwel::NotCarried(QStringLiteral("LfToCrLf"));
    return str;
}

void clsNorwel::AttribsRefFromSPIS(IclsAttDoc&, excel::Worksheet*)
{
    norwel::NotCarried(QStringLiteral("AttribsRefFromSPIS"));
}

void clsNorwel::RowInsert(excel::Worksheet&, qint16, const QString&, excel::Range*)
{
    norwel::NotCarried(QStringLiteral("RowInsert"));
}

bool clsNorwel::DocumentIsNew(excel::Worksheet&, const QString&, excel::Worksheet*)
{
    norwel::NotCarried(QStringLiteral("DocumentIsNew"));
    return false;
}

bool clsNorwel::DocumentIsDelete(excel::Worksheet&)
{
    norwel::NotCarried(QStringLiteral("DocumentIsDelete"));
    return false;
}

void clsNorwel::NewWorksheetName(excel::Worksheet&, IclsAttDoc&, QString&, QString&, QString&, qint32&, bool&, bool&,
                                 const QString&)
{
    norwel::NotCarried(QStringLiteral("NewWorksheetName"));
}

void clsNorwel::PageSpliterDelete(excel::Worksheet*) { norwel::NotCarried(QStringLiteral("PageSpliterDelete")); }

void clsNorwel::PageSpliterUpdate(excel::Worksheet&, const com::ObjectPtr&, bool&, bool)
{
    norwel::NotCarried(QStringLiteral("PageSpliterUpdate"));
}

excel::Worksheet clsNorwel::SheetSpecByOboz(const excel::Workbook&, const QString&, const QString&, const QString&)
{
    norwel::NotCarried(QStringLiteral("SheetSpecByOboz"));
    return {};
}
