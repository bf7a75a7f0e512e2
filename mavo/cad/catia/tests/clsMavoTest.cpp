// The adapter on fixture documents in a stand-in session of its own.
#include "mavo/cad/catia/clsMavo.h"
#include "mavo/cad/catia/tests/CatiaAdapterTest.h"
#include "mavo/cad/catia/tests/NoAccessBox.h"

#include "platform/catia/tests/CatiaTestSession.h"
#include "platform/desktop/MsgBox.h"
#include "platform/forms/Form.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/tests/FormsTestSupport.h"

#include <gtest/gtest.h>

// Forwards to PartMaterialGet so the tests can call it: the material name is returned and the
// density comes back through the reference.
struct clsMavoTestAccess {
    static QString PartMaterialGet(clsMavo& mavo, double& density) { return mavo.PartMaterialGet(density); }
};

namespace {

using catia::DocumentData;
using catia::TestSession;

// A drawing whose generated view (at `scale`) shows the model at `link`.
DocumentData LinkedDrawing(const QString& link, double scale = 0.5)
{
    // AddFrontView returns the new view, so its scale is set in the same statement. The link is
    // only stored text here, and several tests name a model that was never written.
    DocumentData data = catia::DrawingOf(1);
    AddFrontView(data, link).scale = scale;
    return data;
}

DocumentData ProductOf(const QString& component, int count)
{
    // The component path is relative to the product's own folder: a product in m names
    // "p.CATPart", one in the root names "m/p.CATPart".
    DocumentData data;
    data.kind = catia::Kind::Product;
    data.product.components = {{component, count}};
    return data;
}

// The start-up has attached the adapter, as it does before any window.
class clsMavoTest : public FormsTest {
protected:
    // A fatal failure in SetUp keeps the test body from running, so each test below may rely on an
    // attached adapter.
    void SetUp() override { ASSERT_TRUE(mavo.IsCAOpen()); }
    // ASSERT_TRUE leaves this helper but not the calling test; the test goes on and fails in its
    // own checks.
    void Open(const QString& path) { ASSERT_TRUE(session.application->Documents().Value().Open(path)); }
    // The fallback of -1 matches no expected count, so a failing Count call cannot pass for an
    // empty session.
    int DocumentCount() { return session.application->Documents().Value().Count().ValueOr(-1); }

