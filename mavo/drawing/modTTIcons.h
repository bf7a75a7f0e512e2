#pragma once
// The pictures of the editor's image list: one per group icon key, the
// current requirements and a storage, a point that is no library point and
// a placeholder, the database marker and the direction arrows of the
// offset boxes.
namespace forms { class ImageList; }

void TTGroupIconsFill(forms::ImageList& images);
