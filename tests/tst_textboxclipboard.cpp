// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "clipboard.h"
#include "textboxclipboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Setup = std::function<void(QLineEdit &)>;

// The box's context menu as the user opens it with the right button; the caller closes it.
QMenu *openMenu(QLineEdit &box)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), box.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&box, &event);
    return box.findChild<QMenu *>(QStringLiteral("qt_edit_menu"));
}

// What a user sees of a menu: the captions with their keys, which entries can be picked, and the pictures.
QStringList seen(const QMenu &menu)
{
    QStringList entries;
    for (const QAction *action : menu.actions()) {
        entries << (action->isSeparator() ? QStringLiteral("--")
                                          : action->text() + (action->isEnabled() ? "" : " (off)") + " icon "
                            + action->icon().name() + (action->menu() ? " submenu" : ""));
    }
    return entries;
}

void pickFromMenu(QLineEdit &box, const QString &caption)
{
    QMenu *menu = openMenu(box);
    QVERIFY(menu);
    const QList<QAction *> actions = menu->actions();
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [&caption](const QAction *action) { return action->text().startsWith(caption); });
    QVERIFY2(found != actions.end(), qPrintable(caption));
    (*found)->trigger();
    delete menu;
}

// One step a user takes in a box: "type:text", "select:start:length", a key ("ctrl+v", "shift+insert", "ctrl+z",
// "ctrl+shift+z") or a menu entry ("menu:&Paste"); or how the box is set up: "read-only", "password echo".
void take(QLineEdit &box, const QString &step)
{
    const QStringList parts = step.split(u':');
    if (step == "read-only") {
        box.setReadOnly(true);
    } else if (step == "password echo") {
        box.setEchoMode(QLineEdit::Password);
    } else if (parts[0] == "type") {
        QTest::keyClicks(&box, parts[1]);
    } else if (parts[0] == "select") {
        box.setSelection(parts[1].toInt(), parts[2].toInt());
    } else if (parts[0] == "menu") {
        pickFromMenu(box, parts[1]);
    } else {
        const QKeySequence keys(step);
        QTest::keySequence(&box, keys);
    }
}

// A reader that takes the text from the clipboard of this process, as Qt's own pasting does.
std::optional<QString> fromThisClipboard(QClipboard::Mode mode)
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData(mode);
    return data && data->hasText() ? std::optional(data->text()) : std::nullopt;
}

// A writer that places the text on the clipboard of this process, as Qt's own copying does.
void toThisClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace

Q_DECLARE_METATYPE(Setup)

class TestTextBoxClipboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void menuIsQtsOwn_data();
    void menuIsQtsOwn();
    void pastingIsQtsOwn_data();
    void pastingIsQtsOwn();
    void nothingPastedWithoutAnAnswer_data();
    void nothingPastedWithoutAnAnswer();
    void selectionKeyAsksForTheSelection();
    void copyingIsQtsOwn_data();
    void copyingIsQtsOwn();

private:
    QWidget m_window;
};

void TestTextBoxClipboard::init()
{
    QGuiApplication::clipboard()->clear();
}

void TestTextBoxClipboard::menuIsQtsOwn_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("clipboard");

    const QString elsewhere = QStringLiteral("copied elsewhere");
    QTest::newRow("empty box, empty clipboard") << Setup([](QLineEdit &) {}) << QString();
    QTest::newRow("empty box, text on the clipboard") << Setup([](QLineEdit &) {}) << elsewhere;
    QTest::newRow("text, nothing selected") << Setup([](QLineEdit &box) { box.setText("abcdef"); }) << elsewhere;
    QTest::newRow("part selected") << Setup([](QLineEdit &box) {
        box.setText("abcdef");
        box.setSelection(1, 3);
    }) << elsewhere;
    QTest::newRow("all selected") << Setup([](QLineEdit &box) {
        box.setText("abcdef");
        box.selectAll();
    }) << QString();
    QTest::newRow("typed, undo possible") << Setup([](QLineEdit &box) { QTest::keyClicks(&box, "abc"); }) << elsewhere;
    QTest::newRow("undone, redo possible") << Setup([](QLineEdit &box) {
        QTest::keyClicks(&box, "abc");
        box.undo();
    }) << elsewhere;
    QTest::newRow("password echo, selected") << Setup([](QLineEdit &box) {
        box.setEchoMode(QLineEdit::Password);
        box.setText("abcdef");
        box.selectAll();
    }) << elsewhere;
    QTest::newRow("read-only, selected") << Setup([](QLineEdit &box) {
        box.setReadOnly(true);
        box.setText("abcdef");
        box.selectAll();
    }) << elsewhere;
}