    // Members are built in this order and destroyed in reverse, so the session exists before the
    // adapter and outlives it.
    TestSession session;
    clsMavo mavo;
    forms::Form form{"frmTitle1"};
    // This initializer uses the address of form, so form has to stay declared above it.
    forms::Panel* panel = (new forms::StatusBar(&form, "sbTitle"))->AddPanel("state");
};

// Derives from FormsTest and not clsMavoTest, whose TestSession member would give the adapter
// something to attach to.
class clsMavoAttach : public FormsTest {};

TEST_F(clsMavoAttach, NoSessionGivesOneBoxOrThePanelText)
{
    // The recorder has to exist before the first call, since the box from IsCAOpen without a panel
    // is the one expected.
    desktop::MsgBoxRecorder boxes;
    clsMavo mavo;
    EXPECT_FALSE(mavo.IsCAOpen());
    ASSERT_NO_FATAL_FAILURE(ExpectOneNoAccessBox(boxes, "Нет доступа к CATIA"));

    forms::Form form("frmTitle1");
    forms::Panel* panel = (new forms::StatusBar(&form, "sbTitle"))->AddPanel("state");
    // Given a panel, the same message goes into its text, and the box count stays at the one from
    // IsCAOpen.
    EXPECT_FALSE(mavo.IsDrawDoc(panel));
    EXPECT_EQ(panel->Text(), "Нет доступа к CATIA");
    EXPECT_EQ(boxes.Boxes().size(), 1u) << "the panel takes the message";
    EXPECT_FALSE(mavo.IsPartDoc());
    EXPECT_FALSE(mavo.ComponentCA());
}

TEST_F(clsMavoTest, AttachingShowsAHiddenWindow)
{
    // SetUp has already attached the adapter, so this covers a window hidden afterwards: a
    // repeated IsCAOpen must make it visible again.
    ASSERT_TRUE(session.application->Visible(false));
    EXPECT_TRUE(mavo.IsCAOpen(panel));
    EXPECT_EQ(panel->Text(), "");
    EXPECT_TRUE(session.application->Visible().Value());
}

TEST_F(clsMavoTest, NoDocumentGivesThreeFalseAnswers)
{
    ASSERT_TRUE(mavo.IsCAOpen());
    // The seed "old" shows that a failing IsPartDoc empties the path and does not leave the
    // caller's value.
    QString ffn = "old";
    EXPECT_FALSE(mavo.IsPartDoc(ffn));
    EXPECT_EQ(ffn, "");
    EXPECT_FALSE(mavo.IsAsseDoc());
    EXPECT_FALSE(mavo.IsDrawDoc(panel));
    EXPECT_EQ(panel->Text(), "Чертеж не доступен");
}

TEST_F(clsMavoTest, DrawingGivesItsSheetCountAndActiveSheet)
{
    // Three sheets with the second active, so count and current differ and cannot be swapped
    // unnoticed.
    const QString path = session.Write("three.CATDrawing", catia::DrawingOf(3, 2));
    Open(path);
    QString ffn;
    qint32 count = 0, current = 0;
    EXPECT_TRUE(mavo.IsDrawDoc(ffn, count, current, panel));
    EXPECT_EQ(ffn, QDir::toNativeSeparators(path));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(current, 2);
    EXPECT_EQ(panel->Text(), "");
    EXPECT_FALSE(mavo.IsPartDoc());
    EXPECT_FALSE(mavo.IsAsseDoc());
}

TEST_F(clsMavoTest, ComponentOfPartsProductsAndDrawings)
{
    // The lower-case extension in the next file checks that a model's kind is recognised whatever
    // the case of its extension.
    session.Write("m/АБВГ.001 Корпус.CATPart", catia::PartOf(1e-6, std::nullopt));
    session.Write("m/lower.catpart", catia::PartOf(1e-6, std::nullopt));
    session.Write("m/Сборка.CATProduct", ProductOf("АБВГ.001 Корпус.CATPart", 2));
    struct Case {
        const char* what;
        QString open;
        bool found;
        bool part, asse;
        const char* name;
        const char* ffn; // under the root; "unchanged" keeps the caller's
    };
    // An open part or product is found with both flags false, because the flags tell what a
    // drawing shows. A link to another kind gives no component but still fills in the name and
    // path; a drawing without a link leaves both alone.
    const Case cases[] = {
        {"part", session.Path("m/АБВГ.001 Корпус.CATPart"), true, false, false, "АБВГ.001 Корпус.CATPart", "unchanged"},
        {"product", session.Path("m/Сборка.CATProduct"), true, false, false, "Сборка.CATProduct", "unchanged"},
        {"drawing of a product", session.Write("d1.CATDrawing", LinkedDrawing("m/Сборка.CATProduct")), true, false,
         true, "Сборка.CATProduct", "m/Сборка.CATProduct"},
        {"drawing of a lower-case part", session.Write("d2.CATDrawing", LinkedDrawing("m/lower.catpart")), true, true,
         false, "lower.catpart", "m/lower.catpart"},
        {"drawing of another kind", session.Write("d3.CATDrawing", LinkedDrawing("m/x.model")), false, false, false,
         "x.model", "m/x.model"},
        {"drawing without a link", session.Write("d4.CATDrawing", catia::DrawingOf(2)), false, false, false, "keep",
         "unchanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.open);
        // Each argument starts with its own text, so an untouched one can be told from one that
        // was emptied or overwritten.
        QString name = "keep", ffn = "unchanged", pnum = "p", desc = "d", zagot = "z", zpnum = "zp", zdesc = "zd";
        // Both flags start true, so an expected false proves that the call wrote it.
        bool part = true, asse = true;
        const auto component = mavo.ComponentCA(name, part, asse, ffn, pnum, desc, zagot, zpnum, zdesc);
        EXPECT_EQ(component.has_value(), c.found);
        EXPECT_EQ(part, c.part);
        EXPECT_EQ(asse, c.asse);
        EXPECT_EQ(name, QString::fromUtf8(c.name));
        // The expected text is wrapped in a QString to compare characters; comparing the bare
        // pointers would compare addresses.
        EXPECT_EQ(ffn, QString(c.ffn) == "unchanged" ? QStringLiteral("unchanged")
                                                    : QDir::toNativeSeparators(session.Path(QString::fromUtf8(c.ffn))));
        EXPECT_EQ(pnum + desc, "pd") << "never written";
        // The joined text is empty only if all three were emptied, and that holds even where no
        // component is found.
        EXPECT_EQ(zagot + zpnum + zdesc, "");
    }
}

TEST_F(clsMavoTest, AddDrawDocMakesTheActiveDrawingOrShowsTheFailure)
{
    EXPECT_TRUE(mavo.AddDrawDoc());
    EXPECT_EQ(session.application->ActiveDocument().Value().Name().Value(), "Drawing1");
    EXPECT_TRUE(mavo.IsDrawDoc());

    // Recording starts after the successful call, so the single box belongs to the failure.
    desktop::MsgBoxRecorder boxes;
    session.faults->Fail(QStringLiteral("Documents.Add"), QStringLiteral("no licence"));
    EXPECT_FALSE(mavo.AddDrawDoc());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "AddDrawDoc: no licence");
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "none");
    // The one document is from the first AddDrawDoc; the failed call added none.
    EXPECT_EQ(DocumentCount(), 1);
}

