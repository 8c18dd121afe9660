// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// startuptime [--runs N] NAME=PROGRAM ...: how long each program takes from its start until its first window is
// mapped and until its first frame reaches that window, and the peak memory of the whole run, over N runs (the
// programs take turns, so that a change in the machine's load touches all of them alike). Each run ends by asking
// the window to close, as a window manager does, after its first frame. The last program is compared with each of
// the others. Needs an X server without a window manager (Xvfb) with the DAMAGE extension, which DISPLAY names.

#include "median.h"

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Spawns the programs one at a time and follows each through X events on the root window. main
// must first open the connection, learn the DAMAGE event number and select the root's substructure
// events, because measure depends on all three. measure returns one Sample per run, matched to the
// spawned process by its id, and main appends it to that program's lists. A run without a sample
// ends the whole comparison, so the printed medians rest on equally many runs for each program.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;
// Bounds the wait for the first frame and then, added once more, the wait for the process to end:
// a program that drew but does not close is killed about 60 s after its start.
constexpr auto timeLimit = std::chrono::seconds(30);

// The three lists grow together, one entry for each completed run.
struct Program
{
    std::string name;
    std::string path;
    std::vector<double> mapped;
    std::vector<double> firstFrame;
    std::vector<double> mebibytes;
};

// Both times are milliseconds counted from just before the spawn.
struct Sample
{
    double mapped;
    double firstFrame;
    double mebibytes;
};

// The server assigns extension event numbers at run time, so this is 0 until main has asked for
// it.
uint8_t damageNotify = 0;

// Creates the atom if the server does not know the name yet; a failed request gives XCB_ATOM_NONE.
xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Reads the process id that the client stored on its own window. One 32-bit item is requested, so
// any length other than 4 bytes means the property is absent or of another form, and the result is
// empty.
std::optional<pid_t> windowPid(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t netWmPid)
{
    const auto cookie = xcb_get_property(connection, 0, window, netWmPid, XCB_ATOM_CARDINAL, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) {
        return std::nullopt;
    }
    return pid_t(*static_cast<uint32_t *>(xcb_get_property_value(reply.get())));
}

