#pragma once
// The adapter on a stand-in session of the test's own: the stand-in's
// library registered in the test's platform root, so that the adapter makes
// its connector by ProgID as the program does; drawings, parts and
// assemblies written in code and opened as a designer would.
#include "mavo/cad/proe/clsUlda.h"
#include "mavo/common/modAttrToModel.h"
#include "mavo/common/modGlobals.h"

#include "platform/com/ComLibrary.h"
#include "platform/forms/Form.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/proe/tests/ProeFixtures.h"
#include "platform/proe/tests/ProeTestHost.h"
#include "quorvanet/clsAttDoc.h"

#include <gtest/gtest.h>

// The adapter's private members, for the tests of the helpers and of the
// lost-connection protocol.
struct clsUldaTestAccess {
    using ViewBox = clsUlda::ViewBox;
    using SheetBox = clsUlda::SheetBox;
    static std::optional<proe::Drawing>& Drawing(clsUlda& u) { return u.oDrawing; }
    static std::optional<proe::Connection>& Connection(clsUlda& u) { return u.oConnection; }
    static void ViewOutline(const proe::View& v, ViewBox& box) { clsUlda::ViewOutline(v, box); }
    static bool IsSameViewOutline(const std::optional<proe::View>& a, const std::optional<proe::View>& b)
    {
        return clsUlda::IsSameViewOutline(a, b);
    }
    static void SheetGeometry(const proe::Drawing& d, SheetBox& box, qint32 sheet) { clsUlda::SheetGeometry(d, box, sheet); }
    static std::optional<proe::Layer> LayerGetOrCreate(clsUlda& u, const QString& name) { return u.LayerGetOrCreate(name); }
    static QList<proe::NoteTextLine> NoteTextLinesCreate(const QStringList& a, int first) { return clsUlda::NoteTextLinesCreate(a, first); }
    static std::optional<proe::Model> RetrieveModel(clsUlda& u, const QString& ffn) { return u.RetrieveModel(ffn); }
    static QString TextSolidModelNote(clsUlda& u, const QString& name, std::optional<QStringList>& a, bool write)
    {
        return u.TextSolidModelNote(name, a, write);
    }
    static QString NoteTextLines(proe::NoteInstructions* i, QStringList& a, bool write) { return clsUlda::NoteTextLines(i, a, write); }
    static QString SymbolTextValues(proe::SymbolInstructions* i, QStringList& a, bool write)
    {
        return clsUlda::SymbolTextValues(i, a, write);
    }
    static QString NameBeforeDash(const QString& t) { return clsUlda::NameBeforeDash(t); }
    static bool FormatTableKind(clsUlda::FormatTableFlags& f, double h, double w, qint16 r, qint16 c)
    {
        return clsUlda::FormatTableKind(f, h, w, r, c);
    }
    static QString FormatCellAttrCode(const clsUlda::FormatTableFlags& f, qint16 r, qint16 c)
    {
        return clsUlda::FormatCellAttrCode(f, r, c);
    }
    static std::optional<proe::View> FirstDrawView(clsUlda& u) { return u.FirstDrawView(); }
    static void ViewOutlineCentre(const proe::View& v, float& xc, float& yc, float& x1, float& y1, float& x2, float& y2)
    {
        clsUlda::ViewOutlineCentre(v, xc, yc, x1, y1, x2, y2);
    }
    static QString TableCellText(const proe::Table& t, qint16 r, qint16 c) { return clsUlda::TableCellText(t, r, c); }
    static bool TT_ModelItems(clsUlda& u, std::optional<proe::Item>& o1, std::optional<proe::Item>& o2, double& x1,
                              double& y1, double& x2, double& y2)
    {
        return u.TT_ModelItems(o1, o2, x1, y1, x2, y2, nullptr);
    }
    static qint32 TT_DimensionCount(clsUlda& u, std::array<qint32, 4>& a)
    {
        return u.TT_DimensionCount(a[0], a[1], a[2], a[3], nullptr);
    }
    static void ObozNaimToModel(clsUlda& u, const std::optional<proe::Model>& m, const QString& oboz, const QString& naim)
    {
        u.ObozNaimToModel(m, oboz, naim, QStringLiteral("Не обновлять!"), QStringLiteral("Не обновлять!"));
    }
    static void ParametersToModel(clsUlda& u, const std::optional<proe::Model>& m) { u.ParametersToModel(m); }
    static QString DensityDisplayText(double d) { return clsUlda::DensityDisplayText(d); }
    static bool IsLaterVersionOfSameFile(const QString& a, const QString& b)
    {
        return clsUlda::IsLaterVersionOfSameFile(a, b);
    }
    static QString PartMatePE(clsUlda& u, double& d) { return u.PartMatePE(d); }

