// The session's documents, add-ins, commands and version, in one process
// and across two views of the session.
#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/FixtureMaker.h"
#include "platform/inventor/tests/InventorTestHost.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace inventor {
namespace {

// Runs one session through the view that InventorTestHost attaches, on fixture files the host
// writes to disk. Each test builds its files first, opens or adds documents through Documents, and
// then works through the handles it got back. Results are checked in three places: the text of a
// refused call, the counters and entries in the session's State, and the files themselves, read
// again or hashed. The later tests attach a second Application to the same session; changes pass
// between the two views through Flush or a call that syncs, so the order of those calls is part of
// what is tested.
QByteArray InvFileHash(const QString& path)
{
    // A file that cannot be opened gives an empty array, which differs from the 32 bytes of any
    // real digest.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Names come in the collection's own order, which is the load order the tests compare. Items count
// from 1, so the loop runs up to and including Count; a failed Count reads as 0 and gives an empty
// list, and a failed name shows as "?" instead of stopping the test.
QStringList InvLoadedNames(Application& application)
{
    QStringList names;
    const auto documents = application.Documents().Value();
    for (int i = 1; i <= documents.Count().ValueOr(0); ++i)
        names << documents.Item(i).Value().DisplayName().ValueOr("?");
    return names;
}

// An assembly of a sub-assembly (of a part) and a part, one occurrence of a
// missing file, and a part derived from a blank.
struct InvProduct {
    // Each holds what WriteDocument returned for that file, ready to pass to Open or ItemByName.
    QString top, sub, plate, rib, blank;
};

// Writes five files and returns their paths. The documents refer to each other by the same
// folder-relative names that are given to WriteDocument, so renaming a file here means changing
// its occurrence or derived entry too.
InvProduct InvWriteProduct(const InventorTestHost& host)
{
    InvProduct product;
    product.blank = host.WriteDocument("Заготовки/Лист.ipt", FixtureMaker::Part(10, "Сталь 3"));
    DocumentData plate = FixtureMaker::Part(300, "Сталь 3", "АБВГ.301001.000", "Плита");
    // This entry alone ties the blank to the product: no assembly places it, so it is loaded only
    // because the plate is derived from it.
    plate.part.derived.append(DerivedData{"part", "Заготовки/Лист.ipt", true, false});
    product.plate = host.WriteDocument("Плита.ipt", plate);
    product.rib = host.WriteDocument("Ребро.ipt", FixtureMaker::Part(32, "Сталь 3"));
    DocumentData sub = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(sub, "Ребро:1", "Ребро.ipt");
    product.sub = host.WriteDocument("Узел.iam", sub);
    DocumentData top = FixtureMaker::Assembly("АБВГ.301000.000", "Кронштейн");
    FixtureMaker::AddOccurrence(top, "Узел:1", "Узел.iam");
    FixtureMaker::AddOccurrence(top, "Плита:1", "Плита.ipt");
    // A second occurrence of the same file. It must not load the plate twice: the product still
    // opens as five documents.
    FixtureMaker::AddOccurrence(top, "Плита:2", "Плита.ipt");
    // No file of this name is written, so opening the assembly has to get past a reference it
    // cannot find.
    FixtureMaker::AddOccurrence(top, "Нет:1", "Нет.ipt");
    product.top = host.WriteDocument("Кронштейн.iam", top);
    return product;
}

// Follows loaded documents from the first Open to the last Close: which are loaded, which have a
// window, and what a handle says once its document is gone.
TEST(InventorDocuments, OpeningLoadsTheReferencesAndClosingDropsThem)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    const InvProduct product = InvWriteProduct(host);
    const auto documents = host.application->Documents().Value();
    // Opening the top file alone brings in the other four; only the top one gets a window, so it
    // is also the active document.
    auto top = documents.Open(product.top);
    ASSERT_TRUE(top) << top.Description().toStdString();
    EXPECT_EQ(InvLoadedNames(*host.application),
              (QStringList{"Кронштейн.iam", "Узел.iam", "Ребро.ipt", "Плита.ipt", "Лист.ipt"}))
        << "depth first, each right after the one that needed it; the missing file is not loaded";
    EXPECT_EQ(host.application->ActiveDocument().Value()->DisplayName().Value(), "Кронштейн.iam");
    // Looking a document up by name finds one that was loaded merely as a reference, but gives it
    // no window, so Activate is refused.
    auto rib = documents.ItemByName(product.rib);
    ASSERT_TRUE(rib);
    EXPECT_EQ(rib.Value().DocumentType().Value(), kPartDocumentObject);
    EXPECT_EQ(rib.Value().Activate().Description(), "Activate: the document has no window");
    EXPECT_EQ(documents.ItemByName(host.Path("Нет.ipt")).Description(),
              "ItemByName: no open document '" + host.Path("Нет.ipt") + "'");

    // A reference opened with a window stays when the assembly goes.
    ASSERT_TRUE(documents.Open(product.rib));
    // Five documents are loaded and the rib now has a window of its own. Closing the top drops the
    // top, the sub-assembly, the plate and the blank, which makes the 4 in the drops counter, and
    // leaves the rib.
    ASSERT_TRUE(top.Value().Close());
    EXPECT_EQ(InvLoadedNames(*host.application), QStringList{"Ребро.ipt"});
    EXPECT_EQ(host.application->SessionOf()->State().extra.drops, 4);
    // This handle was taken before the rib was opened with a window, and it still works after the
    // assembly has gone.
    EXPECT_EQ(rib.Value().DisplayName().Value(), "Ребро.ipt") << "opening a loaded file gives the same object";
    ASSERT_TRUE(rib.Value().Close());
    // The handle outlives its document: it answers with an error instead of a stale name.
    EXPECT_EQ(rib.Value().DisplayName().Description(), "The object has been deleted");
    EXPECT_EQ(documents.Count().Value(), 0);
    // Having no active document is a successful answer with nothing in it, not an error, which is
    // why Value can be taken here.
    EXPECT_FALSE(host.application->ActiveDocument().Value());
    EXPECT_EQ(host.application->Caption().Value(), "Autodesk Inventor");
}

// Each file is refused for a different reason, and the text must name that reason. A refused Open
// must leave nothing loaded, even when the file itself could be read and only its references were
// at fault.
TEST(InventorDocuments, OpenRefusesWhatCannotBeRead)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    DocumentData loop = FixtureMaker::Assembly();
    // The assembly's one occurrence names the file it is about to be written to, the shortest
    // possible cycle.
    FixtureMaker::AddOccurrence(loop, "Сам:1", "Петля.iam");
    const QString self = host.WriteDocument("Петля.iam", loop);
    // Drawing content under a part's extension. The extension decides which format is expected, so
    // the refusal speaks of a part file.
    const QString wrongKind = host.Write("Деталь.ipt", WriteDocument(FixtureMaker::Drawing(1)));
    QByteArray newer = WriteDocument(FixtureMaker::Part(1));
    // Edits the written bytes directly, since the writer puts in its own version. The pattern has
    // to match the writer's spacing exactly, or the file would stay at version 1 and open
    // normally.
    newer.replace("\"version\":1", "\"version\":7");
    const QString future = host.Write("Новая.ipt", newer);
    const auto documents = host.application->Documents().Value();
    // The last two paths are never written. The .idw is reported as not found, while the .txt is
    // refused for its extension, so the extension is looked at before the file is.
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {self, "Open: '" + self + "' contains itself"},
        {wrongKind, "Open: " + wrongKind + ": format: not a mavo-inventor-part file"},
        {future, "Open: " + future + ": version: made by a newer version (7); this one reads up to 1"},
        {host.Path("нет.idw"), "Open: Файл " + host.Path("нет.idw") + " не может быть прочитан: файл не найден"},
        {host.Path("a.txt"), "Open: '" + host.Path("a.txt") + "' is no Inventor document"},
    };
    for (const auto& c : cases) {
        const auto opened = documents.Open(c.path);
        ASSERT_FALSE(opened) << c.path.toStdString();
        EXPECT_EQ(opened.Description(), c.message);
    }
    // Counted once after the loop, so a document left behind by any of the cases would show here.
    EXPECT_EQ(documents.Count().Value(), 0);
}

