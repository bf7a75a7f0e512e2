// The controls of the frame tool as designed (twips); the layout anchors
// them at the window's bottom-right corner whenever its size changes.
#include "mavo/drawing/frmFrame.h"

namespace {

using enum forms::ControlKind;
using enum forms::ControlFlags;

// The outline comes after the preview and the marker after both, so that
// each lies over the one before it.
constexpr forms::ControlSpec FrameControls[] = {
    {Label, "lblOrient", -1, "", 2855, 1700, 1400, 2000, "Портрет", "", "", {}, Bordered | AlignCenter},
    {Label, "lblPre", -1, "", 2855, 1700, 1400, 2000, "Портрет", "", "", {}, Bordered | AlignCenter | Disabled},
    {Label, "lblTitle", -1, "", 2855, 3300, 1400, 400, "Лист1", "", "", {}, Bordered | AlignRight},
    {Label, "lblFormat", -1, "", 3100, 3710, 1155, 255, "Формат", "", "", {}, 0},
    {Frame, "fraSepa", -1, "", 0, 4135, 4455, 75, "", "", "", {}, 0},
    {CommandButton, "cmdDel", -1, "", 55, 4395, 1050, 375, "&Удалить", "", "Удалить лист", {}, 0},
    {CommandButton, "cmdAdd", -1, "", 1105, 4395, 1050, 375, "&Добавить", "", "Добавить лист с рамкой", {}, 0},
    {CommandButton, "cmdInsert", -1, "", 2155, 4395, 1050, 375, "&Вставить", "",
     "Вставить или заменить рамку в листе", {}, 0},
    {CommandButton, "cmdExit", -1, "", 3205, 4395, 1050, 375, "В&ыход", "", "Закрыть диалоговое окно", {},
     CancelButton},
    {ComboList, "cboDel", -1, "", 55, 4770, 1050, 315, "", "", "Удалить лист", {}, 0},
    {ComboList, "cboAdd", -1, "", 1105, 4770, 1050, 315, "", "", "Добавить лист с рамкой", {}, 0},
    {ComboList, "cboInsert", -1, "", 2155, 4770, 1050, 315, "", "", "Вставить рамку на лист", {}, 0},
};

} // namespace

std::span<const forms::ControlSpec> frmFrame::Controls() { return FrameControls; }
