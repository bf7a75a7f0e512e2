#pragma once
// Paper formats and frame template names that every CAD adapter shares.
// Needs nothing but QtCore, so the tools that build the frame templates
// link it without the user interface.
#include <QString>
#include <QStringList>

#include <array>

constexpr int kFormatsCount = 25; // entries 0 to 24

// The format table, filled once by the constructor of each CAD adapter:
// per format the short side (the width of the portrait sheet) and the long
// side, in mm, and the format's name ("A4x3").
extern std::array<std::array<double, 2>, kFormatsCount> gdArrFormatSizes;
extern std::array<QString, kFormatsCount> gsArrFormatNames;

void FormatsTableInit();

// The first format whose sides lie within 2 mm of the two sizes (mm), in
// either orientation; "" when none does or a size is 0.
QString FormatBySize(double a, double b);

// Entries 0 to 96: "" and then the template names, four per format
// (landscape form 1, portrait form 1, landscape form 2, portrait form 2).
// A4 has no landscape template, so its portrait pair stands there twice.
QStringList TitleBlockNamesList();
