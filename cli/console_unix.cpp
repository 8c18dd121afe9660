// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "console.h"

#include <QByteArray>

#include <cerrno>
#include <csignal>

#include <iconv.h>
#include <langinfo.h>
#include <unistd.h>

namespace {

volatile sig_atomic_t writing = 0;
volatile sig_atomic_t pendingSignal = 0;
bool outputFailed = false;

// A signal that asks the program to end while a piece of output is being written waits until the piece is out, so
// that the output ends at the end of a line; at any other time, or when it comes a second time, it ends the program
// at once, as it would without this handler.
void onEndSignal(int number)
{
    if (writing && !pendingSignal) {
        pendingSignal = number;
        return;
    }
    std::signal(number, SIG_DFL);
    std::raise(number);
}

// Text for the user's terminal in the locale's encoding, through the C library, which knows it (Qt's own is UTF-8 on
// every Unix); a character the encoding lacks becomes its likeness ("„" a plain quote) or a question mark. UTF-8 and
// the C locale's ASCII, which says nothing of the terminal, keep UTF-8 as standard output does.
QByteArray inLocaleEncoding(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    const QByteArray codeset = nl_langinfo(CODESET);
    if (codeset == "UTF-8" || codeset == "ANSI_X3.4-1968") {
        return utf8;
    }
    const iconv_t conversion = iconv_open(QByteArray(codeset + "//TRANSLIT").constData(), "UTF-8");
    if (conversion == iconv_t(-1)) {
        return utf8;
    }
    QByteArray input = utf8;
    QByteArray output(input.size() * 4 + 4, '\0');
    char *in = input.data();
    size_t inLeft = size_t(input.size());
    char *out = output.data();
    size_t outLeft = size_t(output.size());
    while (inLeft > 0 && outLeft > 0) {
        if (iconv(conversion, &in, &inLeft, &out, &outLeft) != size_t(-1)) {
            continue;
        }
        if (errno != EILSEQ && errno != EINVAL) {
            break;
        }
        // One character without even a likeness: a question mark for the whole UTF-8 sequence.
        *out++ = '?';
        --outLeft;
        do {
            ++in;
            --inLeft;
        } while (inLeft > 0 && (uchar(*in) & 0xC0) == 0x80);
    }
    iconv_close(conversion);
    output.truncate(out - output.data());
    return output;
}

} // namespace

void prepareConsole()
{
    struct sigaction action
    {
    };
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before
        {
        };
        // A signal ignored when the program started (nohup, a background job) stays ignored.
        if (sigaction(number, nullptr, &before) == 0 && before.sa_handler != SIG_IGN) {
            sigaction(number, &action, nullptr);
        }
    }
}

// Straight to the descriptor, past stdio, which would cut the piece at its own buffer's size, inside a line.
bool writeOutput(QByteArrayView bytes)
{
    writing = 1;
    const char *next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, next, size_t(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            outputFailed = true;
            break;
        }
        next += written;
        left -= written;
    }
    writing = 0;
    if (pendingSignal) {
        std::signal(pendingSignal, SIG_DFL);
        std::raise(pendingSignal);
    }
    return left == 0;
}

bool finishOutput()
{
    return !outputFailed;
}

QByteArray messageBytes(const QString &text)
{
    return inLocaleEncoding(text);
}

void writeError(const QString &line)
{
    const QByteArray bytes = inLocaleEncoding(line) + '\n';
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(STDERR_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        done += written;
    }
}

// The locale's messages category as POSIX orders its variables: the first one set decides.
Language messageLanguage()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray value = qgetenv(name);
        // An empty variable counts as unset, so the next is tried.
        if (!value.isEmpty()) {
            // The separator keeps longer codes out: cs_CZ.UTF-8 is Czech, csb_PL is not.
            const bool czech
                = value == "cs" || value.startsWith("cs_") || value.startsWith("cs.") || value.startsWith("cs@");
            return czech ? Language::Czech : Language::English;
        }
    }
    return Language::English;
}
