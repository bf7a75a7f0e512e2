#pragma once
// How the loader and the Execute dialog give their work to the
// specification window: the dialog hides, the window gets ready and runs
// the work, and the dialog unloads after it. While the work runs the dialog
// refuses to close: the window closes, and the program ends, after the run.
#include <functional>

class ISpecForm;
namespace forms {
class Form;
}

class SpecHandOff {
public:
    // With no window nothing is run and the dialog still unloads.
    void Run(forms::Form& dialog, ISpecForm* specForm, const std::function<void(ISpecForm&)>& prepare,
             const std::function<void(ISpecForm&)>& work);
    // The dialog's Form_QueryUnload.
    void QueryUnload(int& Cancel) const;

private:
    bool m_running = false;
};
