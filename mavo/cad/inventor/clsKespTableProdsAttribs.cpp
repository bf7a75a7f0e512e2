// The record behind the executions table of an assembly drawing: the
// attribute set "KespTableProds" on the custom table, one group of
// attributes a row naming the execution's assembly file, code, litera and
// figure. It marks the table as the sheet's executions table and lets the
// executions be read back without parsing the cells.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/cad/inventor/KespProjectPath.h"
#include "mavo/specification/engine/ExecutionsTable.h"
#include "platform/basic/Text.h"
#include "platform/desktop/Guarded.h"

#include <QDir>

namespace {

const QString kSetName = QStringLiteral("KespTableProds");
const QString kBaseOboz = QStringLiteral("BaseOboz");

// An empty cell is stored as one blank; the reading trims it away again.
QString OrBlank(const QString& value)
{
    return value.isEmpty() ? QStringLiteral(" ") : value;
}

} // namespace

bool clsKesp::TableProdsExist(const inventor::Sheet& oSheet, std::optional<inventor::CustomTable>& oCustomTable)
{
    oCustomTable.reset();
    const inventor::CustomTables tables = oSheet.CustomTables();
    const int count = Take(tables.Count());
    for (int i = 1; i <= count; ++i) {
        const inventor::CustomTable table = Take(tables.Item(i));
        if (Take(table.AttributeSets().NameIsUsed(kSetName))) {
            oCustomTable = table;
            return true;
        }
    }
    return false;
}

void clsKesp::TableProdsAttribsAdd(const inventor::CustomTable& oTableProds, const basic::StrArray2& arrVar,
                                   qint32 v1, qint32 v2, const QString& sProj)
{
    desktop::Guarded(desktop::OnError(QStringLiteral("TableProdsAttribsAdd"), desktop::vbOKOnly), [&] {
        const inventor::AttributeSets sets = oTableProds.AttributeSets();
        std::optional<inventor::AttributeSet> set;
        if (Take(sets.NameIsUsed(kSetName))) {
            set = Take(sets.Item(kSetName));
            // From the end: deleting while walking forward would pass over
            // every second attribute, and the old ones would stay.
            for (int i = Take(set->Count()); i >= 1; --i)
                Take(Take(set->Item(i)).Delete());
        } else {
            set = Take(sets.Add(kSetName));
        }
        Take(set->Add(kBaseOboz, inventor::kStringType, arrVar(arrvar::Base, v1)));
        const QString sep = QDir::separator();
        for (qint32 v = v1; v <= v2; ++v) {
            const QString& number = arrVar(arrvar::Var, v);
            QString path = arrVar(arrvar::File, v);
            if (!sProj.isEmpty()) {
                const qsizetype at = path.indexOf(sep + sProj);
                if (at >= 0)
                    path = path.mid(at);
            }
            Take(set->Add(QStringLiteral("Path") + number, inventor::kStringType, path));
            Take(set->Add(QStringLiteral("Code") + number, inventor::kStringType, OrBlank(arrVar(arrvar::Code, v))));
            Take(set->Add(QStringLiteral("Lite") + number, inventor::kStringType, OrBlank(arrVar(arrvar::Lite, v))));
            Take(set->Add(QStringLiteral("PicN") + number, inventor::kStringType, OrBlank(arrVar(arrvar::Pict, v))));
        }
    });
}

basic::StrArray2 clsKesp::TableProdsAttribsQuery(const inventor::Sheet& oSheet, const QString& sProjDir)
{
    basic::StrArray2 arrVar;
    ArrVarReset(arrVar);
    std::optional<inventor::CustomTable> table;
    if (!TableProdsExist(oSheet, table))
        return arrVar;
    const inventor::AttributeSet set = Take(table->AttributeSets().Item(kSetName));
    QString base;
    if (Take(set.NameIsUsed(kBaseOboz)))
        base = Take(Take(set.Item(kBaseOboz)).Value()).toString();
    if (base.isEmpty())
        return arrVar;
    QString projects = sProjDir;
    while (projects.endsWith(QDir::separator()))
        projects.chop(1);

    enum class Kind { Path, Code, Lite, PicN };
    const int count = Take(set.Count());
    for (int i = 1; i <= count; ++i) {
        const inventor::Attribute attribute = Take(set.Item(i));
        const QString name = Take(attribute.Name());
        const QString value = basic::Trim(Take(attribute.Value()).toString());
        Kind kind;
        QString number;
        if (name.startsWith(QLatin1String("Path")) || name.startsWith(QLatin1String("Var"))) {
            kind = Kind::Path;
            number = QString(name).remove(QStringLiteral("Path")).remove(QStringLiteral("Var"));
        } else if (name.startsWith(QLatin1String("Code"))) {
            kind = Kind::Code;
            number = name.mid(4);
        } else if (name.startsWith(QLatin1String("Lite"))) {
            kind = Kind::Lite;
            number = name.mid(4);
        } else if (name.startsWith(QLatin1String("PicN"))) {
            kind = Kind::PicN;
            number = name.mid(4);
        } else {
            continue;
        }
        // The first attribute read opens execution 0, whatever its number:
        // the set keeps no order of its own.
        int v = 0;
        if (!arrVar(arrvar::Base, 0).isEmpty()) {
            v = -1;
            for (int k = 0; k < ArrVarCount(arrVar); ++k) {
                if (arrVar(arrvar::Var, k) == number) {
                    v = k;
                    break;
                }
            }
            if (v < 0)
                v = ArrVarAppend(arrVar);
        }
        arrVar(arrvar::Base, v) = base;
        arrVar(arrvar::Var, v) = number;
        switch (kind) {
        case Kind::Path:
            // The drawing may come from anyone: a path that would lead out
            // of the projects folder names no file.
            arrVar(arrvar::File, v) = ProjectPathCombine(projects, value);
            break;
        case Kind::Code:
            arrVar(arrvar::Code, v) = value;
            break;
        case Kind::Lite:
            arrVar(arrvar::Lite, v) = value;
            break;
        case Kind::PicN:
            arrVar(arrvar::Pict, v) = value;
            break;
        }
    }
    return arrVar;
}