// Save on an assembly reaches the changed documents below it, while Close discards changes without
// touching the disk. Both are checked on the files, not only on the Saved flags.
TEST(InventorDocuments, SaveWritesDirtyDependentsAndCloseWritesNothing)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    const InvProduct product = InvWriteProduct(host);
    const auto documents = host.application->Documents().Value();
    const Document top = documents.Open(product.top).Value();
    const Document plate = documents.ItemByName(product.plate).Value();
    // Taken before the save, to show later that the unchanged rib was left alone byte for byte.
    const QByteArray ribHash = InvFileHash(product.rib);
    // Set 3 is Design Tracking and its item 2 is the part number. The change goes in through the
    // plate's own handle, with the assembly open above it.
    ASSERT_TRUE(plate.PropertySets().Item(3).Value().Item(2).Value().Value("АБВГ.301001.001"));
    EXPECT_FALSE(plate.Saved().Value());
    EXPECT_TRUE(top.Saved().Value()) << "a dependent's change leaves the assembly clean";
    // The assembly is clean at this point, yet it is written as well: its own save count becomes 1
    // below. Only the documents under it are picked by whether they have changed.
    ASSERT_TRUE(top.Save());
    EXPECT_TRUE(plate.Saved().Value());
    const auto written = ReadDocumentFile(product.plate);
    ASSERT_TRUE(written);
    // The file keys these properties by the same position that Item takes, so 2 is the part number
    // again.
    EXPECT_EQ(written.Value().properties.designTracking.value(2), "АБВГ.301001.001");
    EXPECT_EQ(written.Value().saves, 1);
    EXPECT_EQ(ReadDocumentFile(product.top).Value().saves, 1);
    EXPECT_EQ(InvFileHash(product.rib), ribHash) << "a clean dependent is not written";

    // Close never writes, whatever it drops.
    ASSERT_TRUE(plate.PropertySets().Item("Design Tracking").Value().Item("Description").Value().Value("другое"));
    // Hashed after the change and before the close, so the file still lacks the new description.
    // An equal hash afterwards means the change was dropped, not written.
    const QByteArray plateHash = InvFileHash(product.plate);
    ASSERT_TRUE(top.Close(true));
    EXPECT_EQ(InvFileHash(product.plate), plateHash);

    // A new drawing has no file, so Save has nowhere to write. SaveAs is the way to name one, and
    // it holds the name to the extension of the document's type.
    const Document drawing = documents.Add(kDrawingDocumentObject).Value();
    EXPECT_EQ(drawing.Save().Description(), "Save: the document has never been saved");
    EXPECT_EQ(drawing.SaveAs(host.Path("a.ipt"), false).Description(),
              "SaveAs: '" + host.Path("a.ipt") + "' does not end in .idw");
    // With true as the second argument a copy is written and the document keeps its state: still
    // no file name and still unsaved.
    ASSERT_TRUE(drawing.SaveAs(host.Path("Копия.idw"), true));
    EXPECT_EQ(drawing.FullFileName().Value(), "") << "a copy leaves the document as it was";
    EXPECT_FALSE(drawing.Saved().Value());
}

