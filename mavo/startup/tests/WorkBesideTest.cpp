// Work of the start on a thread of its own: what it asks the user is asked
// by the thread that joins it, in order and after what that thread asked
// before; what it throws is thrown there; and none of it outlives its step.
#include "mavo/startup/WorkBeside.h"
#include "platform/desktop/MsgBox.h"

#include <QStringList>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <gtest/gtest.h>

namespace {

// Shows no window: notes each box with the thread it was shown on and
// answers from a script.
class WorkBesideBoxes {
public:
    explicit WorkBesideBoxes(QList<int> answers) : m_answers(std::move(answers))
    {
        desktop::SetMsgBoxPresenter([this](const desktop::MsgBoxRequest& box) {
            const std::lock_guard lock(m_mutex);
            m_prompts << box.prompt;
            m_threads.push_back(std::this_thread::get_id());
            return m_answers.isEmpty() ? box.DefaultButton() : m_answers.takeFirst();
        });
    }
    ~WorkBesideBoxes() { desktop::SetMsgBoxPresenter({}); }
    WorkBesideBoxes(const WorkBesideBoxes&) = delete;
    WorkBesideBoxes& operator=(const WorkBesideBoxes&) = delete;

    QStringList Prompts()
    {
        const std::lock_guard lock(m_mutex);
        return m_prompts;
    }
    bool AllShownOn(std::thread::id thread)
    {
        const std::lock_guard lock(m_mutex);
        for (const std::thread::id shownOn : m_threads) {
            if (shownOn != thread)
                return false;
        }
        return true;
    }

private:
    std::mutex m_mutex;
    QList<int> m_answers;
    QStringList m_prompts;
    std::vector<std::thread::id> m_threads;
};

// Waits (at most a few seconds) until the flag is set.
bool WorkBesideReached(const std::atomic<bool>& flag)
{
    for (int i = 0; i < 5000 && !flag; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return flag;
}

} // namespace

TEST(WorkBeside, BoxesOfTheWorkAreShownByTheJoinInOrderAndTheirAnswersGoBack)
{
    if (!qEnvironmentVariableIsEmpty("MAVO_MESSAGE_LOG"))
        GTEST_SKIP() << "the message log answers every box";
    WorkBesideBoxes boxes({desktop::vbOK, desktop::vbNo, desktop::vbYes});
    std::atomic<bool> asking = false;
    std::atomic<bool> answered = false;
    QList<int> answers;
    WorkBeside work([&] {
        asking = true;
        answers << desktop::MsgBox(QStringLiteral("второй"), desktop::vbYesNo | desktop::vbQuestion);
        answered = true;
        answers << desktop::MsgBox(QStringLiteral("третий"), desktop::vbYesNo | desktop::vbQuestion);
    });
    // The user-interface thread's own box of this step comes first, however
    // soon the work asks.
    ASSERT_TRUE(WorkBesideReached(asking));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(answered) << "the work's box waits for the join";
    EXPECT_EQ(boxes.Prompts(), QStringList());
    desktop::MsgBox(QStringLiteral("первый"));

    work.Join();

    EXPECT_EQ(boxes.Prompts(), QStringList({"первый", "второй", "третий"}));
    EXPECT_TRUE(boxes.AllShownOn(std::this_thread::get_id()));
    EXPECT_EQ(answers, QList<int>({desktop::vbNo, desktop::vbYes}));
}

TEST(WorkBeside, AFailureOfTheWorkIsThrownByTheJoinAfterItsBoxes)
{
    if (!qEnvironmentVariableIsEmpty("MAVO_MESSAGE_LOG"))
        GTEST_SKIP() << "the message log answers every box";
    WorkBesideBoxes boxes({});
    WorkBeside work([] {
        desktop::MsgBox(QStringLiteral("Файл базы данных повреждён"), desktop::vbExclamation);
        throw std::runtime_error("не создан");
    });
    try {
        work.Join();
        ADD_FAILURE() << "the work's failure was not thrown";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "не создан");
        EXPECT_EQ(boxes.Prompts(), QStringList({"Файл базы данных повреждён"}));
    }
    // Said once: a second join has nothing left to say.
    EXPECT_NO_THROW(work.Join());
}

// A step that ends early (it returned or threw before its join) still ends
// the work, answering what it asks, so that nothing runs on after the start.
TEST(WorkBeside, AStepLeftWithoutItsJoinEndsTheWorkAndDropsItsFailure)
{
    if (!qEnvironmentVariableIsEmpty("MAVO_MESSAGE_LOG"))
        GTEST_SKIP() << "the message log answers every box";
    WorkBesideBoxes boxes({});
    std::atomic<bool> ended = false;
    {
        WorkBeside work([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            desktop::MsgBox(QStringLiteral("ещё идёт"), desktop::vbExclamation);
            ended = true;
            throw std::runtime_error("dropped");
        });
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(boxes.Prompts(), QStringList({"ещё идёт"}));
}

TEST(WorkBeside, WorkWithoutBoxesIsDoneOnceAndJoinsQuietly)
{
    WorkBesideBoxes boxes({});
    int done = 0;
    WorkBeside work([&] { ++done; });
    work.Join();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(boxes.Prompts(), QStringList());
}
