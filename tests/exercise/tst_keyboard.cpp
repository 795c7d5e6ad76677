#include "mainscreen.h"
#include "windows.h"

#include "desktop/keyguard.h"
#include "forms/realservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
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

// Waits until the screen takes keys again, as a child looks before pressing.
bool lookedAt(QWidget &form)
{
    const ui::KeyGuard *keys = form.findChild<ui::KeyGuard *>();
    return keys && QTest::qWaitFor([keys] { return keys->listening(); }, 2000);
}

// The main screen shown, active and looked at, its start at position 7 ("ie").
// Keys are held back for 50 ms instead of the game's own pause, unless the
// test is about that pause.
frmQuelp &shown(MainScreen &screen, bool ownPause = false)
{
    screen.writeData();
    frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(7, 7)});
    if (!ownPause)
        form.findChild<ui::KeyGuard *>()->setPause(50);
    form.show();
    if (!QTest::qWaitForWindowActive(&form) || !lookedAt(form))
        qWarning("the main screen did not become active");
    return form;
}

// As shown(), with both panels open and the keyboard on the named control
// (none for "").
frmQuelp &playing(MainScreen &screen, const QString &focus)
{
    frmQuelp &form = shown(screen);
    QTest::mouseClick(control(form, "imgInstellen"), Qt::LeftButton);
    QTest::mouseClick(control(form, "imgMuziek2"), Qt::LeftButton);
    if (QWidget *current = form.focusWidget())
        current->clearFocus();
    if (!focus.isEmpty())
        control(form, focus)->setFocus(Qt::TabFocusReason);
    return form;
}

// The names of the controls the keyboard reaches by pressing `key` (Tab or
// Shift+Tab) `count` times.
QStringList keyboardPath(QWidget &form, QKeyCombination key, int count)
{
    QStringList path;
    for (int i = 0; i < count; ++i) {
        type(form, key);
        path << (form.focusWidget() ? form.focusWidget()->objectName() : QString());
    }
    return path;
}

QStringList boxTitles(const MainScreen &screen)
{
    QStringList titles;
    for (const FakeMessageBoxes::Shown &box : screen.fakes.messages.shown)
        titles << box.title;
    return titles;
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
    void enterAndSpacePressTheButtonThatHasTheKeyboard_data();
    void enterAndSpacePressTheButtonThatHasTheKeyboard();
    void tabGoesAsTheEyeReads_data();
    void tabGoesAsTheEyeReads();
    void lettersAndTheSettingsByKeys();
    void tuneByKeys();
    void keysForTheIcons();
    void keysWithANewWordDoNotCount_data();
    void keysWithANewWordDoNotCount();
    void f1OpensOneHelpWindowAPress();
    void exitKeysAskTheExitQuestion_data();
    void exitKeysAskTheExitQuestion();
    void clickedPanelControlLeavesSpaceToJuist();
    void keyboardStaysOnJuistAfterAnAnswer();
    void keysWaitWhileAMessageBoxIsOpen();
    void keyboardBackOnJuistAfterAnIcon_data();
    void keyboardBackOnJuistAfterAnIcon();
    void keyboardGoesThroughNoOtherControl();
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
    QCOMPARE(form.game().KlankNr(), 8);
    QCOMPARE(caption(form, "lblWoord2"), QStringLiteral("ij"));
    type(form, Qt::Key_Right);
    QCOMPARE(form.game().KlankNr(), 8);
    QCOMPARE(form.game().txtAntwoord(), QStringLiteral("ij"));
    const QStringList leftwards = {"ie", "ui", "oe", "ei", "eu", "ou", "au", "au"};
    for (const QString &pair : leftwards) {
        type(form, Qt::Key_Left);
        QCOMPARE(caption(form, "lblWoord2"), pair);
        QCOMPARE(form.game().txtAntwoord(), pair);
    }
    QCOMPARE(form.game().KlankNr(), 1);
    // The settings stay as they were, and so does the keyboard.
    QVERIFY(control<QRadioButton>(form, "opt1")->isChecked());
    QVERIFY(control<QCheckBox>(form, "chkGeluid")->isChecked());
    QVERIFY(!control<QRadioButton>(form, "optMuziek(3)")->isChecked());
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
    QTest::newRow("Enter on the sound box") << "chkGeluid" << QKeyCombination(Qt::Key_Return) << 0 << 1;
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
    QCOMPARE(form.game().AantalOef(), 1 + answers);
    if (answers == 0) {
        QCOMPARE(control<QCheckBox>(form, "chkGeluid")->isChecked(), focus != QLatin1String("chkGeluid"));
        QCOMPARE(control<QRadioButton>(form, "opt2")->isChecked(), focus == QLatin1String("opt2"));
    }
}