// New documents are numbered for each type separately, and an invisible one uses up a number too:
// two drawings and a part become Drawing1, Drawing2 and Part1.
TEST(InventorDocuments, AddGivesNumberedUnsavedDocuments)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    const auto documents = host.application->Documents().Value();
    const Document first = documents.Add(kDrawingDocumentObject).Value();
    // The empty template name asks for the default content, and false makes the document
    // invisible.
    const Document second = documents.Add(kDrawingDocumentObject, QString(), false).Value();
    const Document part = documents.Add(kPartDocumentObject).Value();
    EXPECT_EQ(first.DisplayName().Value(), "Drawing1");
    EXPECT_EQ(second.DisplayName().Value(), "Drawing2");
    EXPECT_EQ(part.DisplayName().Value(), "Part1");
    // Without a file the full name is empty, and the full document name falls back to the display
    // name.
    EXPECT_EQ(first.FullFileName().Value(), "");
    EXPECT_EQ(first.FullDocumentName().Value(), "Drawing1");
    EXPECT_EQ(host.application->ActiveDocument().Value()->DisplayName().Value(), "Part1")
        << "the invisible one is never active";
    // Takes a copy of the content from the session, to look at what a new drawing starts with: one
    // sheet of a default size.
    const auto drawing = host.application->SessionOf()->Document(first.DocumentId()).Value()->data.drawing;
    ASSERT_EQ(drawing.sheets.size(), 1);
    EXPECT_EQ(drawing.sheets[0].name, "Лист");
    EXPECT_EQ(drawing.sheets[0].size, 9996);
    EXPECT_EQ(drawing.sheets[0].Width(), 42);
    EXPECT_EQ(documents.Add(12345).Description(), "Add: unknown document type 12345");

    // A template with no sheets and one title block definition, chosen to differ from the default
    // content in both respects.
    DocumentData templ = FixtureMaker::Drawing(0);
    FixtureMaker::AddDefinition(templ, "ESKD_A3h1");
    const QString path = host.WriteDocument("PAMKA.idw", templ);
    const Document fromTemplate = documents.Add(kDrawingDocumentObject, path).Value();
    // The number goes on from the drawings before it; the template's file name plays no part.
    EXPECT_EQ(fromTemplate.DisplayName().Value(), "Drawing3");
    const auto content = host.application->SessionOf()->Document(fromTemplate.DocumentId()).Value()->data;
    // The content comes from the template alone: its definition is there, and the default sheet
    // has not been added.
    EXPECT_EQ(content.drawing.titleBlockDefinitions.size(), 1);
    EXPECT_TRUE(content.drawing.sheets.isEmpty());
}