    static QString LatestVersionFile(const QString& f, QString& version) { return clsUlda::LatestVersionFile(f, false, version); }
    static bool DrawNameMatch(const QString& d, const QString& a, qint32& n) { return clsUlda::DrawNameMatch(d, a, n); }
    static QString FileBaseName(const QString& f) { return clsUlda::FileBaseName(f); }
    static QString ModelDrawingFind(clsUlda& u, const QString& ffn) { return u.ModelDrawingFind(ffn); }
    static std::optional<proe::Model> ModelGetOrRetrieve(clsUlda& u, const QString& ffn, bool& inSession)
    {
        return u.ModelGetOrRetrieve(ffn, inSession);
    }
    static bool ComponentParamsWrite(clsUlda& u, const proe::Feature& f, const clsOccu& r) { return u.ComponentParamsWrite(f, r); }
    static QString& LibraryDir(clsUlda& u) { return u.sLibraryDir; }

    // A member of the adapter's own kind: its steps skip failures, the
    // check for a lost connection follows the call that first touches the
    // session, and the protocol restarts it.
    template <class R, class Body>
    static R Member(clsUlda& u, const QString& name, forms::Panel* panel, const R& failure, Body body)
    {
        return u.Reconnecting(name, panel, failure, [&] {
            R result = failure;
            u.Skip([&] { result = body(u); });
            u.LostCheck();
            return result;
        });
    }
    static void Skip(clsUlda& u, const std::function<void()>& step) { u.Skip(step); }

    // Renaming.
    using ViewPosTable = clsUlda::ViewPosTable;
    static void ViewPosSort(ViewPosTable& t) { clsUlda::RE_ViewPosSort(t, 0, int(t.size()) - 1); }
    static QString CountPhrase(const QString& count, const QString& one, const QString& many, const QString& list)
    {
        return clsUlda::RE_CountPhrase(count, one, many, list);
    }
    static QList<clsUlda::RenamePair>& RenamePairs(clsUlda& u) { return u.arrRenamePairs; }
    static void PairAdd(clsUlda& u, const QString& oldName, const QString& newName) { u.RE_PairAdd(oldName, newName); }
    static bool ReplaceInLines(clsUlda& u, QStringList& lines, QString& replaced)
    {
        clsUlda::RenamePatterns oldPatterns;
        clsUlda::RenamePatterns newPatterns;
        u.RE_PatternTables(oldPatterns, newPatterns);
        return u.RE_ReplaceInLines(lines, oldPatterns, newPatterns, replaced);
    }
    static void ReplaceInNotes(clsUlda& u, const clsUlda::NotesIdList& notes, QString& replaced, forms::Panel* p)
    {
        clsUlda::RenamePatterns oldPatterns;
        clsUlda::RenamePatterns newPatterns;
        u.RE_PatternTables(oldPatterns, newPatterns);
        u.RE_ReplaceInNotes(notes, oldPatterns, newPatterns, replaced, p);
    }

