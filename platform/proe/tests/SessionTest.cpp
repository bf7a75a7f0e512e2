// The session through a Connection: the two name roles, retrieval with
// dependents, windows and the current model, erase, kinds, saves to new
// versions, options and folders.
#include "platform/proe/Drawing.h"
#include "platform/proe/tests/ProeFixtures.h"
#include "platform/proe/tests/ProeTestHost.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using namespace proe;
namespace fx = proe_fixtures;

QStringList SessionFileNames(const BaseSession& session)
{
    QStringList names;
    const auto models = session.ListModels();
    for (const Model& model : models.Value().Items())
        names.append(model.FileName().ValueOr("?"));
    return names;
}

// A content change as a member makes it.
void Touch(const Model& model)
{
    auto open = model.LinkOf()->SessionOf()->Document(model.ModelId());
    static int changes = 0;
    open.Value()->data.parameters.append({QStringLiteral("CHANGED%1").arg(++changes), ParamType::Int, QString(), false, 1});
    model.LinkOf()->SessionOf()->ContentChanged(*open.Value());
}

TEST(ProeSession, OriginHasTheVersionAndFullFileNameNot)
{
    fx::ProeTestHost host;
    ModelData assembly = fx::Assembly({});
    assembly.name = "X_AS_STORED";
    host.WriteModelFile("x.asm.3", assembly);
    host.WriteModelFile("x.asm.1", assembly);
    const BaseSession session = host.SessionOf(host.Connect());
    const Model model = host.Retrieve(session, "x.asm");
    EXPECT_EQ(model.Origin().ValueOr(""), host.Path("x.asm.3"));
    EXPECT_EQ(model.FullFileName().ValueOr(""), host.Path("x.asm"));
    EXPECT_EQ(model.FileName().ValueOr(""), "x.asm");
    EXPECT_EQ(model.FullName().ValueOr(""), "X_AS_STORED");
    const auto found = session.ModelFromFileName("X.ASM.7");
    ASSERT_TRUE(found && found.Value());
    EXPECT_TRUE(*found.Value() == model);
    EXPECT_FALSE(session.ModelFromFileName("y.asm").Value());
    // A second retrieval of the same file gives the same model.
    EXPECT_TRUE(host.Retrieve(session, "X.asm") == model);
    EXPECT_EQ(session.ListModels().Value().Count().ValueOr(0), 1);
}

TEST(ProeSession, AnAssemblyHoldsItsComponentsUntilErased)
{
    fx::ProeTestHost host;
    host.WriteModelFile("sub/sub.asm.1", fx::Assembly({"../korpus.prt", "shaiba.prt"}));
    host.WriteModelFile("sub/shaiba.prt.1", fx::Part("SHAIBA"));
    host.WriteModelFile("korpus.prt.2", fx::Part());
    host.WriteModelFile("top.asm.1", fx::Assembly({"korpus.prt", "missing.prt", "sub/sub.asm"}));
    host.WriteModelFile("other.prt.1", fx::Part("OTHER"));
    const BaseSession session = host.SessionOf(host.Connect());
    const Model top = host.Retrieve(session, "top.asm");
    ASSERT_TRUE(top.Type());
    EXPECT_EQ(SessionFileNames(session), QStringList({"top.asm", "korpus.prt", "sub.asm", "shaiba.prt"}))
        << "the missing component is left out, the assembly still retrieves";
    EXPECT_FALSE(session.CurrentModel().Value()) << "retrieval opens no window";

    const Model other = host.Retrieve(session, "other.prt");
    const auto sub = session.ModelFromFileName("sub.asm").Value();
    const Status refused = sub->Erase();
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.Description(), "Erase: sub.asm is used by top.asm");

    // Windows: the active window's model is current; erasing it makes the previous one current.
    ASSERT_TRUE(session.CreateModelWindow(other).Value().Activate());
    ASSERT_TRUE(session.CreateModelWindow(top).Value().Activate());
    EXPECT_TRUE(*session.CurrentModel().Value() == top);
    ASSERT_TRUE(top.Erase());
    EXPECT_EQ(SessionFileNames(session), QStringList({"other.prt"}));
    EXPECT_TRUE(*session.CurrentModel().Value() == other);
    EXPECT_EQ(top.FileName().Description(), "The object has been deleted");
}

