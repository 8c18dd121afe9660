#include "commandline.h"
#include "console.h"
#include "run.h"

#include <QCoreApplication>

#include <clocale>

namespace {

// Help and version go to standard output, as any program's do, as text for the user rather than data.
int print(const QString &text, Language language)
{
    return writeOutput(messageBytes(text)) && finishOutput() ? Done : writeFailed(language);
}

} // namespace

int main(int argc, char *argv[])
{
    // The special-character file is 8-bit text in the locale's encoding, which the C library decodes.
    std::setlocale(LC_CTYPE, "");

    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("mirtavo-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MIRTAVO_VERSION));
    prepareConsole();

    const Language language = messageLanguage();
    const CommandLine commandLine = readCommandLine(QCoreApplication::arguments(), language);
    switch (commandLine.action) {
    case CommandLine::Action::UsageError:
        writeError(usageErrorLine(commandLine.error, language));
        return UsageError;
    case CommandLine::Action::Help:
        return print(helpText(language), language);
    case CommandLine::Action::Version:
        return print(QStringLiteral("mirtavo-cli %1\n").arg(QCoreApplication::applicationVersion()), language);
    case CommandLine::Action::Generate:
        break;
    }
    return run(commandLine.request, language);
}
