// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// The texts Mirtavo shows or speaks of its own, beside the caption table, in the interface's languages.

#include "passwordgenerator.h"
#include "popisky.h"
#include "specialcharacters.h"

#include <QString>

enum class Message {
    LowerBoundOutOfRange,
    UpperBoundOutOfRange,
    SpecialCharactersUnreadable,
    FileNotFound,
    FileIsDirectory,
    FileNotReadable,
    FileReadFailed,
    FileNotRegular,
    FileLineTooLong,
    FileAccessDenied,
    FileLinkLoop,
    FileTooLarge,
    SpecialCharactersLeftOut,
    // Why characters were left out of the special characters.
    LeftOutControl,
    LeftOutFormat,
    LeftOutInvisible,
    LeftOutSeparator,
    LeftOutSurrogate,
    LeftOutUnassigned,
    LeftOutReplacement,
    LeftOutTooLong,
    // What a screen reader speaks for the controls whose caption says nothing (":)", a picture, a box without a
    // label of its own).
    UpperBoundName,
    // Both pictures of the copy toggle: it is one toggle that reports whether it is on.
    AutoCopyName,
    PronounceableName,
    // The badges are spoken in their own language, since each shows only while its language is current.
    BadgeName,
    // mirtavo-cli: its help, one row for each option, then the notes below the options.
    CliUsage,
    CliDescription,
    CliOptionsHeading,
    CliLengthHelp,
    CliLettersHelp,
    CliDigitsHelp,
    CliNoDigitsHelp,
    CliSpecialsHelp,
    CliSpecialsFileHelp,
    CliLetterFirstHelp,
    CliPronounceableHelp,
    CliEveryClassHelp,
    CliExcludeHelp,
    CliExcludeSimilarHelp,
    CliWordsHelp,
    CliSeparatorHelp,
    CliWordListHelp,
    CliCountHelp,
    CliEntropyHelp,
    CliHelpHelp,
    CliVersionHelp,
    CliEmptyPoolNote,
    CliSpecialsNote,
    CliEntropyNote,
    CliWordsNote,
    CliExitStatusNote,
    // mirtavo-cli's errors and notes, each one line on standard error.
    CliUnknownOption,
    CliMissingValue,
    CliUnexpectedValue,
    CliUnexpectedArgument,
    CliBadLength,
    CliLengthOutOfRange,
    CliBadCount,
    CliBadLetterCase,
    CliSpecCharUnreadable,
    CliWriteFailed,
    CliEntropyUpperBound,
    // The line of each usage error ends with this.
    CliSeeHelp,
    CliOptionsConflict,
    CliBadWords,
    CliSeparatorUntypeable,
    CliEveryClassTooShort,
    CliEveryClassSeldom,
    CliExcludeLeavesNoVowels,
    CliExcludeLeavesNoConsonants,
    CliNoLowercaseLeft,
    CliNoUppercaseLeft,
    CliNoDigitsLeft,
    CliNoSpecialsLeft,
    CliStandardInput,
    CliWordListUnreadable,
    CliNoWords,
    CliWordsLeftOut,
    CliPassphraseTooLong,
    CliEntropyUnchecked,
    CliPassphraseEntropyUpperBound,
    CliPassphraseEntropyUnchecked,
};

QString message(Message id, Language language);

QString boundOutOfRangeMessage(Language language, Bound bound);
// Why a special-character file could not be used, in a few words.
QString fileProblemText(FileProblem problem, Language language);
// One candidate that failed: its path, why, and the system's own words where it gave any.
QString fileAttemptText(const FileAttempt &attempt, Language language);
QString specialCharactersUnreadableMessage(Language language, const QList<FileAttempt> &attempts);
// Says how many characters of the special-character file at path were left out of the pool, and why.
QString specialCharactersLeftOutMessage(Language language, const QString &path, const LeftOutCharacters &leftOut);
