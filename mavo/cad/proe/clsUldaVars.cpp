// Executions and model files: an assembly added as an execution, the
// session's file dialog, the newest version of a file, the model files of
// a folder and the assembly drawing that belongs to an assembly by the
// conventions of its file name.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/CommonMCADTexts.h"
#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "platform/basic/Text.h"
#include "platform/desktop/MsgBox.h"
#include "quorvanet/IclsFunc.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {


// The document kinds a drawing's file name may carry, tested in this order.
const char* const kDocumentCodes[] = {"_SB_", "_VO_", "_TE_", "_GA_", "_EM_", "_MO_", "_UP_", "_ZA_"};

// Whether the text from that position (0-based) begins with an execution
// suffix: a dash, two digits and an underscore.
bool ExecutionSuffixAt(const QString& name, qsizetype at)
{
    return at >= 0 && at + 3 < name.size() && name.at(at) == u'-' && name.at(at + 1).isDigit()
           && name.at(at + 2).isDigit() && name.at(at + 3) == u'_';
}

} // namespace

QString clsUlda::FileBaseName(const QString& fileName)
{
    return FileNameFromPath(fileName).section(QLatin1Char('.'), 0, 0);
}

QString clsUlda::LatestVersionFile(const QString& fileName, bool bUnused, QString& version)
{
    Q_UNUSED(bUnused);
    version.clear();
    if (fileName.isEmpty())
        return QString();
    QString ignored;
    const QString base = CutVersionNumber(fileName, ignored);
    const QFileInfo info(base);
    const QString name = info.fileName();
    // Only "name.ext." and digits is a version of the file: "a.prt2.7" or
    // "a.prt.bak.3" belong to other files that merely share the prefix.
    const QRegularExpression versioned(QStringLiteral("^") + QRegularExpression::escape(name)
                                           + QStringLiteral("\\.(\\d+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    qint64 largest = 0;
    const QStringList files = info.dir().entryList({name + u'*'}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& file : files) {
        const QRegularExpressionMatch match = versioned.match(file);
        if (match.hasMatch())
            largest = std::max(largest, match.captured(1).toLongLong());
    }
    if (largest <= 0)
        return base;
    version = QString::number(largest);
    return base + u'.' + version;
}

bool clsUlda::DrawNameMatch(const QString& sDrawName, const QString& sAsseName, qint32& nDrawNumber)
{
    QString draw = sDrawName.toUpper();
    QString asse = sAsseName.toUpper();
    for (const char* code : kDocumentCodes) {
        const qsizetype at = draw.indexOf(QLatin1String(code));
        if (at >= 0) {
            draw.replace(at, qsizetype(qstrlen(code)), QStringLiteral("_"));
            break;
        }
    }
    nDrawNumber = 0;
    const qsizetype twin = draw.indexOf(QStringLiteral("__"));
    if (twin >= 1) {
        const QString second = draw.mid(twin + 2);
        QString after = second;
        const QString number = goFunc ? goFunc->ExtractNaturalNumber(second, nullptr, &after) : QString();
        if (!number.isEmpty())
            nDrawNumber = number.toInt();
        else
            after = second;
        draw = draw.left(twin) + after;
    }

    bool suffixRemoved = false;
    qsizetype j = 0;
    while (j < std::min(draw.size(), asse.size())) {
        if (draw.at(j) == asse.at(j) || j < 3) {
            ++j;
            continue;
        }
        if (suffixRemoved)
            return false;
        // The execution suffix ("-01_") of either name may stand where they
        // part, or one or two characters before.
        bool removed = false;
        for (qsizetype at = j; at >= j - 2 && !removed; --at) {
            if (ExecutionSuffixAt(asse, at)) {
                asse.remove(at, 3);
                removed = true;
            } else if (ExecutionSuffixAt(draw, at)) {
                draw.remove(at, 3);
                removed = suffixRemoved = true;
            }
        }
        if (!removed)
            return false;
        j = 0;
    }
    return true;
}

std::optional<proe::Model> clsUlda::ModelGetOrRetrieve(const QString& ffn, bool& bInSession)
{
    std::optional<proe::Model> model;
    bInSession = false;
    Try([&] {
        if (!oSession)
            return;
        model = Take(oSession->ModelFromFileName(FileNameFromPath(ffn)));
        bInSession = model.has_value();
        if (!bInSession)
            model = RetrieveModel(ffn);
    });
    return model;
}

std::optional<proe::Drawing> clsUlda::DrawingGetOrRetrieve(const QString& ffn, bool& bInSession)
{
    std::optional<proe::Drawing> drawing;
    Try([&] {
        if (const std::optional<proe::Model> model = ModelGetOrRetrieve(ffn, bInSession))
            drawing = Take(proe::Drawing::From(*model));
    });
    return drawing;
}

QString clsUlda::ComponentModelFileName(const proe::Feature& feature)
{
    QString name;
    Try([&] {
        if (oSession)
            name = ModelFileName(Take(oSession->ModelForDescriptor(Take(feature.ModelDescr()))));
    });
    return name;
}

void clsUlda::AddAssemblyData(basic::StrArray2& arrVar, const QString& ffn, const QString& sVarNumb,
                              const QString& sCode, const QString& sLite)
{
    QString code = sCode;
    QString lite = sLite;
    AddAssemblyData(arrVar, ffn, sVarNumb, code, lite);
}

void clsUlda::AddAssemblyData(basic::StrArray2& arrVar, const QString& ffn, const QString& sVarNumb, QString& sCode,
                              QString& sLite)
{
    const QString fileName = FileNameFromPath(ffn);
    bool wasOpen = false;
    std::optional<proe::Model> model = ModelGetOrRetrieve(ffn, wasOpen);
    if (!model)
        return;
    QString sOboz, sNaim;
    bool bPhantom = false;
    ObozNaimFromModel(model, sOboz, sNaim, sCode, sLite, bPhantom);
    double density = 0, volume = 0;
    QString material;
    QString mass = GetComponentMass(true, model, density, volume, material);
    mass = mass.isEmpty() ? QStringLiteral("?") : basic::Trim(QString(mass).remove(QStringLiteral("кг")));

    const int v = arrVar.UBound(2);
    QString varNumb = sVarNumb;
    QString base;
    if (!sOboz.isEmpty()) {
        base = ObozVersionSplit(sOboz, varNumb);
    } else {
        base = fileName.left(std::max<qsizetype>(0, fileName.lastIndexOf(u'.')));
        varNumb = QStringLiteral("00");
    }
    Try([&] {
        arrVar(4, v) = base;
        arrVar(6, v) = varNumb.isEmpty() ? QStringLiteral("00") : varNumb;
        arrVar(5, v) = sCode.isEmpty() ? arrVar(6, v) : sCode;
        arrVar(8, v) = mass;
        arrVar(9, v) = sOboz;
        arrVar(10, v) = sNaim;
        arrVar(15, v) = ffn;
    });
    if (!wasOpen)
        Try([&] { Take(model->Erase()); });
}

QString clsUlda::GetProEngineerFile(bool bAsse, bool bPart, const QString& sLabel)
{
    QString filter = bAsse ? QStringLiteral("*.asm") : QString();
    if (bPart) {
        if (!filter.isEmpty())
            filter += u',';
        filter += QStringLiteral("*.prt");
    }
    try {
        if (!SessionReach(nullptr))
            return QString();
        proe::FileOpenOptions options = proe::FileOpenOptions::Create(filter);
        options.DefaultPath = Take(oSession->WorkingDirectory());
        options.DialogLabel = sLabel;
        const std::optional<QString> chosen = Take(oSession->OpenFileDialog(options));
        if (!chosen)
            return QString();
        QString version;
        const QString result = CutVersionNumber(*chosen, version);
        static const QRegularExpression kModelFile(QStringLiteral("\\.[ap][sr][mt]$"));
        return kModelFile.match(result).hasMatch() ? result : QString();
    } catch (...) {
        desktop::MsgBox(basic::CurrentError().Description, desktop::vbOKOnly, gsProductTitle);
    }
    return QString();
}

QStringList clsUlda::ListProeFiles(const QString& fdn, const QString& sFilter, bool bWithNumber)
{
    QStringList list{QString()};
    Try([&] {
        if (!oSession)
            return;
        const QStringList files = Take(oSession->ListFiles(sFilter, 1, fdn));
        if (files.isEmpty())
            return;
        list.clear();
        for (const QString& file : files) {
            QString version;
            list.append(bWithNumber ? file : CutVersionNumber(file, version));
        }
    });
    return list;
}

QString clsUlda::DrawingOfModel(const QString& folder, const QString& modelName, bool bParent)
{
    QString result;
    qint32 previous = 0;
    for (const QString& drawing : ListProeFiles(folder, QStringLiteral("*.drw"))) {
        if (drawing.isEmpty())
            continue;
        qint32 number = 0;
        if (!DrawNameMatch(FileBaseName(drawing), modelName, number))
            continue;
        if (bParent ? number > previous : number >= previous)
            result = drawing;
        previous = number;
    }
    return result;
}

QString clsUlda::SP_FullFileNameVarDrawSB(const QString& sBase, const QString& sVar, const QString& ffnAsse,
                                          QString& sBaseVar)
{
    Q_UNUSED(sBase);
    Q_UNUSED(sVar);
    sBaseVar.clear();
    QString result;
    try {
        const QString folder = ffnAsse.left(ffnAsse.size() - FileNameFromPath(ffnAsse).size());
        result = DrawingOfModel(folder, FileBaseName(ffnAsse), false);
    } catch (...) {
        desktop::MsgBox(basic::CurrentError().Description, desktop::vbOKOnly);
    }
    return result;
}
