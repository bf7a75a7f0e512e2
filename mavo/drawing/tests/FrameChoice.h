#pragma once
// Makes format, orientation and form the frame tool's choice, as its
// activation and the picker do, for the tests of the tool.
#include "mavo/drawing/frmFrame.h"

inline void ChooseFrame(frmFrame& frm, const QString& format, const QString& orient, const QString& form)
{
    frm.sFrameFormat = format;
    frm.sFrameOrient = orient;
    frm.sFrameForm = form;
    frm.Result(frm.lblOrient, format, orient, form);
}
