#include "mainscreen.h"
#include "windows.h"

#include "ui/realservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QWindow>

namespace {

// Types a key as the player does: to the window, and so to whatever control
// has the keyboard.
void type(QWidget &form, QKeyCombination key)
{
    QTest::keyClick(form.windowHandle(), key.key(), key.keyboardModifiers());
}

// A key held down: one press, the presses the keyboard repeats, one release.
void hold(QWidget &form, QKeyCombination key, int repeats)
{
    QTest::keyPress(form.windowHandle(), key.key(), key.keyboardModifiers());
    const QString text = key.key() == Qt::Key_Space ? QStringLiteral(" ") : QString();
    for (int i = 0; i < repeats; ++i) {
        QWidget *target = form.focusWidget() ? form.focusWidget() : &form;
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers(), text, true);
        QApplication::sendEvent(target, &press);
    }
    QTest::keyRelease(form.windowHandle(), key.key(), key.keyboardModifiers());
}

// The main screen shown and active, its start at position 7 ("ie"), both
// panels open, and the keyboard on the named control (none for "").
frmQuelp &playing(MainScreen &screen, const QString &focus)
{
    screen.writeData();
    frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(7, 7)});
    form.show();
    if (!QTest::qWaitForWindowActive(&form))
        qWarning("the main screen did not become active");
    form.imgInstellen_Click();
    form.imgMuziek2_Click();
    if (QWidget *current = form.focusWidget())
        current->clearFocus();
    if (!focus.isEmpty())
        form.findChild<QWidget *>(focus)->setFocus(Qt::TabFocusReason);
    return form;
}

QKeyCombination keypadEnter()
{
    return QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter);
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void leftAndRightStepLikeTheArrows_data();
    void leftAndRightStepLikeTheArrows();
    void enterAndSpacePressJuist_data();
    void enterAndSpacePressJuist();
    void f1OpensOneHelpWindowAPress();
    void exitKeysAskTheExitQuestion_data();
    void exitKeysAskTheExitQuestion();
    void clickedPanelControlLeavesSpaceToJuist();
    void keyboardStaysOnJuistAfterAnAnswer();
    void keysWaitWhileAMessageBoxIsOpen();
};

void TestKeyboard::cleanup()
{
    // The top-10 window that a judged answer creates outlives the main screen.
    deleteWindows();
}

void TestKeyboard::leftAndRightStepLikeTheArrows_data()
{
    QTest::addColumn<QString>("focus");
    QTest::newRow("keyboard on no control") << "";
    QTest::newRow("on Juist ?") << "cmdControleer";
    QTest::newRow("on an option") << "opt2";
    QTest::newRow("on the sound box") << "chkGeluid";
    QTest::newRow("on Sluiten of the panel") << "cmdInstellen";
    QTest::newRow("on a tune") << "optMuziek(3)";
}

void TestKeyboard::leftAndRightStepLikeTheArrows()
{
    QFETCH(QString, focus);
    MainScreen screen;
    frmQuelp &form = playing(screen, focus);
    QWidget *keyboard = form.focusWidget();

    // The same stops as the arrows: no wrap from 8 to 1 or from 1 to 8.
    type(form, Qt::Key_Right);
    QCOMPARE(form.spel().KlankNr, 8);
    QCOMPARE(form.lblWoord2->caption(), QStringLiteral("ij"));
    type(form, Qt::Key_Right);
    QCOMPARE(form.spel().KlankNr, 8);
    QCOMPARE(form.spel().txtAntwoord, QStringLiteral("ij"));
    const QStringList leftwards = {"ie", "ui", "oe", "ei", "eu", "ou", "au", "au"};
    for (const QString &pair : leftwards) {
        type(form, Qt::Key_Left);
        QCOMPARE(form.lblWoord2->caption(), pair);
        QCOMPARE(form.spel().txtAntwoord, pair);
    }
    QCOMPARE(form.spel().KlankNr, 1);
    // The settings stay as they were, and so does the keyboard.
    QVERIFY(form.opt1->isChecked());
    QVERIFY(form.chkGeluid->isChecked());
    QVERIFY(!form.optMuziek[3]->isChecked());
    QCOMPARE(form.focusWidget(), keyboard);
    QVERIFY(screen.fakes.messages.shown.isEmpty());
}

void TestKeyboard::enterAndSpacePressJuist_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<int>("repeats"); // presses the keyboard repeats while the key is held
    QTest::addColumn<int>("answers");

    QTest::newRow("Enter") << "" << QKeyCombination(Qt::Key_Return) << 0 << 1;
    QTest::newRow("keypad Enter") << "" << keypadEnter() << 0 << 1;
    QTest::newRow("Space") << "" << QKeyCombination(Qt::Key_Space) << 0 << 1;
    QTest::newRow("Space on Juist ?") << "cmdControleer" << QKeyCombination(Qt::Key_Space) << 0 << 1;
    QTest::newRow("Enter on an option") << "opt2" << QKeyCombination(Qt::Key_Return) << 0 << 1;
    QTest::newRow("Enter on Sluiten of the panel") << "cmdInstellen" << QKeyCombination(Qt::Key_Return) << 0 << 1;
    QTest::newRow("Enter held") << "" << QKeyCombination(Qt::Key_Return) << 5 << 1;
    QTest::newRow("Space held") << "" << QKeyCombination(Qt::Key_Space) << 5 << 1;
    QTest::newRow("Space held on Juist ?") << "cmdControleer" << QKeyCombination(Qt::Key_Space) << 5 << 1;
    QTest::newRow("Space on the sound box ticks it") << "chkGeluid" << QKeyCombination(Qt::Key_Space) << 0 << 0;
    QTest::newRow("Space on an option chooses it") << "opt2" << QKeyCombination(Qt::Key_Space) << 0 << 0;
}