    // Symbol definitions, groups, symbols and notes.
    using GroupNames = clsUlda::GroupNames;
    using OptDef = std::optional<proe::SymbolDefinition>;
    static OptDef SymbolLeaderDefCreate(clsUlda& u, const QString& n, qint32 c) { return u.SymbolLeaderDefCreate(n, c); }
    static OptDef SymbolLeaderDefCreate2(clsUlda& u, const QString& n, qint32 c) { return u.SymbolLeaderDefCreate2(n, c); }
    static OptDef SymbolNoteDefCreate(clsUlda& u, const QString& n) { return u.SymbolNoteDefCreate(n); }
    static OptDef SymbolMarkDefCreate(clsUlda& u, const QString& n) { return u.SymbolMarkDefCreate(n); }
    static OptDef SymbolHoleEdgeDefCreate(clsUlda& u, const QString& n) { return u.SymbolHoleEdgeDefCreate(n); }
    static OptDef SymbolDefGetOrLoad(clsUlda& u, const QString& n, qint32 c) { return u.SymbolDefGetOrLoad(n, c); }
    static OptDef ElbowDefCopy(clsUlda& u, const QString& n) { return u.ElbowDefCopy(n); }
    static void SymbolGroupNames(const QList<proe::SymbolGroup>* g, GroupNames& r) { clsUlda::SymbolGroupNames(g, r); }
    static QString PoziElbowLength(const QString& t) { return clsUlda::PoziElbowLength(t); }
    static QString EvenNumberText(const QString& t) { return clsUlda::EvenNumberText(t); }
    static bool SymbolGroupsSelect(proe::SymbolInstructions* i, const QString& t, const QString& g1, const QString& s1,
                                   const QString& g2, const QString& s2, const QString& g3, const QString& s3)
    {
        return clsUlda::SymbolGroupsSelect(i, t, g1, s1, g2, s2, g3, s3);
    }
    static std::optional<proe::SymbolInstance> SYM_SymbolCreate(clsUlda& u, const std::optional<proe::Selection>& sel,
                                                                const QString& name, const proe::Point& pt,
                                                                const QString& leader, const QStringList& groups,
                                                                double& height)
    {
        const auto g = [&](int i) { return groups.value(i); };
        return u.SYM_SymbolCreate(sel, name, pt, leader, g(0), g(1), g(2), g(3), g(4), g(5), height);
    }
    static void SymbolOffsetAttach(clsUlda& u, const proe::Selection& sel, const proe::SymbolInstance& s, const proe::Point& pt)
    {
        u.SymbolOffsetAttach(sel, s, pt);
    }
    static void NoteOffsetAttach(clsUlda& u, const proe::Selection& sel, const proe::Note& n, int j) { u.NoteOffsetAttach(sel, n, j); }
    static std::optional<proe::Note> SYM_NoteOffsetCreate(clsUlda& u, const proe::Selection& sel, const proe::Point& pt,
                                                          const QString& text, double scale, double& w, double& h)
    {
        return u.SYM_NoteOffsetCreate(sel, pt, text, scale, w, h, 0);
    }
    static std::optional<proe::Note> SYM_NoteFreeCreate(clsUlda& u, const proe::Point& pt, const QString& text,
                                                        double scale, double& w, double& h)
    {
        return u.SYM_NoteFreeCreate(pt, text, scale, w, h, 0);
    }
    static void NoteExtents(const std::optional<proe::Note>& n, double& w, double& h) { clsUlda::NoteExtents(n, w, h); }
    static bool IsAttachedToDef(const std::optional<proe::Attachment>& a, const QString& n) { return clsUlda::IsAttachedToDef(a, n); }
    static proe::Point ViewSidePosition(clsUlda& u, const proe::View& v, const proe::Point& p, QString& angle)
    {
        return u.ViewSidePosition(v, p, angle);
    }

    // Position numbers.
    static void ArrayPoziFromDraw(clsUlda& u, proe::Drawing& d, basic::StrArray2& v, forms::Panel* p, bool update)
    {
        u.SP_ArrayPoziFromDraw(d, v, p, update);
    }
    static QString PoziFromText(const QString& t, QString& b, QString& a) { return clsUlda::PoziFromText(t, b, a); }
    static std::optional<proe::Selection> PoziPlace(clsUlda& u, const proe::Selection& s, const QString& name)
    {
        return u.SP_PoziPlace(s, name);
    }

    // Hole symbols.
    static QString HoleSizeText(double v) { return clsUlda::HoleSizeText(v); }
    static QString SYM_SymbolHoleSubGroupByEdge(clsUlda& u, const std::optional<proe::Edge>& e,
                                                const std::optional<proe::View>& v, double& d)
    {
        return u.SYM_SymbolHoleSubGroupByEdge(e, v, d);
    }
    static bool EdgeDiameter(const std::optional<proe::Edge>& e, const QString& warning, double& d)
    {
        return clsUlda::EdgeDiameter(e, warning, d);
    }
};

