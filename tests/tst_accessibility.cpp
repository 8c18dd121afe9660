// SPDX-FileCopyrightText: The Mirtavo authors
// SPDX-License-Identifier: MIT
#include "accessibletextbox.h"
#include "accessibletoggle.h"

#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// The states a screen reader is told of a text box or a button.
QStringList stateNames(const QAccessible::State &state)
{
    // The names come out in the order of the table below, so two equal states always join to the
    // same string.
    QStringList names;
    // A state missing from this table is never compared; one that the toggles or text boxes come
    // to depend on needs a row here.
    const std::pair<bool, const char *> flags[] = {
        {state.editable, "editable"},         {state.readOnly, "read-only"},  {state.passwordEdit, "password"},
        {state.selectableText, "selectable"}, {state.focusable, "focusable"}, {state.focused, "focused"},
        {state.disabled, "disabled"},         {state.invisible, "invisible"}, {state.checkable, "checkable"},
        {state.checked, "checked"},           {state.pressed, "pressed"},     {state.multiLine, "multi-line"},
    };
    for (const auto &[set, name] : flags) {
        if (set) {
            names << QString::fromLatin1(name);
        }
    }
    return names;
}

// What a screen reader can read of a text box through its text interface, piece by piece.
QStringList readings(QAccessibleInterface *box)
{
    // Used without a check, so the object passed in must offer a text interface, as that of a line
    // edit does.
    QAccessibleTextInterface *text = box->textInterface();
    // Everything is kept as strings in a fixed order, so that comparing two lists points at the
    // first reading that differs.
    QStringList seen {box->text(QAccessible::Name),           box->text(QAccessible::Value),
                      box->text(QAccessible::Description),    QString::number(box->role()),
                      stateNames(box->state()).join(u','),    QString::number(text->characterCount()),
                      QString::number(text->cursorPosition())};
    // One pair of variables serves every call below. Where a call leaves them alone, the values of
    // the call before are recorded; both boxes go through the same calls, so the lists stay
    // comparable.
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    seen << QStringLiteral("selection %1 %2 of %3").arg(start).arg(end).arg(text->selectionCount());
    const int count = text->characterCount();
    // -2 stands for the cursor, -1 for the end.
    for (int from = -2; from <= count + 1; ++from) {
        // The offsets run from the two special values to one past the end: for "12" they are -2 to
        // 3, so out-of-range requests are compared too.
        seen << QStringLiteral("text from %1: %2").arg(from).arg(text->text(from, count));
        for (const auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                                    QAccessible::LineBoundary, QAccessible::NoBoundary}) {
            // The lookup is an argument, so it has finished and set start and end before this body
            // reads them through the references.
            const auto piece = [&](const char *where, const QString &found) {
                seen << QStringLiteral("%1 %2 by %3: ").arg(QLatin1String(where)).arg(from).arg(boundary) + found
                        + QStringLiteral(" %1 %2").arg(start).arg(end);
            };
            // Qt 6.4 never returns from the word or the sentence at the end of a text: past the last boundary its
            // search for the next one goes on for ever.
            const bool atEnd = from == count || from == -1 || (from == -2 && text->cursorPosition() == count);
            // With "12" all selected, the cursor stands at 2, so offsets -2, -1 and 2 all mean the
            // end and skip the word and the sentence. The other three boundaries are still asked
            // for there.
            if (!atEnd || boundary == QAccessible::CharBoundary || boundary == QAccessible::LineBoundary
                || boundary == QAccessible::NoBoundary) {
                piece("at", text->textAtOffset(from, boundary, &start, &end));
            }
            piece("before", text->textBeforeOffset(from, boundary, &start, &end));
            piece("after", text->textAfterOffset(from, boundary, &start, &end));
        }
    }
    return seen;
}

// A box with a text, named as a screen reader speaks the password box.
void fill(QLineEdit &box, const QString &text, QLineEdit::EchoMode echo = QLineEdit::Normal)
{
    // Setting the text leaves the cursor at its end, which is where a row without a step is read.
    box.setText(text);
    box.setEchoMode(echo);
    box.setAccessibleName(QStringLiteral("Heslo:"));
    // A fixed size gives the boxes the same geometry, and one too narrow for the 120 letters of
    // the cursor test.
    box.resize(217, 27);
}

} // namespace

// Two tests set an untouched Qt widget beside an adapted one and compare what each says. The other
// two check the adapted text box alone, where it is meant to differ from Qt's or where positions
// on the screen matter.
class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    void textBoxIsReadAsQtReadsItBut_data();
    void textBoxIsReadAsQtReadsItBut();
    void textBoxRunCoversItsWholeText_data();
    void textBoxRunCoversItsWholeText();
    void textBoxCharacterLiesWhereTheBoxPutsItsCursor();
    void toggleIsSpokenAsQtSpeaksItButForItsTooltip_data();
    void toggleIsSpokenAsQtSpeaksItButForItsTooltip();
};

