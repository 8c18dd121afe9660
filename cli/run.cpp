#include "run.h"

#include "console.h"
#include "entropy.h"
#include "messages.h"
#include "passwordplan.h"
#include "randomsource.h"
#include "specialcharacters.h"
#include "znaky.h"

#include <QCoreApplication>

namespace {

// Passwords are written in pieces of this size rather than a line at a time.
constexpr qsizetype outputPiece = 64 * 1024;

// Fills the pools, with the special characters of the file the request names, or of SpecChar.txt found as the window
// finds it; those are read only when they take part. Says on standard error why a file cannot be used.
bool fillPools(Znaky &znaky, const Request &request, Language language)
{
    SpecialCharacters specials;
    if (drawsSpecials(request.settings)) {
        if (request.specialsFile) {
            specials = readSpecialCharacters({*request.specialsFile});
            if (!specials.found) {
                writeError(programPrefix() + fileAttemptText(specials.attempts.constFirst(), language));
                return false;
            }
        } else {
            specials = readSpecialCharacters(specialCharacterFileCandidates(QCoreApplication::applicationDirPath()));
            if (!specials.found) {
                QStringList attempts;
                for (const FileAttempt &attempt : std::as_const(specials.attempts)) {
                    attempts.append(fileAttemptText(attempt, language));
                }
                writeError(
                    programPrefix()
                    + message(Message::CliSpecCharUnreadable, language).arg(attempts.join(QStringLiteral("; "))));
                return false;
            }
        }
    }
    const LeftOutCharacters leftOut = znaky.fill(specials.characters);
    if (!leftOut.isEmpty()) {
        writeError(programPrefix() + specialCharactersLeftOutMessage(language, specials.path, leftOut));
    }
    return true;
}

// Each password takes a fresh key from the system, as each Generate does in the window, so that no password says
// anything about another; a key costs about a microsecond.
ExitStatus writePasswords(const Znaky &znaky, const Request &request, Language language)
{
    SodiumRandomSource random;
    const PasswordGenerator generator(znaky, random);
    QByteArray output;
    output.reserve(outputPiece * 2);
    for (qint64 written = 0; written < request.count; ++written) {
        output += generator.generate(request.settings).password.toUtf8();
        output += '\n';
        if (output.size() >= outputPiece) {
            if (!writeOutput(output)) {
                return writeFailed(language);
            }
            output.resize(0);
        }
    }
    if (!writeOutput(output) || !finishOutput()) {
        return writeFailed(language);
    }
    return Done;
}

ExitStatus writeEntropy(const Znaky &znaky, const Request &request, Language language)
{
    const Entropy entropy = passwordEntropy(PasswordPlan(znaky, request.settings));
    if (!entropy.exact) {
        writeError(programPrefix() + message(Message::CliEntropyUpperBound, language));
    }
    // The figures are data for scripts, so they read the same in every language, with a point for the decimals.
    const QString figures
        = QStringLiteral("Shannon entropy: %1 bits\nmin-entropy: %2 bits\n")
              .arg(QString::number(entropy.shannon, 'f', 2), QString::number(entropy.minimum, 'f', 2));
    if (!writeOutput(figures.toUtf8()) || !finishOutput()) {
        return writeFailed(language);
    }
    return Done;
}

} // namespace

QString programPrefix()
{
    return QStringLiteral("mirtavo-cli: ");
}

ExitStatus writeFailed(Language language)
{
    writeError(programPrefix() + message(Message::CliWriteFailed, language));
    return FileUnusable;
}

ExitStatus run(const Request &request, Language language)
{
    Znaky znaky;
    if (!fillPools(znaky, request, language)) {
        return FileUnusable;
    }
    return request.entropy ? writeEntropy(znaky, request, language) : writePasswords(znaky, request, language);
}
