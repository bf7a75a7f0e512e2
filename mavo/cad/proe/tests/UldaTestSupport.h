#pragma once
// The adapter on a stand-in session of the test's own: the stand-in's
// library registered in the test's platform root, so that the adapter makes
// its connector by ProgID as the program does; drawings, parts and
// assemblies written in code and opened as a designer would.
#include "mavo/cad/proe/clsUlda.h"

#include "platform/com/ComLibrary.h"
#include "platform/forms/Form.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/proe/tests/ProeFixtures.h"
#include "platform/proe/tests/ProeTestHost.h"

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
};

namespace ulda_fixtures {

using namespace proe_fixtures;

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

    ProeTestHost host;
    int drawings = 0;
    std::optional<proe::Connection> connection;
    proe::BaseSession session;
    clsUlda ulda;
    forms::Form form{"frmTT"};
    forms::Panel* panel = (new forms::StatusBar(&form, "sbStatus"))->AddPanel("state");
};

} // namespace ulda_fixtures