namespace ulda_fixtures {

using namespace proe_fixtures;

// A drawing note's text as it reads back: its lines joined by "|".
inline QString NoteText(const proe::Drawing& drawing, qint64 id)
{
    const auto item = drawing.GetItemById(proe::kItemDetailNote, id).Value();
    QStringList lines;
    const proe::NoteInstructions instrs = proe::Note(*item).GetInstructions().Value();
    for (const proe::NoteTextLine& line : instrs.Lines()) {
        QString text;
        for (const proe::NoteText& run : line)
            text += run.Text;
        lines.append(text);
    }
    return lines.join('|');
}

// The title-block field table with every row kept up to date and the
// designation and name rows named as the models' parameters.
inline void KeepEveryFieldRowNamed()
{
    gtArrAttrToModel.ReDim(3, kAttrToModelRows - 1);
    for (int row = 0; row < kAttrToModelRows; ++row)
        gtArrAttrToModel(kAttrToModelFlag, row) = QStringLiteral("1");
    gtArrAttrToModel(kAttrToModelParam, 25) = QStringLiteral("ОБОЗНАЧЕНИЕ");
    gtArrAttrToModel(kAttrToModelParam, 26) = QStringLiteral("НАИМЕНОВАНИЕ");
}

// Registers the stand-in's library in the current platform root.
inline void RegisterStandIn()
{
    const QString path = QStringLiteral(MAVO_PROGRAM_DIR "/libproe_standin.so");
    com::ComLibrary library;
    ASSERT_EQ(library.Load(path), com::ComLibrary::LoadResult::Loaded);
    ASSERT_EQ(library.Register(path), 0);
}

// A part with model notes, and a drawing of it on two sheets (sheet 2 an A4
// with m00 0.5 and origin 10, 20).
inline proe::ModelData KorpusPart()
{
    proe::ModelData part = Part();
    part.modelNotes = {{9, QStringLiteral("HOLMAR_TT1"), {QStringLiteral("1. HRC 40…45."),
                                                          QStringLiteral("2. Острые кромки притупить."),
                                                          QStringLiteral("3. *Размеры для справок.")}}};
    return part;
}

inline proe::ModelData KorpusDrawing()
{
    proe::ModelData drawing = proe_fixtures::Drawing();
    drawing.currentModel = QStringLiteral("korpus.prt");
    drawing.views[0].model = QStringLiteral("korpus.prt");
    drawing.symbols.clear();
    return drawing;
}

// A main title block (11 rows by 16 columns) from the format of sheet 1,
// carrying the designation in row 1, column 6.
inline void AddMainTitleBlock(proe::ModelData& drawing, const QString& designation)
{
    proe::TableData block;
    block.id = 3;
    block.fromFormat = 1;
    block.origin = {235, 0};
    for (int r = 0; r < 11; ++r)
        block.rows.append(5);
    for (int c = 0; c < 16; ++c)
        block.columns.append(10);
    block.cells = {{1, 6, 4}};
    drawing.tables = {block};
    proe::NoteData cell;
    cell.id = 4;
    cell.cellOf = 3;
    cell.lines = {{{designation, 7}}};
    cell.attach.at = {290, 2};
    drawing.notes = {cell};
}

class UldaTest : public FormsTest {
protected:
    UldaTest()
    {
        RegisterStandIn();
        host.WriteModelFile(QStringLiteral("korpus.prt.1"), KorpusPart());
        host.WriteModelFile(QStringLiteral("korpus.drw.3"), KorpusDrawing());
        connection = host.Connect();
        session = host.SessionOf(*connection);
    }

