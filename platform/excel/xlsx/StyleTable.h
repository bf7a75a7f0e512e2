#pragma once
// The styles part: fonts, fills, borders, number formats and cell formats,
// each kept once and numbered by first use, with the Normal style (Arial
// 10) as format 0.
#include "platform/excel/EdgeStyle.h"
#include "platform/excel/FormatStore.h"

#include <QByteArray>
#include <QHash>
#include <QXmlStreamWriter>
#include <array>
#include <vector>

namespace excel::detail {

// Everything one cell format of the file holds.
struct CellStyle {
    enum Side { Left, Right, Top, Bottom };
    std::array<PropValue, kPropCount> props;
    std::array<Edge, 4> edges; // only the style and the colour count

    static CellStyle Default();
};

// The font elements of a run or a cell format ("rPr" uses rFont for name).
void WriteFontProps(QXmlStreamWriter& w, const std::array<PropValue, kPropCount>& props, bool run);
void WriteColour(QXmlStreamWriter& w, const QString& element, int code);

class StyleTable {
public:
    StyleTable();
    // The cell format's index in the part.
    int Index(const CellStyle& style);
    QByteArray Part() const;

private:
    int Build(const CellStyle& style);
    int Intern(QHash<QByteArray, int>& seen, std::vector<QByteArray>& list, const QByteArray& xml);

    QHash<QByteArray, int> m_known; // a style's raw key, to skip building its XML again
    QHash<QByteArray, int> m_fontIds, m_fillIds, m_borderIds, m_xfIds;
    std::vector<QByteArray> m_fonts, m_fills, m_borders, m_xfs;
    std::vector<std::pair<int, QString>> m_numFmts;
};

} // namespace excel::detail