TEST_F(clsMavoTest, MassOfAPartAProductAndADrawingsLoadedModel)
{
    // 1.5 cm³ of steel: 0.0123 kg.
    const QString part = session.Write("m/p.CATPart", catia::PartOf(1.5e-6, catia::MaterialData{"Сталь 45", 8200}));
    // The product lies beside the part in m, while the drawing lies in the root and needs the
    // folder in its link.
    const QString product = session.Write("m/a.CATProduct", ProductOf("p.CATPart", 2));
    const QString drawing = session.Write("d.CATDrawing", LinkedDrawing("m/p.CATPart"));
    Open(part);
    EXPECT_EQ(mavo.GetComponentMass(false), "12 г");
    Open(product);
    // Two parts weigh 0.0246 kg, shown as 25 g. Rounding comes after the sum, since doubling the
    // rounded 12 g would give 24.
    EXPECT_EQ(mavo.GetComponentMass(false), "25 г");
    Open(part);
    Open(drawing);
    std::optional<catia::Document> model;
    // The part is already loaded, so its mass comes without a question even though the last
    // argument permits one. The model that was measured is handed back through the pointer.
    EXPECT_EQ(mavo.GetComponentMass(false, &model, true), "12 г");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Name().Value(), "p.CATPart");
}

TEST_F(clsMavoTest, AnUnloadedModelIsOfferedLoadedMeasuredAndClosed)
{
    session.Write("m/p.CATPart", catia::PartOf(1.5e-6, catia::MaterialData{"Сталь 45", 8200}));
    // Only the drawing is opened; the part exists on disk but is not loaded, which is what leads
    // to the question.
    Open(session.Write("d.CATDrawing", LinkedDrawing("m/p.CATPart")));
    {
        // The recorder answers Yes. Its block ends before the next recorder is made, so each one
        // counts its own boxes.
        desktop::MsgBoxRecorder boxes({desktop::vbYes});
        EXPECT_EQ(mavo.GetComponentMass(false, nullptr, true), "12 г");
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].prompt, "Загрузить \"p.CATPart\" для определения массы ?");
        EXPECT_EQ(boxes.Boxes()[0].title, "Маво 1.01");
        EXPECT_EQ(boxes.Boxes()[0].Buttons(), (QList<int>{desktop::vbYes, desktop::vbNo}));
        EXPECT_EQ(DocumentCount(), 1) << "the model was closed again";
        EXPECT_EQ(session.application->ActiveDocument().Value().Name().Value(), "d.CATDrawing");
    }
    desktop::MsgBoxRecorder boxes({desktop::vbNo});
    // After No the mass is empty, and neither a second box nor another document follows.
    EXPECT_EQ(mavo.GetComponentMass(false, nullptr, true), "");
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(DocumentCount(), 1);
    EXPECT_EQ(mavo.GetComponentMass(false), "") << "without the retry no question";
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(clsMavoTest, AModelThatCannotBeLoadedOrWeighedIsReported)
{
    // No such part was written, so after Yes the load fails and a second box reports it.
    Open(session.Write("gone.CATDrawing", LinkedDrawing("m/gone.CATPart")));
    {
        desktop::MsgBoxRecorder boxes({desktop::vbYes});
        EXPECT_EQ(mavo.GetComponentMass(false, nullptr, true), "");
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_EQ(boxes.Boxes()[1].prompt, "Не удалось загрузитьgone.CATPart");
    }
    // With zero volume the part loads but yields no mass, which gives a different second message.
    session.Write("m/empty.CATPart", catia::PartOf(0, std::nullopt));
    Open(session.Write("empty.CATDrawing", LinkedDrawing("m/empty.CATPart")));
    desktop::MsgBoxRecorder boxes({desktop::vbYes});
    EXPECT_EQ(mavo.GetComponentMass(false, nullptr, true), "");
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].prompt, "Не удалось определить массу \"empty.CATPart\"");
    // The two are the drawings opened in this test; a part left open would make three.
    EXPECT_EQ(DocumentCount(), 2) << "the model loaded for the mass is closed";
}

