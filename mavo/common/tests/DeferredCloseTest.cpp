// A close asked while document work runs waits for the end of the work, and
// then runs from the event loop with the mode it was asked with.
#include "WindowTestSupport.h"

#include "mavo/common/DeferredClose.h"
#include "platform/forms/Form.h"

#include <QCoreApplication>

#include <stdexcept>

namespace {

// A window whose QueryUnload holds closes while its work runs, and that
// tells how it was closed.
class WorkingWindow : public forms::Form {
public:
    WorkingWindow() : forms::Form("frmWorking") {}
    DeferredClose close{*this};
    QList<int> unloadModes;

protected:
    void Form_QueryUnload(int& Cancel, int UnloadMode) override
    {
        if (!close.Defer(Cancel, UnloadMode))
            unloadModes << UnloadMode;
    }
};

} // namespace

using DeferredCloseTest = WindowTest;

TEST_F(DeferredCloseTest, ACloseAskedDuringWorkRunsAfterTheOutermostWorkWithItsMode)
{
    WorkingWindow window;
    window.Show();
    bool closedInside = true;
    window.close.Run([&] {
        window.close.Run([&] {
            EXPECT_FALSE(window.Unload(forms::vbAppTaskManager)) << "the close waits";
            EXPECT_TRUE(window.IsLoaded());
        });
        QCoreApplication::processEvents();
        closedInside = !window.IsLoaded();
    });
    EXPECT_FALSE(closedInside) << "inner work ending does not close the window";
    EXPECT_TRUE(window.IsLoaded()) << "the close waits for the handler to be left";
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(window.unloadModes, QList<int>{forms::vbAppTaskManager});
}

TEST_F(DeferredCloseTest, WithoutWorkOrWithoutACloseNothingWaits)
{
    WorkingWindow window;
    window.Show();
    window.close.Run([] {});
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.IsLoaded()) << "work alone closes nothing";
    EXPECT_TRUE(window.Unload(forms::vbFormControlMenu));
    EXPECT_EQ(window.unloadModes, QList<int>{forms::vbFormControlMenu});
}

TEST_F(DeferredCloseTest, AThrowingWorkStillLetsTheWaitingCloseRun)
{
    WorkingWindow window;
    window.Show();
    EXPECT_THROW(window.close.Run([&] {
        window.Unload(forms::vbFormControlMenu);
        throw std::runtime_error("lost connection");
    }),
                 std::runtime_error);
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.IsLoaded());
    EXPECT_EQ(window.unloadModes, QList<int>{forms::vbFormControlMenu});
}
