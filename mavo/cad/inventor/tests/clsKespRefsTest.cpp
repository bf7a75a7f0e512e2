// Referenced files repaired and replaced through the document access
// component, on fixture trees of files.
#include "mavo/cad/inventor/tests/KespDrawingTest.h"

#include "platform/basic/tests/TestTexts.h"
#include "platform/com/ComLibrary.h"
#include "platform/inventor/DocumentReader.h"
#include "quorvanet/clsQuorvanet.h"
#include "quorvanet/tests/TestDb.h"

#include <QDir>
#include <QFile>

namespace kesp_refs {

using inventor::DocumentData;
using inventor::FixtureMaker;

// Drives kesp over files on disk, with the rows in PATHS leading from a lost file's name to a
// candidate. Tree has to run before Path, Write or Resolve are used, because it fills sub, folder
// and projects, from which they build their paths.
class KespRefsTest : public KespDrawingTest {
protected:
    void SetUp() override
    {
        // The root saved below is the one in force once the base class has set up, so this call
        // comes first.
        KespDrawingTest::SetUp();
        // The database's own platform root must not replace the session's.
        const QByteArray sessionRoot = qgetenv("MAVO_PLATFORM_ROOT");
        db = std::make_unique<quorvanet_test::TestDb>();
        qputenv("MAVO_PLATFORM_ROOT", sessionRoot);
        const QString library = QStringLiteral(MAVO_PROGRAM_DIR "/libinventor_standin.so");
        com::ComLibrary standIn;
        // A fatal failure here keeps the test body from running, but TearDown still runs, and
        // resetting empty pointers there does no harm.
        ASSERT_EQ(standIn.Load(library), com::ComLibrary::LoadResult::Loaded);
        ASSERT_EQ(standIn.Register(library), 0);
        // Only names with a row can be found again. Нет.ipt gets none, which is why the tests
        // expect no candidate for it.
        db->Exec("INSERT INTO PATHS (PATH, REFER) VALUES (?, ?);", {U("Пропал.ipt"), QString()});
        db->Exec("INSERT INTO PATHS (PATH, REFER) VALUES (?, ?);", {U("Пропал2.ipt"), QString()});
        // A part whose only candidate, through the map's reference, is an assembly.
        db->Exec("INSERT INTO PATHS (PATH, REFER) VALUES (?, ?);", {U("Чужой.ipt"), U("4")});
        // Has to stay the fourth row inserted, because the 4 in the row above refers to it.
        db->Exec("INSERT INTO PATHS (PATH, REFER) VALUES (?, ?);", {U("Чужой.iam"), QString()});
        auto q = std::shared_ptr<clsQuorvanet>(db->NewQuorvanet());
        q->ThisAppPath(db->ProgramFolder());
        goQuorvanet = q;
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the global object was made by db, so it is let go
        // before db is.
        goQuorvanet.reset();
        db.reset();
        KespDrawingTest::TearDown();
    }

    // folder ends in a slash, so the name is simply appended. Native separators are needed because
    // the results are compared with paths shown in message boxes.
    QString Path(const QString& name) const { return QDir::toNativeSeparators(folder + name); }
    // Writes below sub, so documents added after Tree land in the same tree.
    QString Write(const QString& name, const DocumentData& data) { return host.WriteDocument(sub + name, data); }
    // Reads the counter from the file itself, so a change made only in the open document does not
    // show. Tests compare it before and after a call.
    qint64 Saves(const QString& name) const { return inventor::ReadDocumentFile(Path(name)).Value().saves; }
    // Indexes follow the order in which Tree adds occurrences: 0 is the unit, 1 Пропал, 2 Нет, 3
    // Пропал2 and 4 the suppressed one.
    QString OccurrenceFile(const QString& name, int i) const
    {
        return inventor::ReadDocumentFile(Path(name)).Value().assembly.occurrences[i].file;
    }

