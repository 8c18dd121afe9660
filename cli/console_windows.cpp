// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "console.h"

#include <QLocale>

#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

bool isConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// A console shows UTF-16 whatever its code page, so text for the screen goes to it as such; the console's own
// settings stay as the user left them.
bool writeConsole(HANDLE console, const QString &text)
{
    const auto *units = reinterpret_cast<const wchar_t *>(text.utf16());
    qsizetype left = text.size();
    while (left > 0) {
        DWORD written = 0;
        const DWORD piece = DWORD(std::min<qsizetype>(left, 16 * 1024));
        if (!WriteConsoleW(console, units, piece, &written, nullptr) || written == 0) {
            return false;
        }
        units += written;
        left -= written;
    }
    return true;
}

bool writeStream(FILE *stream, DWORD handleName, QByteArrayView bytes)
{
    static const bool outputIsConsole = isConsole(GetStdHandle(STD_OUTPUT_HANDLE));
    static const bool errorIsConsole = isConsole(GetStdHandle(STD_ERROR_HANDLE));
    const bool console = handleName == STD_OUTPUT_HANDLE ? outputIsConsole : errorIsConsole;
    if (console) {
        std::fflush(stream);
        return writeConsole(GetStdHandle(handleName), QString::fromUtf8(bytes));
    }
    return std::fwrite(bytes.data(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
}

} // namespace

// In text mode the C runtime would write every \n as \r\n into pipes and files, and read a special-character file or a
// word list from standard input with its CR LF made LF and cut at a Ctrl+Z. Unbuffered, each piece of output the
// program hands over, whole lines, goes out in one write.
void prepareConsole()
{
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
}

bool writeOutput(QByteArrayView bytes)
{
    return writeStream(stdout, STD_OUTPUT_HANDLE, bytes);
}

bool finishOutput()
{
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

// A console shows UTF-16 whatever its code page, and pipes and files take UTF-8.
QByteArray messageBytes(const QString &text)
{
    return text.toUtf8();
}

void writeError(const QString &line)
{
    writeStream(stderr, STD_ERROR_HANDLE, QByteArray(line.toUtf8() + '\n'));
}

// The user's display language, which is what Windows shows its own messages in.
Language messageLanguage()
{
    const QString first = QLocale::system().uiLanguages().value(0);
    const bool czech = first == u"cs" || first.startsWith(u"cs-") || first.startsWith(u"cs_");
    return czech ? Language::Czech : Language::English;
}
