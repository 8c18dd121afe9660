// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// Another Windows program, as the clipboard tests need one: it reads the clipboard the way any Win32 program does,
// puts a text of its own there, and closes a window the way its title bar does. Plain Win32, no Qt, so that what
// it sees is what every other program sees.
//
//   winclip dump            prints one line per format: "format ID NAME SIZE HEX", then "text UTF8-HEX" for
//                           CF_UNICODETEXT, or "empty" when the clipboard holds nothing
//   winclip set TEXT        places TEXT as CF_UNICODETEXT, owned by no window
//   winclip close TITLE     asks the top-level window of that caption to close, as its title bar's X does

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string hex(const void *data, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    const auto *bytes = static_cast<const unsigned char *>(data);
    for (size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text.empty() ? "-" : text;
}

std::string utf8(const wchar_t *text, size_t length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, int(length), nullptr, 0, nullptr, nullptr);
    std::string result(size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, int(length), result.data(), size, nullptr, nullptr);
    return result;
}

// Another program may hold the clipboard open for a moment.
bool openClipboard()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (OpenClipboard(nullptr)) {
            return true;
        }
        Sleep(20);
    }
    std::fprintf(stderr, "winclip: OpenClipboard failed (%lu)\n", GetLastError());
    return false;
}

int dump()
{
    if (!openClipboard()) {
        return 1;
    }
    bool any = false;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
        any = true;
        char name[256] = "-";
        // Only registered formats have a name; the predefined ones (CF_UNICODETEXT is 13) are known by number.
        if (GetClipboardFormatNameA(format, name, sizeof name) == 0) {
            std::snprintf(name, sizeof name, "-");
        }
        std::string size = "-", bytes = "-";
        if (format >= 0xC000) {
            if (HANDLE handle = GetClipboardData(format)) {
                const SIZE_T length = GlobalSize(handle);
                if (const void *data = GlobalLock(handle)) {
                    size = std::to_string(length);
                    bytes = hex(data, length);
                    GlobalUnlock(handle);
                }
            }
        }
        std::printf("format %u %s %s %s\n", format, name, size.c_str(), bytes.c_str());
    }
    if (HANDLE handle = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *text = static_cast<const wchar_t *>(GlobalLock(handle))) {
            const std::string line = utf8(text, wcslen(text));
            std::printf("text %s\n", hex(line.data(), line.size()).c_str());
            GlobalUnlock(handle);
        }
    }
    if (!any) {
        std::printf("empty\n");
    }
    CloseClipboard();
    return 0;
}

int set(const std::wstring &characters)
{
    const SIZE_T size = (characters.size() + 1) * sizeof(wchar_t);
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, size);
    if (!handle) {
        return 1;
    }
    std::memcpy(GlobalLock(handle), characters.c_str(), size);
    GlobalUnlock(handle);
    if (!openClipboard()) {
        GlobalFree(handle);
        return 1;
    }
    EmptyClipboard();
    const bool placed = SetClipboardData(CF_UNICODETEXT, handle) != nullptr;
    CloseClipboard();
    return placed ? 0 : 1;
}

int close(const std::wstring &title)
{
    HWND window = FindWindowW(nullptr, title.c_str());
    if (!window) {
        std::fprintf(stderr, "winclip: no window \"%s\"\n", utf8(title.c_str(), title.size()).c_str());
        return 1;
    }
    return PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0) ? 0 : 1;
}

} // namespace

int main()
{
    // The arguments as Windows has them, in UTF-16: the C runtime's argv is in the ANSI code page.
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"dump" && argc == 2) {
        return dump();
    }
    if (command == L"set" && argc == 3) {
        return set(argv[2]);
    }
    if (command == L"close" && argc == 3) {
        return close(argv[2]);
    }
    std::fprintf(stderr, "usage: winclip dump | set TEXT | close TITLE\n");
    return 2;
}