// Waits for the next event until the deadline; nullptr when it passed.
xcb_generic_event_t *nextEvent(xcb_connection_t *connection, Clock::time_point deadline)
{
    for (;;) {
        // The queue comes before poll: an event that xcb has already read from the socket no
        // longer makes it readable, and poll would sleep although there is work.
        if (xcb_generic_event_t *event = xcb_poll_for_event(connection)) {
            return event;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        // The remainder is cut to whole milliseconds, so less than 1 ms left counts as expired.
        if (left <= 0) {
            return nullptr;
        }
        pollfd descriptor {xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&descriptor, 1, int(left));
    }
}

std::optional<Sample> measure(xcb_connection_t *connection, xcb_window_t root, const std::string &path)
{
    // Interned on the first call only and before the clock starts, so these round trips stay out
    // of the timings.
    static const xcb_atom_t netWmPid = atom(connection, "_NET_WM_PID");
    static const xcb_atom_t wmProtocols = atom(connection, "WM_PROTOCOLS");
    static const xcb_atom_t wmDeleteWindow = atom(connection, "WM_DELETE_WINDOW");

    char *const argv[] = {const_cast<char *>(path.c_str()), nullptr};
    pid_t pid = 0;
    // Taken before posix_spawn, so that creating the process counts towards its start-up time.
    const Clock::time_point start = Clock::now();
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0) {
        std::perror(path.c_str());
        return std::nullopt;
    }

    // Every new top-level window is watched for its first drawing from its creation on, before it can draw.
    const Clock::time_point deadline = start + timeLimit;
    const auto elapsed = [start] { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); };
    std::optional<double> mapped;
    std::optional<double> firstFrame;
    xcb_window_t window = XCB_WINDOW_NONE;
    // Drawing seen before the program's window is known, kept with its time until a map event
    // tells which window counts.
    std::vector<std::pair<xcb_window_t, double>> drawn;
    while (!mapped || !firstFrame) {
        xcb_generic_event_t *event = nextEvent(connection, deadline);
        if (!event) {
            break;
        }
        // The top bit only marks events sent by another client with SendEvent; the rest is the
        // event type.
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_CREATE_NOTIFY) {
            const auto *create = reinterpret_cast<xcb_create_notify_event_t *>(event);
            if (create->parent == root) {
                // At this level the server reports when the damage goes from empty to non-empty.
                // Nothing here ever subtracts damage, so a window reports its first drawing and no
                // later one.
                xcb_damage_create(connection, xcb_generate_id(connection), create->window,
                                  XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                // Unflushed, the request could stay in xcb's output buffer while nextEvent sleeps
                // in poll.
                xcb_flush(connection);
            }
        } else if (type == damageNotify) {
            const auto *damage = reinterpret_cast<xcb_damage_notify_event_t *>(event);
            if (damage->drawable == window && mapped) {
                firstFrame = elapsed();
            } else if (!mapped) {
                drawn.emplace_back(damage->drawable, elapsed());
            }
        } else if (type == XCB_MAP_NOTIFY) {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event);
            // Read before windowPid, whose round trip to the server would otherwise be added to
            // the time.
            const double now = elapsed();
            // The root reports windows of every client, so only one carrying the spawned process's
            // id is accepted.
            if (map->event == root && windowPid(connection, map->window, netWmPid) == pid) {
                mapped = now;
                window = map->window;
                // Drawing may have been reported before the map event. With entries for this
                // window at 81 ms and a map at 82 ms, the first frame becomes 81 ms and the outer
                // loop ends.
                for (const auto &[drawable, when] : drawn) {
                    if (drawable == window && !firstFrame) {
                        firstFrame = when;
                    }
                }
            }
        }
        // xcb hands over each event as allocated memory that the caller must free.
        std::free(event);
    }

    if (mapped && firstFrame) {
        xcb_client_message_event_t close {};
        close.response_type = XCB_CLIENT_MESSAGE;
        close.format = 32;
        close.window = window;
        close.type = wmProtocols;
        close.data.data32[0] = wmDeleteWindow;
        close.data.data32[1] = XCB_CURRENT_TIME;
        // With an empty event mask the server delivers the message to the client that created the
        // window, so no window manager is needed.
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&close));
        xcb_flush(connection);
    } else {
        std::fprintf(stderr, "%s %s\n", path.c_str(), mapped ? "drew no frame" : "mapped no window");
        // This process was never asked to close, so it has to be killed or the wait below would
        // last until its own limit.
        kill(pid, SIGKILL);
    }

    int status = 0;
    rusage usage {};
    // wait4 returns 0 while the child still runs. The call that reaps it also fills usage, which
    // is where the peak memory comes from.
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (Clock::now() > deadline + timeLimit) {
            std::fprintf(stderr, "%s did not end when its window was closed\n", path.c_str());
            kill(pid, SIGKILL);
        }
        poll(nullptr, 0, 1);
    }
    if (!mapped || !firstFrame) {
        return std::nullopt;
    }
    // ru_maxrss is in KiB on Linux.
    return Sample {*mapped, *firstFrame, double(usage.ru_maxrss) / 1024.0};
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 15;
    std::vector<Program> programs;
    bool understood = true;
    for (int i = 1; i < argc && understood; ++i) {
        const std::string argument = argv[i];
        const size_t equals = argument.find('=');
        if (argument == "--runs" && i + 1 < argc) {
            // Text that is not a number reads as 0 and becomes 1, so the medians always have a
            // value.
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (equals != std::string::npos) {
            // Split at the first equals sign: "a=/x=y" gives the name "a" and the path "/x=y".
            programs.push_back({argument.substr(0, equals), argument.substr(equals + 1), {}, {}, {}});
        } else {
            understood = false;
        }
    }
    if (!understood || programs.empty()) {
        std::fprintf(stderr, "usage: %s [--runs N] NAME=PROGRAM ...\n", argv[0]);
        return 2;
    }

    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_query_extension_reply_t *damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        std::fprintf(stderr, "the display has no DAMAGE extension\n");
        return 1;
    }
    damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
    // The server expects the version exchange before other DAMAGE requests. The reply is fetched
    // to complete it and freed unread.
    std::free(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Top-level windows are children of the root, so this mask reports their creation and mapping
    // whichever program makes them.
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    for (int run = 0; run < runs; ++run) {
        for (Program &program : programs) {
            const std::optional<Sample> sample = measure(connection, root, program.path);
            if (!sample) {
                return 1;
            }
            program.mapped.push_back(sample->mapped);
            program.firstFrame.push_back(sample->firstFrame);
            program.mebibytes.push_back(sample->mebibytes);
        }
    }

    std::printf("%-14s %26s %26s %18s\n", "program", "mapped, ms", "first frame, ms", "peak memory, MiB");
    std::printf("%-14s %26s %26s %18s\n", "", "min / median / max", "min / median / max", "median");
    for (const Program &program : programs) {
        std::printf("%-14s %26s %26s %18.1f\n", program.name.c_str(), minMedianMax(program.mapped).c_str(),
                    minMedianMax(program.firstFrame).c_str(), median(program.mebibytes));
    }
    const Program &last = programs.back();
    for (const Program &floor : programs) {
        // Compared by address, so a program listed twice under one name is still compared with
        // itself. Medians of 120 ms for the last and 80 ms for the other print as 1.50x.
        if (&floor != &last) {
            std::printf("%s against %s, ratio of medians: mapped %.2fx, first frame %.2fx, memory %.2fx\n",
                        last.name.c_str(), floor.name.c_str(), median(last.mapped) / median(floor.mapped),
                        median(last.firstFrame) / median(floor.firstFrame),
                        median(last.mebibytes) / median(floor.mebibytes));
        }
    }
    std::printf("(%d runs each)\n", runs);
    xcb_disconnect(connection);
    return 0;
}
