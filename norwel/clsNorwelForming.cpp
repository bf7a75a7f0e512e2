// The forming of printed pages is not carried by this build of the
// library: its members answer their failure and keep error 438.
#include "norwel/NorwelErrors.h"
#include "norwel/clsNorwel.h"

bool clsNorwel::Forming(IclsAttDoc&, excel::Worksheet&, const QString&, qint32, bool, bool, bool, bool,
                        const QString&, const QString&, const QString&, bool, bool, bool, const QString&)
{
    norwel::NotCarried(QStringLiteral("Forming"));
    return false;
}

bool clsNorwel::FormingA4(IclsAttDoc&, excel::Worksheet&, qint32, qint32, bool, bool, bool, bool, const QString&,
                          const QString&, const QString&, const QString&)
{
    norwel::NotCarried(QStringLiteral("FormingA4"));
    return false;
}

void clsNorwel::FormingRolledMetal(excel::Worksheet&) { norwel::NotCarried(QStringLiteral("FormingRolledMetal")); }

void clsNorwel::TitlePage(const excel::Range&, IclsAttDoc&, qint32, qint32, qint32, bool, bool, const QString&)
{
    norwel::NotCarried(QStringLiteral("TitlePage"));
}

void clsNorwel::CopyFormatInput(excel::Range&) { norwel::NotCarried(QStringLiteral("CopyFormatInput")); }

void clsNorwel::TitlePagePostRangeMegre(const excel::Range&, const QString&)
{
    norwel::NotCarried(QStringLiteral("TitlePagePostRangeMegre"));
}

void clsNorwel::TitlePageOfficialAdd(const excel::Range&, const QString&, const excel::Range&, const QString&,
                                     const excel::Range&, const excel::Range&, const QString&, const excel::Range&,
                                     const QString&)
{
    norwel::NotCarried(QStringLiteral("TitlePageOfficialAdd"));
}

bool clsNorwel::TitlePageStamp(const excel::Range&, const QString&)
{
    norwel::NotCarried(QStringLiteral("TitlePageStamp"));
    return false;
}

bool clsNorwel::TitlePagePost(const excel::Range&, const QString&)
{
    norwel::NotCarried(QStringLiteral("TitlePagePost"));
    return false;
}

bool clsNorwel::TitlePagePostf(const excel::Range&, const QString&)
{
    norwel::NotCarried(QStringLiteral("TitlePagePostf"));
    return false;
}

bool clsNorwel::TitlePagePosts(const excel::Range&, const QString&)
{
    norwel::NotCarried(QStringLiteral("TitlePagePosts"));
    return false;
}

bool clsNorwel::TitlePagePostd(const excel::Range&, const QString&)
{
    norwel::NotCarried(QStringLiteral("TitlePagePostd"));
    return false;
}

void clsNorwel::TitleBlockA4Next(const excel::Range&, qint32, IclsAttDoc&, const QString&, bool)
{
    norwel::NotCarried(QStringLiteral("TitleBlockA4Next"));
}

void clsNorwel::MovingSectionsOnNewPage(excel::Worksheet&, const QString&, const QString&, qint32, qint32, qint32,
                                        const QString&, const QString&)
{
    norwel::NotCarried(QStringLiteral("MovingSectionsOnNewPage"));
}

qint32 clsNorwel::CarryOverOnNewPage(excel::Worksheet&, qint32&, qint32, qint32, qint32)
{
    norwel::NotCarried(QStringLiteral("CarryOverOnNewPage"));
    return 0;
}

void clsNorwel::FormingSPB_AddPageNumber(QString&, qint32, qint32, qint32)
{
    norwel::NotCarried(QStringLiteral("FormingSPB_AddPageNumber"));
}

bool clsNorwel::FormingA3(IclsAttDoc&, excel::Worksheet&, qint32&, qint32, bool, bool, bool, bool, const QString&,
                          const QString&, const QString&, const QString&)
{
    norwel::NotCarried(QStringLiteral("FormingA3"));
    return false;
}
