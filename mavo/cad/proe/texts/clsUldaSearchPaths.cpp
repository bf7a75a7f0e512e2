// The session's search-path file: the folders of the current assembly's
// components that it does not list yet are appended, and the library
// catalogue is rebuilt when library parts are used.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "mavo/common/modWindowHelpers.h"
#include "mavo/specification/engine/SpecItems.h"
#include "platform/basic/Text.h"
#include "platform/desktop/MsgBox.h"
#include "platform/desktop/Programs.h"
#include "platform/fs/Ansi.h"
#include "platform/fs/SafeFile.h"
#include "platform/proe/Solid.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kComponentFeature = 89;

bool IsSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

// The folder of a file with its last separator; "" without one.
QString FolderWithSeparator(const QString& ffn)
{
    for (qsizetype i = ffn.size() - 1; i >= 0; --i)
        if (IsSeparator(ffn[i]))
            return ffn.left(i + 1);
    return QString();
}

bool ListsFolder(const QStringList& folders, const QString& folder)
{
    return std::any_of(folders.begin(), folders.end(), [&](const QString& listed) {
        return !listed.isEmpty() && listed.compare(folder, Qt::CaseInsensitive) == 0;
    });
}

} // namespace

bool clsUlda::SaveComponentsPaths(QStringList& arrCompDirs, QStringList& arrFileNames, forms::Panel* pnStatus)
{
    QString ffnAsse;
    if (!IsAsseDoc(ffnAsse, pnStatus))
        return false;
    arrFileNames = QStringList{QString()};
    arrCompDirs = QStringList{QString()};
    const QString ffnSearchPath = sSearchPathFile;
    const bool bFileExists = FileExists(ffnSearchPath);
    QStringList arrPaths{QString()};
    if (bFileExists)
        arrPaths = SearchPathsRead(ffnSearchPath);
    else
        desktop::MsgBox(QStringLiteral("Не найден файл ") + ffnSearchPath, desktop::vbExclamation, gsProductTitle);

    bool bLibraryUsed = false;
    Try([&] {
        ComponentsPathsCollect(oAssembly.value(), arrPaths, arrCompDirs, arrFileNames, bLibraryUsed, bFileExists,
                               pnStatus);
    });

    if (bLibraryUsed) {
        QString installation;
        Try([&] { installation = Take(oSession.value().EnvironmentVariable(QStringLiteral("PRO_DIRECTORY"))); });
        if (installation.isEmpty()) {
            desktop::MsgBox(QStringLiteral("В системных переменных не найдена директория установки Pro/ENGINEER\r\n"
                                           "библиотечный файл-каталог *.ctg не будет обновлен"),
                            desktop::vbExclamation, gsProductTitle);
        } else {
            StatusTextSet(pnStatus, QStringLiteral("Обновление библиотечного каталога..."));
            const QString name = QStringLiteral("pro_build_library_ctg.bat");
            QString batch = PathCombine(installation, name);
            if (!FileExists(batch))
                batch = PathCombine(PathCombine(installation, QStringLiteral("bin")), name);
            // The catalogue is rebuilt by the installation's own program,
            // started as a file with no arguments and no shell in between.
            const QFileInfo resolved(batch);
            if (FileExists(batch) && resolved.isFile())
                desktop::StartProgram(resolved.canonicalFilePath(), {});
            else
                desktop::MsgBox(QStringLiteral("Не найден файл, обновляющий каталог библиотеки\r\n") + batch,
                                desktop::vbExclamation, gsProductTitle);
        }
    }

    StrArraySort(arrFileNames, 0, int(arrFileNames.size()) - 1);
    StrArraySort(arrCompDirs, 0, int(arrCompDirs.size()) - 1);
    bool result = false;
    Try([&] { result = SearchPathsAppend(ffnSearchPath, arrCompDirs); });
    StatusTextSet(pnStatus, QString());
    return result;
}

