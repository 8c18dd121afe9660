// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

#include "clipboard.h"
#include "frmgeneratetable.h"
#include "passwordgenerator.h"
#include "popisky.h"
#include "randomsource.h"
#include "znaky.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <memory>

template<typename Control>
class ControlArray;
class FrmAbout;
class LanguageSwitch;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The main window: the password parameters, the password, auto-copy, the language badge and the buttons.
class FrmGenerate : public QDialog
{
    Q_OBJECT

public:
    // The window draws every password from random, with specialCharacters as the special-character pool.
    FrmGenerate(const QString &specialCharacters, std::unique_ptr<RandomSource> random, QWidget *parent = nullptr);
    ~FrmGenerate() override;

    // The program's icon, which the window carries.
    static QIcon programIcon();

    // The characters of the special-character line that the pool left out, since they cannot be seen or typed.
    const LeftOutCharacters &leftOutSpecials() const { return m_leftOutSpecials; }

private:
    void createControls();
    void orderTabStops();
    void prepareTextBoxes();
    void connectControls();
    void load(const QString &specialCharacters);

    void applySpokenNames(Language Jazyk);
    void generatePassword();
    // The controls that the control table gives a setting show settings; currentSettings() reads them back.
    void showSettings(const PasswordSettings &settings);
    PasswordSettings currentSettings() const;
    void reportBoundOutOfRange(Bound bound);
    void parametrChanged(int index);
    void switchAutoCopy(bool switchOn);
    void exitProgram();
    void showAbout();

    bool bKopie = false;
    SecretClipboard m_clipboard;
    Znaky m_Znaky;
    std::unique_ptr<RandomSource> m_random;
    PasswordGenerator m_generator;
    LeftOutCharacters m_leftOutSpecials;

    QLineEdit *m_txtPasswd;
    ControlArray<QLabel> *m_lblInfo;
    ControlArray<QLineEdit> *m_txtZnaky;
    ControlArray<QCheckBox> *m_chkParametr;
    ControlArray<QRadioButton> *m_optZnaky;
    QPushButton *m_cmdGenerate;
    QPushButton *m_cmdStorno;
    QPushButton *m_cmdAbout;
    ControlArray<QToolButton> *m_imgCopy;
    ControlArray<QToolButton> *m_lblJazyk;
    LanguageSwitch *m_language = nullptr;
    QPointer<FrmAbout> m_frmAbout;
    // The control of each row of the control table, in its order.
    std::array<QWidget *, frmGenerateControls.size()> m_controlOfRow {};
};
