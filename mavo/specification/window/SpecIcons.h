#pragma once
// The pictures of the window's image list ilOccu (component list rows and
// headers, execution tabs, the name picker), painted from their keys: the
// section colour as the base, marks for adopted files, locks, virtual
// components, leader notes, records without a model and the move arrows;
// "dis" keys greyed.
#include <QIcon>
#include <QStringList>

namespace forms {
class ImageList;
}

// The 104 keys of ilOccu in their order.
QStringList OccuImageKeys();
// The 16 x 16 picture of one key.
QIcon OccuImage(const QString& key);
// Adds every key's picture to the list, in order.
void OccuImagesFill(forms::ImageList& ilOccu);

// The pictures of the apply buttons' image list ilApply: "one", "cur" and
// "isp" (the record, the assembly, every execution) for each section key.
QStringList ApplyImageKeys();
void ApplyImagesFill(forms::ImageList& ilApply);
