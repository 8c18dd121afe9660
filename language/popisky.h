#pragma once

// The caption table: every translatable text of the main window, one column per language.

#include <QString>

#include <array>

constexpr int Czech = 0;
constexpr int English = 1;
// A third column exists but is never filled or applied.
constexpr int LanguageColumns = 3;
constexpr int CaptionRows = 21;
// Rows 0 to 13 carry texts; the rest stay empty.
constexpr int UsedCaptionRows = 14;
// The last used row is a tooltip, not a caption.
constexpr int TooltipRow = 13;

using Popisky = std::array<std::array<QString, CaptionRows>, LanguageColumns>;

// Fills rows 0 to 13 of the Czech and English columns, then empties rows 14 to 20 of both.
void Texty(Popisky &popisky);