void TestKeyboard::enterAndSpacePressTheButtonThatHasTheKeyboard_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("effect");

    const QKeyCombination enter(Qt::Key_Return);
    const QKeyCombination space(Qt::Key_Space);
    QTest::newRow("left arrow, Enter") << "imgPijlL" << enter << "one step left";
    QTest::newRow("right arrow, Space") << "imgPijlR" << space << "one step right";
    QTest::newRow("key, Enter") << "imgInfo" << enter << "the agreement";
    QTest::newRow("speaker, Space") << "imgMuziek" << space << "the music";
    QTest::newRow("notes, Enter") << "imgMuziek2" << enter << "the tune chooser";
    QTest::newRow("book, Space") << "imgHelp" << space << "a help window";
    QTest::newRow("tools, Enter") << "imgInstellen" << enter << "the settings";
    QTest::newRow("tools, keypad Enter") << "imgInstellen" << keypadEnter() << "the settings";
    QTest::newRow("door, Space") << "imgSluiten" << space << "the exit question";
    QTest::newRow("Sluiten of the settings, Enter") << "cmdInstellen" << enter << "a new game";
    QTest::newRow("O.K. of the chooser, Space") << "cmdMuziekKeuze" << space << "the chosen tune";
}

void TestKeyboard::enterAndSpacePressTheButtonThatHasTheKeyboard()
{
    QFETCH(QString, button);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, effect);
    MainScreen screen;
    frmQuelp &form = shown(screen);
    if (button == QLatin1String("cmdInstellen")) {
        QTest::mouseClick(control(form, "imgInstellen"), Qt::LeftButton);
        QTest::mouseClick(control(form, "opt2"), Qt::LeftButton);
    }
    if (button == QLatin1String("cmdMuziekKeuze"))
        QTest::mouseClick(control(form, "imgMuziek2"), Qt::LeftButton);
    const bool newGame = button == QLatin1String("cmdInstellen");
    screen.willDraw({r(3, 15), r(2, newGame ? 107 : 86), r(1, 7)});
    screen.fakes.messages.answers = {false}; // the exit question: no top-10
    control(form, button)->setFocus(Qt::TabFocusReason);

    type(form, key);
    // The button does what its click does, and no word is judged.
    QVERIFY(!boxTitles(screen).contains(QStringLiteral("PRIMA !")));
    QVERIFY(!boxTitles(screen).contains(QStringLiteral("OEPS !")));
    const QString keyboard = form.focusWidget() ? form.focusWidget()->objectName() : QString();
    if (effect == QLatin1String("one step left")) {
        QCOMPARE(control<ui::Label>(form, "lblWoord2")->caption(), QStringLiteral("ui"));
    } else if (effect == QLatin1String("one step right")) {
        QCOMPARE(control<ui::Label>(form, "lblWoord2")->caption(), QStringLiteral("ij"));
    } else if (effect == QLatin1String("the agreement")) {
        QCOMPARE(screen.fakes.screens.calls, QStringList{QStringLiteral("openAgreement")});
        QVERIFY(!form.isVisible());
        QCOMPARE(keyboard, QStringLiteral("cmdControleer")); // for when the screen comes back
    } else if (effect == QLatin1String("the music")) {
        QCOMPARE(screen.music.created, 1);
    } else if (effect == QLatin1String("the tune chooser")) {
        QVERIFY(control(form, "fraMuziek")->isVisible());
        QVERIFY(!control(form, "imgMuziek2")->isEnabled());
        QCOMPARE(keyboard, QStringLiteral("optMuziek(0)"));
    } else if (effect == QLatin1String("a help window")) {
        QCOMPARE(screen.fakes.screens.calls, QStringList{QStringLiteral("openHelp")});
        QCOMPARE(keyboard, QStringLiteral("cmdControleer")); // so Enter judges again
    } else if (effect == QLatin1String("the settings")) {
        QVERIFY(control(form, "fraInstellen2")->isVisible());
        QVERIFY(control(form, "fraInstellen3")->isVisible());
        QCOMPARE(keyboard, QStringLiteral("opt1"));
    } else if (effect == QLatin1String("the exit question")) {
        QCOMPARE(boxTitles(screen), QStringList{QStringLiteral("EINDE VAN 'QUELP'.")});
        QVERIFY(screen.fakes.screens.calls.contains(QStringLiteral("showFarewell")));
    } else if (effect == QLatin1String("a new game")) {
        QVERIFY(!control(form, "fraInstellen2")->isVisible());
        QCOMPARE(form.game().Niveau(), 2);
        QCOMPARE(form.game().AantalWoorden(), 107);
        QCOMPARE(keyboard, QStringLiteral("cmdControleer"));
    } else if (effect == QLatin1String("the chosen tune")) {
        QVERIFY(!control(form, "fraMuziek")->isVisible());
        QVERIFY(control(form, "imgMuziek2")->isEnabled());
        QVERIFY(screen.music.calls.contains(QStringLiteral("play")));
        QCOMPARE(keyboard, QStringLiteral("cmdControleer"));
    } else {
        QFAIL("no such effect");
    }
}

