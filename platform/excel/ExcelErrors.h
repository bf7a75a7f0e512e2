#pragma once
// The stand-in's run-time errors: one number and one short description of
// ours per situation, raised as basic::BasicError.
namespace excel::detail {

enum class Fault {
    SheetName,        // 1004
    SelectInactive,   // 1004
    FontSize,         // 1004
    BorderWeight,     // 1004
    BadValue,         // 1004: a value outside what the member takes
    MergedArea,       // 1004
    LastSheet,        // 1004
    OutsideSheet,     // 1004
    BadAddress,       // 1004
    Picture,          // 1004
    ReadOnly,         // 1004
    FileUnavailable,  // 1004
    BadFormula,       // 1004
    MissingItem,      // 9
    Nothing,          // 91
    Gone,             // 424
    TypeMismatch,     // 13
};

[[noreturn]] void Raise(Fault fault);

} // namespace excel::detail
