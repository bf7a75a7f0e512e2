#pragma once
// The host's hooks, set per application: what the program answers and shows
// on the application's behalf. Every default records its call in the
// application's host log and answers as Excel does with alerts off.
#include "platform/basic/Variant.h"

#include <QString>
#include <functional>

namespace excel {

class Application;
class Worksheet;

enum class PromptAnswer { Yes, No, Cancel };

struct Host {
    // A confirmation while DisplayAlerts is on (deleting a sheet; closing or
    // quitting with unsaved changes, where Yes means save). Default: Yes for
    // a deletion, No for saving.
    std::function<PromptAnswer(const QString& title, const QString& text, bool withCancel)> prompter;
    // GetSaveAsFilename: the chosen name, or False. Default: False.
    std::function<basic::Variant(const QString& initialFileName, const QString& fileFilter)> saveAsDialog;
    // The application became visible. Default: nothing.
    std::function<void(const Application& app)> presenter;
    // PrintOut (preview false) and PrintPreview (preview true); an empty
    // text means done, anything else is raised as error 1004.
    std::function<QString(const Worksheet& sheet, int copies, const QString& activePrinter, bool preview)> printer;
    // AutoFit: the width of a text in characters of the standard font.
    // Default: characters x size / 11 x 1.1 + 1.
    std::function<double(const QString& text, const QString& fontName, double size, bool bold, bool italic)> measurer;
};

} // namespace excel