// An assembly that holds itself, directly or through a sub-assembly, is
// refused as a whole: nothing of it stays in session.
TEST(ProeSession, AnAssemblyThatHoldsItselfIsRefused)
{
    fx::ProeTestHost host;
    host.WriteModelFile("korpus.prt.1", fx::Part());
    host.WriteModelFile("self.asm.1", fx::Assembly({"korpus.prt", "self.asm"}));
    host.WriteModelFile("outer.asm.1", fx::Assembly({"korpus.prt", "inner/inner.asm"}));
    host.WriteModelFile("inner/inner.asm.1", fx::Assembly({"../outer.asm"}));
    host.WriteModelFile("fine.asm.1", fx::Assembly({"korpus.prt", "korpus.prt"}));
    const BaseSession session = host.SessionOf(host.Connect());
    for (const char* name : {"self.asm", "outer.asm", "inner/inner.asm"}) {
        SCOPED_TRACE(name);
        const auto descriptor = ModelDescriptor::CreateFromFileName(host.Path(QString::fromUtf8(name)));
        const auto retrieved = session.Retrieve(descriptor.Value(), RetrieveModelOptions::Create());
        ASSERT_FALSE(retrieved);
        EXPECT_TRUE(retrieved.Description().startsWith("Retrieve: '")) << qPrintable(retrieved.Description());
        EXPECT_TRUE(retrieved.Description().endsWith(".asm' contains itself")) << qPrintable(retrieved.Description());
        EXPECT_EQ(SessionFileNames(session), QStringList()) << "nothing entered stays";
    }
    host.Retrieve(session, "fine.asm");
    EXPECT_EQ(SessionFileNames(session), QStringList({"fine.asm", "korpus.prt"})) << "a part used twice is no cycle";
}

TEST(ProeSession, KindsMustFitAndAFormatHasNoWindow)
{
    fx::ProeTestHost host;
    host.WriteModelFile("a3.frm.1", fx::Format());
    host.WriteModelFile("fake.prt.1", fx::Drawing());
    const BaseSession session = host.SessionOf(host.Connect());
    const Model format = host.Retrieve(session, "a3.frm");
    EXPECT_EQ(format.Type().ValueOr(-1), 5);
    EXPECT_EQ(session.CreateModelWindow(format).Description(), "CreateModelWindow: a format has no window");
    EXPECT_EQ(session.ListModelsByKind(5).Value().Count().ValueOr(0), 1);

    auto fake = session.Retrieve(ModelDescriptor::CreateFromFileName(host.Path("fake.prt")).Value(), {});
    ASSERT_FALSE(fake);
    EXPECT_EQ(fake.Description(), "Retrieve: " + host.Path("fake.prt.1") + ": wrong kind: a drawing, not a part");
    auto mismatch = session.Retrieve({int(Kind::Drawing), "a3.frm", host.Path("")}, {});
    EXPECT_EQ(mismatch.Description(), "Retrieve: 'a3.frm' is not a drawing file name");
    auto missing = session.Retrieve({int(Kind::Part), "none.prt", ""}, {});
    EXPECT_EQ(missing.Description(), "Retrieve: " + host.Path("none.prt") + ": no such file");
    EXPECT_EQ(session.Retrieve({3, "x.prt", ""}, {}).Description(), "Retrieve: kind 3 not supported");
}

TEST(ProeSession, SavesWriteNewVersionsAndMoveTheOrigin)
{
    fx::ProeTestHost host;
    const QByteArray first = WriteModel(fx::Part());
    host.Write("p.prt.1", first);
    const BaseSession session = host.SessionOf(host.Connect());
    const Model part = host.Retrieve(session, "p.prt");
    ASSERT_TRUE(part.Save());
    EXPECT_FALSE(QFile::exists(host.Path("p.prt.2"))) << "an unmodified save writes nothing";
    for (int n = 2; n <= 4; ++n) {
        Touch(part);
        EXPECT_TRUE(part.IsModified().ValueOr(false));
        ASSERT_TRUE(part.Save());
        EXPECT_EQ(part.Origin().ValueOr(""), host.Path(QStringLiteral("p.prt.%1").arg(n)));
        EXPECT_FALSE(part.IsModified().ValueOr(true));
    }
    QFile old(host.Path("p.prt.1"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), first);

    // A save that cannot write keeps the Origin and the mark.
    QDir().mkpath(host.Path("p.prt.5"));
    Touch(part);
    const Status failed = part.Save();
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.Description(), "Save: " + host.Path("p.prt.5") + ": exists");
    EXPECT_EQ(part.Origin().ValueOr(""), host.Path("p.prt.4"));
    EXPECT_TRUE(part.IsModified().ValueOr(false));

    // Another process sees the saved state and the unsaved change.
    const BaseSession other = host.SessionOf(host.Connect());
    const auto seen = other.ModelFromFileName("p.prt").Value();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->Origin().ValueOr(seen->Origin().Description()), host.Path("p.prt.4"));
}