    // Retrieves the file and makes it the session's current model.
    proe::Model Open(const QString& name)
    {
        const proe::Model model = host.Retrieve(session, name);
        const auto window = session.CreateModelWindow(model);
        EXPECT_TRUE(window) << qPrintable(window.Description());
        if (window) {
            EXPECT_TRUE(window.Value().Activate());
        }
        Flush();
        return model;
    }
    // What the test changed reaches the adapter's own view of the session,
    // as a command's changes reach the program.
    void Flush() { EXPECT_TRUE(connection->LinkOf()->SessionOf()->Flush()); }
    // What the adapter changed reaches the test's view (the program writes
    // it when it is idle).
    void AdapterFlush() { EXPECT_TRUE(clsUldaTestAccess::Connection(ulda)->LinkOf()->SessionOf()->Flush()); }
    // The file names of the models in session, as the adapter left them.
    QStringList ModelsInSession()
    {
        AdapterFlush();
        QStringList names;
        const auto models = session.ListModels();
        for (const proe::Model& model : models.Value().Items())
            names << model.FileName().Value();
        return names;
    }
    proe::Drawing OpenDrawing() { return proe::Drawing::From(Open(QStringLiteral("korpus.drw"))).Value(); }
    // A drawing of its own each call, so that what the adapter changed in
    // the one before (still in session) does not carry over.
    proe::Drawing OpenNewDrawing(const proe::ModelData& data)
    {
        const QString name = QStringLiteral("korpus%1.drw").arg(++drawings);
        host.WriteModelFile(name + QStringLiteral(".1"), data);
        return proe::Drawing::From(Open(name)).Value();
    }
    // A model's content as the adapter's view of the session holds it now.
    proe::ModelData AdapterModel(const QString& id)
    {
        return proe::LoadedModel(*clsUldaTestAccess::Connection(ulda)->LinkOf()->SessionOf(), id)->data;
    }
    // The adapter's current drawing.
    proe::ModelData AdapterDrawing() { return AdapterModel(clsUldaTestAccess::Drawing(ulda)->ModelId()); }

    // The title-block field table is the program's: what a test makes of it
    // goes at the end.
    void TearDown() override
    {
        gtArrAttrToModel = m_attrToModelKept;
        FormsTest::TearDown();
    }

    basic::StrArray2 m_attrToModelKept = gtArrAttrToModel;
    ProeTestHost host;
    int drawings = 0;
    std::optional<proe::Connection> connection;
    proe::BaseSession session;
    clsUlda ulda;
    forms::Form form{"frmTT"};
    forms::Panel* panel = (new forms::StatusBar(&form, "sbStatus"))->AddPanel("state");
};

// A test in the Pro/ENGINEER mode on a record of its own, with every field
// row of the title-block table named.
class UldaProEModeTest : public UldaTest {
protected:
    void SetUp() override
    {
        KeepEveryFieldRowNamed();
        goAttDoc = std::make_shared<clsAttDoc>();
        gbProEMode = true;
    }
    void TearDown() override
    {
        gbProEMode = false;
        goAttDoc.reset();
        UldaTest::TearDown();
    }
};

// A test on a drawing of its own that the adapter has open: the symbol and
// sign tests place on it and pick its note 20.
class UldaDrawingTest : public UldaTest {
protected:
    void OpenTestDrawing(const proe::ModelData& drawing)
    {
        testDrawing = OpenNewDrawing(drawing);
        ASSERT_TRUE(ulda.IsDrawDoc());
    }
    // The adapter's current drawing.
    proe::Drawing& Dwg() { return *clsUldaTestAccess::Drawing(ulda); }
    // The current sheet of the test's drawing, whose scale the offsets take.
    void Sheet(int sheet)
    {
        ASSERT_TRUE(testDrawing.CurrentSheetNumber(sheet));
        Flush();
    }
    // A pick of the drawing's note 20 in its first view at the point.
    proe::Selection NotePick(const proe::Point& at)
    {
        proe::Selection selection;
        selection.SelItem = *Dwg().GetItemById(proe::kItemDetailNote, 20).Value();
        selection.SelView2D = Dwg().List2DViews().Value().Items().front();
        selection.Point = at;
        return selection;
    }
    // The adapter's notes whose first line is the text.
    QList<proe::NoteData> NotesOf(const QString& text)
    {
        AdapterFlush();
        QList<proe::NoteData> found;
        for (const proe::NoteData& note : AdapterDrawing().notes) {
            if (note.lines.value(0).value(0).text == text)
                found.append(note);
        }
        return found;
    }

    proe::Drawing testDrawing;
};

} // namespace ulda_fixtures
