#include "frmgenerate.h"

#include "controlplaces.h"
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
#include "frmabout.h"
#include "icons.h"
#include "languageswitch.h"
#include "messages.h"
#include "textboxclipboard.h"
#include "twips.h"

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

// Places a control by its object name from the table; a control the table lacks stops the program at once.
template<typename Control>
Control *placed(Control *control)
{
    const ControlPlace *row = findControlPlace(control->objectName().toStdString());
    if (!row) {
        qFatal("no place for the control %s", qPrintable(control->objectName()));
    }
    control->setGeometry(toPixels(row->place));
    return control;
}

template<typename Control>
Control *named(Control *control, const QString &name)
{
    control->setObjectName(name);
    return control;
}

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
    badge->setFont(interfaceFont(QStringLiteral("Segoe UI"), 9));
    badge->setCursor(Qt::PointingHandCursor);
    badge->setBackgroundRole(QPalette::Highlight);
    badge->setForegroundRole(QPalette::HighlightedText);
    badge->setAutoFillBackground(true);
    return badge;
}

} // namespace

FrmGenerate::FrmGenerate(const QString &specialCharacters, std::unique_ptr<RandomSource> random, QWidget *parent)
    : QDialog(parent)
    , m_random(std::move(random))
    , m_generator(m_Znaky, *m_random)
{
    createControls();
    load(specialCharacters);
}

FrmGenerate::~FrmGenerate() = default;

