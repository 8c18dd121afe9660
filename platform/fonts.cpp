#include "fonts.h"

#include <QStringList>

QFont interfaceFont(const QString &family, qreal pointSize, QFont::Weight weight)
{
    QFont font;
    // Liberation Sans and Arimo are within about one per cent of Segoe UI in width.
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}