void TestKeyboard::enterAndSpacePressJuist()
{
    QFETCH(QString, focus);
    QFETCH(QKeyCombination, key);
    QFETCH(int, repeats);
    QFETCH(int, answers);
    MainScreen screen;
    frmQuelp &form = playing(screen, focus);
    screen.willDraw({r(2, 86), r(1, 7)});

    hold(form, key, repeats);
    QCOMPARE(screen.fakes.messages.shown.size(), answers);
    // One answer judged: the next exercise, with no new game from "Sluiten".
    QCOMPARE(form.spel().AantalOef, 1 + answers);
    if (answers == 0) {
        QCOMPARE(form.chkGeluid->isChecked(), focus != QLatin1String("chkGeluid"));
        QCOMPARE(form.opt2->isChecked(), focus == QLatin1String("opt2"));
    }
}

void TestKeyboard::f1OpensOneHelpWindowAPress()
{
    MainScreen screen;
    frmQuelp &form = playing(screen, QString());
    type(form, Qt::Key_F1);
    type(form, Qt::Key_F1);
    QCOMPARE(screen.fakes.screens.calls, QStringList(2, QStringLiteral("openHelp")));
    hold(form, Qt::Key_F1, 5);
    QCOMPARE(screen.fakes.screens.calls.size(), 3);
}

void TestKeyboard::exitKeysAskTheExitQuestion_data()
{
    QTest::addColumn<QKeyCombination>("key");

    QTest::newRow("Alt+F4, where no window manager takes it") << QKeyCombination(Qt::AltModifier, Qt::Key_F4);
    QTest::newRow("Ctrl+Q") << QKeyCombination(Qt::ControlModifier, Qt::Key_Q);
}

void TestKeyboard::exitKeysAskTheExitQuestion()
{
    QFETCH(QKeyCombination, key);

    MainScreen screen;
    frmQuelp &form = playing(screen, QString());
    screen.fakes.messages.answers = {false};
    type(form, key);
    QCOMPARE(screen.fakes.messages.shown.size(), 1);
    QCOMPARE(screen.fakes.messages.shown.constFirst().title, QStringLiteral("EINDE VAN 'QUELP'."));
    QVERIFY(screen.fakes.screens.calls.contains(QStringLiteral("showFarewell")));
    QVERIFY(!form.isVisible());
}

void TestKeyboard::clickedPanelControlLeavesSpaceToJuist()
{
    // A click chooses the option but leaves the keyboard where it was.
    MainScreen screen;
    frmQuelp &form = playing(screen, QString());
    QTest::mouseClick(form.opt2, Qt::LeftButton);
    QTest::mouseClick(form.chkGeluid, Qt::LeftButton);
    QVERIFY(form.opt2->isChecked());
    QVERIFY(!form.chkGeluid->isChecked());
    QCOMPARE(form.focusWidget(), nullptr);
    screen.willDraw({r(2, 86), r(1, 7)});
    type(form, Qt::Key_Space);
    QCOMPARE(screen.fakes.messages.shown.size(), 1);
}

void TestKeyboard::keyboardStaysOnJuistAfterAnAnswer()
{
    // Disabled while it judges, "Juist ?" loses the keyboard to the next
    // control; the next word gives it back, so Space goes on pressing it.
    MainScreen screen;
    frmQuelp &form = playing(screen, QStringLiteral("cmdControleer"));
    screen.willDraw({r(2, 86), r(1, 7), r(3, 86), r(1, 7)});
    type(form, Qt::Key_Space);
    QCOMPARE(form.focusWidget(), form.cmdControleer);
    type(form, Qt::Key_Space);
    QCOMPARE(screen.fakes.messages.shown.size(), 2);
    QVERIFY(form.opt1->isChecked());
}

void TestKeyboard::keysWaitWhileAMessageBoxIsOpen()
{
    // With the real, modal message box: keys typed at the main screen while
    // it is open change nothing, as clicks do.
    MainScreen screen;
    screen.writeData();
    ui::QtMessageBoxes boxes;
    ui::Services services{boxes, screen.fakes.random, screen.fakes.folders, screen.fakes.links,
                          screen.fakes.exit, screen.fakes.screens};
    screen.fakes.random.values = {r(1, 15), r(1, 86), r(7, 7), r(2, 86), r(1, 7)};
    scores::ScoreFile scoreFile(screen.fakes.folders.appDir, screen.fakes.folders.userDir);
    frmQuelp form(services, screen.speler, scoreFile, screen.sound, screen.music);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.imgPijlR_Click();

    bool boxSeen = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !QTest::qWaitForWindowActive(box))
            return;
        boxSeen = true;
        QTimer::singleShot(2000, box, [box] { box->done(QDialog::Accepted); });
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_F1})
            QTest::keyClick(form.windowHandle(), key);
        QCOMPARE(form.spel().KlankNr, 8);
        QCOMPARE(form.spel().AantalOef, 1);
        QVERIFY(screen.fakes.screens.calls.isEmpty());
        QTest::keyClick(box, Qt::Key_Return);
    });
    type(form, Qt::Key_Return);
    QVERIFY(boxSeen);
    QCOMPARE(form.spel().AantalOef, 2);
    QCOMPARE(form.lblScore->caption(), QStringLiteral("0"));
    QVERIFY(screen.fakes.screens.calls.isEmpty());
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
