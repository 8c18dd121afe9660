#include "frmgenerate.h"

#include "module1.h"

#include "cancelbutton.h"
#include "clipboard.h"
#include "controlarray.h"
#include "flatbutton.h"
#include "fonts.h"
#include "frmabout.h"
#include "icons.h"
#include "languageswitch.h"
#include "messages.h"
#include "randomsource.h"
#include "specialcharacters.h"
#include "spokennames.h"
#include "twips.h"
#include "window.h"
#include "windowstyle.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <limits>

namespace {

template<typename Control>
Control *placed(Control *control, const Twips &place)
{
    control->setGeometry(toPixels(place));
    return control;
}

// A picture that acts on a click: no button face, no focus of its own.
QToolButton *imageButton(const QIcon &icon, QWidget *parent)
{
    auto *image = new FlatButton(parent);
    image->setIcon(icon);
    image->setIconSize(QSize(16, 16));
    image->setFocusPolicy(Qt::NoFocus);
    image->setCursor(Qt::PointingHandCursor);
    return image;
}

// The language badge: highlight colours, centred text, no focus of its own.
QToolButton *badge(const QString &text, QWidget *parent)
{
    auto *badge = new FlatButton(parent);
    badge->setText(text);
    badge->setFont(interfaceFont(QStringLiteral("Segoe UI"), 9));
    badge->setFocusPolicy(Qt::NoFocus);
    badge->setCursor(Qt::PointingHandCursor);
    badge->setBackgroundRole(QPalette::Highlight);
    badge->setForegroundRole(QPalette::HighlightedText);
    badge->setAutoFillBackground(true);
    return badge;
}

} // namespace

FrmGenerate::FrmGenerate(const QStringList &specialCharacterFiles, std::unique_ptr<RandomSource> random,
                         QWidget *parent)
    : QDialog(parent)
    , m_random(random ? std::move(random) : std::make_unique<SodiumRandomSource>())
    , m_generator(m_Znaky, *m_random)
{
    createControls();
    load(specialCharacterFiles);
}

FrmGenerate::~FrmGenerate() = default;

QFont FrmGenerate::controlFont()
{
    // Drawn for Segoe UI 9.75 pt; 9 pt is the size at which the stand-in fonts keep the captions within their
    // controls in both languages.
    return interfaceFont(QStringLiteral("Segoe UI"), 9);
}

