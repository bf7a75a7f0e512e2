// The session layer on the toy model: two processes' views merged, the
// manifest as the commit point, orphaned copies, the quiet flush, the end,
// and documents read from their files when they have no unsaved changes.
#include "platform/cadsession/Files.h"
#include "platform/fs/tests/FullDisk.h"
#include "platform/cadsession/tests/TestHost.h"
#include "platform/cadsession/tests/ToyModel.h"
#include "platform/desktop/MsgBox.h"
#include "platform/registry/TempPlatformRoot.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace toysession {
namespace {

using CopySession = cadsession::Session<ToyCopyModel>;
using FileSession = cadsession::Session<ToyFileModel>;

// Opens a note file into the session as the stand-ins' Open does.
template <class Model>
QString ToyOpen(cadsession::Session<Model>& session, const QString& path, const QString& text)
{
    cadsession::OpenDocument<Model> document;
    document.id = cadsession::Session<Model>::NewDocumentId();
    document.fullName = path;
    document.name = QFileInfo(path).fileName();
    document.data.text = text;
    document.loaded = true;
    document.changed = Model::kCopyUnchanged; // CATIA-like: it needs its working copy
    session.SessionChange([document](cadsession::SessionState<Model>& state) {
        if (!state.Find(document.id))
            state.documents.append(document);
        state.Activate(document.id);
    });
    return document.id;
}

// The application whose event loop runs the flush after a change.
struct EventLoop {
    int argc = 1;
    char name[5] = "test";
    char* argv[2] = {name, nullptr};
    QCoreApplication app{argc, argv};
};

QByteArray ToyManifestBytes(const QString& folder)
{
    QFile file(folder + "/session.json");
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SessionLayer, TwoProcessesMergeTheirChanges)
{
    cadsession::TestHost<ToyCopyModel> host;
    ASSERT_TRUE(host.Started());
    auto first = host.Attach();
    auto second = host.Attach();
    ASSERT_TRUE(first && second);
    const QString one = ToyOpen(*first, host.Path("one.note"), "first");
    ASSERT_TRUE(first->Flush());

    // The second picks up the first's document, and both change at once.
    ASSERT_TRUE(second->Sync());
    ASSERT_EQ(second->State().documents.size(), 1);
    const QString two = ToyOpen(*second, host.Path("two.note"), "second");
    second->SessionChange([](cadsession::SessionState<ToyCopyModel>& state) { ++state.extra.pings; });
    auto mine = first->Document(one);
    ASSERT_TRUE(mine);
    mine.Value()->data.text = "changed";
    first->SessionChange([one](cadsession::SessionState<ToyCopyModel>& state) { state.Find(one)->state.mark = 7; });
    first->ContentChanged(*mine.Value());
    ASSERT_TRUE(second->Flush());
    ASSERT_TRUE(first->Flush());

    auto third = host.Attach();
    ASSERT_TRUE(third);
    const auto& state = third->State();
    ASSERT_EQ(state.documents.size(), 2);
    EXPECT_EQ(state.extra.pings, 1);
    EXPECT_EQ(state.active, two) << "the second opened last, the first's replay keeps it";
    EXPECT_EQ(state.Find(one)->state.mark, 7);
    auto read = third->Document(one);
    ASSERT_TRUE(read);
    EXPECT_EQ(read.Value()->data.text, "changed");
    EXPECT_TRUE(read.Value()->unsaved);
    EXPECT_EQ(third->Document(two).Value()->data.text, "second");
}

TEST(SessionLayer, TheManifestIsTheCommitPoint)
{
    cadsession::TestHost<ToyCopyModel> host;
    ASSERT_TRUE(host.Started());
    auto session = host.Attach();
    ASSERT_TRUE(session);
    const QByteArray before = ToyManifestBytes(CopySession::Folder());
    (void)ToyOpen(*session, host.Path("one.note"), "text");
    host.faults->Fail("flush.manifest", "the disk is full");
    const cadsession::Status failed = session->Flush();
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.Description(), "the disk is full");
    EXPECT_EQ(ToyManifestBytes(CopySession::Folder()), before);
    auto other = host.Attach();
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->State().documents.isEmpty()) << "a copy without its manifest is not there";

    // The next flush commits, and no copy is left that the manifest does not name.
    ASSERT_TRUE(session->Flush());
    const QStringList copies = QDir(CopySession::Folder() + "/docs").entryList(QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(copies[0], session->State().documents[0].copyFile);
    ASSERT_TRUE(other->Sync());
    EXPECT_EQ(other->State().documents.size(), 1);
}

