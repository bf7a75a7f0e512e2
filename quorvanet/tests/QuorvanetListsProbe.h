#pragma once
// What the tests of the pick lists, the look-up caches, the text store and
// the item lists read of a database object beyond its interface: its caches
// and its private text conversions.
#include "quorvanet/clsQuorvanet.h"

struct QuorvanetListsProbe {
    static const basic::StrArray2& Masks(const clsQuorvanet& q) { return q.m_masks; }
    static const basic::StrArray2& Registry(const clsQuorvanet& q) { return q.m_registry; }
    static const basic::StrArray2& Names(const clsQuorvanet& q) { return q.m_names; }
    static const QStringList& Documents(const clsQuorvanet& q) { return q.m_documents; }
    static const basic::StrArray2& Paths(const clsQuorvanet& q) { return q.m_paths; }
    static bool HasFunc(const clsQuorvanet& q) { return q.m_func != nullptr; }
    static QString ProgramFolder(const clsQuorvanet& q) { return q.m_programFolder; }

    static QString WidthMask(const QString& s) { return clsQuorvanet::WidthMask(s); }
    static void ToLine(const QString& text, QString& line, QString& breaks)
    {
        clsQuorvanet::TextToLineAndBreaks(text, line, breaks);
    }
    static QString FromLine(const QString& line, const QString& breaks)
    {
        return clsQuorvanet::TextFromLineAndBreaks(line, breaks);
    }
};
