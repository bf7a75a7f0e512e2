#pragma once
// The 38 rows of the title-block field table as the editor shows them: the
// attribute code, the field, the attribute of the record, the date box that
// renews the field's date, and the control whose top left corner carries
// the row's model-parameter marker (the field, or the cell framing it).
#include <span>

struct TitleField {
    int row;
    const char* code;
    const char* field;
    const char* attribute;
    const char* dateBox; // "" when none
    const char* markerAt;
};

std::span<const TitleField> TitleFields();

// The ten section items of the menu "&Разделы" and the button menus of the
// toolbar's "sect" that match them, in the menu's order.
inline constexpr const char* SectionMenuItems[] = {"mnuSectDoku", "mnuSectKoms", "mnuSectSbor", "mnuSectDeta",
                                                   "mnuSectStan", "mnuSectPrch", "mnuSectMate", "mnuSectKomt",
                                                   "mnuSectElmo", "mnuSectPere"};
inline constexpr const char* SectionButtonMenus[] = {"doku", "koms", "sbor", "deta", "stan",
                                                     "prch", "mate", "komt", "elmo", "pere"};