// A full disk under the session folder: the flush that follows a change
// says so once, naming the file and the reason, the old copy stays whole,
// and the change waits for a flush that can write it.
TEST(SessionLayer, AFlushOntoAFullDiskIsSaidOnceAndItsChangeStaysPending)
{
    MAVO_ON_A_SMALL_DISK();
    EventLoop loop;
    cadsession::TestHost<ToyCopyModel> host;
    ASSERT_TRUE(host.Started());
    auto session = host.Attach();
    ASSERT_TRUE(session);
    const QString id = ToyOpen(*session, host.Path("one.note"), "before");
    ASSERT_TRUE(session->Flush());
    const QString filler = fs::FillDisk(host.root.Path());

    desktop::MsgBoxRecorder boxes;
    auto note = session->Document(id);
    ASSERT_TRUE(note);
    for (const char* text : {"after", "after again"}) {
        note.Value()->data.text = QString(20000, QLatin1Char('x')) + QLatin1String(text);
        session->ContentChanged(*note.Value());
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(boxes.Prompts().size(), 1) << qPrintable(boxes.Prompts().join('\n'));
    EXPECT_TRUE(boxes.Prompts()[0].contains(CopySession::Folder() + "/")) << qPrintable(boxes.Prompts()[0]);
    EXPECT_TRUE(boxes.Prompts()[0].contains("не может быть записан: диск заполнен")) << qPrintable(boxes.Prompts()[0]);
    auto other = host.Attach();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->Document(id).Value()->data.text, "before") << "the last copy written stays readable";

    ASSERT_TRUE(QFile::remove(filler));
    ASSERT_TRUE(session->Flush());
    auto third = host.Attach();
    EXPECT_TRUE(third->Document(id).Value()->data.text.endsWith("after again"));
    EXPECT_EQ(boxes.Prompts().size(), 1);

    // At the end of a run the changes that cannot be written are lost: said,
    // unless a flush has just given that failure to a caller who says it.
    (void)fs::FillDisk(host.root.Path());
    for (const bool explicitFlush : {true, false}) {
        boxes.Clear();
        auto last = host.Attach();
        auto changed = last->Document(id);
        changed.Value()->data.text += QStringLiteral("!");
        last->ContentChanged(*changed.Value());
        if (explicitFlush) {
            EXPECT_FALSE(last->Flush());
        }
        last.reset();
        EXPECT_EQ(boxes.Prompts().size(), explicitFlush ? 0 : 1) << qPrintable(boxes.Prompts().join('\n'));
        if (!explicitFlush) {
            EXPECT_TRUE(boxes.Prompts()[0].endsWith("Они потеряны.")) << qPrintable(boxes.Prompts()[0]);
        }
    }
}