// A member that fails at its start (the test's plan) says so and leaves
// the session as it was; the failure comes once.
TEST(InventorDocuments, AFailedOpenAddOrSaveChangesNothing)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    const auto documents = host.application->Documents().Value();
    // Never saved, so without the planned failure Save is refused with a text of its own. That
    // keeps the second call apart from the first.
    const Document drawing = documents.Add(kDrawingDocumentObject).Value();
    struct Case {
        const char* member;
        std::function<QString()> call;
    };
    // The names are the ones the fault plan knows the members by. Each call returns only its
    // description, so one loop can serve members with different result types.
    const Case cases[] = {
        {"Save", [&] { return drawing.Save().Description(); }},
        {"Documents.Add", [&] { return documents.Add(kPartDocumentObject).Description(); }},
        {"Documents.Open", [&] { return documents.Open(host.Path("nowhere.ipt")).Description(); }},
    };
    for (const Case& c : cases) {
        // Counted anew for each case, because the second call to Documents.Add succeeds and leaves
        // one more document.
        const int before = documents.Count().Value();
        host.faults->Fail(QString::fromLatin1(c.member), QStringLiteral("no licence"));
        EXPECT_EQ(c.call(), "no licence") << c.member;
        EXPECT_EQ(documents.Count().Value(), before) << c.member;
        // The second call need not succeed, only give some other answer: Save still has no file,
        // Open still finds none, and Add works. It comes after the count check because Add then
        // changes the count.
        EXPECT_NE(c.call(), "no licence") << c.member << ": once";
    }
}

