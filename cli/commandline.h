#pragma once

// What mirtavo-cli's arguments ask for, read strictly: a value that is not what its option takes is a usage error,
// never a guess.

#include "passwordgenerator.h"
#include "popisky.h"

#include <QString>
#include <QStringList>

#include <optional>

struct Request
{
    // What the window shows at start, changed by the options; the bounds are whole numbers of 0 to 32767.
    PasswordSettings settings;
    qint64 count = 1;
    bool entropy = false;
    // The file named by --specials-file; without it SpecChar.txt is looked for as the window looks for it.
    std::optional<QString> specialsFile;
};

struct CommandLine
{
    enum class Action { Generate, Help, Version, UsageError };
    Action action = Action::Generate;
    Request request;
    // For a usage error: what is wrong, naming the option or the argument.
    QString error;
};

// arguments begin with the program's own name, as QCoreApplication::arguments() gives them.
CommandLine readCommandLine(const QStringList &arguments, Language language);

// Every option with what it does, the rules that hold for all of them and the exit statuses.
QString helpText(Language language);
