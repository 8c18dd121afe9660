// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "exitdeadline.h"

#include "windowsystem.h"

#include <cstdio>
#include <cstdlib>

ExitDeadline::ExitDeadline(std::chrono::milliseconds allowed)
    : m_allowed(allowed)
{ }

ExitDeadline::~ExitDeadline()
{
    {
        // Set under the mutex, so the watcher cannot miss the change between its check and its
        // wait.
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_finished.notify_one();
    if (m_watch.joinable()) {
        m_watch.join();
    }
}

void ExitDeadline::start(int status)
{
    // A repeated call keeps the first status and countdown.
    if (m_watch.joinable()) {
        return;
    }
    m_watch = std::thread([this, status] {
        std::unique_lock lock(m_mutex);
        if (!m_finished.wait_for(lock, m_allowed, [this] { return m_done; })) {
            // Nothing is left to do but what hangs; buffered output is all that would be lost.
            std::fputs("mirtavo: the toolkit did not finish shutting down in time; ended without it\n", stderr);
            std::fflush(nullptr);
            // Skips static destructors and exit handlers, which might hang too.
            std::_Exit(status);
        }
    });
}

void ExitDeadline::startWhereTeardownMayHang(int status)
{
    if (WindowSystem::current().teardownMayHang()) {
        start(status);
    }
}