// A caller's hold: changes pumped through the event loop wait until the
// last hold goes, which flushes them once; a hold that outlives its
// holder's view of the session still flushes into it.
TEST(SessionLayer, AHoldFlushesOnceWhenTheLastOneGoes)
{
    EventLoop loop;
    cadsession::TestHost<ToyCopyModel> host;
    ASSERT_TRUE(host.Started());
    auto mine = host.Attach();
    auto theirs = host.Attach();
    ASSERT_TRUE(mine && theirs);
    const auto generation = [] { return CopySession::LoadManifest().Value().generation; };
    const auto ping = [](cadsession::SessionState<ToyCopyModel>& state) { ++state.extra.pings; };
    const qint64 before = generation();
    {
        const auto outer = mine->HoldFlushes();
        auto inner = mine->HoldFlushes();
        for (int n = 0; n < 3; ++n) {
            mine->SessionChange(ping);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(generation(), before) << "nothing is written while held";
        inner.reset();
        QCoreApplication::processEvents();
        EXPECT_EQ(generation(), before) << "nor while another hold lives";
        ASSERT_TRUE(theirs->Sync());
        EXPECT_EQ(theirs->State().extra.pings, 0);
    }
    EXPECT_EQ(generation(), before + 1) << "one flush for the three changes";
    ASSERT_TRUE(theirs->Sync());
    EXPECT_EQ(theirs->State().extra.pings, 3);

    // Without a hold a pumped change is flushed at once.
    mine->SessionChange(ping);
    QCoreApplication::processEvents();
    EXPECT_EQ(generation(), before + 2);

    auto hold = mine->HoldFlushes();
    mine->SessionChange(ping);
    mine.reset();
    EXPECT_EQ(generation(), before + 2);
    hold.reset();
    EXPECT_EQ(generation(), before + 3);
    ASSERT_TRUE(theirs->Sync());
    EXPECT_EQ(theirs->State().extra.pings, 5);
}

// A save killed before its rename leaves its temporary beside the file;
// the next save of the file removes such leftovers of ours and nothing
// else, keeps the file's permissions and writes through a link.
TEST(SessionFiles, ASaveRemovesItsStaleTemporariesAndKeepsWhatTheFileIs)
{
    registry::TempPlatformRoot root;
    const QString folder = root.Path();
    const QString file = folder + "/АБВГ.CATDrawing";
    const auto put = [&](const QString& name, bool stale) {
        QFile out(folder + "/" + name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("half");
        out.flush(); // before the time is set: a later write would renew it
        if (stale) {
            ASSERT_TRUE(out.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600),
                                        QFileDevice::FileModificationTime));
        }
    };
    put("АБВГ.CATDrawing.mavo-a1B2c3", true);
    put("АБВГ.CATDrawing.mavo-Zz9Yy8", false); // another save may be writing it now
    put("АБВГ.CATDrawing.backup", true);       // the user's
    put("АБВГ.CATDrawing.a1B2c3", true);       // not a name of ours
    put("Другой.CATDrawing.mavo-a1B2c3", true); // another file's
    ASSERT_TRUE(cadsession::SaveBytes(file, "whole"));
    QStringList left = QDir(folder).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left.join(" ").toStdString(), QStringList({"АБВГ.CATDrawing", "АБВГ.CATDrawing.a1B2c3", "АБВГ.CATDrawing.backup",
                                 "АБВГ.CATDrawing.mavo-Zz9Yy8", "Другой.CATDrawing.mavo-a1B2c3"}).join(" ").toStdString());

    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                             | QFileDevice::WriteUser | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(file, permissions));
    ASSERT_TRUE(QFile::link(file, folder + "/link.CATDrawing"));
    ASSERT_TRUE(cadsession::SaveBytes(folder + "/link.CATDrawing", "again"));
    EXPECT_TRUE(QFileInfo(folder + "/link.CATDrawing").isSymLink());
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), "again");
    EXPECT_EQ(QFile::permissions(file), permissions);
}

TEST(SessionLayer, OrphansGoAndAQuietFlushWritesNothing)
{
    cadsession::TestHost<ToyCopyModel> host;
    ASSERT_TRUE(host.Started());
    auto session = host.Attach();
    ASSERT_TRUE(session);
    (void)ToyOpen(*session, host.Path("one.note"), "text");
    ASSERT_TRUE(session->Flush());
    const QString docs = CopySession::Folder() + "/docs";
    ASSERT_TRUE(cadsession::SaveBytes(docs + "/stray-9.json", "{}"));
    session->SessionChange([](cadsession::SessionState<ToyCopyModel>& state) { ++state.extra.pings; });
    ASSERT_TRUE(session->Flush());
    EXPECT_FALSE(QFile::exists(docs + "/stray-9.json"));

    const QByteArray manifest = ToyManifestBytes(CopySession::Folder());
    const QDateTime modified = QFileInfo(CopySession::Folder() + "/session.json").lastModified();
    const QStringList copies = QDir(docs).entryList(QDir::Files);
    ASSERT_TRUE(session->Flush());
    ASSERT_TRUE(host.Attach()->Flush());
    EXPECT_EQ(ToyManifestBytes(CopySession::Folder()), manifest);
    EXPECT_EQ(QFileInfo(CopySession::Folder() + "/session.json").lastModified(), modified);
    EXPECT_EQ(QDir(docs).entryList(QDir::Files), copies);
}