// Covers the two kinds of named values on a document, properties and attributes: how they are
// found, which writes are refused, and that both survive a save.
TEST(InventorDocuments, PropertyAndAttributeSets)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    const QString path = host.WriteDocument("Плита.ipt", FixtureMaker::Part(300, "Сталь 3", "АБВГ.301001.000", "Плита"));
    const Document part = host.application->Documents().Value().Open(path).Value();
    const PropertySet tracking = part.PropertySets().Item(3).Value();
    EXPECT_EQ(tracking.Name().Value(), "Design Tracking");
    EXPECT_EQ(tracking.Count().Value(), 40);
    // Positions are fixed, whether or not the part fills them. Number 37 has a name and an empty
    // value, and number 5 has no name of its own, so it gets one made from the set's name and the
    // position.
    const struct {
        int position;
        const char* name;
        const char* value;
    } positions[] = {{2, "Part Number", "АБВГ.301001.000"}, {10, "Material", "Сталь 3"}, {14, "Description", "Плита"},
                     {37, "Stock Number", ""}, {5, "Design Tracking 5", ""}};
    for (const auto& p : positions) {
        const Property property = tracking.Item(p.position).Value();
        EXPECT_EQ(property.Name().Value(), QString::fromUtf8(p.name));
        EXPECT_EQ(property.Value().Value(), QString::fromUtf8(p.value));
    }
    EXPECT_EQ(tracking.Item(10).Value().Value("Сталь 45").Description(), "Value: the property 'Material' is read-only");
    // The refused write to Material must not mark the part as changed. This has to be checked
    // before the custom property below, which does.
    EXPECT_TRUE(part.Saved().Value());
    const PropertySet custom = part.PropertySets().Item("Custom").Value();
    ASSERT_TRUE(custom.Add("L", "200 мм"));
    EXPECT_EQ(custom.Add("L", "1").Description(), "Add: the property 'L' already exists");
    EXPECT_EQ(custom.Item("L").Value().Value().Value(), "200 мм");
    EXPECT_EQ(part.PropertySets().Item(5).Description(), "Item: no property set 5");
    EXPECT_FALSE(part.Saved().Value());

    const AttributeSets sets = part.AttributeSets();
    const AttributeSet kesp = sets.Add("Kesp").Value();
    EXPECT_EQ(sets.Add("Kesp").Description(), "Add: the attribute set 'Kesp' already exists");
    EXPECT_TRUE(sets.NameIsUsed("Kesp").Value());
    // Attribute set names are compared with regard to case.
    EXPECT_FALSE(sets.NameIsUsed("kesp").Value());
    // The rows run in order against one set, so the last one finds the name Quantity already taken
    // by an earlier row. A whole number may arrive as a double, so 2.0 is accepted and 2.5 is not.
    // Nothing is converted between text and number: the text "3" is refused as an integer, and the
    // number 5 as a text.
    const struct {
        const char* name;
        int type;
        QVariant value;
        const char* error;
    } attributes[] = {
        {"OccuPosition", kIntegerType, QVariant(qint64(3)), nullptr},
        {"Whole", kIntegerType, QVariant(2.0), nullptr},
        {"Half", kIntegerType, QVariant(2.5), "Add: the value of 'Half' is not a whole number"},
        {"Digits", kIntegerType, QVariant(QString("3")), "Add: the value of 'Digits' is not a whole number"},
        {"Quantity", kStringType, QVariant(QString("0,05 кг")), nullptr},
        {"Number", kStringType, QVariant(5), "Add: the value of 'Number' is not a text"},
        {"Other", 14594, QVariant(1), "Add: the value of 'Other' is unknown value type 14594"},
        {"Quantity", kStringType, QVariant(QString("x")), "Add: the attribute 'Quantity' already exists"},
    };
    for (const auto& a : attributes) {
        const auto added = kesp.Add(a.name, a.type, a.value);
        // A null error marks a row that has to be accepted.
        if (a.error)
            EXPECT_EQ(added.Description().toStdString(), std::string(a.error)) << a.name;
        else
            EXPECT_TRUE(added) << a.name << ": " << added.Description().toStdString();
    }
    const Attribute position = kesp.Item("OccuPosition").Value();
    EXPECT_EQ(position.Value().Value(), QVariant(qint64(3)));
    EXPECT_EQ(position.Value(QVariant(QString("4"))).Description(), "Value: the value of 'OccuPosition' is not a whole number");
    ASSERT_TRUE(position.Value(QVariant(7)));
    // Three rows were accepted: OccuPosition, Whole and Quantity. Item 3 is therefore Quantity,
    // and two attributes remain.
    ASSERT_TRUE(kesp.Item(3).Value().Delete());
    EXPECT_EQ(kesp.Count().Value(), 2);

    // Saved and read again, the sets are there.
    ASSERT_TRUE(part.Save());
    // Reads the file directly, past the session, so the values can only come from what Save wrote.
    const auto read = ReadDocumentFile(path).Value();
    ASSERT_EQ(read.attributeSets.size(), 1);
    EXPECT_EQ(read.attributeSets[0].attributes[0].number, 7);
    EXPECT_EQ(read.properties.custom.value(0).value, "200 мм");
    ASSERT_TRUE(kesp.Delete());
    // Deleting the set ends the handles to its attributes as well.
    EXPECT_EQ(position.Value().Description(), "The object has been deleted");
}

