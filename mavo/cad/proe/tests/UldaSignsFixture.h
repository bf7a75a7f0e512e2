#pragma once
// A drawing for the roughness signs and the interactive placing of
// symbols: the definitions of the roughness signs and their satellites, of
// the hole and of the rotated-view sign, and a view of a plate with a hole
// edge, a straight edge and the hole's axis.
#include "UldaTestSupport.h"

namespace ulda_fixtures {

constexpr qint64 kPlateView = 2;
constexpr qint64 kHoleEdge = 101;     // Ø6.6
constexpr qint64 kStraightEdge = 104;
constexpr qint64 kHoleAxis = 110;
// At the drawing's text height of 3.5 a capital Ш is 2.8 wide: 14.
inline const QString kFive = QStringLiteral("ШШШШШ");

// Sub-groups of each name in order, under one group.
inline proe::GroupData Group(const QString& name, const QStringList& subGroups = {})
{
    proe::GroupData group{name, {}};
    for (const QString& sub : subGroups)
        group.groups.append({sub, {}});
    return group;
}

inline proe::SymbolDefinitionData SignDefinition(qint64 id, const QString& name, double height,
                                                 const QList<proe::GroupData>& groups = {})
{
    proe::SymbolDefinitionData def;
    def.id = id;
    def.name = name;
    def.height = height;
    def.attachments = {{0, {0, 0}}};
    def.groups = groups;
    return def;
}

// The groups of a roughness sign: its type, the even shelf lengths up to
// 50 and the contour mark.
inline QList<proe::GroupData> RoughnessGroups()
{
    QStringList lengths;
    for (int length = 0; length <= 50; length += 2)
        lengths.append(QString::number(length));
    return {Group(QStringLiteral("TYPE"), {QStringLiteral("A"), QStringLiteral("B")}),
            Group(QStringLiteral("LENGHT"), lengths), Group(QStringLiteral("CONTOUR"), {"0", "1"})};
}

inline proe::ModelData SignPlate()
{
    proe::ModelData part = proe_fixtures::Part(QStringLiteral("AB301234009_PLITA"));
    part.surfaces = {{201, 0}, {202, 0}};
    part.edges = {{kHoleEdge, proe::kCurveCircle, 3.3, {201, 202}}, {kStraightEdge, proe::kCurveLine, 0, {201, 202}}};
    part.datums.append({kHoleAxis, proe::kItemDatumAxis, QStringLiteral("A_1"), true});
    part.nextId = 400;
    return part;
}

// The plate in view 2 of sheet 1 (A3, k = 1; sheet 2 has k = 2).
inline proe::ModelData SignDrawing()
{
    proe::ModelData drawing = KorpusDrawing();
    drawing.currentModel = QStringLiteral("plita.prt");
    drawing.views[0].model = QStringLiteral("plita.prt");
    const QList<proe::GroupData> roughness = RoughnessGroups();
    drawing.definitions << SignDefinition(100, QStringLiteral("HOLMAR_SURFACE_1"), 8, roughness)
                        << SignDefinition(101, QStringLiteral("HOLMAR_SURFACE_2"), 8, roughness)
                        << SignDefinition(102, QStringLiteral("HOLMAR_SURFACE_CONER"), 8, roughness)
                        << SignDefinition(103, QStringLiteral("HOLMAR_SURFACE_DIRECTION"), 5,
                                          {Group(QStringLiteral("1")), Group(QStringLiteral("2"))})
                        << SignDefinition(104, QStringLiteral("HOLMAR_SURFACE_OTHER"), 5)
                        << SignDefinition(106, QStringLiteral("HOLMAR_VIEW_ROTATED"), 5);
    // Sizes in an order in which taking the first is not the right answer.
    const QStringList sizes{QStringLiteral("9"), QStringLiteral("6"), QStringLiteral("14")};
    proe::SymbolDefinitionData hole =
        SignDefinition(105, QStringLiteral("HOLMAR_HOLE"), 5,
                       {Group(QStringLiteral("1"), sizes), Group(QStringLiteral("2"), sizes)});
    hole.variableTexts = {QStringLiteral("ID")};
    hole.attachments = {{1, {0, 0}}};
    drawing.definitions << hole;
    drawing.nextId = 200;
    return drawing;
}

// Points of drawing units equal but for the rounding of text widths.
inline testing::AssertionResult At(const proe::Point& got, const proe::Point& want)
{
    if (std::abs(got[0] - want[0]) < 1e-6 && std::abs(got[1] - want[1]) < 1e-6)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "at (" << got[0] << ", " << got[1] << "), not (" << want[0] << ", "
                                       << want[1] << ")";
}

class UldaSigns : public UldaDrawingTest {
protected:
    UldaSigns() { host.WriteModelFile(QStringLiteral("plita.prt.1"), SignPlate()); }

    void OpenSigns(const proe::ModelData& drawing = SignDrawing()) { OpenTestDrawing(drawing); }
    // The adapter's symbols of the definition, in the order made.
    QList<proe::SymbolData> SymbolsOf(const QString& definition)
    {
        AdapterFlush();
        const proe::ModelData after = AdapterDrawing();
        QList<proe::SymbolData> found;
        for (const proe::SymbolData& symbol : after.symbols) {
            const proe::SymbolDefinitionData* def = after.FindDefinition(symbol.definition);
            if (def && def->name == definition)
                found.append(symbol);
        }
        return found;
    }
    const proe::LayerData* LayerNamed(const QString& name)
    {
        AdapterFlush();
        layerCopy = AdapterDrawing();
        for (const proe::LayerData& layer : layerCopy.layers) {
            if (layer.name == name)
                return &layer;
        }
        return nullptr;
    }

    proe::ModelData layerCopy;
};

} // namespace ulda_fixtures
