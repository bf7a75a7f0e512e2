// The document access component: files opened apart from any session,
// their references repointed and saved through a save set.
#include "platform/inventor/DocumentAccess.h"
#include "platform/inventor/DocumentReader.h"
#include "platform/inventor/FixtureMaker.h"
#include "platform/inventor/InventorComponents.h"
#include "platform/inventor/tests/InventorTestHost.h"

#include <QFile>
#include <gtest/gtest.h>

namespace inventor {
namespace {

// Writes a document's file into the folder, its subfolders made; its path.
QString WriteAccessFile(const QDir& dir, const QString& name, const DocumentData& data)
{
    // The name may hold a subfolder, as in "Новые/Ребро-01.ipt", so the file's folder is made
    // before the write. mkpath also succeeds when the folder is already there.
    QDir().mkpath(QFileInfo(dir.filePath(name)).path());
    // EXPECT rather than ASSERT, since a gtest ASSERT returns nothing and cannot stand in a
    // function that returns a value. After a failed write the path is still returned and the test
    // goes on.
    EXPECT_TRUE(SaveBytes(dir.filePath(name), WriteDocument(data)));
    return dir.filePath(name);
}

// Follows one assembly from opening through repointing to the saved bytes, then tries the
// refusals. The steps build on each other: the repointing must come before the save whose file is
// read back.
TEST(InventorDocumentAccess, ReferencesAreRepointedAndSavedWithoutASession)
{
    registry::TempPlatformRoot root; // no session runs here
    const QDir dir(root.Path());
    const QString rib = WriteAccessFile(dir, "Ребро.ipt", FixtureMaker::Part(1));
    const QString rib2 = WriteAccessFile(dir, "Новые/Ребро-01.ipt", FixtureMaker::Part(2));
    const QString sub = WriteAccessFile(dir, "Узел.iam", FixtureMaker::Assembly());
    // Four occurrences name three files: "Ребро.ipt" twice, "Нет.ipt", which is never written, and
    // "Узел.iam".
    DocumentData data = FixtureMaker::Assembly("АБВГ.1", "Узел");
    FixtureMaker::AddOccurrence(data, "Ребро:1", "Ребро.ipt");
    FixtureMaker::AddOccurrence(data, "Нет:1", "Нет.ipt");
    FixtureMaker::AddOccurrence(data, "Ребро:2", "Ребро.ipt");
    FixtureMaker::AddOccurrence(data, "Узел:1", "Узел.iam");
    // Index 1 is "Нет:1", so a single reference is both missing on disk and suppressed, and the
    // two states are seen to be told apart.
    data.assembly.occurrences[1].suppressed = true;
    const QString top = WriteAccessFile(dir, "Изделие.iam", data);

    DocumentAccess access;
    EXPECT_EQ(access.Version(), 14);
    auto document = access.Open(top);
    ASSERT_TRUE(document);
    EXPECT_EQ(document->PropertyValue(3, 2), "АБВГ.1");
    EXPECT_EQ(document->PropertyValue(3, 14), "Узел");
    QList<AccessReference> references = document->ReferencedFileDescriptors();
    // The second use of "Ребро.ipt" adds no entry of its own, which leaves Ребро, Нет and Узел at
    // 0, 1 and 2.
    ASSERT_EQ(references.size(), 3) << "distinct files in file order";
    EXPECT_EQ(references[0].FullFileName(), rib);
    EXPECT_EQ(references[0].Status(), kFileResolved);
    EXPECT_EQ(references[1].Status(), kFileMissing);
    EXPECT_TRUE(references[1].Suppressed());
    EXPECT_FALSE(references[0].Suppressed());

    // The replacement exists on disk, so the refusal comes from its kind alone: an assembly cannot
    // take the place of a part.
    EXPECT_EQ(references[0].ReplaceReference(sub).Description(),
              "ReplaceReference: '" + sub + "' is another kind of document");
    EXPECT_FALSE(references[0].ReplaceReference(dir.filePath("Нет2.ipt")));
    ASSERT_TRUE(references[0].ReplaceReference(rib2));
    // Both the reference already held and a list fetched afterwards must give the new path.
    EXPECT_EQ(references[0].FullFileName(), rib2);
    EXPECT_EQ(document->ReferencedFileDescriptors()[0].FullFileName(), rib2) << "every use repointed";

    // The count is taken before the save, so the checks below hold whatever number the fixture
    // starts with.
    const qint64 before = document->SaveCount();
    AccessSaveSet saves = access.SaveSet();
    saves.AddFileToSave(*document, document->FullFileName());
    ASSERT_TRUE(saves.ExecuteSave());
    EXPECT_EQ(document->SaveCount(), before + 1);
    // Read from disk apart from the open document, which shows that the new references and the
    // counter reached the file.
    const DocumentData saved = ReadDocumentFile(top).Value();
    EXPECT_EQ(saved.saves, before + 1);
    // Occurrences 0 and 2 shared the old file, so both change. The stored name is relative to the
    // assembly's folder, with forward slashes, though ReplaceReference was given a full path.
    EXPECT_EQ(saved.assembly.occurrences[0].file, "Новые/Ребро-01.ipt");
    EXPECT_EQ(saved.assembly.occurrences[2].file, "Новые/Ребро-01.ipt");

    // A write the disk refuses (here: no such folder) leaves the counter as it was.
    saves.AddFileToSave(*document, dir.filePath("Нет/Изделие.iam"));
    EXPECT_FALSE(saves.ExecuteSave());
    EXPECT_EQ(document->SaveCount(), before + 1);

    // Missing, corrupt and newer files give none.
    EXPECT_FALSE(access.Open(dir.filePath("Нет.ipt")));
    // A lone opening brace is JSON that never ends, so the file exists but cannot be parsed.
    EXPECT_TRUE(SaveBytes(dir.filePath("Битая.ipt"), "{"));
    EXPECT_FALSE(access.Open(dir.filePath("Битая.ipt")));
    QByteArray newer = WriteDocument(FixtureMaker::Part(1));
    // Relies on the writer putting no space after the colon. If that spacing changed, nothing
    // would be replaced, the file would stay at version 1 and open, and the check below would
    // fail.
    newer.replace("\"version\":1", "\"version\":2");
    EXPECT_TRUE(SaveBytes(dir.filePath("Новее.ipt"), newer));
    EXPECT_FALSE(access.Open(dir.filePath("Новее.ipt")));
    access.CloseAll();
}

// The same repointing for a drawing, where the references come from the models of its views
// instead of an assembly's occurrences.
TEST(InventorDocumentAccess, ReplacesTheModelOfADrawingsViews)
{
    registry::TempPlatformRoot root;
    const QDir dir(root.Path());
    const QString old = WriteAccessFile(dir, "Узел.iam", FixtureMaker::Assembly());
    const QString other = WriteAccessFile(dir, "Исп-01/Узел-01.iam", FixtureMaker::Assembly());
    const QString part = WriteAccessFile(dir, "Плита.ipt", FixtureMaker::Part(1));
    DocumentData data = FixtureMaker::Drawing(2);
    // The first and third views show the same assembly on different sheets, and the second shows a
    // part. Three views therefore give two references, the assembly's first.
    FixtureMaker::AddView(data, 0, "А", "Узел.iam", {14, 18}, {18, 12});
    FixtureMaker::AddView(data, 0, "Б", "Плита.ipt", {34, 18}, {8, 12});
    FixtureMaker::AddView(data, 1, "В", "Узел.iam", {20, 15}, {10, 10});
    const QString path = WriteAccessFile(dir, "Узел.idw", data);

    DocumentAccess access;
    auto drawing = access.Open(path);
    ASSERT_TRUE(drawing);
    QList<AccessReference> references = drawing->ReferencedFileDescriptors();
    ASSERT_EQ(references.size(), 2);
    EXPECT_EQ(references[0].FullFileName(), old);
    EXPECT_EQ(references[0].ReplaceReference(part).Description(),
              "ReplaceReference: '" + part + "' is another kind of document");
    ASSERT_TRUE(references[0].ReplaceReference(other));
    AccessSaveSet saves = access.SaveSet();
    saves.AddFileToSave(*drawing, drawing->FullFileName());
    ASSERT_TRUE(saves.ExecuteSave());
    const DocumentData saved = ReadDocumentFile(path).Value();
    EXPECT_EQ(saved.drawing.sheets[0].views[0].model, "Исп-01/Узел-01.iam");
    // The view of the plate keeps its model, so only the views of the replaced file are touched.
    EXPECT_EQ(saved.drawing.sheets[0].views[1].model, "Плита.ipt");
    EXPECT_EQ(saved.drawing.sheets[1].views[0].model, "Исп-01/Узел-01.iam") << "every view of the model";
}

TEST(InventorDocumentAccess, TakesTheRunningSessionsVersion)
{
    // The host runs as version 10, so the answer below differs from the 14 given where no session
    // runs.
    InventorTestHost host(true, 10);
    ASSERT_TRUE(host.application);
    const QString path = host.WriteDocument("Лист.idw", FixtureMaker::Drawing(2));
    DocumentAccess access;
    EXPECT_EQ(access.Version(), 10);
    // The overload with options is refused in this version, while the plain Open of the same file
    // works on the next line.
    EXPECT_EQ(access.Open(path, NameValueMap()).Description(), "Open: not available in version 10");
    const auto drawing = access.Open(path);
    ASSERT_TRUE(drawing);
    const QList<AccessSheet> sheets = drawing->Sheets();
    ASSERT_EQ(sheets.size(), 2);
    EXPECT_EQ(sheets[1].name, "Лист:2");
    // A3 landscape in centimetres: 420 × 297 mm is 42 × 29.7.
    EXPECT_DOUBLE_EQ(sheets[1].width, 42);
    EXPECT_DOUBLE_EQ(sheets[1].height, 29.7);
}

} // namespace
} // namespace inventor
