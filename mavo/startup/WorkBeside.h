#pragma once
// Work of the start done on a thread of its own while the user-interface
// thread goes on with what only it may do (building a window). The work
// shows nothing itself: a message box it asks for waits until the
// user-interface thread joins it, which shows the boxes in the order they
// were asked for and hands each answer back before the work goes on; what
// the work threw is thrown again by the join. So a failure found beside is
// said at the step of the start that joins, after everything the start
// showed before it, exactly as if the work had been done there.
#include "platform/desktop/MsgBox.h"

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

class WorkBeside {
public:
    // Starts the work at once.
    explicit WorkBeside(std::function<void()> work);
    // Joins as Join does, with what the work threw dropped: no work of the
    // start outlives the step that made it, on any way out of it.
    ~WorkBeside();
    WorkBeside(const WorkBeside&) = delete;
    WorkBeside& operator=(const WorkBeside&) = delete;

    // On the thread that shows boxes: shows the boxes the work asks for, in
    // order, until the work has ended; then throws what it threw, if
    // anything. Once joined, a second call returns at once.
    void Join();

private:
    void Run(const std::function<void()>& work);
    int Relay(const desktop::MsgBoxRequest& box);
    void Wait();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<desktop::MsgBoxRequest> m_asked;  // the box the work waits on
    std::optional<int> m_answer; // its answer, once shown
    bool m_ended = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};
