#include "spokennames.h"

#include "popisky.h"

SpokenNames spokenNames(int Jazyk)
{
    if (Jazyk == English) {
        return {QStringLiteral("Largest number of characters"),
                QStringLiteral("Auto-copy is off: copy each new password to the Clipboard"),
                QStringLiteral("Auto-copy is on: stop copying passwords to the Clipboard"),
                QStringLiteral("Pronounceable password")};
    }
    return {QStringLiteral("Největší počet znaků"),
            QStringLiteral("Automatické kopírování je vypnuto: kopírovat každé nové heslo do Schránky"),
            QStringLiteral("Automatické kopírování je zapnuto: přestat kopírovat hesla do Schránky"),
            QStringLiteral("Vyslovitelné heslo")};
}

QString badgeName(int Jazyk)
{
    return Jazyk == English ? QStringLiteral("Language: English. Switch to Czech")
                            : QStringLiteral("Jazyk: čeština. Přepnout do angličtiny");
}
