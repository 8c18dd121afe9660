// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "frmgenerate.h"

#include "frmgeneratetable.h"
#include "module1.h"

#include "accessibility.h"
#include "accessibletextbox.h"
#include "accessibletoggle.h"
#include "accesskeys.h"
#include "cancelbutton.h"
#include "clipboard.h"
#include "controlarray.h"
#include "dialogborder.h"
#include "edgestyle.h"
#include "flatbutton.h"
#include "fonts.h"
#include "formbuilder.h"
#include "frmabout.h"
#include "icons.h"
#include "languageswitch.h"
#include "messages.h"
#include "textboxclipboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// One picture of the copy toggle: no button face. Both pictures carry the toggle's value, so that whichever shows
// tells a screen reader whether auto-copy is on. Its spoken name says what the tooltip says; the picture that takes the
// focus as the toggle switches would otherwise be spoken a second time by its tooltip.
QToolButton *copyPicture(const QIcon &icon, QWidget *parent)
{
    auto *image = new FlatButton(parent);
    image->setIcon(icon);
    image->setIconSize(QSize(16, 16));
    image->setCheckable(true);
    image->setCursor(Qt::PointingHandCursor);
    speakWithoutTooltip(image);
    return image;
}

// The language badge: highlight colours, centred text.
QToolButton *badge(const QString &text, QWidget *parent)
{
    auto *badge = new FlatButton(parent);
    badge->setText(text);
    badge->setFont(controlFont());
    badge->setCursor(Qt::PointingHandCursor);
    badge->setBackgroundRole(QPalette::Highlight);
    badge->setForegroundRole(QPalette::HighlightedText);
    badge->setAutoFillBackground(true);
    return badge;
}

// A control of the row's kind, with its own caption and the key that presses it; a caption from the caption table
// follows once the language is applied.
QWidget *createControl(const ControlRow &row, QWidget *parent)
{
    const QString caption = row.caption ? QString::fromUtf16(row.caption) : QString();
    switch (row.kind) {
    case ControlKind::Label: {
        auto *label = new QLabel(caption, parent);
        if (row.centred) {
            label->setAlignment(Qt::AlignCenter);
        }
        return label;
    }
    case ControlKind::TextBox:
        return new QLineEdit(parent);
    case ControlKind::Frame: {
        auto *frame = new QGroupBox(caption, parent);
        drawGroupFrameWithoutPlugins(frame);
        return frame;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(caption, parent);
    case ControlKind::OptionButton:
        return new QRadioButton(caption, parent);
    case ControlKind::CommandButton: {
        auto *button = new QPushButton(caption, parent);
        if (row.role == ButtonRole::Default) {
            button->setDefault(true);
        } else if (row.role == ButtonRole::Cancel) {
            setCancelButton(parent->window(), button);
        }
        return button;
    }
    case ControlKind::Image:
        return copyPicture(iconFromResources(QLatin1String(row.picture), {16, 32, 48}), parent);
    case ControlKind::Badge:
        return badge(caption, parent);
    }
    Q_UNREACHABLE();
    return nullptr;
}

} // namespace

FrmGenerate::FrmGenerate(const QString &specialCharacters, std::unique_ptr<RandomSource> random, QWidget *parent)
    : QDialog(parent)
    , m_random(std::move(random))
    , m_generator(m_Znaky, *m_random)
    , m_lblInfo(new ControlArray<QLabel>(QStringLiteral("lblInfo"), this))
    , m_txtZnaky(new ControlArray<QLineEdit>(QStringLiteral("txtZnaky"), this))
    , m_chkParametr(new ControlArray<QCheckBox>(QStringLiteral("chkParametr"), this))
    , m_optZnaky(new ControlArray<QRadioButton>(QStringLiteral("optZnaky"), this))
    , m_imgCopy(new ControlArray<QToolButton>(QStringLiteral("imgCopy"), this))
    , m_lblJazyk(new ControlArray<QToolButton>(QStringLiteral("lblJazyk"), this))
{
    createControls();
    orderTabStops();
    prepareTextBoxes();
    connectControls();
    load(specialCharacters);
}

FrmGenerate::~FrmGenerate() = default;

QIcon FrmGenerate::programIcon()
{
    return iconFromResources(QStringLiteral("mirtavo"), {16, 32, 48});
}

