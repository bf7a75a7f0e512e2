// The material library of the session: the ".mtl" and ".mat" files of the
// folder "pro_material_dir" and of its subfolders, with their mass
// densities in g/cm³; the current part's material; and a library material
// made the part's material, with the part saved.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modWindowHelpers.h"
#include "platform/basic/Convert.h"
#include "platform/basic/Locale.h"
#include "platform/basic/Text.h"
#include "platform/desktop/MsgBox.h"
#include "platform/fs/SafeFile.h"
#include "platform/proe/Solid.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace {

const QString kMaterialDir = QStringLiteral("pro_material_dir");
constexpr int kMaxMaterials = 1001;

// Blanks and tabs to one blank each run, trimmed; line breaks as blanks.
QString Simplified(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    return basic::Trim(text.replace(blanks, QStringLiteral(" ")));
}

QString FirstWord(const QString& text) { return text.section(QLatin1Char(' '), 0, 0); }

// The factor from a density unit to g/cm³; 1 for a unit not known, so that
// the value stays as it is.
double UnitFactor(QString unit)
{
    unit.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    unit = unit.toLower();
    static const struct {
        const char* unit;
        double factor;
    } kUnits[] = {
        {"g/mm^3", 1000},
        {"g/cm^3", 1},
        {"", 1000000},
        {"kg/mm^3", 1000000},
        {"kg/cm^3", 1000},
        {"kg/m^3", 0.001},
        {"lbfsec^2/in^4", 10686.9005316733},
        {"lbm/in^3", 27.6798985808516},
        {"slug/ft^3", 0.5153789065721118},
        // The double just below 1e9, as the library's own conversion gives it.
        {"tonne/mm^3", 999999999.9999999},
    };
    for (const auto& entry : kUnits) {
        if (unit == QLatin1String(entry.unit))
            return entry.factor;
    }
    return 1;
}

// A number by the locale, or, when that gives 0, with the point read as the
// locale's decimal comma; nothing when neither reads.
std::optional<double> LocaleNumber(const QString& text)
{
    const auto read = [](const QString& t) -> std::optional<double> {
        if (!basic::IsNumeric(t))
            return std::nullopt;
        return basic::CDbl(t);
    };
    std::optional<double> value = read(text);
    if (!value || *value == 0) {
        QString comma = text;
        comma.replace(QLatin1Char('.'), QLatin1Char(','));
        if (const std::optional<double> again = read(comma))
            value = again;
    }
    return value;
}

} // namespace

QString clsUlda::DensityToGCm3(const QString& sNumber, const QString& sUnit)
{
    QString mantissa = sNumber;
    QString exponent = QStringLiteral("0");
    const qsizetype e = sNumber.indexOf(QLatin1Char('E'), 1, Qt::CaseInsensitive);
    if (e > 0) {
        mantissa = sNumber.left(e);
        exponent = basic::Trim(sNumber.mid(e + 1));
    }
    const std::optional<double> value = LocaleNumber(mantissa);
    if (!value || !basic::IsNumeric(exponent))
        return QString();
    return basic::CStr(*value * std::pow(10.0, basic::CDbl(exponent)) * UnitFactor(sUnit));
}

QString clsUlda::DensityFromLine(const QString& sLine)
{
    const qsizetype eq = sLine.indexOf(QLatin1Char('='));
    if (eq < 0 || eq == sLine.size() - 1)
        return QString();
    QString rest = sLine.mid(eq + 1);
    rest.replace(QLatin1Char('='), QLatin1Char(' '));
    rest = Simplified(rest);
    const qsizetype blank = rest.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return DensityToGCm3(rest, QString());
    return DensityToGCm3(rest.left(blank), basic::Trim(rest.mid(blank + 1)));
}

QString clsUlda::WordAfterKey(const QString& sLine, const QString& sKey)
{
    const qsizetype at = sLine.indexOf(sKey, 0, Qt::CaseInsensitive);
    if (at < 0 || at + sKey.size() >= sLine.size())
        return QString();
    return FirstWord(Simplified(sLine.mid(at + sKey.size())));
}

