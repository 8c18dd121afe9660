#include "icons.h"

#include <QImageReader>
#include <QPixmap>

QIcon iconFromResources(const QString &name, std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes) {
        // The format is known, so the built-in PNG reader takes the file at once; left to guess, Qt would load
        // every image-format plugin (SVG, JPEG, GIF …) at start-up only to ask each whether it reads PNG.
        QImageReader reader(QStringLiteral(":/icons/%1-%2.png").arg(name).arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}
