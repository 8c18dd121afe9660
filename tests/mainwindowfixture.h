// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#pragma once

// The main window as the widget tests drive it: four special characters, a scripted random source, its controls
// found by name.

#include "frmgenerate.h"
#include "scriptedrandomsource.h"

#include <QTest>

class MainWindowFixture
{
public:
    static QString specials() { return QStringLiteral("!#$%"); }

protected:
    void createWindow(QList<quint32> script = {})
    {
        auto random = std::make_unique<ScriptedRandomSource>(std::move(script));
        m_random = random.get();
        m_window = std::make_unique<FrmGenerate>(specials(), std::move(random));
    }

    void destroyWindow()
    {
        m_window.reset();
        m_random = nullptr;
    }

    // Shows the window and waits until it is active; false if it never became active.
    [[nodiscard]] bool showWindow()
    {
        m_window->show();
        m_window->activateWindow();
        return QTest::qWaitForWindowActive(m_window.get());
    }

    template<typename Control = QWidget>
    Control *control(const QString &name) const
    {
        auto *found = m_window->findChild<Control *>(name);
        if (!found) {
            qFatal("no control %s", qPrintable(name));
        }
        return found;
    }

    // Clicks the badge, as a user would, unless it already shows the language wanted; a badge's index is its
    // language's column.
    void switchTo(Language language)
    {
        QWidget *wanted = control(QStringLiteral("lblJazyk(%1)").arg(column(language)));
        if (wanted->isHidden()) {
            QTest::mouseClick(control(QStringLiteral("lblJazyk(%1)").arg(1 - column(language))), Qt::LeftButton);
        }
        QVERIFY(!wanted->isHidden());
    }

    // What the window shows: the framed copy picture while auto-copy is on, the badge of the current language.
    bool autoCopyShown() const { return !control(QStringLiteral("imgCopy(1)"))->isHidden(); }
    Language languageShown() const
    {
        return control(QStringLiteral("lblJazyk(1)"))->isHidden() ? Language::Czech : Language::English;
    }

    std::unique_ptr<FrmGenerate> m_window;
    ScriptedRandomSource *m_random = nullptr;
};