QString clsUlda::DensityDisplayText(double dDensity)
{
    // Single precision and two decimals, half to even, as the list has
    // always shown them; the locale writes the decimal comma.
    const double rounded = std::nearbyint(double(float(dDensity)) * 100) / 100;
    QString text = basic::CStr(rounded);
    const QChar comma = basic::CurrentLocale().decimalSeparator;
    const qsizetype at = text.indexOf(comma);
    if (at >= 0) {
        if (text.size() - at - 1 == 1)
            text += QLatin1Char('0');
        if (at == 1)
            text.prepend(QStringLiteral("  "));
    } else {
        text += comma + QStringLiteral("00");
        if (text.size() != 5) // a whole number of two digits stands without blanks
            text.prepend(QStringLiteral("  "));
    }
    return text;
}

void clsUlda::MatePEFromMat(const QString& ffn, QString& sName, QString& sDens)
{
    sName.clear();
    sDens.clear();
    QFile file(ffn);
    if (!fs::OpenForReading(file))
        return;
    const QString fileName = FileNameFromPath(ffn);
    bool named = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        if (!named) {
            if (!line.contains(QStringLiteral("MATERIAL"), Qt::CaseInsensitive))
                continue;
            sName = WordAfterKey(line, QStringLiteral("MATERIAL"));
            if (sName.isEmpty() || !fileName.contains(sName + QStringLiteral(".mat"), Qt::CaseInsensitive)) {
                sName.clear();
                return;
            }
            named = true;
            continue;
        }
        if (!line.contains(QStringLiteral("MASS_DENSITY"), Qt::CaseInsensitive))
            continue;
        if (line.contains(QLatin1Char('=')))
            sDens = DensityFromLine(line);
        break;
    }
    if (sDens.isEmpty())
        sName.clear();
}

void clsUlda::MatePEFromMtl(const QString& ffn, QString& sName, QString& sDens)
{
    sName.clear();
    sDens.clear();
    QFile file(ffn);
    if (!fs::OpenForReading(file))
        return;
    const QString text = QString::fromUtf8(file.readAll());
    static const QRegularExpression nameKey(QStringLiteral("Name = "), QRegularExpression::CaseInsensitiveOption);
    const QStringList pieces = text.split(nameKey);
    if (pieces.size() < 2)
        return;
    const qsizetype parameters = pieces[1].indexOf(QStringLiteral("PARAMETERS"), 0, Qt::CaseInsensitive);
    if (parameters < 0)
        return;
    const QString name = FirstWord(Simplified(pieces[1].left(parameters)));
    if (name.isEmpty() || !FileNameFromPath(ffn).contains(name + QStringLiteral(".mtl"), Qt::CaseInsensitive))
        return;
    for (qsizetype p = 2; p < pieces.size(); ++p) {
        if (!pieces[p].contains(QStringLiteral("PTC_MASS_DENSITY"), Qt::CaseInsensitive))
            continue;
        const qsizetype from = pieces[p].indexOf(QStringLiteral("Default = "), 0, Qt::CaseInsensitive);
        const qsizetype to = from < 0 ? -1 : pieces[p].indexOf(QStringLiteral("Access"), from, Qt::CaseInsensitive);
        if (to >= 0)
            sDens = DensityFromLine(Simplified(pieces[p].mid(from, to - from)));
        break;
    }
    if (!sDens.isEmpty())
        sName = name;
}

basic::StrArray2 clsUlda::MatePEList(basic::StrArray2& arrDensPE)
{
    QString sMatePE, fnMatePE, fdnMatePE;
    return MatePEList(arrDensPE, sMatePE, fnMatePE, fdnMatePE);
}

