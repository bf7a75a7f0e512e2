#pragma once
// A control array: controls of one name told apart by their Index
// (picToParam(0) .. picToParam(37)). One handler serves them all and gets
// the index of the control that raised the event first:
//   chkSign.On(&CheckBox::Click, [this](int Index) { chkSign_Click(Index); });
#include <QList>
#include <functional>
#include <map>

namespace forms {

template <class T>
class ControlArray {
public:
    // Enters a control under its Index.
    void Add(T* control) { m_controls[control->Index()] = control; }

    // The control of that index; nullptr when the array has none.
    T* operator()(int index) const
    {
        const auto found = m_controls.find(index);
        return found == m_controls.end() ? nullptr : found->second;
    }
    int Count() const { return int(m_controls.size()); }
    int LBound() const { return m_controls.empty() ? 0 : m_controls.begin()->first; }
    int UBound() const { return m_controls.empty() ? -1 : m_controls.rbegin()->first; }
    // By index, lowest first.
    QList<T*> Items() const
    {
        QList<T*> items;
        for (const auto& [index, control] : m_controls)
            items.append(control);
        return items;
    }

    // Hooks the handler to that event of every control in the array.
    template <class C, class... Args, class Handler>
    void On(std::function<void(Args...)> C::*event, Handler handler)
    {
        for (const auto& [index, control] : m_controls) {
            control->*event = [handler, index = index](Args... args) {
                handler(index, std::forward<Args>(args)...);
            };
        }
    }

private:
    std::map<int, T*> m_controls;
};

} // namespace forms