// The menu a box shows is the one Qt builds for a box in the same state, but for where Paste is enabled from.
void TestTextBoxClipboard::menuIsQtsOwn()
{
    QFETCH(Setup, setup);
    QFETCH(QString, clipboard);
    if (!clipboard.isEmpty()) {
        QGuiApplication::clipboard()->setText(clipboard);
    }
    QLineEdit qts(&m_window);
    QLineEdit ours(&m_window);
    clipboardThrough(&ours, fromThisClipboard, toThisClipboard);
    setup(qts);
    setup(ours);

    const std::unique_ptr<QMenu> expected(qts.createStandardContextMenu());
    const std::unique_ptr<QMenu> shown(openMenu(ours));
    QVERIFY(shown);
    QCOMPARE(seen(*shown), seen(*expected));
}

void TestTextBoxClipboard::pastingIsQtsOwn_data()
{
    QTest::addColumn<QStringList>("steps");

    QTest::newRow("typed, pasted, undone twice") << QStringList {"type:ab", "ctrl+v", "ctrl+z", "ctrl+z"};
    QTest::newRow("pasted, typed, undone twice") << QStringList {"ctrl+v", "type:cd", "ctrl+z", "ctrl+z"};
    QTest::newRow("pasted over a selection, undone, redone")
        << QStringList {"type:abcdef", "select:1:3", "shift+insert", "ctrl+z", "ctrl+shift+z"};
    QTest::newRow("selection backwards, pasted over, undone")
        << QStringList {"type:abcdef", "select:4:-3", "ctrl+v", "ctrl+z"};
    QTest::newRow("menu Paste at the start, undone")
        << QStringList {"type:abc", "select:0:0", "menu:&Paste", "type:x", "ctrl+z", "ctrl+z"};
    QTest::newRow("menu Delete, typed, undone twice")
        << QStringList {"type:abcdef", "select:2:2", "menu:Delete", "type:x", "ctrl+z", "ctrl+z"};
    QTest::newRow("menu Cut, Undo and Select All")
        << QStringList {"type:abcdef", "select:1:2", "menu:Cu&t", "menu:&Undo", "menu:Select All", "ctrl+v"};
}

// Keys and menu entries leave a box as Qt leaves its own: text, cursor, selection and what undo and redo bring back.
void TestTextBoxClipboard::pastingIsQtsOwn()
{
    QFETCH(QStringList, steps);
    QGuiApplication::clipboard()->setText(QStringLiteral("XYZ"));
    QLineEdit qts(&m_window);
    QLineEdit ours(&m_window);
    clipboardThrough(&ours, fromThisClipboard, toThisClipboard);
    for (const QString &step : steps) {
        take(qts, step);
        take(ours, step);
        QCOMPARE(ours.text(), qts.text());
        QCOMPARE(ours.cursorPosition(), qts.cursorPosition());
        QCOMPARE(ours.selectedText(), qts.selectedText());
        QCOMPARE(ours.isUndoAvailable(), qts.isUndoAvailable());
        QCOMPARE(ours.isRedoAvailable(), qts.isRedoAvailable());
    }
}

void TestTextBoxClipboard::nothingPastedWithoutAnAnswer_data()
{
    QTest::addColumn<QString>("step");

    QTest::newRow("Ctrl+V") << "ctrl+v";
    QTest::newRow("Shift+Insert") << "shift+insert";
    QTest::newRow("menu Paste") << "menu:&Paste";
}

// An owner that has not answered in time has its text pasted nowhere, and the selection it would replace stays.
void TestTextBoxClipboard::nothingPastedWithoutAnAnswer()
{
    QFETCH(QString, step);
    // Qt's own clipboard has a text, which the box must not take behind the reader's back.
    QGuiApplication::clipboard()->setText(QStringLiteral("XYZ"));
    QLineEdit box(&m_window);
    QList<QClipboard::Mode> asked;
    clipboardThrough(
        &box,
        [&asked](QClipboard::Mode mode) {
            asked << mode;
            return std::nullopt;
        },
        toThisClipboard);
    box.setText(QStringLiteral("abcdef"));
    box.setSelection(1, 3);
    if (step.startsWith("menu:")) {
        const std::unique_ptr<QMenu> menu(openMenu(box));
        QVERIFY(menu);
        const QList<QAction *> actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(),
                                        [](const QAction *action) { return action->text().startsWith("&Paste"); });
        QVERIFY(paste != actions.end());
        QVERIFY(!(*paste)->isEnabled());
        (*paste)->trigger();
    } else {
        take(box, step);
    }
    QCOMPARE(box.text(), QStringLiteral("abcdef"));
    QCOMPARE(box.selectedText(), QStringLiteral("bcd"));
    QVERIFY(!box.isUndoAvailable());
    QVERIFY(!asked.isEmpty());
    QVERIFY(!asked.contains(QClipboard::Selection));
}

