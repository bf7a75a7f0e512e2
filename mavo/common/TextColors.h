#pragma once
// The colours the windows give their texts and fields, as the forms layer
// takes them (&H00BBGGRR): black for what is known, blue for what is not in
// its list, red for what is wrong, grey for what is only shown.
#include <QtGlobal>

namespace textcolors {
inline constexpr quint32 Black = 0x000000;
inline constexpr quint32 Red = 0x0000FF;
inline constexpr quint32 Blue = 0xFF0000;
inline constexpr quint32 Grey = 0x808080;
inline constexpr quint32 LightGrey = 0xC0C0C0;
inline constexpr quint32 White = 0xFFFFFF;
} // namespace textcolors
