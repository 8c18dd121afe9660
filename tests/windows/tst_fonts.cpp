// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// The windows are laid out for Segoe UI. Real Windows has it; under Wine a font of the same widths must stand in,
// or the captions that fit on Windows would not fit here and the widget tests would test another layout.

#include "fonts.h"

#include <QFontInfo>
#include <QTest>

class TestFonts : public QObject
{
    Q_OBJECT

private slots:
    void segoeUiOrAStandInOfItsWidths_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<qreal>("pointSize");
        QTest::addColumn<int>("weight");
        QTest::newRow("controls") << "Segoe UI" << 9.75 << int(QFont::Normal);
        QTest::newRow("password") << "Segoe UI Semibold" << 14.25 << int(QFont::DemiBold);
    }

    void segoeUiOrAStandInOfItsWidths()
    {
        QFETCH(QString, family);
        QFETCH(qreal, pointSize);
        QFETCH(int, weight);
        const QString drawn = QFontInfo(interfaceFont(family, pointSize, QFont::Weight(weight))).family();
        qInfo("%s is drawn in %s", qPrintable(family), qPrintable(drawn));
        QVERIFY2(QStringList(
                     {family, QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")})
                     .contains(drawn),
                 qPrintable(drawn));
    }
};

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