// Ctrl+Shift+Insert, where it is a paste key, pastes the selection.
void TestTextBoxClipboard::selectionKeyAsksForTheSelection()
{
    const QKeySequence selectionKey(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert);
    if (!QKeySequence::keyBindings(QKeySequence::Paste).contains(selectionKey)) {
        QSKIP("Ctrl+Shift+Insert pastes nothing here");
    }
    QLineEdit box(&m_window);
    clipboardThrough(
        &box,
        [](QClipboard::Mode mode) {
            return std::optional(mode == QClipboard::Selection ? QStringLiteral("selected") : QStringLiteral("copied"));
        },
        toThisClipboard);
    QTest::keySequence(&box, selectionKey);
    QCOMPARE(box.text(), QStringLiteral("selected"));
    QTest::keySequence(&box, QKeySequence(Qt::CTRL | Qt::Key_V));
    QCOMPARE(box.text(), QStringLiteral("selectedcopied"));
}

void TestTextBoxClipboard::copyingIsQtsOwn_data()
{
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("step");
    // The key as the platform binds it; a row whose key is not bound here is skipped.
    QTest::addColumn<int>("standardKey");

    const QStringList partSelected {"type:abcdef", "select:1:3"};
    const QStringList cursorInside {"type:abcdef", "select:2:0"};
    const int menu = QKeySequence::UnknownKey;
    QTest::newRow("Ctrl+C") << partSelected << "ctrl+c" << int(QKeySequence::Copy);
    QTest::newRow("Ctrl+Insert") << partSelected << "ctrl+insert" << int(QKeySequence::Copy);
    QTest::newRow("Ctrl+X") << partSelected << "ctrl+x" << int(QKeySequence::Cut);
    QTest::newRow("Shift+Delete") << partSelected << "shift+delete" << int(QKeySequence::Cut);
    QTest::newRow("Ctrl+K, to the end of the line") << cursorInside << "ctrl+k" << int(QKeySequence::DeleteEndOfLine);
    QTest::newRow("Ctrl+U, the whole line") << cursorInside << "ctrl+u" << int(QKeySequence::DeleteCompleteLine);
    QTest::newRow("menu Copy") << partSelected << "menu:&Copy" << menu;
    QTest::newRow("menu Cut") << partSelected << "menu:Cu&t" << menu;
    QTest::newRow("Ctrl+C, nothing selected") << cursorInside << "ctrl+c" << int(QKeySequence::Copy);
    QTest::newRow("Ctrl+X, password echo")
        << (QStringList {"password echo"} + partSelected) << "ctrl+x" << int(QKeySequence::Cut);
    QTest::newRow("Ctrl+C, read-only") << (partSelected + QStringList {"read-only"}) << "ctrl+c"
                                       << int(QKeySequence::Copy);
    QTest::newRow("Ctrl+X, read-only") << (partSelected + QStringList {"read-only"}) << "ctrl+x"
                                       << int(QKeySequence::Cut);
    QTest::newRow("menu Copy, read-only") << (partSelected + QStringList {"read-only"}) << "menu:&Copy" << menu;
}

// Every way of copying gives the writer what Qt's box would have put on the clipboard, and leaves the box as Qt
// leaves its own; the clipboard itself is never touched behind the writer's back.
void TestTextBoxClipboard::copyingIsQtsOwn()
{
    QFETCH(QStringList, setup);
    QFETCH(QString, step);
    QFETCH(int, standardKey);
    if (standardKey != QKeySequence::UnknownKey
        && !QKeySequence::keyBindings(QKeySequence::StandardKey(standardKey)).contains(QKeySequence(step))) {
        QSKIP("the key does not do this here");
    }
    const QString untouched = QStringLiteral("untouched");
    QLineEdit qts(&m_window);
    QLineEdit ours(&m_window);
    QStringList written;
    clipboardThrough(&ours, fromThisClipboard, [&written](const QString &text) { written << text; });
    for (const QString &before : setup) {
        take(qts, before);
        take(ours, before);
    }
    QClipboard &clipboard = *QGuiApplication::clipboard();
    clipboard.setText(untouched);
    take(qts, step);
    const QString copiedByQt = clipboard.text();
    clipboard.setText(untouched);
    take(ours, step);

    QCOMPARE(clipboard.text(), untouched);
    QCOMPARE(written, copiedByQt == untouched ? QStringList() : QStringList {copiedByQt});
    QCOMPARE(ours.text(), qts.text());
    QCOMPARE(ours.cursorPosition(), qts.cursorPosition());
    QCOMPARE(ours.selectedText(), qts.selectedText());
    QCOMPARE(ours.isUndoAvailable(), qts.isUndoAvailable());
}

QTEST_MAIN(TestTextBoxClipboard)
#include "tst_textboxclipboard.moc"