void clsUlda::ComponentsPathsCollect(const proe::Model& oAsse, const QStringList& arrPaths, QStringList& arrCompDirs,
                                     QStringList& arrFileNames, bool& bLibraryUsed, bool bFileExists,
                                     forms::Panel* pnStatus)
{
    Try([&] {
        const proe::Sequence<proe::Feature> sequence = Take(oAsse.ListFeaturesByType(false, kComponentFeature));
        const QList<proe::Feature>& features = sequence.Items();
        const qsizetype n = features.size();
        for (qsizetype i = 0; i < n; ++i) {
            if (pnStatus)
                StatusTextSet(pnStatus,
                              QStringLiteral("Просмотр дерева компонентов") + QString(n - i, QLatin1Char('.')));
            Try([&] {
                const std::optional<proe::Model> model =
                    Take(oSession.value().ModelForDescriptor(Take(features[i].ModelDescr())));
                if (!model)
                    return;
                if (Take(model->Type()) == int(proe::Kind::Assembly))
                    ComponentsPathsCollect(*model, arrPaths, arrCompDirs, arrFileNames, bLibraryUsed, bFileExists);
                ComponentPathAdd(ModelFileName(model), arrPaths, arrCompDirs, arrFileNames, bLibraryUsed,
                                 bFileExists);
            });
        }
    });
}

void clsUlda::ComponentPathAdd(const QString& ffn, const QStringList& arrPaths, QStringList& arrCompDirs,
                               QStringList& arrFileNames, bool& bLibraryUsed, bool bFileExists)
{
    if (ffn.isEmpty())
        return;
    const QString folder = FolderWithSeparator(ffn);
    // An empty library option names no library folder.
    if (!sLibraryDir.isEmpty() && folder.startsWith(sLibraryDir, Qt::CaseInsensitive)) {
        bLibraryUsed = true;
        return;
    }
    if (!bFileExists || ListsFolder(arrPaths, folder))
        return;
    QString name = ffn.mid(folder.size());
    if (name.count(QLatin1Char('.')) > 1)
        name = name.left(name.lastIndexOf(QLatin1Char('.')));
    TextArrayAddUnique(arrFileNames, name);
    TextArrayAddUnique(arrCompDirs, folder);
}

void clsUlda::TextArrayAddUnique(QStringList& arrText, const QString& sText)
{
    if (arrText.isEmpty() || arrText.last().isEmpty()) {
        if (arrText.isEmpty())
            arrText.append(sText);
        else
            arrText.last() = sText;
        return;
    }
    if (!arrText.contains(sText))
        arrText.append(sText);
}

QStringList clsUlda::SearchPathsRead(const QString& ffnSearchPath)
{
    QStringList folders;
    QFile file(ffnSearchPath);
    if (fs::OpenForReading(file)) {
        for (const QByteArray& raw : file.readAll().split('\n')) {
            const QString line = basic::Trim(fs::FromAnsi(raw).remove(QLatin1Char('\r')));
            if (line.isEmpty())
                continue;
            folders.append(IsSeparator(line.back()) ? line : line + QDir::separator());
        }
    }
    if (folders.isEmpty())
        folders.append(QString());
    return folders;
}

bool clsUlda::SearchPathsAppend(const QString& ffnSearchPath, const QStringList& arrCompDirs)
{
    if (arrCompDirs.isEmpty() || arrCompDirs.first().isEmpty())
        return false;
    // Appended as the platform appends a text file: an empty line, then a
    // line per folder; the old lines stay as they are.
    QFile old(ffnSearchPath);
    QByteArray bytes;
    if (fs::OpenForReading(old))
        bytes = old.readAll();
    old.close();
    bytes += "\r\n";
    for (const QString& folder : arrCompDirs)
        bytes += fs::ToAnsi(folder) + "\r\n";
    if (!fs::WriteFileBytes(ffnSearchPath, bytes))
        return false;
    return ListsFolder(SearchPathsRead(ffnSearchPath), arrCompDirs.first());
}
