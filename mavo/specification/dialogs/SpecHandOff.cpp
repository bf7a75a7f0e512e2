#include "mavo/specification/dialogs/SpecHandOff.h"

#include "platform/forms/Events.h"
#include "platform/forms/Form.h"

void SpecHandOff::Run(forms::Form& dialog, ISpecForm* specForm, const std::function<void(ISpecForm&)>& prepare,
                      const std::function<void(ISpecForm&)>& work)
{
    dialog.Hide();
    forms::DoEvents();
    if (specForm) {
        prepare(*specForm);
        forms::DoEvents();
        m_running = true;
        work(*specForm);
        m_running = false;
    }
    dialog.Unload();
}

void SpecHandOff::QueryUnload(int& Cancel) const
{
    if (m_running)
        Cancel = 1;
}
