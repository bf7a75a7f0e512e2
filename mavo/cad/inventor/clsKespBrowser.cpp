// The assembly browser in specification order: the top-level components
// follow the records, those excluded from the specification come last, and
// from version 14 each section gets a folder of its own.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/cad/inventor/KespOccuTools.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/desktop/Guarded.h"
#include "platform/desktop/MsgBox.h"
#include "platform/inventor/InventorAssembly.h"

#include <map>

namespace {

const QString kPaneName = QStringLiteral("AmBrowserArrangement");
const QString kExcluded = QStringLiteral("—");

// The folders in the order they are made; the last takes every other
// section code.
const QStringList kFolderTexts = {
    QStringLiteral(" Комплексы"),      QStringLiteral(" Сборочные единицы"), QStringLiteral(" Детали"),
    QStringLiteral(" Стандартные изделия"), QStringLiteral(" Прочие изделия"), QStringLiteral(" Материалы"),
    QStringLiteral(" Комплекты"),      QStringLiteral(" Не включены в спецификацию"),
};

int FolderOfSection(const QString& sSect)
{
    const int code = sSect.size() == 1 ? sSect.at(0).digitValue() : -1;
    return code >= 1 && code <= 7 ? code - 1 : int(kFolderTexts.size()) - 1;
}

// A browser node that takes part: an occurrence's, with its label.
struct NodeColumn {
    QString label;
    std::optional<inventor::Occurrence> node;
};

// Runs a step of the arrangement; a failure is kept for the one report at
// the end instead of ending the arrangement.
template <class Step>
void Passed(QString& sError, Step&& step)
{
    try {
        step();
    } catch (const std::exception& e) {
        sError = basic::DescriptionOf(e);
    }
}

} // namespace

void clsKesp::SP_OccurienceReorder(const inventor::ComponentDefinition& oAsseCompDef, QString sCode,
                                   forms::StatusBar* sbOccu, qint32 appVer)
{
    const desktop::OnError onError(QStringLiteral("SP_OccurienceSequence"), desktop::vbOKOnly);
    std::optional<inventor::AssemblyDocument> oDoc;
    int n = 0;
    const bool bReady = desktop::Guarded(onError, false, [&] {
        PanelText(sbOccu, QStringLiteral("state"),
                  ProgressText({QStringLiteral("Считывание данных из браузера сборки "), sCode, QStringLiteral("...")}));
        inventor::AssemblyDocument doc(oAsseCompDef.SessionPointer(), oAsseCompDef.DocumentId());
        if (Take(doc.BrowserPaneName()) != kPaneName)
            return false;
        if (appVer > 13) {
            for (int f = Take(doc.BrowserFoldersCount()); f >= 1; --f)
                Take(Take(doc.BrowserFolders(f)).Delete());
        }
        n = int(Take(doc.BrowserTopNode()).nodes.size());
        oDoc = doc;
        return true;
    });
    if (!bReady)
        return;

    QString sError;
    std::vector<NodeColumn> columns(static_cast<size_t>(n));
    std::map<qint64, inventor::Occurrence> occurrences;
    Passed(sError, [&] {
        const inventor::Occurrences oOccus = Take(oAsseCompDef.Occurrences());
        for (int i = 1; i <= Take(oOccus.Count()); ++i) {
            const inventor::Occurrence oOccu = Take(oOccus.Item(i));
            occurrences.emplace(oOccu.Id(), oOccu);
        }
    });
    const auto report = [&] {
        if (!sError.isEmpty())
            desktop::MsgBox(QStringLiteral("SP_OccurienceSequence: ") + sError, desktop::vbOKOnly);
    };

    for (int k = 0; k < n; ++k) {
        Passed(sError, [&] {
            const inventor::AssemblyNodeData child = Take(oDoc->BrowserTopNode()).nodes.value(k);
            const auto found = occurrences.find(child.occurrence);
            if (child.type == inventor::kOccurrenceNodeObject && found != occurrences.end())
                columns[size_t(k)] = {child.label, found->second};
        });
        PanelText(sbOccu, QStringLiteral("rec"),
                  ProgressText({QString::number(k + 1), QStringLiteral(" / "), QString::number(n)}));
        if (LoopStopRequested())
            return report();
    }

    // Records in array order claim the columns from the front: first the
    // specified ones by their exact line, then the excluded ones by a label
    // that contains their line. Substitutes have no node of their own.
    const int r = int(goArrOccu.size()) - 1;
    int p = -1;
    for (const bool bExcludedPass : {false, true}) {
        for (int i = 1; i <= r; ++i) {
            const clsOccu& rec = *goArrOccu[size_t(i)];
            if (rec.ThisSubstitute || rec.LineNew.startsWith(kExcluded) != bExcludedPass)
                continue;
            for (int k = p + 1; k < n; ++k) {
                const NodeColumn& column = columns[size_t(k)];
                const bool match = bExcludedPass ? column.label.contains(rec.LineNew) : column.label == rec.LineNew;
                if (column.node && match) {
                    std::swap(columns[size_t(k)], columns[size_t(p + 1)]);
                    ++p;
                }
            }
        }
    }

    if (p >= 1) {
        PanelText(sbOccu, QStringLiteral("state"),
                  ProgressText({QStringLiteral("Изменение порядка следования составных частей в браузере сборки "),
                              sCode, QStringLiteral("...")}));
        columns.resize(size_t(p + 1));
        for (int k = 0; k < p; ++k) {
            Passed(sError, [&] { Take(oDoc->Reorder(*columns[size_t(k)].node, false, *columns[size_t(k + 1)].node)); });
            PanelText(sbOccu, QStringLiteral("rec"),
                      ProgressText({QString::number(k + 1), QStringLiteral(" / "), QString::number(p)}));
            if (LoopStopRequested())
                return report();
        }
    }

    if (appVer >= 14) {
        PanelText(sbOccu, QStringLiteral("state"),
                  ProgressText({QStringLiteral("Размещение составных частей в папках-разделах в браузере сборки "),
                              sCode, QStringLiteral("...")}));
        std::vector<QList<inventor::Occurrence>> folders(size_t(kFolderTexts.size()));
        for (int i = 1; i <= r; ++i) {
            PanelText(sbOccu, QStringLiteral("rec"),
                      ProgressText({QString::number(i), QStringLiteral(" / "), QString::number(r)}));
            if (LoopStopRequested())
                return report();
            const clsOccu& rec = *goArrOccu[size_t(i)];
            QList<inventor::Occurrence>& folder = folders[size_t(FolderOfSection(rec.Sect))];
            for (const NodeColumn& column : columns) {
                // The host takes a node once per folder.
                if (column.node && column.label == rec.LineNew && !folder.contains(*column.node))
                    folder.append(*column.node);
            }
        }
        for (size_t f = 0; f < folders.size(); ++f) {
            if (!folders[f].isEmpty())
                Passed(sError, [&] { Take(oDoc->AddBrowserFolder(kFolderTexts[qsizetype(f)].toUpper(), folders[f])); });
        }
    }
    report();
}
