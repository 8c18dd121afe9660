// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// The caption table: every translatable text of the main window, one column per language, each row bound to the
// control it captions by that control's object name.

#include <QString>

#include <array>
#include <string_view>

enum class Language { Czech, English };

// A third column exists but is never filled or applied.
constexpr int LanguageColumns = 3;
constexpr int CaptionRows = 21;
// Rows 0 to 13 carry texts; the rest stay empty.
constexpr int UsedCaptionRows = 14;

constexpr int column(Language language)
{
    return static_cast<int>(language);
}

using Popisky = std::array<std::array<QString, CaptionRows>, LanguageColumns>;

enum class CaptionKind { Caption, Tooltip };

struct CaptionRow
{
    // The object name of the control the row belongs to.
    std::string_view control;
    CaptionKind kind;
    const char16_t *czech;
    const char16_t *english;
};

// "&" marks the access key of a caption. Within each language every key is unique.
constexpr std::array<CaptionRow, UsedCaptionRows> captionRows {{
    {"frmParametry", CaptionKind::Caption, u"Parametry hesla", u"Parameters"},
    {"chkParametr(0)", CaptionKind::Caption, u"Použít &písmena", u"&Characters"},
    {"optZnaky(0)", CaptionKind::Caption, u"jen &malé", u"&lowercase"},
    {"optZnaky(1)", CaptionKind::Caption, u"jen &velká", u"&UPPERCASE"},
    {"optZnaky(2)", CaptionKind::Caption, u"malá &i velká", u"&both"},
    {"chkParametr(1)", CaptionKind::Caption, u"Použít čí&sla", u"&Numbers"},
    {"chkParametr(2)", CaptionKind::Caption, u"Použít spe&ciální znaky", u"&Special characters"},
    {"chkParametr(3)", CaptionKind::Caption, u"Musí &začínat písmenem", u"Character &first"},
    {"lblInfo(1)", CaptionKind::Caption, u"P&očet znaků hesla:", u"Characters in passw&ord:"},
    {"lblInfo(0)", CaptionKind::Caption, u"&Heslo:", u"&Password:"},
    {"cmdGenerate", CaptionKind::Caption, u"&Generuj", u"&Generate"},
    {"cmdStorno", CaptionKind::Caption, u"Konec", u"Cancel"},
    {"cmdAbout", CaptionKind::Caption, u"O &aplikaci", u"&About"},
    {"imgCopy(1)", CaptionKind::Tooltip, u"Kopírovat heslo do Schránky", u"Copy password to Clipboard"},
}};

// Fills rows 0 to 13 of the Czech and English columns, then empties rows 14 to 20 of both.
void Texty(Popisky &popisky);
