/*
 * Builds the About dialog from a constant table: each row becomes a picture, a text label or the
 * button, gets its place in pixels, and is filed either in the label array or under its own object
 * name. The title label has no text in the table, so the load step writes it from the
 * application's display name and version once the loop has created that label. The OK button
 * pointer also comes out of the loop, and everything that uses it has to stay below.
 */
#include "frmabout.h"

#include "frmabouttable.h"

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
    , m_lblInfo(new ControlArray<QLabel>(QStringLiteral("lblInfo"), this))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("O aplikaci"));
    setFixedDialogBorder(this, Qt::Dialog, FrmAboutWidth, FrmAboutHeight);
    setWindowModality(Qt::ApplicationModal);
    // A title-bar close discards the window; OK only hides it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(interfaceFont(QStringLiteral("MS Sans Serif"), 8.25));

    for (const AboutRow &row : frmAboutControls) {
        const QString text = row.text ? QString::fromUtf16(row.text) : QString();
        QWidget *control = nullptr;
        switch (row.kind) {
        case AboutKind::Picture: {
            auto *picture = new QLabel(this);
            picture->setPixmap(
                iconFromResources(QStringLiteral("about-key"), {32, 64}).pixmap(QSize(32, 32), devicePixelRatioF()));
            picture->setAccessibleName(QStringLiteral("Klíč"));
            control = picture;
            break;
        }
        case AboutKind::Line: {
            auto *line = new QLabel(text, this);
            line->setTextInteractionFlags(Qt::TextSelectableByMouse);
            control = line;
            break;
        }
        case AboutKind::Button:
            control = m_cmdOK = new QPushButton(text, this);
            break;
        }
        // A name such as "lblInfo(3)" carries its index, so the array is filled by that index and
        // not by table order, where 3 stands before 2.
        if (const std::optional<ArrayElement> element = arrayElement(row.name)) {
            m_lblInfo->addElement(element->index, control);
        } else {
            control->setObjectName(QString::fromLatin1(row.name.data(), qsizetype(row.name.size())));
        }
        control->setGeometry(toPixels(row.place));
        if (row.bold) {
            control->setFont(interfaceFont(QStringLiteral("MS Sans Serif"), 8.25, QFont::Bold));
        }
    }

    // The pointer is set only by a Button row; without one in the table it would still be null
    // here.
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
    // A component the version lacks counts as 0, so 2.4 gives "2.40" and 2.4.1 gives "2.41".
    return QStringLiteral("%1 %2.%3%4")
        .arg(title)
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}
