#pragma once
// The sections of the sections dialog by their captions: the nodes of its
// section tree, and the dialog's own caption while one of them is chosen.
#include <QString>

inline const QString SectDoku = QStringLiteral("Документация");
inline const QString SectKoms = QStringLiteral("Комплексы");
inline const QString SectSbor = QStringLiteral("Сборочные единицы");
inline const QString SectDeta = QStringLiteral("Детали");
inline const QString SectStan = QStringLiteral("Стандартные изделия");
inline const QString SectPrch = QStringLiteral("Прочие изделия");
inline const QString SectMate = QStringLiteral("Материалы");
inline const QString SectKomt = QStringLiteral("Комплекты");
inline const QString SectNote = QStringLiteral("Примечание");

// A section of designated entries (complexes, assembly units, details).
inline bool IsObozSection(const QString& section)
{
    return section == SectKoms || section == SectSbor || section == SectDeta;
}

// A section of standard items, other items or materials.
inline bool IsItemSection(const QString& section)
{
    return section == SectStan || section == SectPrch || section == SectMate;
}
