/*
 * Splits a dotted version string into three numbers.
 */
#include "appinfo.h"

#include <QCoreApplication>
#include <QStringList>

ApplicationVersion parseVersion(const QString &version)
{
    const QStringList parts = version.split(u'.');
    // at() needs an index within the list, so "1.2" skips it for the third part and gives 1, 2, 0.
    const auto part = [&parts](int index) { return index < parts.size() ? parts.at(index).toInt() : 0; };
    return {part(0), part(1), part(2)};
}

ApplicationVersion applicationVersion()
{
    return parseVersion(QCoreApplication::applicationVersion());
}
