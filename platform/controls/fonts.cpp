#include "fonts.h"

#include <QStringList>

QFont interfaceFont(const QString &family, qreal pointSize, QFont::Weight weight)
{
    QFont font;
    // Liberation Sans and Arimo have Arial's metrics, not Segoe UI's; a caption they make too wide is condensed
    // to fit (captionfit.h).
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}
