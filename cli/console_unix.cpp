/*
 * Sends text through C stdio, where output may wait in stdout's buffer until finishOutput flushes
 * it, and takes the message language from the environment.
 */
#include "console.h"

#include <QByteArray>

#include <cstdio>

void prepareConsole() { }

bool writeOutput(QByteArrayView bytes)
{
    return std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
}

bool finishOutput()
{
    // An earlier failed write leaves the stream's error flag set even when this flush succeeds.
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

void writeError(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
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
