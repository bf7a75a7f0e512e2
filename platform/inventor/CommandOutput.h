#pragma once
// The records the command prints: UTF-8, LF line ends, TAB between fields,
// the first field naming the record; backslash, TAB, LF and CR inside a
// field written \\, \t, \n, \r; numbers in the C locale with at most six
// decimals; lengths in cm.
#include "platform/cadsession/Command.h"
#include "platform/inventor/InventorApplication.h"
#include "platform/inventor/InventorComponents.h"

namespace inventor {

QString KindWord(Kind kind);
// window, invisible or reference: what holds a loaded document.
QString HoldWord(const OpenDocument& document);
QString OrientationWord(int orientation);
// The base name, ":" and the 1-based position.
QString SheetName(const SheetData& sheet, qsizetype position);
QString TitleBlockName(const DrawingData& drawing, const SheetData& sheet);

// The document record of the n-th loaded document (0-based).
void PrintDocument(const SessionState& state, qsizetype n);
// The active document's number in the list, 0 without one.
qsizetype ActiveNumber(Application& application);
// The session, the add-ins, each document with its sheets, the diagnostics.
int PrintStatus(Application& application);
// The same as one JSON object ("mavo-inventor-status").
int PrintStatusJson(Application& application);
// The properties, attributes and the content by kind; `sheet` narrows a
// drawing to one sheet (its Name or number); the BOMs that number balloons
// and parts lists through `content`.
void PrintContent(const DocumentData& data, const QString& fullName, const QString& sheet, const ContentOf& content);

// The part or assembly records (a part's mass and work points; an
// assembly's mass and occurrences, with `bom` its BOM rows, with `browser`
// its browser entries); referenced files through `content`.
void PrintModel(const DocumentData& data, const QString& fullName, const ContentOf& content, bool bom, bool browser);

} // namespace inventor
