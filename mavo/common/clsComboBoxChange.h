#pragma once
// The last texts entered into a combo box, newest first, shown as its list
// and kept in the per-user settings store. The window passes its combo box
// and the place in the store on every call.
#include <QString>

#include <array>

namespace forms {
class ComboBox;
}

class clsComboBoxChange {
public:
    static constexpr int kEntries = 50;

    // Loads the list from the store and shows it; writes nothing. bString:
    // one value of entries joined by blanks (so an entry cannot hold a
    // blank), else one value per place under sRegKey followed by 0 to 49.
    // bPath (per-place form only) keeps only paths of existing normal files.
    void ComboBoxItemsAdd(forms::ComboBox& cb, const QString& sAppEXEName, const QString& sRegSect,
                          const QString& sRegKey, bool bPath = false, bool bString = true);

    // Puts sLastItem at the head (an equal entry in another case goes), shows
    // the list and, unless bFormLoad, stores it. A failing store throws
    // basic::BasicError. bPath and bSort have no effect here.
    void ComboBoxTextChange(forms::ComboBox& cb, const QString& sLastItem, bool bFormLoad,
                            const QString& sAppEXEName, const QString& sRegSect, const QString& sRegKey,
                            bool bPath = false, bool bString = true, bool bSort = false);

private:
    void ComboBoxItemToTop(const QString& text);

    // Position 0 the newest; an empty text is a free place.
    std::array<QString, kEntries> m_entries;
};
