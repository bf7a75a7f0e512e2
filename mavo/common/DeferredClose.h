#pragma once
// Work with a document that pumps events while it talks to the CAD system
// (an input, an activation's read): a close of the window asked meanwhile
// (the close box, the task manager) waits until the work is over, so that
// neither the connection the work uses nor the status bar it reports into
// goes under it. The close then runs from the event loop, once the handler
// that did the work is left, with the mode it was asked with.
#include <functional>

namespace forms {
class Form;
} // namespace forms

class DeferredClose {
public:
    explicit DeferredClose(forms::Form& form) : m_form(form) {}

    // Runs the work; work may run inside work, the close waits for the last.
    void Run(const std::function<void()>& work);
    // For the window's QueryUnload: while work runs, cancels the close, keeps
    // its mode for later and answers true.
    bool Defer(int& Cancel, int UnloadMode);

private:
    forms::Form& m_form;
    int m_work = 0;
    int m_unloadWaiting = -1; // the mode of the close waiting, -1 none
};
