#pragma once
// The title block editor as the tests open and close it: its default
// instance shown over a stand-in adapter, and unloaded at a test's end so
// that the next test starts without it.
#include "mavo/titleblock/frmTitle1.h"

inline frmTitle1& ShowEditor(ICatiaTitle* title)
{
    frmTitle1& editor = frmTitle1::Default();
    editor.CatiaTitle = title;
    editor.Show();
    return editor;
}

inline void UnloadEditor()
{
    if (frmTitle1* editor = frmTitle1::Existing())
        editor->Unload();
}
