#pragma once
// Text helpers that the Inventor and Pro/ENGINEER adapters and the
// specification window share: letters for naming views, a counted find and
// replace, a progress text that reports the stop request, and designations
// with their version (execution number) taken from file names.
//
// A version ends a designation's first word: a digit, then "-" or "—", then
// three digits, two digits, or two digits, "." and two digits.
#include <QString>
#include <QStringList>

namespace forms { class Panel; }

// 240 names: the 24 letters of the ViewNameLanguage alphabet ("0" Cyrillic,
// "1" Latin), then each letter followed by 1, ..., by 9.
QStringList ZoneLettersList();
QStringList ZoneLettersList(const QString& sLanguage);

// Counts the occurrences of sFind in sText and, with bReplace, replaces
// them in place (nCompareMetod 0 exact, 1 without regard to case), each
// search after a replacement starting behind it; with
// bFindByMask it only counts one match of sText against the pattern sFind.
// True when something was replaced. bWholeWord is accepted and not used.
bool TextReplaceCount(QString& sText, bool bReplace, const QString& sFind, const QString& sReplace, int& nFound,
                      int& nReplaced, int nCompareMetod, bool bWholeWord, bool bFindByMask);

// Puts the text into the panel, lets pending events run and answers the
// stop request (gbStop). The panel must be given.
bool StatusTextSetStop(forms::Panel* pnStatus, const QString& sText);

// The designation of a model from its full file name ("АБВГ.123456.001-01
// Корпус.ipt": "АБВГ.123456.001", version "01"); without a version sVersion
// is "00" and five blanks. An empty name leaves sVersion alone.
QString ObozFromFileName(const QString& ffn, QString& sVersion);

// The same for a file name whose designation is its first word, folders
// kept; without a version sVersion is "00".
QString ObozVersionFromFileName(const QString& sFileName, QString& sVersion);

// The base of a designation that may be followed by a blank and more text;
// sVersion is written only when a version is found.
QString ObozVersionSplit(const QString& sOboz, QString& sVersion);
