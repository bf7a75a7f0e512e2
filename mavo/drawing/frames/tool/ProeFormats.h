#pragma once
// The Pro/ENGINEER drawing formats "ESKD_<format><h|v><1|2>.frm", one per
// template, made from the resolved frame: the frame's lines as the
// format's entities and the title block as the format tables whose shapes
// the adapter recognises (11 x 16 main block, 4 x 7 following-sheet block,
// 5 x 2 margin block, 2 x 2 first-use block, one-cell designation,
// approval-sheet and customer-index boxes, 2 x 3 approval decisions), each
// text of the frame as the cell note of the cell it falls in. Beside them
// the table templates TT_10 … TT_14 of the technical requirements.
#include "mavo/drawing/frames/FrameResolver.h"
#include "platform/proe/ProeModel.h"

// The format of one resolved template (of FrameCad::Catia); empty with the
// reason in `error` when a text of the frame finds no cell.
[[nodiscard]] std::optional<proe::ModelData> ProeFormat(const DrawList& frame, QString& error);

// The table templates of the line spacings 1 to 2: a first row of 0.10 …
// 0.14, one column as wide as the title block.
QList<proe::TableTemplateData> ProeTableTemplates();