void FrmGenerate::createControls()
{
    setObjectName(QStringLiteral("frmGenerate"));
    setWindowTitle(QStringLiteral("Mirtavo"));
    // A window without an icon of its own shows the application's. Given the same picture again, the window would
    // have every size decoded and handed to the window manager a second time as it is created.
    if (QApplication::windowIcon().isNull()) {
        setWindowIcon(programIcon());
    }
    setFixedDialogBorder(this, Qt::Window, FrmGenerateWidth, FrmGenerateHeight);
    setFont(controlFont());
    // The copy pictures and the badges come in pairs on one place, one of each shown: a screen reader sees that one.
    leaveHiddenControlsOut(this);

    QWidget *frame = nullptr;
    m_controlOfRow
        = buildForm(frmGenerateControls, {m_lblInfo, m_txtZnaky, m_chkParametr, m_optZnaky, m_imgCopy, m_lblJazyk},
                    [this, &frame](const ControlRow &row) {
                        QWidget *control = createControl(row, row.inFrame ? frame : this);
                        if (row.hidden) {
                            control->hide();
                        }
                        if (row.kind == ControlKind::Frame) {
                            frame = control;
                        }
                        return control;
                    });
    m_txtPasswd = static_cast<QLineEdit *>(m_controlOfRow[controlRow("txtPasswd")]);
    m_cmdGenerate = static_cast<QPushButton *>(m_controlOfRow[controlRow("cmdGenerate")]);
    m_cmdStorno = static_cast<QPushButton *>(m_controlOfRow[controlRow("cmdStorno")]);
    m_cmdAbout = static_cast<QPushButton *>(m_controlOfRow[controlRow("cmdAbout")]);

    m_txtPasswd->setFont(passwordFont());
    // A badge's index is the column of its language, which it is spoken in.
    for (int index = m_lblJazyk->lowerBound(); index <= m_lblJazyk->upperBound(); ++index) {
        (*m_lblJazyk)[index]->setAccessibleName(message(Message::BadgeName, static_cast<Language>(index)));
    }
    showSettings(PasswordSettings());
}