void TestKeyboard::tabGoesAsTheEyeReads_data()
{
    QTest::addColumn<bool>("panelsOpen");
    QTest::addColumn<QStringList>("order"); // from "Juist ?" on, round to it again

    const QStringList icons{"imgInfo", "imgMuziek", "imgMuziek2", "imgHelp", "imgInstellen", "imgSluiten"};
    const QStringList arrows{"imgPijlL", "imgPijlR", "cmdControleer"};
    QTest::newRow("panels closed") << false << icons + arrows;
    // A group of options is one stop, on the chosen option, or the first
    // one with none chosen yet; ↑ and ↓ go through the group.
    QStringList withPanels{"optMuziek(0)", "cmdMuziekKeuze", "opt1", "chkGeluid", "cmdInstellen"};
    // The notes are disabled while their chooser is shown.
    withPanels << QStringList(icons).filter(QRegularExpression(QStringLiteral("^(?!imgMuziek2$)"))) << arrows;
    QTest::newRow("both panels open") << true << withPanels;
}

void TestKeyboard::tabGoesAsTheEyeReads()
{
    QFETCH(bool, panelsOpen);
    QFETCH(QStringList, order);
    MainScreen screen;
    frmQuelp &form = panelsOpen ? playing(screen, QStringLiteral("cmdControleer")) : shown(screen);
    QCOMPARE(form.focusWidget(), control(form, "cmdControleer"));

    QCOMPARE(keyboardPath(form, Qt::Key_Tab, int(order.size())), order);
    QStringList back(order.rbegin() + 1, order.rend());
    back << order.constLast();
    QCOMPARE(keyboardPath(form, QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab), int(order.size())), back);
    QVERIFY(screen.fakes.messages.shown.isEmpty());
}

void TestKeyboard::lettersAndTheSettingsByKeys()
{
    MainScreen screen;
    frmQuelp &form = shown(screen);
    auto *opt1 = control<QRadioButton>(form, "opt1");
    auto *opt2 = control<QRadioButton>(form, "opt2");
    auto *opt3 = control<QRadioButton>(form, "opt3");

    // 5, 6 and 7 choose only while the settings are shown.
    type(form, Qt::Key_7);
    QVERIFY(opt1->isChecked());
    type(form, Qt::Key_I);
    QVERIFY(control(form, "fraInstellen2")->isVisible());
    QCOMPARE(form.focusWidget(), opt1);
    type(form, Qt::Key_7);
    QVERIFY(opt3->isChecked());
    QCOMPARE(form.focusWidget(), opt3);
    type(form, QKeyCombination(Qt::KeypadModifier, Qt::Key_6));
    QVERIFY(opt2->isChecked());
    QCOMPARE(form.focusWidget(), opt2);

    // On to "Sluiten", whose Enter starts a game of 6 letters.
    // Tab leaves the letters, which are one stop, for the sounds.
    QCOMPARE(keyboardPath(form, Qt::Key_Tab, 2), (QStringList{"chkGeluid", "cmdInstellen"}));
    screen.willDraw({r(3, 15), r(2, 107), r(1, 7)});
    type(form, Qt::Key_Return);
    QVERIFY(!control(form, "fraInstellen2")->isVisible());
    QCOMPARE(form.game().Niveau(), 2);
    QCOMPARE(form.game().AantalWoorden(), 107);
    QCOMPARE(form.focusWidget(), control(form, "cmdControleer"));
    QVERIFY(screen.fakes.messages.shown.isEmpty());
}

