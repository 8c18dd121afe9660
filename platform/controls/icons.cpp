// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "icons.h"

#include <QApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <map>

namespace {

// Picks a size the way Qt's own icons do: the smallest that covers the request, else the largest there is; a
// bigger picture is scaled down, a smaller one is never scaled up.
class ResourceIconEngine final : public QIconEngine
{
public:
    ResourceIconEngine(const QString &name, QList<int> sizes)
        : m_name(name)
        , m_sizes(std::move(sizes))
    {
        // bestSide() relies on ascending order, for its search and for taking the last entry as
        // the largest.
        std::sort(m_sizes.begin(), m_sizes.end());
    }

    QSize actualSize(const QSize &size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        if (m_sizes.isEmpty()) {
            return {};
        }
        const int side = bestSide(size);
        QSize actual(side, side);
        // A request for 20x24 picks 32 from 16, 32 and 48, and reports 20x20, the square that fits
        // inside.
        if (actual.width() > size.width() || actual.height() > size.height()) {
            actual.scale(size, Qt::KeepAspectRatio);
        }
        return actual;
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State /*state*/) override
    {
        if (m_sizes.isEmpty()) {
            return {};
        }
        QPixmap pixmap = decoded(bestSide(size));
        if (pixmap.width() > size.width() || pixmap.height() > size.height()) {
            pixmap = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        if (mode == QIcon::Disabled) {
            QStyleOption option;
            option.palette = QApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
        }
        return pixmap;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The rect is in logical pixels and the PNGs in device pixels: a 16-pixel rect at ratio 2
        // asks for 32.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : qApp->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override
    {
        QList<QSize> sizes;
        for (int side : m_sizes) {
            sizes.append(QSize(side, side));
        }
        return sizes;
    }

    bool isNull() override { return m_sizes.isEmpty(); }
    QIconEngine *clone() const override { return new ResourceIconEngine(*this); }
    QString key() const override { return QStringLiteral("ResourceIconEngine"); }

private:
    // Needs a non-empty list, which callers check first. With 16, 32 and 48, a request for 20
    // gives 32 and one for 64 gives 48.
    int bestSide(const QSize &size) const
    {
        const auto covering = std::find_if(m_sizes.cbegin(), m_sizes.cend(),
                                           [&](int side) { return side >= size.width() && side >= size.height(); });
        return covering != m_sizes.cend() ? *covering : m_sizes.last();
    }

    // The reference stays valid as other sizes are added, because std::map does not move its
    // entries. A failed read is kept as a null pixmap and not tried again.
    const QPixmap &decoded(int side)
    {
        auto found = m_decoded.find(side);
        if (found == m_decoded.end()) {
            const QString path = QStringLiteral(":/icons/%1-%2.png").arg(m_name).arg(side);
            found = m_decoded.emplace(side, QPixmap::fromImage(readPng(path))).first;
        }
        return found->second;
    }

    QString m_name;
    QList<int> m_sizes;
    std::map<int, QPixmap> m_decoded;
};

} // namespace

QIcon iconFromResources(const QString &name, std::initializer_list<int> sizes)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new ResourceIconEngine(name, QList<int>(sizes)));
}

QImage readPng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