void FrmGenerate::orderTabStops()
{
    // Tab goes through the controls that take the focus by Tab, by their tab index, and a label captioned by the
    // caption table hands its access key to the first of them after it. Of the copy pictures and the badges only the
    // one shown takes the focus, so each pair is one stop.
    std::vector<std::size_t> byTabIndex(frmGenerateControls.size());
    for (std::size_t index = 0; index < byTabIndex.size(); ++index) {
        byTabIndex[index] = index;
    }
    std::sort(byTabIndex.begin(), byTabIndex.end(), [](std::size_t a, std::size_t b) {
        return frmGenerateControls[a].tabIndex < frmGenerateControls[b].tabIndex;
    });
    QWidget *previous = nullptr;
    QLabel *awaitingBuddy = nullptr;
    for (std::size_t index : byTabIndex) {
        QWidget *control = m_controlOfRow[index];
        if (auto *label = qobject_cast<QLabel *>(control)) {
            awaitingBuddy = frmGenerateControls[index].caption ? nullptr : label;
            continue;
        }
        if (!(control->focusPolicy() & Qt::TabFocus)) {
            continue;
        }
        if (awaitingBuddy) {
            awaitingBuddy->setBuddy(control);
            awaitingBuddy = nullptr;
        }
        if (previous) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
    m_txtPasswd->setFocus();
}

void FrmGenerate::prepareTextBoxes()
{
    // The text boxes have no frame of their own (Okraj gives them their edge) and no length limit: a line edit
    // keeps at most 32767 UTF-16 units unless told otherwise, and a password of emoji takes twice that. An access
    // key that no control owns types nothing into them, what they copy is marked secret at once, pasting waits on no
    // other program, and a screen reader reads their text to the last character.
    for (QLineEdit *box : {m_txtPasswd, (*m_txtZnaky)[0], (*m_txtZnaky)[1]}) {
        box->setFrame(false);
        box->setMaxLength(std::numeric_limits<int>::max());
        keepAltKeysOutOfText(box);
        clipboardThrough(box, m_clipboard);
        readWholeText(box);
    }
}

void FrmGenerate::connectControls()
{
    connect(m_cmdGenerate, &QPushButton::clicked, this, &FrmGenerate::generatePassword);
    connect(m_cmdStorno, &QPushButton::clicked, this, &FrmGenerate::exitProgram);
    connect(m_cmdAbout, &QPushButton::clicked, this, &FrmGenerate::showAbout);
    // On every change of a value, not only on clicks: a screen reader's toggle changes it without a click.
    connect(m_chkParametr, &ControlArrayBase::toggled, this, [this](int index) { parametrChanged(index); });
    connect(m_imgCopy, &ControlArrayBase::toggled, this, [this](int, bool on) { switchAutoCopy(on); });
}

void FrmGenerate::load(const QString &specialCharacters)
{
    bKopie = false;
    m_language = new LanguageSwitch(m_controlOfRow, m_lblJazyk, this);
    connect(m_language, &LanguageSwitch::languageChanged, this, &FrmGenerate::applySpokenNames);
    Okraj(m_txtPasswd);
    Okraj((*m_txtZnaky)[0]);
    Okraj((*m_txtZnaky)[1]);

    m_leftOutSpecials = m_Znaky.fill(specialCharacters);

    m_language->badgeClicked(m_lblJazyk->upperBound());
}

void FrmGenerate::applySpokenNames(Language Jazyk)
{
    // The other controls are spoken by their captions, and the boxes by the labels that lead to them.
    (*m_txtZnaky)[1]->setAccessibleName(message(Message::UpperBoundName, Jazyk));
    (*m_imgCopy)[0]->setAccessibleName(message(Message::AutoCopyName, Jazyk));
    (*m_imgCopy)[1]->setAccessibleName(message(Message::AutoCopyName, Jazyk));
    (*m_chkParametr)[4]->setAccessibleName(message(Message::PronounceableName, Jazyk));
}

void FrmGenerate::showSettings(const PasswordSettings &settings)
{
    for (std::size_t index = 0; index < frmGenerateControls.size(); ++index) {
        const ControlRow &row = frmGenerateControls[index];
        QWidget *control = m_controlOfRow[index];
        if (row.bound) {
            static_cast<QLineEdit *>(control)->setText(settings.*row.bound);
        } else if (row.box) {
            static_cast<QAbstractButton *>(control)->setChecked(settings.*row.box);
        } else if (row.letterCase == settings.letterCase) {
            // The options of one frame exclude each other: checking one unchecks the others, and none can be
            // unchecked.
            static_cast<QAbstractButton *>(control)->setChecked(true);
        }
    }
}

PasswordSettings FrmGenerate::currentSettings() const
{
    // Values only: a box that an interlock disabled still counts with the value it has.
    PasswordSettings settings;
    settings.letterCase = LetterCase::None;
    for (std::size_t index = 0; index < frmGenerateControls.size(); ++index) {
        const ControlRow &row = frmGenerateControls[index];
        const QWidget *control = m_controlOfRow[index];
        if (row.bound) {
            settings.*row.bound = static_cast<const QLineEdit *>(control)->text();
        } else if (row.box) {
            settings.*row.box = static_cast<const QAbstractButton *>(control)->isChecked();
        } else if (row.letterCase && static_cast<const QAbstractButton *>(control)->isChecked()) {
            settings.letterCase = *row.letterCase;
        }
    }
    return settings;
}

void FrmGenerate::generatePassword()
{
    const GenerateResult result = m_generator.generate(currentSettings());
    if (result.boundOutOfRange) {
        reportBoundOutOfRange(*result.boundOutOfRange);
        return;
    }
    m_txtPasswd->setText(result.password);
    if (bKopie) {
        m_clipboard.setSecretText(result.password);
    }
}

void FrmGenerate::reportBoundOutOfRange(Bound bound)
{
    // The password box and the clipboard keep what they held; the user corrects the box and tries again.
    QLineEdit *box = (*m_txtZnaky)[bound == Bound::Lower ? 0 : 1];
    auto *message
        = new QMessageBox(QMessageBox::Warning, windowTitle(),
                          boundOutOfRangeMessage(m_language->currentLanguage(), bound), QMessageBox::Ok, this);
    message->setObjectName(QStringLiteral("boundOutOfRange"));
    message->setAttribute(Qt::WA_DeleteOnClose);
    connect(message, &QDialog::finished, box, [box] {
        box->setFocus();
        box->selectAll();
    });
    message->open();
}

void FrmGenerate::parametrChanged(int index)
{
    if (index == 0) {
        const bool letters = (*m_chkParametr)[0]->isChecked();
        for (int option = m_optZnaky->lowerBound(); option <= m_optZnaky->upperBound(); ++option) {
            (*m_optZnaky)[option]->setEnabled(letters);
        }
        (*m_chkParametr)[3]->setEnabled(letters);
    } else if (index == 4) {
        // Leaving pronounceable mode enables everything, whatever the letters box says. The pronounceable box
        // itself stays enabled throughout: disabled even for a moment, it would lose the focus to the password box,
        // where the next key pressed would overwrite the password.
        const bool ordinary = !(*m_chkParametr)[4]->isChecked();
        for (int box = 0; box <= 3; ++box) {
            (*m_chkParametr)[box]->setEnabled(ordinary);
        }
        for (int option = 0; option <= 2; ++option) {
            (*m_optZnaky)[option]->setEnabled(ordinary);
        }
    }
}

void FrmGenerate::switchAutoCopy(bool switchOn)
{
    // The other picture, brought in line below, reports the value the toggle already has.
    if (switchOn == bKopie) {
        return;
    }
    bKopie = switchOn;
    for (int index = m_imgCopy->lowerBound(); index <= m_imgCopy->upperBound(); ++index) {
        (*m_imgCopy)[index]->setChecked(switchOn);
    }
    m_imgCopy->showOnly(switchOn ? 1 : 0);
    // Switching off leaves alone whatever the user copied meanwhile from another program.
    if (switchOn) {
        m_clipboard.setSecretText(m_txtPasswd->text());
    } else {
        m_clipboard.clearIfOurs();
    }
}

void FrmGenerate::exitProgram()
{
    // Emptied while the program still owns it: on X11 a clipboard manager would otherwise be handed the
    // password as the program ends. The selection of X11 goes too, as it holds what was selected in the password
    // box. Closing by the title bar leaves both as they are.
    m_clipboard.clearIfOurs();
    m_clipboard.clearIfOurs(QClipboard::Selection);
    close();
}

void FrmGenerate::showAbout()
{
    // Created at the first showing; OK only hides it, so later showings reuse it.
    if (!m_frmAbout) {
        m_frmAbout = new FrmAbout(this);
    }
    m_frmAbout->show();
}
