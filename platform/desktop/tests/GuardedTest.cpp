// A guarded member describes every kind of failure the same way: shown as
// "<member>: <description>", or kept in the error value with its number.
#include "platform/desktop/Guarded.h"

#include "platform/jet/JetError.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace desktop;

namespace {

struct Failure {
    const char* kind;
    std::function<void()> raise;
    qint32 number;       // kept in the error value
    QString description; // shown after the member's name, and kept
};

const std::vector<Failure>& Failures()
{
    static const std::vector<Failure> failures = {
        {"runtime", [] { throw basic::BasicError(basic::errSubscript); }, basic::errSubscript,
         "Subscript out of range"},
        {"runtime with its own text", [] { throw basic::BasicError(94, "Invalid use of Null"); }, 94,
         "Invalid use of Null"},
        {"engine", [] { throw jet::JetError("no such table: DOCUS", 1); }, jet::errEngine, "no such table: DOCUS"},
        {"standard", [] { throw std::runtime_error("файл не найден"); }, basic::errAutomation, "файл не найден"},
        {"anything else", [] { throw 42; }, basic::errAutomation, "Automation error"},
    };
    return failures;
}

} // namespace

TEST(Guarded, EveryKindOfFailureIsShownAsTheMembersNameAndTheDescription)
{
    for (const Failure& f : Failures()) {
        MsgBoxRecorder boxes;
        basic::Err().Clear();
        EXPECT_EQ(Guarded(OnError("RecordsCount"), qint32(-1), [&]() -> qint32 {
                      f.raise();
                      return 1;
                  }),
                  -1)
            << f.kind;
        ASSERT_EQ(boxes.Boxes().size(), 1u) << f.kind;
        EXPECT_EQ(boxes.Boxes()[0].prompt, "RecordsCount: " + f.description) << f.kind;
        EXPECT_EQ(boxes.Boxes()[0].IconName(), "warning") << f.kind;
        EXPECT_EQ(boxes.Boxes()[0].title, AppTitle()) << f.kind;
        EXPECT_EQ(basic::Err().Number, 0) << f.kind << ": a shown failure is not kept as well";
    }
}

TEST(Guarded, AKeptFailureGoesToTheErrorValueAndShowsNothing)
{
    MsgBoxRecorder boxes;
    for (const Failure& f : Failures()) {
        EXPECT_EQ(Guarded(OnError::Kept(), QString("was"), [&]() -> QString {
                      f.raise();
                      return "done";
                  }),
                  "was")
            << f.kind;
        EXPECT_EQ(basic::Err().Number, f.number) << f.kind;
        EXPECT_EQ(basic::Err().Description, f.description) << f.kind;
    }
    EXPECT_EQ(Guarded(OnError::Kept(), 0, [] { return 7; }), 7);
    EXPECT_EQ(basic::Err().Number, 0) << "a member that succeeds clears the error value";
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(Guarded, TheFailureValueIsWhatTheBodyHadBuiltAndTheBoxTakesItsStyle)
{
    MsgBoxRecorder boxes;
    QStringList rows;
    OnError how("FillingSpecAndOccu", vbOKOnly, "Маво 1.01");
    how.separator = " : ";
    how.after = " (DOCUS)";
    const QStringList result = Guarded(how, rows, [&] {
        rows << "first" << "second";
        throw basic::BasicError(basic::errTypeMismatch);
        return rows;
    });
    EXPECT_EQ(result, QStringList({"first", "second"}));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].prompt, "FillingSpecAndOccu : Type mismatch (DOCUS)");
    EXPECT_EQ(boxes.Boxes()[0].IconName(), "none");
    EXPECT_EQ(boxes.Boxes()[0].title, "Маво 1.01");
}

TEST(Guarded, TheRuntimeErrorsTextForLogsCarriesTheNumberTheDescriptionDoesNot)
{
    const basic::BasicError runtime(basic::errInvalidCall);
    EXPECT_STREQ(runtime.what(), "5: Invalid procedure call or argument");
    EXPECT_EQ(basic::DescriptionOf(runtime), "Invalid procedure call or argument");
    const std::runtime_error standard("plain text");
    EXPECT_EQ(basic::DescriptionOf(standard), "plain text");
    basic::Err() = runtime;
    EXPECT_THROW(basic::Raised(1), basic::BasicError);
    basic::Err().Clear();
    EXPECT_EQ(basic::Raised(1), 1);
}
