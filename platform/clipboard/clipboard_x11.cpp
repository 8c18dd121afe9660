// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "clipboard_linux.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <xcb/xcb.h>

#include <poll.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

template<typename T>
using Owned = std::unique_ptr<T, decltype(&std::free)>;

// A password of the longest length stays below this unless its special characters are clusters of many code points
// (32767 of them at up to 32 bytes each); a longer answer is taken for another text, and the rest of it is not read.
constexpr qsizetype longestText = 1 << 20;

enum Atom { Clipboard, Utf8String, Incr, Destination, AtomCount };

int eventType(const xcb_generic_event_t &event)
{
    // The top bit tells only that another client sent the event, as owners send their answer.
    return event.response_type & 0x7f;
}

QByteArray bytes(xcb_get_property_reply_t &reply)
{
    return {static_cast<const char *>(xcb_get_property_value(&reply)), xcb_get_property_value_length(&reply)};
}

// Asks selection owners for their text over a connection of its own, which Qt's event handling never sees.
class Requestor
{
public:
    // The one requestor of the process, connected at the first question and again after the connection broke;
    // nullptr when the display cannot be opened.
    static Requestor *instance();

    std::optional<QString> ask(xcb_atom_t selection, Clock::time_point deadline);
    xcb_atom_t atom(Atom atom) const { return m_atoms[atom]; }

private:
    explicit Requestor(xcb_connection_t *connection);
    bool connected() const { return !xcb_connection_has_error(m_connection.get()); }
    Owned<xcb_generic_event_t> nextEvent(xcb_window_t window, int type, Clock::time_point deadline);
    Owned<xcb_get_property_reply_t> takeProperty(xcb_window_t window);
    std::optional<QString> receive(xcb_window_t window, Clock::time_point deadline);

    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    std::array<xcb_atom_t, AtomCount> m_atoms {};
};

Requestor *Requestor::instance()
{
    static std::unique_ptr<Requestor> requestor;
    if (!requestor || !requestor->connected()) {
        requestor.reset(new Requestor(xcb_connect(nullptr, nullptr)));
    }
    return requestor->connected() && requestor->m_root != XCB_WINDOW_NONE ? requestor.get() : nullptr;
}

Requestor::Requestor(xcb_connection_t *connection)
    : m_connection(connection, &xcb_disconnect)
{
    if (!connected()) {
        return;
    }
    static constexpr std::array<const char *, AtomCount> names {"CLIPBOARD", "UTF8_STRING", "INCR",
                                                                "MIRTAVO_OFFERED_TEXT"};
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies {};
    for (size_t index = 0; index < names.size(); ++index) {
        cookies[index] = xcb_intern_atom(connection, 0, uint16_t(std::strlen(names[index])), names[index]);
    }
    for (size_t index = 0; index < names.size(); ++index) {
        const Owned<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[index], nullptr),
                                                   &std::free);
        if (!reply) {
            return;
        }
        m_atoms[index] = reply->atom;
    }
    // Any root serves as the parent of a window that is never shown.
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

std::optional<QString> Requestor::ask(xcb_atom_t selection, Clock::time_point deadline)
{
    xcb_connection_t *c = m_connection.get();
    // A window for this question alone. One that had no answer in time stays until the program ends: an owner
    // answering late writes to it, where nothing reads, rather than to a window that is gone, which some owners
    // (xclip for one) take for a fatal error and end, taking their text with them.
    const xcb_window_t window = xcb_generate_id(c);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, 0, window, m_root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT,
                      XCB_CW_EVENT_MASK, &events);
    xcb_convert_selection(c, window, selection, atom(Utf8String), atom(Destination), XCB_CURRENT_TIME);
    xcb_flush(c);
    const Owned<xcb_generic_event_t> answer = nextEvent(window, XCB_SELECTION_NOTIFY, deadline);
    if (!answer) {
        return std::nullopt;
    }
    // No property means no owner, or an owner without text.
    const bool refused = reinterpret_cast<const xcb_selection_notify_event_t &>(*answer).property == XCB_ATOM_NONE;
    std::optional<QString> text = refused ? std::nullopt : receive(window, deadline);
    // Once the owner has said all it will, the window goes.
    if (refused || text) {
        xcb_destroy_window(c, window);
        xcb_flush(c);
    }
    return text;
}

