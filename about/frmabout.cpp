#include "frmabout.h"

#include "cancelbutton.h"
#include "controlarray.h"
#include "dialogborder.h"
#include "fonts.h"
#include "icons.h"
#include "twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVersionNumber>

FrmAbout::FrmAbout(QWidget *owner)
    : QDialog(owner)
    , m_image1(new QLabel(this))
    , m_lblInfo(new ControlArray<QLabel>(QStringLiteral("lblInfo"), this))
    , m_cmdOK(new QPushButton(QStringLiteral("OK"), this))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("O aplikaci"));
    setFixedDialogBorder(this, Qt::Dialog, 5160, 1830);
    setWindowModality(Qt::ApplicationModal);
    // A title-bar close discards the window; OK only hides it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(interfaceFont(QStringLiteral("MS Sans Serif"), 8.25));

    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(toPixels(Twips {240, 240, 480, 480}));
    m_image1->setPixmap(
        iconFromResources(QStringLiteral("about-key"), {32, 64}).pixmap(QSize(32, 32), devicePixelRatioF()));
    m_image1->setAccessibleName(QStringLiteral("Klíč"));

    const auto addLine = [this](int index, const Twips &place, const QString &text) {
        QLabel *line = m_lblInfo->add(index, new QLabel(text, this));
        line->setGeometry(toPixels(place));
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return line;
    };
    addLine(0, {1200, 240, 4095, 255}, QString())
        ->setFont(interfaceFont(QStringLiteral("MS Sans Serif"), 8.25, QFont::Bold));
    addLine(1, {1200, 480, 4095, 255}, QStringLiteral("© 2026 The Mirtavo authors"));
    addLine(3, {1200, 720, 4095, 255}, QStringLiteral("https://mirtavo.example.org"));
    addLine(2, {1200, 960, 4095, 255}, QStringLiteral("mirtavo@mirtavo.example.org"));

    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(toPixels(Twips {3840, 1320, 1095, 375}));
    m_cmdOK->setDefault(true);
    setCancelButton(this, m_cmdOK);
    connect(m_cmdOK, &QPushButton::clicked, this, &QWidget::hide);

    load();
}

void FrmAbout::load()
{
    (*m_lblInfo)[0]->setText(titleLine(QGuiApplication::applicationDisplayName(),
                                       QVersionNumber::fromString(QGuiApplication::applicationVersion())));
}

QString FrmAbout::titleLine(const QString &title, const QVersionNumber &version)
{
    return QStringLiteral("%1 %2.%3%4")
        .arg(title)
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}
