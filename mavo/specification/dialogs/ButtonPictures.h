#pragma once
// Pictures of the dialogs' small buttons, painted: the arrows that move a
// row down or up, and the dictionary buttons change, add and delete.
#include <QIcon>

QIcon ArrowPicture(bool up);
// 0 change, 1 add, 2 delete.
QIcon DatabasePicture(int index);
