#pragma once
// The session as a Connection gives it: models in session, retrieval with
// dependents, windows and the current model, configuration options, the
// working directory and the folder listings.
#include "platform/proe/Model.h"

#include <QVariant>

namespace proe {

// Which model file to retrieve: its kind, "name.ext" (a version is
// optional) and folder (empty: the working directory).
struct ModelDescriptor {
    int Type = int(Kind::Part);
    QString FileName;
    QString Path;

    // From a file name with or without folder; the kind from its extension.
    static Result<ModelDescriptor> CreateFromFileName(const QString& fileName);
};

struct RetrieveModelOptions {
    bool AskUserAboutReps = false;
    static RetrieveModelOptions Create() { return {}; }
};

class Window : public Handle {
public:
    Window() = default;
    Window(std::shared_ptr<Link> link, QString model) : Handle(std::move(link), std::move(model)) {}

    // Makes its model the current one.
    Status Activate() const;
    Status Refresh() const;
    Status Repaint() const;
    Result<proe::Model> Model() const;
};

class BaseSession : public Handle {
public:
    BaseSession() = default;
    explicit BaseSession(std::shared_ptr<Link> link) : Handle(std::move(link), QString()) {}

    // The option's text as set, "" when unknown.
    Result<QString> ConfigOption(const QString& name) const;
    // Changes the running session only, never the file.
    Status SetConfigOption(const QString& name, const QString& value) const;
    Result<QString> EnvironmentVariable(const QString& name) const;
    // Absolute, with a trailing separator.
    Result<QString> WorkingDirectory() const;
    Status ChangeDirectory(const QString& folder) const;

    // In retrieval order.
    Result<Sequence<proe::Model>> ListModels() const;
    Result<Sequence<proe::Model>> ListModelsByKind(int kind) const;
    // The active window's model; none without a window.
    Result<std::optional<proe::Model>> CurrentModel() const;
    // The model whose FileName is the name with its version cut (case-free).
    Result<std::optional<proe::Model>> ModelFromFileName(const QString& name) const;
    // Reads the file (its highest version unless the name has one) and
    // enters it with its dependents; no window, the current model stays. A
    // file in session gives its model.
    Result<proe::Model> Retrieve(const ModelDescriptor& descriptor, const RetrieveModelOptions& options) const;

    Result<Window> CreateModelWindow(const proe::Model& model) const;
    Result<std::optional<Window>> CurrentWindow() const;

    // The highest version of each file matching the mask (case-free) in
    // the folder, full names with version, in name order; option 1 only.
    Result<QStringList> ListFiles(const QString& mask, int option, const QString& folder) const;
    Result<QStringList> ListFolders(const QString& folder) const;

    // The red, green and blue (0..1) of standard colour 0..17; another
    // number fails.
    Result<std::array<double, 3>> StdColorRGB(int color) const;
};

} // namespace proe