TEST(SessionLayer, AnEndedSessionRefusesEverything)
{
    cadsession::TestHost<ToyCopyModel> host;
    ASSERT_TRUE(host.Started());
    auto session = host.Attach();
    ASSERT_TRUE(session);
    const QString id = ToyOpen(*session, host.Path("one.note"), "text");
    ASSERT_TRUE(CopySession::End());
    EXPECT_FALSE(host.Attach());
    const cadsession::Status synced = session->Sync();
    ASSERT_FALSE(synced);
    EXPECT_EQ(synced.Description(), "The session has ended");
    EXPECT_EQ(session->Document(id).Description(), "The session has ended");
    EXPECT_TRUE(session->Flush()) << "an ended session writes nothing and does not complain";
}

TEST(SessionLayer, ABrokenManifestEntryIsNoSession)
{
    cadsession::TestHost<ToyCopyModel> host;
    ASSERT_TRUE(host.Started());
    auto session = host.Attach();
    (void)ToyOpen(*session, host.Path("one.note"), "text");
    ASSERT_TRUE(session->Flush());
    const QString path = CopySession::Folder() + "/session.json";
    QByteArray bytes = ToyManifestBytes(CopySession::Folder());
    const QString copy = session->State().documents[0].copyFile;
    bytes.replace(copy.toUtf8(), "../../outside.json");
    ASSERT_TRUE(cadsession::SaveBytes(path, bytes));
    const auto manifest = CopySession::LoadManifest();
    ASSERT_FALSE(manifest);
    EXPECT_EQ(manifest.Description(), path + ": documents: a broken entry");
    EXPECT_FALSE(host.Attach());
}

// Without kCopyUnchanged a document with no unsaved changes is its file.
TEST(SessionLayer, ACleanDocumentHasNoWorkingCopy)
{
    cadsession::TestHost<ToyFileModel> host;
    ASSERT_TRUE(host.Started());
    const QString path = host.Write("one.note", ToyFileModel::Write(ToyNote{"on disk"}));
    auto session = host.Attach();
    ASSERT_TRUE(session);
    const QString id = ToyOpen(*session, path, "on disk");
    ASSERT_TRUE(session->Flush());
    const QString docs = FileSession::Folder() + "/docs";
    EXPECT_TRUE(QDir(docs).entryList(QDir::Files).isEmpty());

    const int reads = ToyFileModel::reads;
    auto other = host.Attach();
    auto read = other->Document(id);
    ASSERT_TRUE(read) << read.Description().toStdString();
    EXPECT_EQ(read.Value()->data.text, "on disk");
    EXPECT_EQ(ToyFileModel::reads, reads + 1);

    // A change gets a copy; once saved, the copy goes again.
    read.Value()->data.text = "edited";
    other->ContentChanged(*read.Value());
    ASSERT_TRUE(other->Flush());
    ASSERT_EQ(QDir(docs).entryList(QDir::Files).size(), 1);
    ASSERT_TRUE(session->Sync());
    EXPECT_EQ(session->Document(id).Value()->data.text, "edited");
    ASSERT_TRUE(cadsession::SaveBytes(path, ToyFileModel::Write(ToyNote{"edited"})));
    other->SessionChange([id](cadsession::SessionState<ToyFileModel>& state) { state.Find(id)->unsaved = false; });
    ASSERT_TRUE(other->Flush());
    EXPECT_TRUE(QDir(docs).entryList(QDir::Files).isEmpty());
    auto third = host.Attach();
    EXPECT_EQ(third->Document(id).Value()->data.text, "edited");
}

} // namespace
} // namespace toysession