// These calls change counters or settings of the session, not the drawing's content, so the
// drawing must still count as saved after them.
TEST(InventorSessionState, AddInsCommandsAndVersionAreNoContentChange)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    const QString path = host.WriteDocument("Чертеж.idw", FixtureMaker::Drawing(2));
    const Document drawing = host.application->Documents().Value().Open(path).Value();
    const ApplicationAddIns addins = host.application->ApplicationAddIns().Value();
    ASSERT_EQ(addins.Count().Value(), 1);
    const AddIn kesp = addins.Item(1).Value();
    EXPECT_EQ(kesp.DisplayName().Value(), "Kesp");
    // Each switch is counted, so one off and one on make the 2 expected in addinSwitches.
    ASSERT_TRUE(kesp.Deactivate());
    ASSERT_TRUE(kesp.Activate());
    EXPECT_TRUE(kesp.Activated().Value());
    const CommandManager commands = host.application->CommandManager().Value();
    ASSERT_TRUE(commands.StartCommand(2344));
    // A refused command must not be counted: commands2344 stays at 1 below.
    EXPECT_EQ(commands.StartCommand(2345).Description(), "StartCommand: unknown command 2345");
    ASSERT_TRUE(commands.ControlDefinitions("AppZoomWindowCmd").Value().Execute());
    EXPECT_EQ(commands.ControlDefinitions("AppPanCmd").Description(), "Item: no control definition 'AppPanCmd'");
    ASSERT_TRUE(drawing.Update());
    EXPECT_TRUE(drawing.Saved().Value());
    const InventorExtra& extra = host.application->SessionOf()->State().extra;
    EXPECT_EQ(extra.addinSwitches, 2);
    EXPECT_EQ(extra.commands2344, 1);
    EXPECT_EQ(extra.zooms, 1);
    EXPECT_EQ(extra.updates, 1);

    // The version reads 14 until it is set, and the same member with an argument sets it, from 10
    // to 14.
    EXPECT_EQ(host.application->SoftwareVersionMajor().Value(), 14);
    EXPECT_EQ(drawing.FullDocumentName().Value(), QDir::toNativeSeparators(path));
    ASSERT_TRUE(host.application->SoftwareVersionMajor(10));
    // The version changes what a member answers: the full document name read just above is refused
    // once the session claims to be version 10, while the caption goes on working.
    EXPECT_EQ(drawing.FullDocumentName().Description(), "FullDocumentName: not available in version 10");
    EXPECT_EQ(host.application->SoftwareVersionMajor(9).Description(), "SoftwareVersion: not 10 to 14");
    EXPECT_EQ(host.application->Caption().Value(), "Autodesk Inventor - [Чертеж.idw]");
    EXPECT_EQ(host.application->ProjectsFolder().Value(), "");
    ASSERT_TRUE(host.application->ProjectsFolder("D:\\Work\\Projects\\"));
    EXPECT_EQ(host.application->ProjectsFolder().Value(), "D:\\Work\\Projects\\");
}

