#include "popisky.h"

namespace {

struct Row
{
    const char16_t *czech;
    const char16_t *english;
};

// "&" marks the access key of a caption. Within each language every key is unique.
constexpr std::array<Row, UsedCaptionRows> rows {{
    {u"Parametry hesla", u"Parameters"}, // frame
    {u"Použít &písmena", u"&Characters"}, // letters box
    {u"jen &malé", u"&lowercase"}, // case: lowercase only
    {u"jen &velká", u"&UPPERCASE"}, // case: uppercase only
    {u"malá &i velká", u"&both"}, // case: both
    {u"Použít čí&sla", u"&Numbers"}, // digits box
    {u"Použít spe&ciální znaky", u"&Special characters"}, // specials box
    {u"Musí &začínat písmenem", u"Character &first"}, // first-letter box
    {u"P&očet znaků hesla:", u"Characters in passw&ord:"}, // length label
    {u"&Heslo:", u"&Password:"}, // password label
    {u"&Generuj", u"&Generate"}, // Generate
    {u"Konec", u"Cancel"}, // exit
    {u"O &aplikaci", u"&About"}, // About
    {u"Kopírovat heslo do Schránky", u"Copy password to Clipboard"}, // tooltip of the copy toggle when on
}};

} // namespace

void Texty(Popisky &popisky)
{
    for (int row = 0; row < UsedCaptionRows; ++row) {
        popisky[Czech][row] = QString::fromUtf16(rows[row].czech);
        popisky[English][row] = QString::fromUtf16(rows[row].english);
    }
    for (int row = UsedCaptionRows; row < CaptionRows; ++row) {
        popisky[Czech][row].clear();
        popisky[English][row].clear();
    }
}