basic::StrArray2 clsUlda::MatePEList(basic::StrArray2& arrDensPE, QString& sMatePE, QString& fnMatePE,
                                     QString& fdnMatePE, forms::Panel* pnStatus)
{
    Q_UNUSED(pnStatus)
    const bool byName = !sMatePE.isEmpty();
    const bool byFile = !byName && !fnMatePE.isEmpty();
    QList<std::array<QString, 3>> found;
    bool ended = false;
    Try([&] {
        QString folder;
        Try([&] { folder = Take(oSession.value().ConfigOption(kMaterialDir)); });
        if (folder.isEmpty()) {
            desktop::MsgBox(QStringLiteral("Путь к папке с материалами в конфигурационном файле не найден\r\n"
                                           "Проверьте наличие пути '")
                                + kMaterialDir + QStringLiteral("' в конфигурационном файле"),
                            desktop::vbExclamation);
            return;
        }
        if (!QFileInfo(folder).isDir()) {
            desktop::MsgBox(QStringLiteral("Папка с материалами ") + folder
                                + QStringLiteral(" не найдена\r\nБиблиотечные материалы деталей загружены не будут"),
                            desktop::vbExclamation);
            return;
        }
        QStringList folders{folder};
        Try([&] { folders += Take(oSession->ListFolders(folder)); });
        QStringList names;
        for (const QString& mask : {QStringLiteral("*.mtl"), QStringLiteral("*.mat")}) {
            for (const QString& dir : folders) {
                QStringList files;
                Try([&] { files = Take(oSession->ListFiles(mask, 1, dir)); });
                for (const QString& ffn : files) {
                    QString name, density;
                    if (mask.endsWith(QStringLiteral("mtl")))
                        MatePEFromMtl(ffn, name, density);
                    else
                        MatePEFromMat(ffn, name, density);
                    if (name.isEmpty() || density.isEmpty()
                        || names.contains(name, Qt::CaseInsensitive) || found.size() >= kMaxMaterials)
                        continue;
                    names.append(name);
                    const QString fileName = FileNameFromPath(ffn);
                    if (byName) {
                        if (name.compare(sMatePE, Qt::CaseInsensitive) == 0) {
                            fnMatePE = fileName;
                            fdnMatePE = ffn.left(ffn.size() - fileName.size());
                            ended = true;
                            return;
                        }
                    } else if (byFile) {
                        if (fileName.compare(fnMatePE, Qt::CaseInsensitive) == 0) {
                            sMatePE = name;
                            ended = true;
                            return;
                        }
                    } else {
                        found.append({name, DensityDisplayText(basic::CDbl(density)), dir});
                    }
                }
            }
        }
    });
    if (ended)
        return basic::StrArray2();
    basic::StrArray2 list;
    list.ReDim(2, std::max<int>(0, int(found.size()) - 1));
    for (int i = 0; i < found.size(); ++i) {
        for (int cell = 0; cell < 3; ++cell)
            list(cell, i) = found[i][size_t(cell)];
    }
    arrDensPE = list;
    qint16 first = 0, last = qint16(arrDensPE.UBound(2));
    ArraySortByTwoColumns(arrDensPE, first, last);
    return list;
}

QString clsUlda::DensityByMaterial(const QString& sMatePE)
{
    basic::StrArray2 sorted;
    const basic::StrArray2 list = MatePEList(sorted);
    for (int i = 0; i <= list.UBound(2); ++i) {
        if (!list(0, i).isEmpty() && list(0, i).compare(sMatePE, Qt::CaseInsensitive) == 0)
            return list(1, i);
    }
    return QString();
}

std::optional<proe::Model> clsUlda::ComponentPE(QString& sDiplayName, bool& bDrawDocPart, bool& bDrawDocAsse,
                                                QString& ffn, QString& sPnum, QString& sDesc)
{
    bDrawDocPart = false;
    bDrawDocAsse = false;
    ffn.clear();
    sPnum.clear();
    sDesc.clear();
    if (!IsDrawDoc())
        return std::nullopt;
    const std::optional<proe::Model> model = ComponentFromDraw();
    if (!model)
        return std::nullopt;
    Try([&] { sDiplayName = Take(model->FileName()); });
    Try([&] { ffn = ModelFileName(model); });
    QString sKoli;
    ParametersFromModel(model, sPnum, sDesc, sKoli);
    Try([&] {
        const int kind = Take(model->Type());
        bDrawDocPart = kind == int(proe::Kind::Part);
        bDrawDocAsse = kind == int(proe::Kind::Assembly);
    });
    return model;
}

std::optional<proe::Model> clsUlda::PartOfDrawing()
{
    QString name, ffn, pnum, desc;
    bool part = false, assembly = false;
    std::optional<proe::Model> model = ComponentPE(name, part, assembly, ffn, pnum, desc);
    return part ? model : std::nullopt;
}

QString clsUlda::PartMatePE(double& dDens)
{
    dDens = 0;
    QString name;
    Try([&] {
        const std::optional<proe::Model> part = PartOfDrawing();
        if (!part)
            return;
        const std::optional<proe::Material> material = Take(part->CurrentMaterial());
        if (!material)
            return;
        name = Take(material->Name());
        const proe::MaterialProperty density = Take(material->GetPropertyValue(proe::kMaterialMassDensity));
        const QString text = DensityToGCm3(basic::CStr(density.Value), density.Units);
        if (!text.isEmpty())
            dDens = basic::CDbl(text);
    });
    return name;
}