std::optional<QString> Requestor::receive(xcb_window_t window, Clock::time_point deadline)
{
    const Owned<xcb_get_property_reply_t> first = takeProperty(window);
    if (!first) {
        return std::nullopt;
    }
    if (first->type != atom(Incr)) {
        return first->format == 8 ? std::optional(QString::fromUtf8(bytes(*first))) : std::nullopt;
    }
    // Deleting the INCR property asked for the first piece; each piece taken asks for the next, and an empty one
    // ends the text.
    QByteArray text;
    for (;;) {
        const Owned<xcb_generic_event_t> event = nextEvent(window, XCB_PROPERTY_NOTIFY, deadline);
        if (!event) {
            return std::nullopt;
        }
        const auto &change = reinterpret_cast<const xcb_property_notify_event_t &>(*event);
        if (change.atom != atom(Destination) || change.state != XCB_PROPERTY_NEW_VALUE) {
            continue;
        }
        const Owned<xcb_get_property_reply_t> piece = takeProperty(window);
        if (!piece || (piece->format != 8 && piece->value_len > 0)) {
            return std::nullopt;
        }
        if (piece->value_len == 0) {
            return QString::fromUtf8(text);
        }
        text.append(bytes(*piece));
        if (text.size() > longestText) {
            return std::nullopt;
        }
    }
}

// The next event of that type for that window, or nullptr once the deadline has passed or the connection broke.
// Events for the windows of earlier questions are late answers, and are dropped. Only the X server answers the other
// requests made here, which every action of the window waits for anyway.
Owned<xcb_generic_event_t> Requestor::nextEvent(xcb_window_t window, int type, Clock::time_point deadline)
{
    xcb_connection_t *c = m_connection.get();
    for (;;) {
        if (Owned<xcb_generic_event_t> event {xcb_poll_for_event(c), &std::free}) {
            const bool ours = eventType(*event) == XCB_SELECTION_NOTIFY
                ? reinterpret_cast<const xcb_selection_notify_event_t &>(*event).requestor == window
                : eventType(*event) == XCB_PROPERTY_NOTIFY
                    && reinterpret_cast<const xcb_property_notify_event_t &>(*event).window == window;
            if (ours && eventType(*event) == type) {
                return event;
            }
            continue;
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || !connected()) {
            return {nullptr, &std::free};
        }
        pollfd descriptor {xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&descriptor, 1, int(left));
    }
}

// Reads and deletes the property the owner wrote; nullptr when it is gone or longer than any text compared.
Owned<xcb_get_property_reply_t> Requestor::takeProperty(xcb_window_t window)
{
    xcb_connection_t *c = m_connection.get();
    Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            c,
            xcb_get_property(c, 1, window, atom(Destination), XCB_GET_PROPERTY_TYPE_ANY, 0, uint32_t(longestText / 4)),
            nullptr),
        &std::free);
    if (reply && reply->bytes_after > 0) {
        reply.reset();
    }
    return reply;
}

// Another program's clipboard is read over a connection of our own, with a deadline: Qt's own reading waits up to five
// seconds for every answer it needs, and as long as a transfer keeps trickling in, so an owner that is stopped, hung
// or slow over a remote display would stop the window with it.
class X11ClipboardSystem final : public ClipboardSystem
{
public:
    std::optional<QString> offeredText(QClipboard::Mode mode) const override
    {
        const QClipboard &clipboard = *QGuiApplication::clipboard();
        if (mode == QClipboard::Selection ? clipboard.ownsSelection() : clipboard.ownsClipboard()) {
            return ClipboardSystem::offeredText(mode);
        }
        // Long enough for an owner on this machine or a near one, short enough that the window does not seem to stop,
        // though the exit asks for the clipboard and the selection in turn. An owner that does not answer in time
        // keeps what it holds.
        constexpr std::chrono::milliseconds foreignOwnerDeadline(100);
        const Clock::time_point end = Clock::now() + foreignOwnerDeadline;
        Requestor *requestor = Requestor::instance();
        if (!requestor) {
            return std::nullopt;
        }
        return requestor->ask(mode == QClipboard::Selection ? xcb_atom_t(XCB_ATOM_PRIMARY) : requestor->atom(Clipboard),
                              end);
    }

    // Pasting reads another program's text with the deadline, and what a box copies is marked from the first moment.
    bool textBoxesCopyThemselves() const override { return true; }
};

} // namespace

ClipboardSystem &x11ClipboardSystem()
{
    static X11ClipboardSystem x11;
    return x11;
}
