// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// The toolkit's teardown may hang on some display systems (WindowSystem::teardownMayHang()), after all the program had
// to do at its end is done: the window closed, the clipboard emptied and the display system told. An exit deadline
// ends the process, with the status it was to end with, when the teardown has not ended it within a moment.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

class ExitDeadline
{
public:
    explicit ExitDeadline(std::chrono::milliseconds allowed = std::chrono::seconds(2));
    // The teardown got this far: the deadline is off.
    ~ExitDeadline();
    ExitDeadline(const ExitDeadline &) = delete;
    ExitDeadline &operator=(const ExitDeadline &) = delete;

    // From now on the process ends with status once the time allowed has passed, unless this object is gone first.
    void start(int status);
    // start(status) where the teardown may hang; elsewhere nothing.
    void startWhereTeardownMayHang(int status);

private:
    std::chrono::milliseconds m_allowed;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::thread m_watch;
};