    // A fresh tree in its own folder: the product references a unit (which
    // references a part), two missing parts that the folder map finds under
    // the projects folder, one it does not find, and a suppressed one.
    void Tree(const QString& name)
    {
        sub = name + QLatin1Char('/');
        Write(U("Деталь.ipt"), FixtureMaker::Part(1));
        DocumentData unit = FixtureMaker::Assembly();
        FixtureMaker::AddOccurrence(unit, U("Деталь:1"), U("Деталь.ipt"));
        Write(U("Узел.iam"), unit);
        DocumentData product = FixtureMaker::Assembly();
        FixtureMaker::AddOccurrence(product, U("Узел:1"), U("Узел.iam"));
        // Nothing is ever written to Старое, so this reference is broken from the start, while a
        // file of the same name waits under Проекты.
        FixtureMaker::AddOccurrence(product, U("Пропал:1"), U("Старое/Пропал.ipt"));
        FixtureMaker::AddOccurrence(product, U("Нет:1"), U("Нет.ipt"));
        FixtureMaker::AddOccurrence(product, U("Пропал2:1"), U("Старое/Пропал2.ipt"));
        FixtureMaker::AddOccurrence(product, U("Скрыт:1"), U("Скрыт.ipt"));
        product.assembly.occurrences.last().suppressed = true;
        const QString top = Write(U("Изделие.iam"), product);
        // Taken from the path the host returned. It must be set before projects below, which goes
        // through Path.
        folder = QFileInfo(top).path() + QLatin1Char('/');
        Write(U("Проекты/Пропал.ipt"), FixtureMaker::Part(2));
        Write(U("Проекты/Пропал2.ipt"), FixtureMaker::Part(3));
        projects = Path(U("Проекты/"));
    }

    // Collects what RES_ResolveOccurences reports through its arguments. A new object starts each
    // walk from zero, so counts of an earlier walk do not mix in.
    struct Walk {
        bool stop = false;
        qint32 refe = 0, supp = 0, miss = 0, input = 0;
    };
    // A limit of -1 follows the whole tree, and 0 stays with the product's own references.
    Walk Resolve(qint32 maxLevel = -1)
    {
        Walk w;
        kesp.RES_ResolveOccurences(Path(U("Изделие.iam")), projects, 0, maxLevel, w.stop, w.refe, w.supp, w.miss,
                                   w.input);
        return w;
    }

