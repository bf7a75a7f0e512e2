#pragma once
// Printing in a font of the device context, as the grid headers print their
// turned captions: the font is made from its record, selected into the
// picture's device context for the one Print, then put back and deleted.
#include "platform/desktop/Gdi.h"
#include "platform/forms/PictureBox.h"

#include <QString>

inline void PrintInFont(forms::PictureBox& picture, const desktop::LogFont& font, const QString& text)
{
    const desktop::GdiHandle handle = desktop::CreateFontIndirect(font);
    const desktop::GdiHandle previous = desktop::SelectObject(picture.hDC(), handle);
    picture.Print(text);
    desktop::SelectObject(picture.hDC(), previous);
    desktop::DeleteObject(handle);
}