void TestKeyboard::tuneByKeys()
{
    MainScreen screen;
    frmQuelp &form = shown(screen);
    type(form, Qt::Key_K);
    QVERIFY(control(form, "fraMuziek")->isVisible());
    QCOMPARE(form.focusWidget(), control(form, "optMuziek(0)"));
    // With no tune chosen yet, the first Down goes to the next one on screen
    // and chooses it, and Space keeps it; Tab goes on to "O.K.", whose Space
    // plays it, and the keyboard is back on "Juist ?".
    type(form, Qt::Key_Down);
    QCOMPARE(form.focusWidget(), control(form, "optMuziek(1)"));
    QTRY_VERIFY(control<QRadioButton>(form, "optMuziek(1)")->isChecked());
    type(form, Qt::Key_Space);
    QVERIFY(control<QRadioButton>(form, "optMuziek(1)")->isChecked());
    QCOMPARE(keyboardPath(form, Qt::Key_Tab, 1), QStringList{"cmdMuziekKeuze"});
    screen.music.calls.clear();
    type(form, Qt::Key_Space);
    QVERIFY(!control(form, "fraMuziek")->isVisible());
    QStringList tunes = screen.music.calls.filter(QStringLiteral("setFile"));
    QCOMPARE(tunes.size(), 1);
    QVERIFY2(tunes.constFirst().endsWith(QStringLiteral("Geluid/wilucome.mid")), qPrintable(tunes.constFirst()));
    QVERIFY(screen.music.calls.contains(QStringLiteral("play")));
    QCOMPARE(form.focusWidget(), control(form, "cmdControleer"));

    // Back in the chooser the keyboard is on the tune chosen, and Down
    // chooses the next one at once.
    QVERIFY(lookedAt(form));
    type(form, Qt::Key_K);
    QCOMPARE(form.focusWidget(), control(form, "optMuziek(1)"));
    type(form, Qt::Key_Down);
    QVERIFY(control<QRadioButton>(form, "optMuziek(2)")->isChecked());
    // While the chooser is shown K does nothing more.
    type(form, Qt::Key_K);
    QVERIFY(control(form, "fraMuziek")->isVisible());
    QCOMPARE(form.focusWidget(), control(form, "optMuziek(2)"));
}

void TestKeyboard::keysForTheIcons()
{
    MainScreen screen;
    frmQuelp &form = shown(screen);
    type(form, Qt::Key_M);
    QCOMPARE(screen.music.created, 1);
    QCOMPARE(form.focusWidget(), control(form, "cmdControleer"));
    type(form, Qt::Key_Escape);
    type(form, Qt::Key_O);
    QCOMPARE(screen.fakes.screens.calls, (QStringList{"closeNewestHelp", "openAgreement"}));
    QVERIFY(!form.isVisible());
}

void TestKeyboard::keysWithANewWordDoNotCount_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("effect"); // what the key does once the word has been seen

    QTest::newRow("Enter") << QKeyCombination(Qt::Key_Return) << "an answer";
    QTest::newRow("Space") << QKeyCombination(Qt::Key_Space) << "an answer";
    QTest::newRow("left") << QKeyCombination(Qt::Key_Left) << "a step";
    QTest::newRow("F1") << QKeyCombination(Qt::Key_F1) << "a help window";
}

void TestKeyboard::keysWithANewWordDoNotCount()
{
    QFETCH(QKeyCombination, key);
    QFETCH(QString, effect);
    MainScreen screen;
    frmQuelp &form = shown(screen, true);
    auto *juist = control<QPushButton>(form, "cmdControleer");

    // A key typed as the next word appears (the second press of a double
    // press) does nothing; once the word has been seen the same key acts.
    screen.willDraw({r(2, 86), r(7, 7), r(3, 86), r(7, 7), r(4, 86), r(7, 7)});
    QTest::mouseClick(juist, Qt::LeftButton);
    QCOMPARE(screen.fakes.messages.shown.size(), 1);
    type(form, key);
    QCOMPARE(screen.fakes.messages.shown.size(), 1);
    QCOMPARE(control<ui::Label>(form, "lblWoord2")->caption(), QStringLiteral("- -"));
    QVERIFY(screen.fakes.screens.calls.isEmpty());

    QVERIFY(lookedAt(form));
    type(form, key);
    if (effect == QLatin1String("an answer"))
        QCOMPARE(screen.fakes.messages.shown.size(), 2);
    else if (effect == QLatin1String("a step"))
        QCOMPARE(control<ui::Label>(form, "lblWoord2")->caption(), QStringLiteral("ui"));
    else
        QCOMPARE(screen.fakes.screens.calls, QStringList{QStringLiteral("openHelp")});
    // Clicks are never held back.
    const int boxes = int(screen.fakes.messages.shown.size());
    QTest::mouseClick(juist, Qt::LeftButton);
    QCOMPARE(screen.fakes.messages.shown.size(), boxes + 1);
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
    clickOn(form, "opt2");
    clickOn(form, "chkGeluid");
    QVERIFY(control<QRadioButton>(form, "opt2")->isChecked());
    QVERIFY(!control<QCheckBox>(form, "chkGeluid")->isChecked());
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
    QCOMPARE(form.focusWidget(), control<QPushButton>(form, "cmdControleer"));
    QVERIFY(lookedAt(form));
    type(form, Qt::Key_Space);
    QCOMPARE(screen.fakes.messages.shown.size(), 2);
    QVERIFY(control<QRadioButton>(form, "opt1")->isChecked());
}

