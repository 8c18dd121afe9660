// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
// Drives an installed Mirtavo from inside its own process, the way a user would: the program has no command line,
// so this plugin, loaded with QT_QPA_GENERIC_PLUGINS=mirtavoprobe, presses Generate with the special characters
// alone and prints the password for the test to check against the installed SpecChar.txt.

#include <QAbstractButton>
#include <QApplication>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

QWidget *visibleWindow(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

void print(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

template<typename Control>
Control *child(QWidget *window, const char *name)
{
    auto *control = window->findChild<Control *>(QString::fromLatin1(name));
    if (!control) {
        print(QByteArray("probe: no control ") + name);
        std::exit(1);
    }
    return control;
}

void generateFromSpecials()
{
    QWidget *frmGenerate = visibleWindow(QStringLiteral("frmGenerate"));
    if (!frmGenerate) {
        // Start-up failed and a message box runs its own loop: end that loop, so the program ends as it would.
        print("probe: no main window");
        QCoreApplication::exit(1);
        return;
    }
    child<QLineEdit>(frmGenerate, "txtZnaky(0)")->setText(QStringLiteral("64"));
    child<QLineEdit>(frmGenerate, "txtZnaky(1)")->setText(QStringLiteral("64"));
    const auto setChecked = [frmGenerate](const char *name, bool checked) {
        QAbstractButton *box = child<QAbstractButton>(frmGenerate, name);
        if (box->isChecked() != checked) {
            box->click();
        }
    };
    setChecked("chkParametr(0)", false);
    setChecked("chkParametr(1)", false);
    setChecked("chkParametr(2)", true);
    child<QAbstractButton>(frmGenerate, "cmdGenerate")->click();
    print("password:" + child<QLineEdit>(frmGenerate, "txtPasswd")->text().toUtf8());
    frmGenerate->close();
}

} // namespace

class ProbePlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "probe.json")

public:
    QObject *create(const QString &, const QString &) override
    {
        // Loaded while the application object is built; the windows exist once its event loop runs.
        auto *probe = new QObject;
        QTimer::singleShot(0, probe, generateFromSpecials);
        return probe;
    }
};

#include "probe.moc"
