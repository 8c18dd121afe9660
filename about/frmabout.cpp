// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "frmabout.h"

#include "frmabouttable.h"

#include "cancelbutton.h"
#include "controlarray.h"
#include "dialogborder.h"
#include "fonts.h"
#include "formbuilder.h"
#include "icons.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QVersionNumber>

// Builds the fixed-size, application-modal About dialog from the control table. buildForm takes
// createControl as its factory, which turns a row into a picture, a line or the button; load then
// writes the title into the first label. m_cmdOK is set only while its row is being built, so the
// default button, Esc handling and click can be wired only after buildForm has returned.
FrmAbout::FrmAbout(QWidget *owner)
    : QDialog(owner)
    , m_lblInfo(new ControlArray<QLabel>(QStringLiteral("lblInfo"), this))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("O aplikaci"));
    setFixedDialogBorder(this, Qt::Dialog, FrmAboutWidth, FrmAboutHeight);
    setWindowModality(Qt::ApplicationModal);
    // A title-bar close discards the window; OK only hides it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(aboutFont());
    buildForm(frmAboutControls, {m_lblInfo}, [this](const AboutRow &row) { return createControl(row); });

    m_cmdOK->setDefault(true);
    setCancelButton(this, m_cmdOK);
    connect(m_cmdOK, &QPushButton::clicked, this, &QWidget::hide);

    load();
}

QWidget *FrmAbout::createControl(const AboutRow &row)
{
    // A row without text, such as lblInfo(0), starts out empty; load fills that label.
    const QString text = row.text ? QString::fromUtf16(row.text) : QString();
    switch (row.kind) {
    case AboutKind::Picture: {
        auto *picture = new QLabel(this);
        picture->setPixmap(
            iconFromResources(QStringLiteral("about-key"), {32, 64}).pixmap(QSize(32, 32), devicePixelRatioF()));
        picture->setAccessibleName(QStringLiteral("Klíč"));
        return picture;
    }
    case AboutKind::Line: {
        auto *line = new QLabel(text, this);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (row.bold) {
            line->setFont(aboutFont(QFont::Bold));
        }
        return line;
    }
    case AboutKind::Button:
        return m_cmdOK = new QPushButton(text, this);
    }
    // Each AboutKind returns inside the switch, so a new kind needs its own case there.
    Q_UNREACHABLE();
    return nullptr;
}

void FrmAbout::load()
{
    (*m_lblInfo)[0]->setText(titleLine(QGuiApplication::applicationDisplayName(),
                                       QVersionNumber::fromString(QGuiApplication::applicationVersion())));
}

QString FrmAbout::titleLine(const QString &title, const QVersionNumber &version)
{
    // Parts that a version lacks read as 0, so 1.1 gives the same "1.10" as 1.1.0.
    return QStringLiteral("%1 %2.%3%4")
        .arg(title)
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}
