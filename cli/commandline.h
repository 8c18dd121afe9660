// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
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
    // The file named by --specials-file, "-" for standard input; without it SpecChar.txt is looked for as the window
    // looks for it.
    std::optional<QString> specialsFile;
    // The characters of --exclude and --exclude-similar, left out of every pool.
    QString excluded;
    // A passphrase of this many words instead of a password, when more than 0.
    int words = 0;
    // A hyphen: typed without Shift on English and Czech keyboards, no quotes in a shell, kept by forms that drop or
    // refuse spaces; and the EFF's list, four of whose words hold one, still splits one way with it.
    QString separator = QStringLiteral("-");
    // The file named by --wordlist, "-" for standard input; without it the EFF's list is looked for beside the program.
    std::optional<QString> wordList;
};

// What a passphrase is when only --separator or --wordlist asks for one: six words of the EFF's list, 77.5 bits.
constexpr int DefaultWords = 6;
// The look-alikes --exclude-similar leaves out.
inline constexpr char16_t SimilarCharacters[] = u"0O1lI|";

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