namespace {

// The option as it was, back whichever way the assignment ends.
class ConfigOptionRestore {
public:
    ConfigOptionRestore(const proe::BaseSession& session, const QString& name, const QString& value)
        : m_session(session), m_name(name), m_value(value)
    {
    }
    ~ConfigOptionRestore() { Try([&] { Take(m_session.SetConfigOption(m_name, m_value)); }); }
    ConfigOptionRestore(const ConfigOptionRestore&) = delete;
    ConfigOptionRestore& operator=(const ConfigOptionRestore&) = delete;

private:
    proe::BaseSession m_session;
    QString m_name;
    QString m_value;
};

QString WithoutTrailingSeparators(QString folder)
{
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

} // namespace

// Whether `saved` is a later version of `former` in the same folder: only
// then is the former file an older version of the same model, which the
// save has superseded.
bool clsUlda::IsLaterVersionOfSameFile(const QString& former, const QString& saved)
{
    QString formerVersion, savedVersion;
    const QString formerBase = CutVersionNumber(former, formerVersion);
    const QString savedBase = CutVersionNumber(saved, savedVersion);
    if (QFileInfo(formerBase).absoluteFilePath() != QFileInfo(savedBase).absoluteFilePath())
        return false;
    bool formerOk = formerVersion.isEmpty(), savedOk = false;
    const qint64 formerNumber = formerVersion.isEmpty() ? 0 : formerVersion.toLongLong(&formerOk);
    const qint64 savedNumber = savedVersion.toLongLong(&savedOk);
    return formerOk && savedOk && savedNumber > formerNumber;
}

bool clsUlda::AssignMaterial(const QString& sMatePE)
{
    if (sMatePE.isEmpty())
        return false;
    bool result = false;
    try {
        const std::optional<proe::Model> part = PartOfDrawing();
        if (!part)
            return false;
        std::optional<proe::Material> material;
        const proe::Sequence<proe::Material> materials = Take(part->ListMaterials());
        for (const proe::Material& known : materials.Items()) {
            if (Take(known.Name()).compare(sMatePE, Qt::CaseInsensitive) == 0)
                material = known;
        }
        if (!material) {
            basic::StrArray2 list;
            QString name = sMatePE, fileName, folder;
            MatePEList(list, name, fileName, folder);
            if (!fileName.startsWith(sMatePE + QLatin1Char('.'), Qt::CaseInsensitive)) {
                desktop::MsgBox(QStringLiteral("Имя материала ") + sMatePE + QStringLiteral(" отсутствует в имени файла ")
                                    + fileName + QStringLiteral("\r\nМатериал не будет назначен модели"),
                                desktop::vbExclamation);
                return false;
            }
            const QString current = Take(oSession.value().ConfigOption(kMaterialDir));
            std::optional<ConfigOptionRestore> restore;
            if (WithoutTrailingSeparators(folder).compare(WithoutTrailingSeparators(current), Qt::CaseInsensitive) != 0) {
                restore.emplace(*oSession, kMaterialDir, current);
                Take(oSession->SetConfigOption(kMaterialDir, WithoutTrailingSeparators(folder)));
            }
            material = Take(part->RetrieveMaterial(sMatePE));
        }
        Try([&] {
            const proe::Sequence<proe::Material> now = Take(part->ListMaterials());
            for (const proe::Material& known : now.Items()) {
                if (Take(known.Name()).compare(sMatePE, Qt::CaseInsensitive) == 0) {
                    Take(part->CurrentMaterial(known));
                    return;
                }
            }
            Take(part->CurrentMaterial(*material));
        });
        const QString former = Take(part->Origin());
        const auto currentName = [&] {
            const std::optional<proe::Material> now = Take(part->CurrentMaterial());
            return now ? Take(now->Name()) : QString();
        };
        if (Take(part->IsModified())) {
            Take(part->Save());
            const QString saved = Take(part->Origin());
            result = saved != former && currentName().compare(sMatePE, Qt::CaseInsensitive) == 0;
            if (IsLaterVersionOfSameFile(former, saved))
                QFile::remove(former);
        } else {
            result = currentName().compare(Take(material->Name()), Qt::CaseInsensitive) == 0;
        }
    } catch (...) {
        desktop::MsgBox(QStringLiteral("AssignMaterial: ") + basic::CurrentError().Description, desktop::vbOKOnly);
    }
    return result;
}