void TestAccessibility::textBoxIsReadAsQtReadsItBut_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QLineEdit::EchoMode>("echo");
    // A step is either a fixed phrase or a word followed by numbers, separated by single spaces. A
    // new one needs its own branch in the test, because a step that matches none changes nothing.
    QTest::addColumn<QString>("step");

    QTest::newRow("empty") << "" << QLineEdit::Normal << "";
    QTest::newRow("bound") << "12" << QLineEdit::Normal << "select all";
    QTest::newRow("password, cursor inside") << "Wm8#xQ" << QLineEdit::Normal << "cursor 3";
    // Start 2 and length 9 select "íliš žluť", offsets 2 to 11.
    QTest::newRow("Czech words, part selected") << "příliš žluťoučký kůň" << QLineEdit::Normal << "select 2 9";
    // Each key takes two UTF-16 units, so the text has 6. Start 5 and length -4 span 1 to 5, with
    // one edge between the two halves of the second key.
    QTest::newRow("emoji, selected backwards") << "a🔑b🔑" << QLineEdit::Normal << "select 5 -4";
    QTest::newRow("hidden text") << "Wm8#xQ" << QLineEdit::Password << "select all";
    QTest::newRow("read-only") << "12" << QLineEdit::Normal << "read-only";
    QTest::newRow("inserted by a reader") << "Wm8#xQ" << QLineEdit::Normal << "insert";
    QTest::newRow("deleted by a reader") << "Wm8#xQ" << QLineEdit::Normal << "delete";
    QTest::newRow("replaced by a reader") << "Wm8#xQ" << QLineEdit::Normal << "replace";
    QTest::newRow("selected by a reader") << "Wm8#xQ" << QLineEdit::Normal << "reader selects";
    QTest::newRow("unselected by a reader") << "Wm8#xQ" << QLineEdit::Normal << "reader unselects";
}

// Everything but the runs of attributes is said as Qt's own says it, after each thing a user or a reader does.
void TestAccessibility::textBoxIsReadAsQtReadsItBut()
{
    QFETCH(QString, text);
    QFETCH(QLineEdit::EchoMode, echo);
    QFETCH(QString, step);

    QLineEdit qtOwn;
    QLineEdit ours;
    fill(qtOwn, text, echo);
    fill(ours, text, echo);
    // After the text is set, as in the window: Qt has made its own accessible object for the box by then.
    readWholeText(&ours);
    for (QLineEdit *box : {&qtOwn, &ours}) {
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(box);
        // An empty step still splits into one empty part, so first() below is valid for it.
        const QStringList parts = step.split(u' ');
        if (step == "select all") {
            box->selectAll();
        } else if (parts.first() == "cursor") {
            box->setCursorPosition(parts.at(1).toInt());
        } else if (parts.first() == "select") {
            box->setSelection(parts.at(1).toInt(), parts.at(2).toInt());
        } else if (step == "read-only") {
            box->setReadOnly(true);
        } else if (step == "insert") {
            // "Wm8#xQ" becomes "Wm-!8#xQ".
            reader->editableTextInterface()->insertText(2, QStringLiteral("-!"));
        } else if (step == "delete") {
            // The end offset is not included: characters 1, 2 and 3 go, and "WxQ" remains.
            reader->editableTextInterface()->deleteText(1, 4);
        } else if (step == "replace") {
            // The first two characters give way to three, leaving "ZZZ8#xQ".
            reader->editableTextInterface()->replaceText(0, 2, QStringLiteral("ZZZ"));
        } else if (step == "reader selects") {
            // The first selection is given back to front, from 4 to 1. A line edit holds a single
            // selection, so the added one meets a box that already has its only one.
            reader->textInterface()->setSelection(0, 4, 1);
            reader->textInterface()->addSelection(1, 5);
        } else if (step == "reader unselects") {
            // Without a selection to begin with, removing one would show nothing.
            box->selectAll();
            reader->textInterface()->removeSelection(0);
            reader->textInterface()->setCursorPosition(2);
        }
    }
    // Compared first, so that an edit gone wrong shows as two short texts rather than somewhere in
    // the long list of readings.
    QCOMPARE(ours.text(), qtOwn.text());
    QCOMPARE(readings(QAccessible::queryAccessibleInterface(&ours)),
             readings(QAccessible::queryAccessibleInterface(&qtOwn)));
}

void TestAccessibility::textBoxRunCoversItsWholeText_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("one digit") << "8";
    QTest::newRow("bound") << "12";
    QTest::newRow("password") << "0i6h4otrp";
    // Four UTF-16 units: offset 2 falls inside the key, and its run must still be 0 to 4.
    QTest::newRow("emoji") << "a🔑b";
}

