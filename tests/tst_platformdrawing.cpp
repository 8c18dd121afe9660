// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "edgestyle.h"
#include "icons.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QPainter>
#include <QStyle>
#include <QTest>

namespace {

// Compares the program's own drawing of group frames and icons with what Qt draws, pixel by pixel,
// and checks that it loads no image-format plugin. Widgets are rendered into images whose size in
// pixels is multiplied by the scale, so a frame of 321 by 161 becomes 642 by 322 at scale 2. The
// image is first filled with the window colour, so that no pixel is left undefined.
QImage rendered(QWidget &widget, qreal scale)
{
    QImage image(widget.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(widget.palette().color(QPalette::Window));
    widget.render(&image);
    return image;
}

} // namespace

class TestPlatformDrawing : public QObject
{
    Q_OBJECT

private slots:
    // Slots run in the order declared, so this one has to stay at the top.
    void noImagePluginIsLoaded();
    void groupFrameLooksAsBefore_data();
    void groupFrameLooksAsBefore();
    void iconSizes_data();
    void iconSizes();
};

void TestPlatformDrawing::noImagePluginIsLoaded()
{
    // Runs first: the comparisons below draw with Fusion's own frame, which loads the plugins.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        QSKIP("this system does not list a process's libraries");
    }
    QGroupBox frame(QStringLiteral("Parametry hesla"));
    frame.resize(321, 161);
    drawGroupFrameWithoutPlugins(&frame);
    rendered(frame, 1.0);
    // Asking for a pixmap makes the icon actually deliver a picture, so the check below covers its
    // decoding too.
    iconFromResources(QStringLiteral("copy"), {16, 32, 48}).pixmap(16, 16);
    // The list of mappings is produced as it is read, so it shows the libraries loaded by now
    // although the file was opened before the drawing.
    QVERIFY2(!maps.readAll().contains("imageformats"), "an image-format plugin was loaded");
}

void TestPlatformDrawing::groupFrameLooksAsBefore_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<qreal>("scale");

    // Taller than the 96 lines at which the painter would hand the blend to its threads.
    QTest::newRow("titled") << "Parametry hesla" << false << 1.0;
    QTest::newRow("titled, twice the scale") << "Parametry hesla" << false << 2.0;
    QTest::newRow("without title") << "" << false << 1.0;
    QTest::newRow("checkable") << "Parametry hesla" << true << 1.0;
}

void TestPlatformDrawing::groupFrameLooksAsBefore()
{
    QFETCH(QString, title);
    QFETCH(bool, checkable);
    QFETCH(qreal, scale);

    const auto box = [&] {
        auto frame = std::make_unique<QGroupBox>(title);
        frame->setCheckable(checkable);
        frame->resize(321, 161);
        return frame;
    };
    const auto fusion = box();
    const auto ours = box();
    drawGroupFrameWithoutPlugins(ours.get());
    // If both frames had the same style, the comparison below would hold without testing anything.
    QVERIFY(ours->style() != fusion->style());
    QCOMPARE(rendered(*ours, scale), rendered(*fusion, scale));
}

void TestPlatformDrawing::iconSizes_data()
{
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("16 on a plain screen") << QSize(16, 16) << 1.0 << QSize(16, 16);
    QTest::newRow("16 at twice the scale") << QSize(16, 16) << 2.0 << QSize(32, 32);
    QTest::newRow("16 at three times") << QSize(16, 16) << 3.0 << QSize(48, 48);
    QTest::newRow("24 takes the 32 scaled down") << QSize(24, 24) << 1.0 << QSize(24, 24);
    // The icon stops at its largest picture, so the expected size is 48 and not the 64 asked for.
    QTest::newRow("64 takes the largest, not scaled up") << QSize(64, 64) << 1.0 << QSize(48, 48);
}

void TestPlatformDrawing::iconSizes()
{
    QFETCH(QSize, requested);
    QFETCH(qreal, scale);
    QFETCH(QSize, expected);

    // What Qt's own icon of the same pictures gives, decoded all at once.
    QIcon eager;
    for (int side : {16, 32, 48}) {
        eager.addPixmap(QPixmap::fromImage(readPng(QStringLiteral(":/icons/copy-%1.png").arg(side))));
    }
    // The sides are given out of order on purpose of the check: the available sizes must still
    // match those of the icon filled in rising order.
    const QIcon icon = iconFromResources(QStringLiteral("copy"), {48, 16, 32});
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), eager.availableSizes());
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        const QImage drawn = icon.pixmap(requested, scale, mode).toImage();
        // Sizes are in device pixels: 16 at scale 3 must give an image 48 wide.
        QCOMPARE(drawn.size(), expected);
        QCOMPARE(drawn, eager.pixmap(requested, scale, mode).toImage());
    }
    // Makes sure that the disabled picture really differs, which the equality checks in the loop
    // cannot show.
    QVERIFY(icon.pixmap(requested, scale, QIcon::Disabled).toImage() != icon.pixmap(requested, scale).toImage());
}

// Widgets and pixmaps need the full QApplication that this macro sets up.
QTEST_MAIN(TestPlatformDrawing)
#include "tst_platformdrawing.moc"
