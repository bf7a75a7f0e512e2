// The formats of a drawing's sheets, and the search for a component's
// drawing beside its file.
#include "mavo/cad/inventor/clsKesp.h"

#include "mavo/cad/catia/CommonMCADDrawingSizes.h"
#include "mavo/cad/catia/CommonMCADFormats.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/cad/inventor/KespProgress.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/clsOccu.h"
#include "platform/basic/Like.h"
#include "platform/inventor/DocumentAccess.h"

#include <QDir>
#include <QRegularExpression>

namespace {

const QString kNoteMark = QStringLiteral("*)");

// The designation of a drawing from its file name: up to and including
// "СБ" for an assembly drawing, else the name without its extension.
QString DrawingOboz(const QString& ffn)
{
    const QString name = FileNameFromPath(ffn);
    const qsizetype sb = name.indexOf(QStringLiteral("СБ"));
    if (sb >= 0)
        return name.left(sb + 2);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

// The first drawing in the folder whose name without ".idw" (any case)
// fits the mask, "*" standing for any text and "?" for one character; ""
// for none. Names are tried in alphabetical order.
QString DrawingFind(const QString& folder, const QString& mask)
{
    if (folder.isEmpty())
        return QString();
    QString pattern;
    for (const QChar c : mask) {
        if (c == QLatin1Char('*'))
            pattern += QStringLiteral(".*");
        else if (c == QLatin1Char('?'))
            pattern += QLatin1Char('.');
        else
            pattern += QRegularExpression::escape(QString(c));
    }
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern + QStringLiteral(R"(\.[iI][dD][wW])")));
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (const QString& file : files) {
        if (re.match(file).hasMatch())
            return file;
    }
    return QString();
}

// The designation of an execution ("…-01", "…-001", "…-01.02", also with
// an em dash) whose base drawing may serve.
bool IsExecutionOboz(const QString& sOboz)
{
    for (const char* tail : {"*#[-—]##", "*#[-—]###", "*#[-—]##.##"}) {
        if (basic::Like(sOboz, QString::fromUtf8(tail)))
            return true;
    }
    return false;
}

} // namespace

QString clsKesp::SP_DrawingSheetsSize(const QString& ffn, QString& sDrawOboz, QString& sDrawPrim, qint32 appVer)
{
    sDrawOboz.clear();
    sDrawPrim.clear();
    if (ffn.isEmpty())
        return QString();
    // A server of its own opens the drawing without a window, with updates
    // deferred where the host knows the option.
    inventor::DocumentAccess server;
    std::optional<inventor::AccessDocument> document;
    if (appVer != 10 && oAipApp) {
        Try([&] {
            inventor::NameValueMap options = oAipApp->TransientObjects().CreateNameValueMap();
            options.Add(QStringLiteral("DeferUpdates"), true);
            document = Take(server.Open(ffn, options));
        });
    }
    if (!document)
        document = server.Open(ffn);
    if (!document)
        return QString();
    sDrawOboz = DrawingOboz(ffn);
    QString sizes;
    for (const inventor::AccessSheet& sheet : document->Sheets()) {
        QString size = FormatBySize(sheet.height * 10, sheet.width * 10);
        if (size.isEmpty())
            size = QStringLiteral("X");
        if (sizes.isEmpty())
            sizes = size;
        else if (!sizes.contains(size))
            sizes += QLatin1Char(',') + size;
        if (LoopStopRequested()) {
            server.CloseAll();
            return sizes;
        }
    }
    server.CloseAll();
    if (sizes.size() < 3)
        return sizes;
    sDrawPrim = kNoteMark + sizes;
    return kNoteMark;
}

void clsKesp::SP_ReadDrawingSize(const QString& dirAsseDoc, qint32& i, basic::StrArray2& arrSyzeAndFile,
                                 QString& sOccuFileName, QString& sRefDocFullName, forms::StatusBar* sbOccu,
                                 qint32& appVer)
{
    if (i < 0 || size_t(i) >= goArrOccu.size() || !goArrOccu[size_t(i)])
        return;
    clsOccu& record = *goArrOccu[size_t(i)];
    Try([&] {
        const qsizetype nameLength = FileNameFromPath(sRefDocFullName).size();
        QString folder = sRefDocFullName.left(sRefDocFullName.size() - nameLength - 1);
        if (nameLength == sRefDocFullName.size()) {
            // No folder: a virtual component, looked for by its name line
            // beside the assembly.
            if (!sOccuFileName.contains(QStringLiteral("<Virtual Component>")))
                return;
            folder = dirAsseDoc;
            sOccuFileName = record.LineNew;
        }
        const QString parent = ParentFolderGet(folder);
        const QString& name = sOccuFileName;
        const qsizetype blank = name.indexOf(QLatin1Char(' '));
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (blank < 0 && dot < 0)
            return; // nothing to take a designation from
        QString sOboz = (blank >= 0 ? name.left(blank) : name.left(dot)).trimmed();
        const auto blankForm = [](const QString& oboz) { return oboz + QStringLiteral(" *"); };
        const auto closeForm = [](const QString& oboz) { return oboz + QLatin1Char('*'); };
        const QString own = blank >= 0 ? blankForm(sOboz) : closeForm(sOboz);

        QString found, where;
        const auto look = [&](const QString& dir, const QString& mask) {
            if (found.isEmpty()) {
                found = DrawingFind(dir, mask);
                if (!found.isEmpty())
                    where = dir;
            }
        };
        const QString one = sOboz + QStringLiteral("(?) *");
        const QString two = sOboz + QStringLiteral("(\?\?) *");
        look(folder, own);
        look(parent, own);
        look(folder, one);
        look(folder, two);
        look(parent, one);
        look(parent, two);
        if (found.isEmpty() && IsExecutionOboz(sOboz)) {
            const qsizetype hyphen = sOboz.lastIndexOf(QLatin1Char('-'));
            if (hyphen >= 0) {
                const QString base = sOboz.left(hyphen);
                look(folder, blankForm(base));
                look(parent, blankForm(base));
                look(folder, closeForm(base));
                look(parent, closeForm(base));
            }
        }
        if (found.isEmpty())
            return;
        const QString path = PathCombine(where, found);
        record.DrawPath = path;

        if (DrawingSizesCached(arrSyzeAndFile, path, record))
            return;
        KespPanelText(sbOccu, QStringLiteral("state"),
                      QStringLiteral("Определение формата документа ") + found + QStringLiteral("..."));
        if (LoopStopRequested())
            return;
        QString sDrawOboz, sDrawPrim;
        const QString sDrawSize = SP_DrawingSheetsSize(path, sDrawOboz, sDrawPrim, appVer);
        record.DrawSize = sDrawSize;
        record.DrawOboz = sDrawOboz;
        record.DrawPrim = sDrawPrim;
        DrawingSizesCache(arrSyzeAndFile, path, record);
    });
}