// Follows one part through two views of the session: an unsaved change lives in a working copy in
// the docs folder, a saved one in the file alone, and each view sees the other's work only after
// it syncs.
TEST(InventorSessionState, TwoViewsShareDocumentsAndRefreshReadsChangedFiles)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    const QString path = host.WriteDocument("Плита.ipt", FixtureMaker::Part(300, "Сталь 3", "АБВГ.301001.000"));
    const Document part = host.application->Documents().Value().Open(path).Value();
    ASSERT_TRUE(host.application->Flush());
    EXPECT_TRUE(QDir(Session::Folder() + "/docs").isEmpty()) << "a clean document keeps no working copy";

    // A second view within the same process, with its own idea of the session until it flushes or
    // syncs.
    auto other = Application::Attach();
    ASSERT_TRUE(other);
    const Document seen = other->Documents().Value().ItemByName(path).Value();
    EXPECT_TRUE(seen == part) << "the same object in both views";
    ASSERT_TRUE(seen.PropertySets().Item(3).Value().Item(14).Value().Value("Плита"));
    // Flush puts the unsaved change in the docs folder, hence the one file there. The first view's
    // Flush then takes it in, along with the unsaved mark.
    ASSERT_TRUE(other->Flush());
    EXPECT_EQ(QDir(Session::Folder() + "/docs").entryList(QDir::Files).size(), 1);
    ASSERT_TRUE(host.application->Flush());
    EXPECT_EQ(part.PropertySets().Item(3).Value().Item(14).Value().Value().Value(), "Плита");
    EXPECT_FALSE(part.Saved().Value());
    ASSERT_TRUE(part.Save());
    ASSERT_TRUE(host.application->Flush());
    EXPECT_TRUE(QDir(Session::Folder() + "/docs").isEmpty()) << "saved, the file is the content again";

    // The file changes on disk: a refresh reads it again.
    QThread::msleep(20);
    ASSERT_TRUE(SaveBytes(path, WriteDocument(FixtureMaker::Part(500, "Сталь 45", "АБВГ.301001.009"))));
    // The second view first takes in the save made through the other one, then refreshes, then
    // flushes so that the result can be seen outside it.
    ASSERT_TRUE(other->Flush());
    ASSERT_TRUE(other->CommandManager().Value().ControlDefinitions("AppRefreshCmd").Value().Execute());
    ASSERT_TRUE(other->Flush());
    EXPECT_EQ(part.PropertySets().Item(3).Value().Item(2).Value().Value().ValueOr("?"), "АБВГ.301001.000")
        << "this view has not synced yet";
    // Asking for Documents syncs this view. The handle stays the same and now answers with the new
    // part number.
    ASSERT_TRUE(host.application->Documents());
    EXPECT_EQ(part.PropertySets().Item(3).Value().Item(2).Value().Value().ValueOr("?"), "АБВГ.301001.009");
    EXPECT_EQ(host.application->SessionOf()->State().Find(part.DocumentId())->state.reloads, 1);
    EXPECT_EQ(host.application->SessionOf()->State().extra.refreshes, 1);
}

