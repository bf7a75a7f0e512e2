#pragma once
// The handles of the object model: small values that share their object, as
// COM references do. A default-made handle is Nothing; a member of Nothing
// raises error 91.
#include <memory>

namespace excel {

namespace detail {
struct ApplicationData;
struct WorkbookData;
struct SheetData;
struct RangeRef;
struct Rect;
enum class RangeKind;
struct ShapeData;
struct NameData;
} // namespace detail

class Application;
class Workbooks;
class Workbook;
class Sheets;
class Worksheet;
class Window;
class Range;
class Font;
class Interior;
class Borders;
class Border;
class Characters;
class Shapes;
class Shape;
class Hyperlinks;
class Hyperlink;
class PageSetup;
class HPageBreaks;
class HPageBreak;
class Name;
class Names;

} // namespace excel
