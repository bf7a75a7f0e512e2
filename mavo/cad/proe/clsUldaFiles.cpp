// Model files: the version suffix, the kind by extension, retrieval into
// the session and showing a model in a window.
#include "mavo/cad/proe/clsUlda.h"

#include "mavo/cad/catia/clsMavoTake.h"
#include "mavo/common/modCommon.h"
#include "mavo/common/modGlobals.h"
#include "platform/desktop/MsgBox.h"

#include <algorithm>

namespace {


// The kind of a model file name without version by its extension, each
// letter in either case ("*.[dD][rR][wW]"); none for another extension.
std::optional<proe::Kind> ModelKindOf(const QString& name)
{
    static const struct {
        const char* extension;
        proe::Kind kind;
    } kKinds[] = {
        {".frm", proe::Kind::Format}, {".drw", proe::Kind::Drawing},  {".prt", proe::Kind::Part},
        {".xpr", proe::Kind::Part},   {".asm", proe::Kind::Assembly}, {".xas", proe::Kind::Assembly},
    };
    for (const auto& entry : kKinds) {
        if (name.endsWith(QLatin1String(entry.extension), Qt::CaseInsensitive))
            return entry.kind;
    }
    return std::nullopt;
}

} // namespace

QString clsUlda::CutVersionNumber(const QString& fileName, QString& version)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (fileName.isEmpty() || !fileName.back().isDigit() || dot < 0)
        return fileName;
    version = fileName.mid(dot + 1);
    return fileName.left(dot);
}

QString clsUlda::ModelFileName(const std::optional<proe::Model>& model)
{
    if (!model)
        return QString();
    QString version;
    return CutVersionNumber(Take(model->Origin()), version);
}

bool clsUlda::IsProeSolid(QString& ffn)
{
    QString version;
    return ModelKindOf(CutVersionNumber(ffn, version)).has_value();
}

std::optional<proe::Model> clsUlda::RetrieveModel(const QString& ffn)
{
    QString version;
    const std::optional<proe::Kind> kind = ModelKindOf(CutVersionNumber(ffn, version));
    if (!kind) {
        desktop::MsgBox(QStringLiteral("Не определен вид модели:\r\n") + ffn, desktop::vbExclamation, gsProductTitle);
        return std::nullopt;
    }
    try {
        proe::RetrieveModelOptions options = proe::RetrieveModelOptions::Create();
        options.AskUserAboutReps = false;
        proe::ModelDescriptor descriptor;
        descriptor.Type = int(*kind);
        const QString fileName = FileNameFromPath(ffn);
        descriptor.FileName = fileName;
        descriptor.Path = ffn.left(std::max<qsizetype>(0, ffn.size() - fileName.size() - 1));
        if (!oSession)
            throw basic::BasicError(91);
        return Take(oSession->Retrieve(descriptor, options));
    } catch (...) {
        ShowMemberFailure(QStringLiteral("RetrieveModel"), basic::CurrentError());
    }
    return std::nullopt;
}

bool clsUlda::OpenProeFile(const QString& ffn)
{
    if (ffn.isEmpty())
        return false;
    // Every step is tried on its own; a failure is shown and the next step
    // still runs.
    const auto step = [](auto&& body) {
        try {
            body();
        } catch (...) {
            ShowMemberFailure(QStringLiteral("OpenProeFile"), basic::CurrentError());
        }
    };
    QString version;
    const QString fileName = FileNameFromPath(CutVersionNumber(ffn, version));
    std::optional<proe::Model> model;
    step([&] {
        if (!oSession)
            throw basic::BasicError(91);
        model = Take(oSession->ModelFromFileName(fileName));
    });
    if (!model)
        model = RetrieveModel(ffn);
    if (!model) {
        desktop::MsgBox(QStringLiteral("Не могу показать модель"), desktop::vbExclamation, gsProductTitle);
        return false;
    }
    std::optional<proe::Window> window;
    step([&] { window = Take(oSession->CreateModelWindow(*model)); });
    step([&] { Take(window.value().Activate()); });
    step([&] { Take(model->Display()); });
    return window.has_value();
}
