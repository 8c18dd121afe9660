/*
 * Chooses fixed texts by language number and keeps no state; any number other than English gets
 * the Czech ones.
 */
#include "spokennames.h"

#include "popisky.h"

SpokenNames spokenNames(int Jazyk)
{
    if (Jazyk == English) {
        // Filled by position, so the order must follow the struct's fields: swapped texts would
        // still compile.
        return {QStringLiteral("Largest number of characters"),
                QStringLiteral("Copy each new password to the Clipboard"), QStringLiteral("Pronounceable password")};
    }
    return {QStringLiteral("Největší počet znaků"), QStringLiteral("Kopírovat každé nové heslo do Schránky"),
            QStringLiteral("Vyslovitelné heslo")};
}

QString badgeName(int Jazyk)
{
    return Jazyk == English ? QStringLiteral("Language: English. Switch to Czech")
                            : QStringLiteral("Jazyk: čeština. Přepnout do angličtiny");
}