TEST_F(clsMavoTest, ScaleFromTheGeneratedViewElseFromTheSheet)
{
    // The part is not written yet, so the scale must come from the view: 0.25 gives "1 : 4".
    Open(session.Write("v.CATDrawing", LinkedDrawing("m/p.CATPart", 0.25)));
    EXPECT_EQ(mavo.GetFirstDrawViewScale(), "1 : 4");
    DocumentData plain = catia::DrawingOf(2);
    // This drawing has no generated view, so the sheet's scale of 4 is used and reads "4 : 1".
    plain.drawing.sheets[0].scale = 4;
    Open(session.Write("s.CATDrawing", plain));
    EXPECT_EQ(mavo.GetFirstDrawViewScale(), "4 : 1");
    Open(session.Write("m/p.CATPart", catia::PartOf(1e-6, std::nullopt)));
    EXPECT_EQ(mavo.GetFirstDrawViewScale(), "");
}

TEST_F(clsMavoTest, MaterialAndDensityOfThePart)
{
    session.Write("m/p.CATPart", catia::PartOf(1e-6, catia::MaterialData{"Сталь 45", 7850}));
    session.Write("m/plain.CATPart", catia::PartOf(1e-6, std::nullopt));
    struct Case {
        QString open;
        const char* material;
        double density;
    };
    // The order matters. The drawing first gives nothing, then the part is opened, and the same
    // drawing finds it loaded. Densities are divided by 1000, so 7850 gives 7.85; a part without
    // material gives 1, a product 0.
    const Case cases[] = {
        {session.Write("d.CATDrawing", LinkedDrawing("m/p.CATPart")), "", 0}, // the model is not loaded
        {session.Path("m/p.CATPart"), "Сталь 45", 7.85},
        {session.Path("d.CATDrawing"), "Сталь 45", 7.85},
        {session.Path("m/plain.CATPart"), "", 1},
        {session.Write("a.CATProduct", ProductOf("m/p.CATPart", 1)), "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open.toStdString());
        Open(c.open);
        // No case expects -1, so a density that was not written would show.
        double density = -1;
        EXPECT_EQ(clsMavoTestAccess::PartMaterialGet(mavo, density), QString::fromUtf8(c.material));
        EXPECT_DOUBLE_EQ(density, c.density);
    }
}

TEST_F(clsMavoTest, ACatiaThatStopsAnsweringGivesFalseAndNothing)
{
    Open(session.Write("d.CATDrawing", LinkedDrawing("m/p.CATPart")));
    // Proves that the drawing was reachable, so the false answers below come from the ended
    // session.
    ASSERT_TRUE(mavo.IsDrawDoc());
    ASSERT_TRUE(catia::Session::End());
    // The adapter was attached before the end, and the panel gets the text for a missing drawing,
    // not the one for missing access.
    EXPECT_FALSE(mavo.IsDrawDoc(panel));
    EXPECT_EQ(panel->Text(), "Чертеж не доступен");
    EXPECT_FALSE(mavo.IsPartDoc());
    EXPECT_FALSE(mavo.IsAsseDoc());
    EXPECT_FALSE(mavo.ComponentCA());
    EXPECT_EQ(mavo.GetComponentMass(false), "");
}

} // namespace