// Another process rewrites the file of a clean document with content of
// the same size and puts its time back: a view that reads the document
// from the file takes the new content, with the fingerprint of what it read.
TEST(InventorSessionState, ACleanDocumentsFileChangedBehindTheSessionIsReadWithItsOwnFingerprint)
{
    // With both size and time unchanged, only the hash in the fingerprint can tell the two
    // contents apart.
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    const QString path = host.WriteDocument("Плита.ipt", FixtureMaker::Part(300, "Сталь 3", "АБВГ.301001.000"));
    const Document part = host.application->Documents().Value().Open(path).Value();
    ASSERT_TRUE(host.application->Flush());
    // A copy, not a reference, so it still holds the first fingerprint when the file has been read
    // again.
    const Fingerprint opened = host.application->SessionOf()->State().Find(part.DocumentId())->state.file;
    EXPECT_EQ(opened, Fingerprint::Of(path));
    EXPECT_EQ(opened.modified, QFileInfo(path).lastModified().toMSecsSinceEpoch())
        << "the time as sessions written before hold it";

    const QDateTime time = QFileInfo(path).lastModified();
    // Only the last digit of the part number differs, 000 against 009, which keeps the byte count
    // equal. The check below guards this, as the test would prove nothing if the sizes differed.
    const QByteArray changed = WriteDocument(FixtureMaker::Part(300, "Сталь 3", "АБВГ.301001.009"));
    ASSERT_EQ(changed.size(), opened.size);
    ASSERT_TRUE(SaveBytes(path, changed));
    {
        // The file has to be open for its time to be set, and ReadWrite opens it without cutting
        // the content. The inner block closes it before the time is read back.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(QFileInfo(path).lastModified(), time);

    // The part is clean and has no working copy, so the new view must take its content from the
    // file.
    auto other = Application::Attach();
    ASSERT_TRUE(other);
    const Document seen = other->Documents().Value().ItemByName(path).Value();
    EXPECT_EQ(seen.PropertySets().Item(3).Value().Item(2).Value().Value().ValueOr("?"), "АБВГ.301001.009");
    const DocumentEntry& read = other->SessionOf()->State().Find(seen.DocumentId())->state;
    EXPECT_EQ(read.file, Fingerprint::Of(path)) << "the fingerprint is of the content read";
    EXPECT_NE(read.file.sha256, opened.sha256);
    EXPECT_EQ(read.reloads, 1);

    // Read once more, the file as it is now reads as unchanged.
    ASSERT_TRUE(other->CommandManager().Value().ControlDefinitions("AppRefreshCmd").Value().Execute());
    // A refresh reads only a file whose fingerprint has changed. The entry already holds the one
    // of the new content, so the count stays at 1.
    EXPECT_EQ(other->SessionOf()->State().Find(seen.DocumentId())->state.reloads, 1);
}

// These objects need no document and can be used at once. They answer directly instead of with a
// result that may fail.
TEST(InventorSessionState, TheFactoriesMakeValueObjects)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    const Point2d at = host.application->TransientGeometry().CreatePoint2d(22.7, 7.5);
    EXPECT_EQ(at.X, 22.7);
    EXPECT_EQ(at.Y, 7.5);
    Matrix matrix = host.application->TransientGeometry().CreateMatrix();
    EXPECT_EQ(matrix.Translation().X, 0);
    matrix.SetTranslation(host.application->TransientGeometry().CreatePoint(1, 2, 3));
    EXPECT_EQ(matrix.Translation().Z, 3);
    EXPECT_EQ(matrix.cells[0], 1) << "the rotation part stays the identity";
    NameValueMap map = host.application->TransientObjects().CreateNameValueMap();
    // Adding a name again replaces its value: one entry remains and it holds false.
    map.Add("DeferUpdates", true);
    map.Add("DeferUpdates", false);
    EXPECT_EQ(map.Count(), 1);
    EXPECT_EQ(map.Value("DeferUpdates"), QVariant(false));
    // Past the end there is no error text: the map gives an invalid variant and the collection an
    // empty value. Both count from 1.
    EXPECT_FALSE(map.Item(2).isValid());
    auto collection = host.application->TransientObjects().CreateObjectCollection<QString>();
    collection.Add("Плита:1");
    EXPECT_EQ(collection.Item(1).value_or(""), "Плита:1");
    EXPECT_FALSE(collection.Item(2));
}

// After the end no new view can attach, and what was obtained before gives the same answer
// everywhere. A document handle reports the ended session, not a deleted object.
TEST(InventorSessionState, AnEndedSessionAnswersNothing)
{
    InventorTestHost host;
    ASSERT_TRUE(host.application);
    const Document drawing = host.application->Documents().Value().Add(kDrawingDocumentObject).Value();
    ASSERT_TRUE(Session::End());
    EXPECT_FALSE(Application::Attach());
    EXPECT_EQ(host.application->Documents().Description(), "The session has ended");
    EXPECT_EQ(drawing.DisplayName().Description(), "The session has ended");
    EXPECT_EQ(host.application->Caption().Description(), "The session has ended");
}

} // namespace
} // namespace inventor