void FrmGenerate::createControls()
{
    setObjectName(QStringLiteral("frmGenerate"));
    setWindowTitle(QStringLiteral("Mirtavo"));
    setWindowIcon(iconFromResources(QStringLiteral("mirtavo"), {16, 32, 48}));
    setFixedDialogBorder(this, Qt::Window, 6705, 3480);
    setFont(controlFont());

    m_lblInfo = new ControlArray<QLabel>(QStringLiteral("lblInfo"), this);
    m_txtZnaky = new ControlArray<QLineEdit>(QStringLiteral("txtZnaky"), this);
    m_chkParametr = new ControlArray<QCheckBox>(QStringLiteral("chkParametr"), this);
    m_optZnaky = new ControlArray<QRadioButton>(QStringLiteral("optZnaky"), this);
    m_imgCopy = new ControlArray<QToolButton>(QStringLiteral("imgCopy"), this);
    m_lblJazyk = new ControlArray<QToolButton>(QStringLiteral("lblJazyk"), this);

    // Controls are created in tab order: later ones lie above earlier ones where they overlap.
    QLabel *heslo = placed(m_lblInfo->add(0, new QLabel(QStringLiteral("Heslo:"), this)), {360, 375, 1695, 255});

    m_txtPasswd = placed(new QLineEdit(this), {1320, 195, 3255, 405});
    m_txtPasswd->setObjectName(QStringLiteral("txtPasswd"));
    m_txtPasswd->setFont(interfaceFont(QStringLiteral("Segoe UI Semibold"), 14.25, QFont::DemiBold));
    heslo->setBuddy(m_txtPasswd);

    m_frmParametry = placed(new QGroupBox(QStringLiteral("Parametry hesla"), this), {240, 840, 4815, 2415});
    drawGroupFrameWithoutPlugins(m_frmParametry);
    m_frmParametry->setObjectName(QStringLiteral("frmParametry"));
    QGroupBox *frame = m_frmParametry;

    QLabel *pocet
        = placed(m_lblInfo->add(1, new QLabel(QStringLiteral("P&očet znaků hesla:"), frame)), {240, 380, 2295, 255});
    placed(m_txtZnaky->add(0, new QLineEdit(QStringLiteral("8"), frame)), {2040, 360, 495, 280});
    pocet->setBuddy((*m_txtZnaky)[0]);
    QLabel *dash = placed(m_lblInfo->add(2, new QLabel(QStringLiteral("-"), frame)), {2565, 360, 195, 255});
    dash->setAlignment(Qt::AlignCenter);
    placed(m_txtZnaky->add(1, new QLineEdit(QStringLiteral("12"), frame)), {2760, 360, 495, 280});

    const auto checkBox = [this, frame](int index, const QString &caption, bool checked, const Twips &place) {
        QCheckBox *box = placed(m_chkParametr->add(index, new QCheckBox(caption, frame)), place);
        box->setChecked(checked);
    };
    const auto option = [this, frame](int index, const QString &caption, const Twips &place) {
        placed(m_optZnaky->add(index, new QRadioButton(caption, frame)), place);
    };
    checkBox(0, QStringLiteral("Použít písmena"), true, {240, 840, 2775, 255});
    option(0, QStringLiteral("jen malé"), {600, 1200, 1695, 255});
    option(1, QStringLiteral("jen velké"), {2040, 1200, 1455, 255});
    option(2, QStringLiteral("malé i velké"), {3360, 1200, 1335, 255});
    (*m_optZnaky)[0]->setChecked(true);
    checkBox(1, QStringLiteral("Použít čísla"), true, {240, 1680, 2055, 255});
    checkBox(2, QStringLiteral("Použít speciální znaky"), false, {2040, 1680, 2295, 255});
    checkBox(3, QStringLiteral("Musí začínat písmenem"), false, {240, 2040, 2775, 255});
    checkBox(4, QStringLiteral(":)"), false, {3960, 840, 615, 255});

    const auto button = [this](const QString &name, const QString &caption, const Twips &place) {
        QPushButton *button = placed(new QPushButton(caption, this), place);
        button->setObjectName(name);
        return button;
    };
    m_cmdGenerate = button(QStringLiteral("cmdGenerate"), QStringLiteral("&Generuj"), {5400, 160, 1095, 465});
    m_cmdGenerate->setDefault(true);
    m_cmdStorno = button(QStringLiteral("cmdStorno"), QStringLiteral("Konec"), {5400, 1320, 1095, 465});
    setCancelButton(this, m_cmdStorno);
    m_cmdAbout = button(QStringLiteral("cmdAbout"), QStringLiteral("O aplikaci"), {5400, 1920, 1095, 465});

    placed(m_imgCopy->add(0, imageButton(iconFromResources(QStringLiteral("copy"), {16, 32, 48}), this)),
           {4700, 300, 240, 240});
    placed(m_imgCopy->add(1, imageButton(iconFromResources(QStringLiteral("copy-on"), {16, 32, 48}), this)),
           {4700, 300, 240, 240})
        ->hide();

    placed(m_lblJazyk->add(0, badge(QStringLiteral("CS"), this)), {6060, 3000, 300, 210})
        ->setAccessibleName(badgeName(Czech));
    placed(m_lblJazyk->add(1, badge(QStringLiteral("EN"), this)), {6060, 3000, 300, 210})
        ->setAccessibleName(badgeName(English));

    const QList<QWidget *> tabOrder {m_txtPasswd,         (*m_txtZnaky)[0],    (*m_txtZnaky)[1], (*m_chkParametr)[0],
                                     (*m_optZnaky)[0],    (*m_optZnaky)[1],    (*m_optZnaky)[2], (*m_chkParametr)[1],
                                     (*m_chkParametr)[2], (*m_chkParametr)[3], m_cmdGenerate,    m_cmdStorno,
                                     m_cmdAbout,          (*m_chkParametr)[4]};
    for (qsizetype position = 1; position < tabOrder.size(); ++position) {
        QWidget::setTabOrder(tabOrder[position - 1], tabOrder[position]);
    }
    m_txtPasswd->setFocus();

    // The text boxes have no frame of their own (Okraj gives them their edge) and no length limit: a line edit
    // keeps at most 32767 UTF-16 units unless told otherwise, and a password of emoji takes twice that.
    for (QLineEdit *box : {m_txtPasswd, (*m_txtZnaky)[0], (*m_txtZnaky)[1]}) {
        box->setFrame(false);
        box->setMaxLength(std::numeric_limits<int>::max());
    }

    connect(m_cmdGenerate, &QPushButton::clicked, this, &FrmGenerate::generatePassword);
    connect(m_cmdStorno, &QPushButton::clicked, this, &FrmGenerate::exitProgram);
    connect(m_cmdAbout, &QPushButton::clicked, this, &FrmGenerate::showAbout);
    connect(m_chkParametr, &ControlArrayBase::clicked, this, &FrmGenerate::parametrClicked);
    connect(m_imgCopy, &ControlArrayBase::clicked, this, &FrmGenerate::copyClicked);
}

void FrmGenerate::load(const QStringList &specialCharacterFiles)
{
    bKopie = false;
    m_language
        = new LanguageSwitch({m_frmParametry, (*m_chkParametr)[0], (*m_optZnaky)[0], (*m_optZnaky)[1], (*m_optZnaky)[2],
                              (*m_chkParametr)[1], (*m_chkParametr)[2], (*m_chkParametr)[3], (*m_lblInfo)[1],
                              (*m_lblInfo)[0], m_cmdGenerate, m_cmdStorno, m_cmdAbout, (*m_imgCopy)[1]},
                             m_lblJazyk, this);
    connect(m_language, &LanguageSwitch::languageChanged, this, &FrmGenerate::applySpokenNames);
    Okraj(m_txtPasswd);
    Okraj((*m_txtZnaky)[0]);
    Okraj((*m_txtZnaky)[1]);

    const SpecialCharacters specials = readSpecialCharacters(specialCharacterFiles);
    if (!specials.found) {
        m_startupError = specialCharactersUnreadableMessage(Czech, specials.attempts);
    }
    m_Znaky.fill(specials.characters);

    m_language->badgeClicked(m_lblJazyk->upperBound());
}

void FrmGenerate::applySpokenNames(int Jazyk)
{
    // The other controls are spoken by their captions, and the boxes by the labels that lead to them.
    const SpokenNames names = spokenNames(Jazyk);
    (*m_txtZnaky)[1]->setAccessibleName(names.upperBound);
    (*m_imgCopy)[0]->setAccessibleName(names.copyOff);
    (*m_imgCopy)[1]->setAccessibleName(names.copyOn);
    (*m_chkParametr)[4]->setAccessibleName(names.pronounceable);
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

void FrmGenerate::parametrClicked(int index)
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

void FrmGenerate::copyClicked(int index)
{
    const bool switchOn = index == 0;
    (*m_imgCopy)[0]->setVisible(!switchOn);
    (*m_imgCopy)[1]->setVisible(switchOn);
    bKopie = switchOn;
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