void TestKeyboard::keysWaitWhileAMessageBoxIsOpen()
{
    // With the real, modal message box: keys typed at the main screen while
    // it is open change nothing, as clicks do.
    MainScreen screen;
    screen.writeData();
    ui::QtMessageBoxes boxes;
    ui::Services services{boxes, screen.fakes.random, screen.fakes.folders, screen.fakes.links, screen.fakes.exit};
    screen.fakes.random.values = {r(1, 15), r(1, 86), r(7, 7), r(2, 86), r(1, 7)};
    scores::ScoreFile scoreFile(screen.fakes.folders.appDir, screen.fakes.folders.userDir);
    frmQuelp form(services, screen.player, scoreFile, screen.sound, screen.music);
    watchMoves(form, screen.fakes.screens);
    form.findChild<ui::KeyGuard *>()->setPause(50);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(lookedAt(form));
    clickOn(form, "imgPijlR");

    bool boxSeen = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !QTest::qWaitForWindowActive(box))
            return;
        boxSeen = true;
        QTimer::singleShot(2000, box, [box] { box->done(QDialog::Accepted); });
        for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_F1})
            QTest::keyClick(form.windowHandle(), key);
        QCOMPARE(form.game().KlankNr(), 8);
        QCOMPARE(form.game().AantalOef(), 1);
        QVERIFY(screen.fakes.screens.calls.isEmpty());
        QTest::keyClick(box, Qt::Key_Return);
    });
    type(form, Qt::Key_Return);
    QVERIFY(boxSeen);
    QCOMPARE(form.game().AantalOef(), 2);
    QCOMPARE(caption(form, "lblScore"), QStringLiteral("0"));
    QVERIFY(screen.fakes.screens.calls.isEmpty());
}

void TestKeyboard::keyboardBackOnJuistAfterAnIcon_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("call"); // what the icon did, on the screens seam
    QTest::newRow("help") << "imgHelp"
                          << "openHelp";
    QTest::newRow("music on or off") << "imgMuziek"
                                     << "";
}

void TestKeyboard::keyboardBackOnJuistAfterAnIcon()
{
    // Tab to an icon and Enter: the icon acts, and the keyboard is back on
    // "Juist ?", so the next Enter judges instead of acting again.
    QFETCH(QString, icon);
    QFETCH(QString, call);
    MainScreen screen;
    frmQuelp &form = shown(screen);
    control(form, icon)->setFocus(Qt::TabFocusReason);
    type(form, Qt::Key_Return);
    if (!call.isEmpty())
        QCOMPARE(screen.fakes.screens.calls, QStringList{call});
    QCOMPARE(form.focusWidget(), control(form, "cmdControleer"));
    QVERIFY(lookedAt(form));
    screen.willDraw({r(2, 86), r(1, 7)});
    type(form, Qt::Key_Return);
    QCOMPARE(screen.fakes.messages.shown.size(), 1);
}

void TestKeyboard::keyboardGoesThroughNoOtherControl()
{
    // Judging, "Sluiten" and "O.K." hand the keyboard straight to "Juist ?".
    MainScreen screen;
    frmQuelp &form = playing(screen, QStringLiteral("cmdControleer"));
    // A judged word, then a new game: its picture, its first word.
    screen.willDraw({r(2, 86), r(1, 7), r(1, 15), r(1, 86), r(7, 7)});
    QStringList reached;
    QObject::connect(qApp, &QApplication::focusChanged, &form, [&reached](QWidget *, QWidget *now) {
        if (now)
            reached << now->objectName();
    });
    type(form, Qt::Key_Return);
    control(form, "cmdMuziekKeuze")->setFocus(Qt::TabFocusReason);
    QVERIFY(lookedAt(form));
    type(form, Qt::Key_Space);
    control(form, "cmdInstellen")->setFocus(Qt::TabFocusReason);
    QVERIFY(lookedAt(form));
    type(form, Qt::Key_Space);
    QCOMPARE(reached,
             (QStringList{"cmdControleer", "cmdMuziekKeuze", "cmdControleer", "cmdInstellen", "cmdControleer"}));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
