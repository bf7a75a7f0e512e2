#pragma once
// The spreadsheet program's enumerations, with its names and values.
namespace excel {

// Horizontal and vertical alignment.
constexpr int xlGeneral = 1;
constexpr int xlLeft = -4131;
constexpr int xlCenter = -4108;
constexpr int xlRight = -4152;
constexpr int xlFill = 5;
constexpr int xlJustify = -4130;
constexpr int xlCenterAcrossSelection = 7;
constexpr int xlDistributed = -4117;
constexpr int xlTop = -4160;
constexpr int xlBottom = -4107;

// Text orientation besides degrees.
constexpr int xlHorizontal = -4128;
constexpr int xlVertical = -4166;
constexpr int xlUpward = -4171;
constexpr int xlDownward = -4170;

// Font underline.
constexpr int xlUnderlineStyleNone = -4142;
constexpr int xlUnderlineStyleSingle = 2;
constexpr int xlUnderlineStyleDouble = -4119;

// Colours.
constexpr int xlColorIndexAutomatic = -4105;
constexpr int xlColorIndexNone = -4142;
constexpr int xlNone = -4142;

// Border sides, line styles and weights.
constexpr int xlDiagonalDown = 5;
constexpr int xlDiagonalUp = 6;
constexpr int xlEdgeLeft = 7;
constexpr int xlEdgeTop = 8;
constexpr int xlEdgeBottom = 9;
constexpr int xlEdgeRight = 10;
constexpr int xlInsideVertical = 11;
constexpr int xlInsideHorizontal = 12;
constexpr int xlContinuous = 1;
constexpr int xlDash = -4115;
constexpr int xlDashDot = 4;
constexpr int xlDashDotDot = 5;
constexpr int xlDot = -4118;
constexpr int xlDouble = -4119;
constexpr int xlSlantDashDot = 13;
constexpr int xlLineStyleNone = -4142;
constexpr int xlHairline = 1;
constexpr int xlThin = 2;
constexpr int xlMedium = -4138;
constexpr int xlThick = 4;

// Insert, delete and directions.
constexpr int xlShiftDown = -4121;
constexpr int xlShiftToRight = -4161;
constexpr int xlShiftUp = -4162;
constexpr int xlShiftToLeft = -4159;
constexpr int xlDown = -4121;
constexpr int xlUp = -4162;
constexpr int xlToLeft = -4159;
constexpr int xlToRight = -4161;

// Find.
constexpr int xlValues = -4163;
constexpr int xlFormulas = -4123;
constexpr int xlWhole = 1;
constexpr int xlPart = 2;
constexpr int xlByRows = 1;
constexpr int xlByColumns = 2;
constexpr int xlNext = 1;
constexpr int xlPrevious = 2;

constexpr int xlCellTypeLastCell = 11;

// Application.
constexpr int xlCalculationAutomatic = -4105;
constexpr int xlCalculationManual = -4135;
constexpr int xlA1 = 1;
constexpr int xlR1C1 = -4150;
constexpr int xlMaximized = -4137;
constexpr int xlMinimized = -4140;
constexpr int xlNormal = -4143;

// Window views.
constexpr int xlNormalView = 1;
constexpr int xlPageBreakPreview = 2;

// Page set-up.
constexpr int xlPortrait = 1;
constexpr int xlLandscape = 2;
constexpr int xlPaperA3 = 8;
constexpr int xlPaperA4 = 9;

// File formats (all written as Office Open XML).
constexpr int xlOpenXMLWorkbook = 51;
constexpr int xlOpenXMLTemplate = 54;
constexpr int xlExcel8 = 56;

// Cell error values (CVErr codes).
constexpr int xlErrNull = 2000;
constexpr int xlErrDiv0 = 2007;
constexpr int xlErrValue = 2015;
constexpr int xlErrRef = 2023;
constexpr int xlErrName = 2029;
constexpr int xlErrNum = 2036;
constexpr int xlErrNA = 2042;

// The sheet's size.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

} // namespace excel
