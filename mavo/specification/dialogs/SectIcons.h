#pragma once
// The pictures of the sections dialog's image list ilSect (sections,
// document groups, executions, approval sheets, notes), painted from their
// keys; the specification window's notes button takes "note" from it.
#include <QIcon>
#include <QStringList>

namespace forms {
class ImageList;
}

QStringList SectImageKeys();
// The 16 x 16 picture of one key (an empty picture for an unknown key).
QIcon SectImage(const QString& key);
void SectImagesFill(forms::ImageList& ilSect);
