#pragma once
// A technical-requirements point and its text forms. The same point is held
// four ways: the database form and the editor form break lines with CR-LF
// (the editor's text starts with three blanks), the list form shows a break
// as a blank, the pilcrow and a blank with no other doubled blank, and the
// exchange form handed to the CAD adapters breaks with "<Br/>". Because the
// conversions collapse and trim blanks, blanks at a break do not survive a
// round trip.
#include <QString>

// A blank, the pilcrow sign and a blank: how a line break shows in the lists.
QString TTBreakShow();

// Doubled blanks collapsed, every sFind replaced by sReplace (exactly, left
// to right, without overlap), doubled blanks collapsed again, the ends
// trimmed. An empty sFind replaces nothing.
QString ReplaceString(QString sExpression, const QString& sFind, const QString& sReplace);

QString TTListForm(const QString& text);            // database or editor form -> list form
QString TTEditorForm(const QString& listText);      // list form -> editor form
QString TTDatabaseForm(const QString& listText);    // list form -> database form
QString TTExchangeForm(const QString& listText);    // list form -> exchange form
QString TTListFromExchange(const QString& exchange); // exchange form -> list form

// The pattern that recognises a library point: its text in list form with
// every "*" as "[*]" (an asterisk fits only an asterisk), every "?" and "#"
// as "*" (any run of characters), trimmed and in upper case.
QString MaskPoint(const QString& sPointText);
// Whether a text, trimmed and in upper case, fits a pattern of MaskPoint as
// a whole. A malformed pattern (an unclosed "[", a reversed range) fits no
// text: a library text with a stray bracket is simply not recognised.
bool TTPointFits(const QString& text, const QString& pattern);

// The image key of a group code ("" when it has none). A code missing from
// the table is cut at its last dot and looked up again.
QString IconByGroup(const QString& gr);
