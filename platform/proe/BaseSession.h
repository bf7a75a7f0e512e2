#pragma once
// The session as a Connection gives it: models in session, retrieval with
// dependents, windows and the current model, configuration options, the
// working directory and the folder listings.
#include "platform/proe/Model.h"
#include "platform/proe/Selection.h"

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

// What Select asks for: a keyword ("edge", "surface", "dtl_symbol", …;
// several joined by commas) and the most selections it takes.
struct SelectionOptions {
    QString OptionKeywords;
    int MaxNumSels = 1;
    static SelectionOptions Create(const QString& keywords) { return {keywords, 1}; }
};

struct FileOpenOptions {
    QString FilterString;
    QString DefaultPath;
    QString DialogLabel;
    static FileOpenOptions Create(const QString& filter) { return {filter, QString(), QString()}; }
};

// Components 0..1.
struct ColorRGB {
    double Red = 0, Green = 0, Blue = 0;
    bool operator==(const ColorRGB&) const = default;
};

// The selection buffer: what is preselected, kept in the session so that
// it crosses processes.
class SelectionBuffer : public Handle {
public:
    SelectionBuffer() = default;
    explicit SelectionBuffer(std::shared_ptr<Link> link) : Handle(std::move(link), QString()) {}
    Result<Sequence<Selection>> Contents() const;
    Status AddSelection(const Selection& selection) const;
    Status Clear() const;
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
    // The in-session model of a descriptor's file (a component's model);
    // none when it is not in session, e.g. its file was missing.
    Result<std::optional<proe::Model>> ModelForDescriptor(const ModelDescriptor& descriptor) const;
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

    // The interactive asks take their answers from the session's answer
    // queue; an empty queue cancels at once (picks "script") or waits up to
    // 300 s for an answer from another process (picks "wait"). Every ask is
    // logged.
    Result<proe::SelectionBuffer> SelectionBuffer() const;
    // Item 0 the selection (max > 1: as many as answered); none on cancel.
    // An answer that does not fit the keyword fails and is dropped.
    Result<std::optional<Sequence<Selection>>> Select(const SelectionOptions& options,
                                                      const std::optional<Sequence<Selection>>& initial = std::nullopt) const;
    // A "move" when it is next, else the last select's or pick's point.
    Result<Point> MousePosition(int option) const;
    // A "pick"'s point; none on cancel.
    Result<std::optional<Point>> NextMousePick(int option) const;
    // A "file"'s path; none on cancel.
    Result<std::optional<QString>> OpenFileDialog(const FileOpenOptions& options) const;

    // Logged verbatim; nothing is sketched.
    Status RunMacro(const QString& text) const;
    Status CurrentGraphicsMode(int mode) const;
    Status SetPenPosition(const Point& point) const;
    Status DrawLine(const Point& point) const;
    // The standard colours 0..17.
    Result<ColorRGB> StdColorRGB(int color) const;

private:
    // The active model when it has a window (the current one), or null.
    const OpenModel* ShownActive() const;
};

// The answer queue as tests and the command feed it: appended to the
// session's queue and written now.
Status QueueAnswer(Session& session, const AnswerData& answer);
Status ClearAnswers(Session& session);
// The keyword's item kinds (-2 a view, -6 an entity); empty for a keyword
// not known.
QList<int> KeywordKinds(const QString& keywords);

} // namespace proe