TEST(ProeSession, OptionsDirectoryAndFolderListings)
{
    fx::ProeTestHost host;
    for (const char* name : {"b.drw.2", "B.drw.10", "a.drw.1", "c.prt.1", "d.DRW"})
        host.Write(QStringLiteral("list/") + name, "{}");
    QDir().mkpath(host.Path("list/zeta"));
    QDir().mkpath(host.Path("list/Alpha"));
    const Connection connection = host.Connect();
    const BaseSession session = host.SessionOf(connection);
    EXPECT_EQ(session.ConfigOption("PRO_SYMBOL_DIR").ValueOr("?"), "./symbols/");
    EXPECT_EQ(session.ConfigOption("pro_unknown").ValueOr("?"), "");
    ASSERT_TRUE(session.SetConfigOption("pro_material_dir", "/m/"));
    ASSERT_TRUE(connection.LinkOf()->SessionOf()->Flush());
    EXPECT_EQ(host.SessionOf(host.Connect()).ConfigOption("pro_material_dir").ValueOr("?"), "/m/");
    ASSERT_TRUE(session.ChangeDirectory("list"));
    EXPECT_EQ(session.WorkingDirectory().ValueOr(""), host.Path("list") + "/");
    EXPECT_EQ(session.ChangeDirectory("nowhere").Description(), "ChangeDirectory: 'nowhere' is no folder");
    const auto files = session.ListFiles("*.drw", 1, host.Path("list"));
    ASSERT_TRUE(files);
    EXPECT_EQ(files.Value(), QStringList({host.Path("list/a.drw.1"), host.Path("list/B.drw.10"), host.Path("list/d.DRW")}));
    EXPECT_EQ(session.ListFiles("*.drw", 0, host.Path("list")).Description(), "ListFiles: option 0 not supported");
    EXPECT_EQ(session.ListFolders(host.Path("list")).Value(), QStringList({host.Path("list/Alpha"), host.Path("list/zeta")}));
}

} // namespace

namespace {

TEST(ProeSession, ChangesSurviveReattachAndIdsSurviveSaveEraseAndRetrieve)
{
    fx::ProeTestHost host;
    host.WriteModelFile("d.drw.1", fx::Drawing());
    const Connection first = host.Connect();
    const Drawing drawing = Drawing::From(host.Retrieve(host.SessionOf(first), "d.drw")).Value();
    const Table table = drawing.ListTables().Value().Item(0).Value();
    ASSERT_TRUE(table.SetText({3, 1}, {"Изменено"}));
    const qint64 note = table.GetCellNoteId({3, 1}).Value().value_or(0);
    const qint64 tableId = table.ID().ValueOr(0);
    ASSERT_TRUE(first.LinkOf()->SessionOf()->Flush());

    // Another process sees the unsaved change through the working copy.
    const Connection second = host.Connect();
    const Drawing seen = Drawing::From(*host.SessionOf(second).ModelFromFileName("d.drw").Value()).Value();
    EXPECT_TRUE(seen.IsModified().ValueOr(false));
    const Table theirs = seen.ListTables().Value().Item(0).Value();
    EXPECT_TRUE(theirs == table) << "the same ids across processes";
    EXPECT_EQ(theirs.GetText({3, 1}, 0).ValueOr({}), QStringList({"Изменено"}));

    ASSERT_TRUE(seen.Save());
    ASSERT_TRUE(seen.Erase());
    const Drawing again = Drawing::From(host.Retrieve(host.SessionOf(second), "d.drw")).Value();
    EXPECT_EQ(again.Origin().ValueOr(""), host.Path("d.drw.2"));
    const Table reread = again.ListTables().Value().Item(0).Value();
    EXPECT_EQ(reread.ID().ValueOr(0), tableId);
    EXPECT_EQ(table.ID().Description(), "The object has been deleted") << "a handle of the erased model";
    EXPECT_EQ(reread.GetCellNoteId({3, 1}).Value().value_or(0), note);
    EXPECT_FALSE(again.IsModified().ValueOr(true));
}

} // namespace