QFont FrmGenerate::controlFont()
{
    // Drawn for Segoe UI 9.75 pt; 9 pt is the size at which the stand-in fonts keep the captions within their
    // controls in both languages.
    return interfaceFont(QStringLiteral("Segoe UI"), 9);
}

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

    m_lblInfo = new ControlArray<QLabel>(QStringLiteral("lblInfo"), this);
    m_txtZnaky = new ControlArray<QLineEdit>(QStringLiteral("txtZnaky"), this);
    m_chkParametr = new ControlArray<QCheckBox>(QStringLiteral("chkParametr"), this);
    m_optZnaky = new ControlArray<QRadioButton>(QStringLiteral("optZnaky"), this);
    m_imgCopy = new ControlArray<QToolButton>(QStringLiteral("imgCopy"), this);
    m_lblJazyk = new ControlArray<QToolButton>(QStringLiteral("lblJazyk"), this);

    // Controls are created in the table's order: later ones lie above earlier ones where they overlap.
    QLabel *heslo = placed(m_lblInfo->add(0, new QLabel(QStringLiteral("Heslo:"), this)));

    m_txtPasswd = placed(named(new QLineEdit(this), QStringLiteral("txtPasswd")));
    m_txtPasswd->setFont(interfaceFont(QStringLiteral("Segoe UI Semibold"), 14.25, QFont::DemiBold));
    heslo->setBuddy(m_txtPasswd);

    m_frmParametry
        = placed(named(new QGroupBox(QStringLiteral("Parametry hesla"), this), QStringLiteral("frmParametry")));
    drawGroupFrameWithoutPlugins(m_frmParametry);
    QGroupBox *frame = m_frmParametry;

    QLabel *pocet = placed(m_lblInfo->add(1, new QLabel(QStringLiteral("P&očet znaků hesla:"), frame)));
    placed(m_txtZnaky->add(0, new QLineEdit(frame)));
    pocet->setBuddy((*m_txtZnaky)[0]);
    placed(m_lblInfo->add(2, new QLabel(QStringLiteral("-"), frame)))->setAlignment(Qt::AlignCenter);
    placed(m_txtZnaky->add(1, new QLineEdit(frame)));

    const auto checkBox = [this, frame](int index, const QString &caption) {
        placed(m_chkParametr->add(index, new QCheckBox(caption, frame)));
    };
    const auto option = [this, frame](int index, const QString &caption) {
        placed(m_optZnaky->add(index, new QRadioButton(caption, frame)));
    };
    checkBox(0, QStringLiteral("Použít písmena"));
    option(0, QStringLiteral("jen malé"));
    option(1, QStringLiteral("jen velké"));
    option(2, QStringLiteral("malé i velké"));
    checkBox(1, QStringLiteral("Použít čísla"));
    checkBox(2, QStringLiteral("Použít speciální znaky"));
    checkBox(3, QStringLiteral("Musí začínat písmenem"));
    checkBox(4, QStringLiteral(":)"));

    const auto button = [this](const QString &name, const QString &caption) {
        return placed(named(new QPushButton(caption, this), name));
    };
    m_cmdGenerate = button(QStringLiteral("cmdGenerate"), QStringLiteral("&Generuj"));
    m_cmdGenerate->setDefault(true);
    m_cmdStorno = button(QStringLiteral("cmdStorno"), QStringLiteral("Konec"));
    setCancelButton(this, m_cmdStorno);
    m_cmdAbout = button(QStringLiteral("cmdAbout"), QStringLiteral("O aplikaci"));

    placed(m_imgCopy->add(0, copyPicture(iconFromResources(QStringLiteral("copy"), {16, 32, 48}), this)));
    placed(m_imgCopy->add(1, copyPicture(iconFromResources(QStringLiteral("copy-on"), {16, 32, 48}), this)))->hide();

    placed(m_lblJazyk->add(0, badge(QStringLiteral("CS"), this)))
        ->setAccessibleName(message(Message::BadgeName, Language::Czech));
    placed(m_lblJazyk->add(1, badge(QStringLiteral("EN"), this)))
        ->setAccessibleName(message(Message::BadgeName, Language::English));

    showSettings(PasswordSettings());

    // Tab goes through the controls that take the focus by Tab, by their tab index. Of the copy pictures and the
    // badges only the one shown takes the focus, so each pair is one stop.
    std::vector<const ControlPlace *> byTabIndex;
    for (const ControlPlace &row : frmGenerateControls) {
        byTabIndex.push_back(&row);
    }
    std::sort(byTabIndex.begin(), byTabIndex.end(),
              [](const ControlPlace *a, const ControlPlace *b) { return a->tabIndex < b->tabIndex; });
    QWidget *previous = nullptr;
    for (const ControlPlace *row : byTabIndex) {
        auto *control = findChild<QWidget *>(QString::fromLatin1(row->name.data(), qsizetype(row->name.size())));
        if (!control || !(control->focusPolicy() & Qt::TabFocus)) {
            continue;
        }
        if (previous) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
    m_txtPasswd->setFocus();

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
    m_language = new LanguageSwitch(this, m_lblJazyk, this);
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
    (*m_txtZnaky)[0]->setText(settings.lowerBound);
    (*m_txtZnaky)[1]->setText(settings.upperBound);
    (*m_chkParametr)[0]->setChecked(settings.letters);
    (*m_chkParametr)[1]->setChecked(settings.digits);
    (*m_chkParametr)[2]->setChecked(settings.specials);
    (*m_chkParametr)[3]->setChecked(settings.firstLetter);
    (*m_chkParametr)[4]->setChecked(settings.pronounceable);
    // The options of one frame exclude each other: checking one unchecks the others, and none can be unchecked.
    const int option = settings.letterCase == LetterCase::Lowercase ? 0
        : settings.letterCase == LetterCase::Uppercase              ? 1
        : settings.letterCase == LetterCase::Both                   ? 2
                                                                    : -1;
    if (option >= 0) {
        (*m_optZnaky)[option]->setChecked(true);
    }
}

PasswordSettings FrmGenerate::currentSettings() const
{
    // Values only: a box that an interlock disabled still counts with the value it has.
    const auto on = [this](int index) { return (*m_chkParametr)[index]->isChecked(); };
    PasswordSettings settings;
    settings.lowerBound = (*m_txtZnaky)[0]->text();
    settings.upperBound = (*m_txtZnaky)[1]->text();
    settings.letters = on(0);
    settings.digits = on(1);
    settings.specials = on(2);
    settings.firstLetter = on(3);
    settings.pronounceable = on(4);
    settings.letterCase = (*m_optZnaky)[0]->isChecked() ? LetterCase::Lowercase
        : (*m_optZnaky)[1]->isChecked()                 ? LetterCase::Uppercase
        : (*m_optZnaky)[2]->isChecked()                 ? LetterCase::Both
                                                        : LetterCase::None;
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
