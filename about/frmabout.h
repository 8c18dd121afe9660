// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

struct AboutRow;
class QVersionNumber;
template<typename Control>
class ControlArray;
class QLabel;
class QPushButton;

// The title with its version, and who makes Mirtavo. Czech in both interface languages.
class FrmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAbout(QWidget *owner);

    // "Mirtavo 1.10" for version 1.1.0: the revision follows the minor number without a separator.
    static QString titleLine(const QString &title, const QVersionNumber &version);

private:
    QWidget *createControl(const AboutRow &row);
    void load();

    ControlArray<QLabel> *m_lblInfo;
    QPushButton *m_cmdOK = nullptr;
};
