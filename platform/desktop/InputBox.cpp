#include "platform/desktop/InputBox.h"

#include "platform/desktop/MsgBox.h"

#include <cstdio>

namespace desktop {
namespace {
InputBoxPresenter g_presenter;
InputBoxRecorder* g_recorder = nullptr;
} // namespace

void SetInputBoxPresenter(InputBoxPresenter presenter) { g_presenter = std::move(presenter); }

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    const InputBoxRequest request{prompt, title.isEmpty() ? AppTitle() : title, defaultText};
    if (g_recorder)
        return g_recorder->Take(request);
    if (AppendMessageLog({QStringLiteral("input"), request.title, request.prompt}))
        return request.defaultText;
    if (g_presenter)
        return g_presenter(request);
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(request.title), qUtf8Printable(request.prompt));
    return request.defaultText;
}

InputBoxRecorder::InputBoxRecorder(QStringList answers) : DialogRecorder(std::move(answers)) { g_recorder = this; }

InputBoxRecorder::~InputBoxRecorder()
{
    if (g_recorder == this)
        g_recorder = nullptr;
}

} // namespace desktop