// A reader reads the box run by run; each run holds the character it was asked for, and one holds them all.
void TestAccessibility::textBoxRunCoversItsWholeText()
{
    QFETCH(QString, text);

    QLineEdit ours;
    fill(ours, text);
    readWholeText(&ours);
    QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(&ours)->textInterface();
    for (int offset = 0; offset < text.size(); ++offset) {
        // Reset for each offset, so that a call which sets neither value fails instead of passing
        // on the result of the one before.
        int start = -1;
        int end = -1;
        QCOMPARE(reader->attributes(offset, &start, &end), QString());
        QCOMPARE(std::pair(start, end), std::pair(0, int(text.size())));
    }
}

// Where a reader is told a character lies, the box puts its cursor before that character; also when the text is
// longer than the box and scrolls.
void TestAccessibility::textBoxCharacterLiesWhereTheBoxPutsItsCursor()
{
    // Six characters fit the box; 120 would have less than 2 pixels each in its 217, so that text
    // has to scroll.
    for (const QString &text : {QStringLiteral("Wm8#xQ"), QString(120, u'W')}) {
        QLineEdit ours;
        fill(ours, text);
        readWholeText(&ours);
        ours.show();
        // Positions are given in screen coordinates, so the window has to be on the screen before
        // they are asked for.
        QVERIFY(QTest::qWaitForWindowExposed(&ours));
        QAccessibleTextInterface *reader = QAccessible::queryAccessibleInterface(&ours)->textInterface();
        for (int offset = 0; offset < text.size(); ++offset) {
            const QRect character = reader->characterRect(offset);
            // At least 3 pixels leave room on both sides of the point chosen below. The offset is
            // the message, since the loop would otherwise not tell which character failed.
            QVERIFY2(character.width() > 2, qPrintable(QString::number(offset)));
            // Close to the left edge, because cursor positions lie between characters and a point
            // near the right edge may count as the next one.
            const QPoint inside(character.left() + 1, character.center().y());
            QCOMPARE(reader->offsetAtPoint(inside), offset);
        }
        // No character stands at the end of the text, so its rectangle is a null one.
        QCOMPARE(reader->characterRect(int(text.size())), QRect());
    }
}

void TestAccessibility::toggleIsSpokenAsQtSpeaksItButForItsTooltip_data()
{
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("action");

    QTest::newRow("toggle off, toggled") << true << false << true << "Toggle";
    QTest::newRow("toggle on, toggled") << true << true << true << "Toggle";
    QTest::newRow("toggle on, pressed") << true << true << true << "Press";
    // The action is sent to disabled buttons as well; whatever Qt's button makes of it, ours must
    // do the same.
    QTest::newRow("toggle off, disabled") << true << false << false << "Toggle";
    QTest::newRow("toggle on, disabled") << true << true << false << "Press";
    QTest::newRow("button, pressed") << false << false << true << "Press";
}

void TestAccessibility::toggleIsSpokenAsQtSpeaksItButForItsTooltip()
{
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFETCH(QString, action);

    QToolButton qtOwn;
    QToolButton ours;
    // Called before the loop sets a name or a tooltip, so its effect has to hold for a tooltip
    // that arrives later.
    speakWithoutTooltip(&ours);
    QList<QStringList> spoken;
    for (QToolButton *button : {&qtOwn, &ours}) {
        // Has to come before setChecked, which a button that is not checkable ignores.
        button->setCheckable(checkable);
        button->setChecked(checked);
        button->setEnabled(enabled);
        button->setAccessibleName(QStringLiteral("Kopírovat každé nové heslo do Schránky"));
        button->setToolTip(QStringLiteral("Kopírovat heslo do Schránky"));
        const QSignalSpy clicks(button, &QToolButton::clicked);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(button);
        // Read before the action is done, while the state and the click count below are read after
        // it: "toggle off, toggled" is recorded as it stands once toggled.
        const QStringList actions = reader->actionInterface()->actionNames();
        reader->actionInterface()->doAction(action);
        spoken << QStringList {reader->text(QAccessible::Name), QString::number(reader->role()),
                               stateNames(reader->state()).join(u','), actions.join(u','),
                               QStringLiteral("%1 clicks, checked %2").arg(clicks.count()).arg(button->isChecked())};
    }
    // Qt's button went through the loop first, so it is entry 0. The description is left out of
    // the entries because it is the one thing meant to differ.
    QCOMPARE(spoken.at(1), spoken.at(0));
    // Shows that Qt does speak the tooltip as the description; without this, the empty description
    // expected of ours would prove nothing.
    QCOMPARE(QAccessible::queryAccessibleInterface(&qtOwn)->text(QAccessible::Description),
             QStringLiteral("Kopírovat heslo do Schránky"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&ours)->text(QAccessible::Description), QString());
    // Only the reader loses the tooltip; the button itself keeps it for the mouse.
    QCOMPARE(ours.toolTip(), QStringLiteral("Kopírovat heslo do Schránky"));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