    std::unique_ptr<quorvanet_test::TestDb> db;
    QString sub, folder, projects;
};

// Full repair of one tree: two lost parts are repointed, one has no candidate, and the suppressed
// one is counted but raises no question.
TEST_F(KespRefsTest, MissingFilesAreRepointedAndTheFileSavedOnce)
{
    Tree(U("да"));
    const qint64 before = Saves(U("Изделие.iam"));
    const qint64 unitBefore = Saves(U("Узел.iam"));
    // Answers are used in the order of the product's references: replace Пропал, go on without
    // Нет, replace Пропал2.
    desktop::MsgBoxRecorder boxes({desktop::vbYes, desktop::vbYes, desktop::vbYes});
    const Walk w = Resolve();
    EXPECT_FALSE(w.stop);
    EXPECT_EQ(w.refe, 6) << "five of the product, one of the unit";
    EXPECT_EQ(w.supp, 1);
    EXPECT_EQ(w.miss, 3);
    EXPECT_EQ(w.input, 2);
    // Fatal, because the boxes are indexed below.
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    // The lost file is shown with its full path, the candidate only with what follows the projects
    // folder. That folder's path ends in a separator, so the name comes directly after the dots.
    EXPECT_EQ(boxes.Boxes()[0].prompt,
              U("Отсутствует файл:\r\n") + Path(U("Старое/Пропал.ipt")) + U("\r\n\r\nНайден файл:\r\n...Пропал.ipt"
                                                                             "\r\n\r\nЗаменить?\r\n\r\nДля замены выберите Да\r\n"
                                                                             "Для отказа от замены выберите Нет\r\n"
                                                                             "Для отмены поиска выберите Отмена"));
    EXPECT_EQ(boxes.Boxes()[0].buttons, desktop::vbQuestion | desktop::vbYesNoCancel);
    EXPECT_EQ(boxes.Boxes()[1].prompt, U("Отсутствует файл:\r\n") + Path(U("Нет.ipt"))
                                           + U("\r\n\r\nФайл для замены не найден. Продолжить?"));
    EXPECT_EQ(boxes.Boxes()[1].buttons, desktop::vbExclamation | desktop::vbYesNo);
    EXPECT_EQ(Saves(U("Изделие.iam")), before + 1) << "one save after both repairs";
    // The new reference is stored relative to the product's folder and with forward slashes, not
    // as the full path the search worked with.
    EXPECT_EQ(OccurrenceFile(U("Изделие.iam"), 1), U("Проекты/Пропал.ipt"));
    EXPECT_EQ(OccurrenceFile(U("Изделие.iam"), 3), U("Проекты/Пропал2.ipt"));
    EXPECT_EQ(Saves(U("Узел.iam")), unitBefore) << "a file without repairs is not saved";
}

// Each case gives the answers in order and the counts they must lead to. The counts also show the
// order of the walk: Cancel at the first lost part gives 3 references, the unit, the part inside
// it and Пропал, so the unit is followed before the product's next reference is looked at.
TEST_F(KespRefsTest, AnswersDecideWhetherTheWalkGoesOn)
{
    struct Case {
        const char* what;
        QList<int> answers;
        bool stop;
        qint32 refe, miss, input;
        bool saved;
        const char* second; // the product's reference to the first missing file afterwards
    };
    const Case cases[] = {
        {"No to a candidate: on with the next, no descent", {desktop::vbNo, desktop::vbYes, desktop::vbYes}, false, 6,
         3, 1, true, "Старое/Пропал.ipt"},
        {"No to going on without a candidate: nothing more saved", {desktop::vbYes, desktop::vbNo}, true, 4, 2, 1,
         false, "Старое/Пропал.ipt"},
        {"Cancel ends the search", {desktop::vbCancel}, true, 3, 1, 0, false, "Старое/Пропал.ipt"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A repaired product would have fewer lost files for the next case, so each case gets a
        // tree of its own.
        Tree(QStringLiteral("случай%1").arg(++n));
        const qint64 before = Saves(U("Изделие.iam"));
        desktop::MsgBoxRecorder boxes(c.answers);
        const Walk w = Resolve();
        EXPECT_EQ(w.stop, c.stop);
        EXPECT_EQ(w.refe, c.refe);
        EXPECT_EQ(w.miss, c.miss);
        EXPECT_EQ(w.input, c.input);
        // As many boxes as answers means that no further question was asked and no answer was left
        // over.
        EXPECT_EQ(boxes.Boxes().size(), size_t(c.answers.size()));
        EXPECT_EQ(Saves(U("Изделие.iam")), before + (c.saved ? 1 : 0));
        EXPECT_EQ(OccurrenceFile(U("Изделие.iam"), 1), U(c.second));
    }
}

// The candidate for the lost part is an assembly, so the user's Yes leads to an error from the
// document component. The error text is shown, and OK or Cancel settles whether the walk
// continues.
TEST_F(KespRefsTest, ARepointingThatFailsIsReportedAndTheUserDecides)
{
    Tree(U("чужой"));
    Write(U("Проекты/Чужой.iam"), FixtureMaker::Assembly());
    // A product of its own with the bad reference first and a sound one second, so that going on
    // and stopping give different counts.
    DocumentData product = FixtureMaker::Assembly();
    FixtureMaker::AddOccurrence(product, U("Чужой:1"), U("Старое/Чужой.ipt"));
    FixtureMaker::AddOccurrence(product, U("Деталь:1"), U("Деталь.ipt"));
    Write(U("Чужое.iam"), product);
    // Both rounds use the same file. This works because a failed replacement leaves the stored
    // reference as it was, which the last check of each round confirms.
    for (const int go : {int(desktop::vbOK), int(desktop::vbCancel)}) {
        SCOPED_TRACE(go);
        desktop::MsgBoxRecorder boxes({desktop::vbYes, go});
        Walk w;
        // Called directly because Resolve is tied to Изделие.iam.
        kesp.RES_ResolveOccurences(Path(U("Чужое.iam")), projects, 0, -1, w.stop, w.refe, w.supp, w.miss, w.input);
        ASSERT_EQ(boxes.Boxes().size(), 2u);
        EXPECT_EQ(boxes.Boxes()[1].prompt, U("Замена ссылки не призведена.\r\nПричина: \"ReplaceReference: '")
                                               + Path(U("Проекты/Чужой.iam"))
                                               + U("' is another kind of document\".\r\nПродолжить?"));
        EXPECT_EQ(boxes.Boxes()[1].buttons, desktop::vbExclamation | desktop::vbOKCancel);
        EXPECT_EQ(w.stop, go == desktop::vbCancel);
        EXPECT_EQ(w.refe, go == desktop::vbCancel ? 1 : 2) << "OK goes on with the next reference";
        // Agreeing to a replacement is not enough to be counted here; it must also have succeeded.
        EXPECT_EQ(w.input, 0);
        EXPECT_EQ(OccurrenceFile(U("Чужое.iam"), 0), U("Старое/Чужой.ipt"));
    }
}

// Limits of 0 and below 0 on the same tree, then a top document that does not exist.
TEST_F(KespRefsTest, DepthLimitAndAFileThatCannotBeOpened)
{
    Tree(U("уровни"));
    // No to both candidates leaves the product unchanged, so the second walk meets the same three
    // lost files and needs the same three answers.
    desktop::MsgBoxRecorder boxes({desktop::vbNo, desktop::vbYes, desktop::vbNo});
    Walk w = Resolve(0);
    EXPECT_EQ(w.refe, 5) << "only the product's own references";
    EXPECT_EQ(w.supp, 1);
    EXPECT_EQ(w.miss, 3);
    boxes.Clear();
    boxes.Answer(desktop::vbNo);
    boxes.Answer(desktop::vbYes);
    boxes.Answer(desktop::vbNo);
    w = Resolve(-5);
    EXPECT_EQ(w.refe, 6) << "a negative limit follows the whole tree";

    boxes.Clear();
    // The values of the walk before would otherwise still be in w, and the checks for a stop and
    // for 0 references would not tell anything about this call.
    w = Walk();
    kesp.RES_ResolveOccurences(Path(U("Нет.iam")), projects, 0, -1, w.stop, w.refe, w.supp, w.miss, w.input);
    EXPECT_TRUE(w.stop);
    EXPECT_EQ(w.refe, 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, U("Нет доступа к документу:\r\n") + Path(U("Нет.iam"))
                                           + U("\r\n\r\nВероятно, он выполнен в более старшей версии Autodesk Inventor."));
    EXPECT_EQ(boxes.Boxes()[0].title, U("Маво 1.01"));
}

// Replaces the model of a drawing view and goes through the ways it can be turned down: Cancel,
// the same file twice, no new file, an old model that is not referenced, and a new model of
// another kind.
TEST_F(KespRefsTest, ModelReplacementAsksWithShortPathsAndTrustsOnlyATakenSave)
{
    Tree(U("замена"));
    Write(U("P/A/x.ipt"), FixtureMaker::Part(1));
    Write(U("P/B/y.ipt"), FixtureMaker::Part(2));
    DocumentData drawing = FixtureMaker::Drawing(1);
    FixtureMaker::AddView(drawing, 0, U("А"), U("A/x.ipt"), {14, 18}, {8, 8}, 1);
    Write(U("P/Деталь.idw"), drawing);
    const QString parent = Path(U("P/Деталь.idw"));
    // Reads the view's model from the file each time, so it shows what was saved and not what the
    // session holds.
    const auto viewModel = [&] {
        return inventor::ReadDocumentFile(parent).Value().drawing.sheets[0].views[0].model;
    };
    const QString oldModel = Path(U("P/A/x.ipt"));
    const QString newModel = Path(U("P/B/y.ipt"));
    const QString sep = QDir::separator();

    ASSERT_TRUE(kesp.IsAIOpen());
    desktop::MsgBoxRecorder boxes({desktop::vbCancel});
    EXPECT_FALSE(kesp.MV_ModelReplacementForView(parent, oldModel, newModel)) << "Cancel saves nothing";
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The folder P shared by all three files is cut off, leaving Деталь.idw, A/x.ipt and B/y.ipt
    // with native separators behind the dots.
    EXPECT_EQ(boxes.Boxes()[0].prompt, U("Вы действительно хотите в файле\r\n...") + sep + U("Деталь.idw\r\n\r\nмодель\r\n...")
                                           + sep + U("A") + sep + U("x.ipt\r\n\r\nзаменить на модель\r\n...") + sep
                                           + U("B") + sep + U("y.ipt?"));
    EXPECT_EQ(boxes.Boxes()[0].buttons, desktop::vbQuestion | desktop::vbOKCancel);
    EXPECT_EQ(viewModel(), U("A/x.ipt"));

    boxes.Clear();
    boxes.Answer(desktop::vbOK);
    const qint64 before = Saves(U("P/Деталь.idw"));
    EXPECT_TRUE(kesp.MV_ModelReplacementForView(parent, oldModel, newModel));
    EXPECT_EQ(Saves(U("P/Деталь.idw")), before + 1);
    EXPECT_EQ(viewModel(), U("B/y.ipt"));
    // The session's state is read only after the flush, so that a pending refresh is included. The
    // count of 1 also shows that the cancelled attempt caused none.
    ASSERT_TRUE(host.application->Flush());
    EXPECT_EQ(host.Attach()->State().extra.refreshes, 1) << "the running session is refreshed";

    boxes.Clear();
    // Upper case still counts as the same file, so the comparison of the two paths ignores case.
    EXPECT_FALSE(kesp.MV_ModelReplacementForView(parent, newModel.toUpper(), newModel));
    EXPECT_EQ(boxes.Prompts(), QStringList{U("Заменяемый файл и заменяющий одинаковы.")});
    boxes.Clear();
    // Neither this call nor the next may show a box; the empty check below covers both, since the
    // recorder was cleared just before.
    EXPECT_FALSE(kesp.MV_ModelReplacementForView(parent, oldModel, QString()));
    EXPECT_FALSE(kesp.MV_ModelReplacementForView(parent, oldModel, newModel)) << "x.ipt is no longer referenced";
    EXPECT_TRUE(boxes.Boxes().empty());
    // An assembly offered in place of a part. Only the refusal is shown, so the user is not asked
    // to confirm a replacement that cannot be made.
    EXPECT_FALSE(kesp.MV_ModelReplacementForView(parent, newModel, Path(U("Изделие.iam"))));
    EXPECT_EQ(boxes.Prompts(), QStringList{U("Модель не будет заменена.\r\nВероятно, новая модель значительно "
                                             "отличается от старой.")});
}

// The user agrees, but the document cannot be written. Success is judged by the save counter, so
// the method must return false and tell the user.
TEST_F(KespRefsTest, ASaveWhoseCounterDidNotAdvanceIsNoSuccess)
{
    Tree(U("права"));
    Write(U("Цель/Изделие.iam"), [] {
        DocumentData product = FixtureMaker::Assembly();
        FixtureMaker::AddOccurrence(product, U("Деталь:1"), U("Деталь.ipt")); // from the link's folder
        return product;
    }());
    // The file is reached through a link whose folder goes away while the
    // question is open: the save cannot be written.
    const QString link = Path(U("Ссылка.iam"));
    // Fatal, since without the link there is no document to replace a model in.
    ASSERT_TRUE(QFile::link(Path(U("Цель/Изделие.iam")), link));
    const qint64 before = Saves(U("Цель/Изделие.iam"));
    QStringList prompts;
    // A presenter is used in place of the recorder because something has to happen between
    // question and answer: at the first prompt the target folder is renamed and the link points
    // nowhere.
    desktop::SetMsgBoxPresenter([&](const desktop::MsgBoxRequest& request) {
        prompts << request.prompt;
        if (prompts.size() == 1)
            QDir().rename(Path(U("Цель")), Path(U("Цель2")));
        return int(desktop::vbOK);
    });
    const bool result = kesp.MV_ModelReplacementForView(link, Path(U("Деталь.ipt")), Path(U("Проекты/Пропал.ipt")));
    // The presenter refers to prompts, a local variable, so it is removed before the checks, one
    // of which can leave the test early.
    desktop::SetMsgBoxPresenter({});
    EXPECT_FALSE(result);
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_EQ(prompts[1], U("Модель не заменена.\r\nВозможно, не хватает прав доступа."));
    // Read under the folder's new name, as the old path no longer exists.
    EXPECT_EQ(Saves(U("Цель2/Изделие.iam")), before);
}

} // namespace kesp_refs
