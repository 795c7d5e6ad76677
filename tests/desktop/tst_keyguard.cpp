#include "desktop/keyguard.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QShortcut>
#include <QTest>
#include <QWindow>

namespace {

// A window that writes down every key that reaches it.
class KeyRecorder final : public QWidget
{
public:
    QStringList seen;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        seen << (event->isAutoRepeat() ? QStringLiteral("repeat") : QStringLiteral("press"));
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        if (!event->isAutoRepeat())
            seen << QStringLiteral("release");
    }
};

// Sends a key to the window as the desktop hands it over: "press", "repeat"
// (a press the keyboard repeats) or "release".
void send(QWidget &window, const QString &step)
{
    const QEvent::Type type = step == QLatin1String("release") ? QEvent::KeyRelease : QEvent::KeyPress;
    QKeyEvent key(type, Qt::Key_Left, Qt::NoModifier, QString(), step == QLatin1String("repeat"));
    QCoreApplication::sendEvent(window.windowHandle(), &key);
}

// Sends a key as the X server hands it over, at a server time in ms:
// "press@1000", "release@1660". Repeats come unmarked, as Qt passes them on
// when the program is busy: as a release and a press at one time, or (with
// detectable auto-repeat) as presses without a release.
void sendAt(QWindow *window, Qt::Key keyCode, const QString &step)
{
    const QStringList parts = step.split(u'@');
    const QEvent::Type type = parts[0] == QLatin1String("release") ? QEvent::KeyRelease : QEvent::KeyPress;
    // The X key numbers of Enter and the right arrow.
    const quint32 scanCode = keyCode == Qt::Key_Return ? 36 : 114;
    QKeyEvent key(type, keyCode, Qt::NoModifier, scanCode, 0, 0);
    key.setTimestamp(parts[1].toULong());
    QCoreApplication::sendEvent(window, &key);
}

} // namespace

// Keys that come before a window could be seen do not count.
class TestKeyGuard : public QObject
{
    Q_OBJECT

private slots:
    void keysCountOnlyFromAPressThatCounted_data();
    void keysCountOnlyFromAPressThatCounted();
    void shortcutsWaitToo();
    void aNewPauseAfterRestart();
    void aHeldKeyActsOnce_data();
    void aHeldKeyActsOnce();
    void aHeldKeyDoesNotReachTheNextWindow();
};

void TestKeyGuard::keysCountOnlyFromAPressThatCounted_data()
{
    QTest::addColumn<int>("pause"); // in milliseconds, from the window's appearing
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("seen");

    const QStringList pressHeldAndLetGo{"press", "repeat", "repeat", "release"};
    QTest::newRow("a press after the pause, held") << 0 << pressHeldAndLetGo << pressHeldAndLetGo;
    QTest::newRow("a press within the pause, held") << 60000 << pressHeldAndLetGo << QStringList();
    QTest::newRow("repeats and release of a press made on another window")
        << 0 << QStringList{"repeat", "repeat", "release"} << QStringList();
    QTest::newRow("a release alone") << 0 << QStringList{"release"} << QStringList();
    QTest::newRow("two presses after the pause") << 0 << QStringList{"press", "release", "press", "release"}
                                                 << QStringList{"press", "release", "press", "release"};
}

void TestKeyGuard::keysCountOnlyFromAPressThatCounted()
{
    QFETCH(int, pause);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, seen);
    KeyRecorder window;
    new ui::KeyGuard(&window, pause);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (const QString &step : std::as_const(steps))
        send(window, step);
    QCOMPARE(window.seen, seen);
}

void TestKeyGuard::shortcutsWaitToo()
{
    // The shortcut check of a key held back keeps the window's shortcuts from acting.
    KeyRecorder window;
    auto *keys = new ui::KeyGuard(&window, 60000);
    int pressed = 0;
    auto *enter = new QShortcut(QKeySequence(Qt::Key_Return), &window);
    connect(enter, &QShortcut::activated, &window, [&pressed] { ++pressed; });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(!keys->listening());
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    QCOMPARE(pressed, 0);
    QVERIFY(window.seen.isEmpty());

    KeyRecorder later;
    new ui::KeyGuard(&later, 0);
    auto *laterEnter = new QShortcut(QKeySequence(Qt::Key_Return), &later);
    connect(laterEnter, &QShortcut::activated, &later, [&pressed] { ++pressed; });
    later.show();
    QVERIFY(QTest::qWaitForWindowActive(&later));
    QTest::keyClick(later.windowHandle(), Qt::Key_Return);
    QCOMPARE(pressed, 1);
}

void TestKeyGuard::aNewPauseAfterRestart()
{
    KeyRecorder window;
    auto *keys = new ui::KeyGuard(&window, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTRY_VERIFY(keys->listening());
    send(window, QStringLiteral("press"));
    keys->restart();
    QVERIFY(!keys->listening());
    // The key that was already down is let go as it was pressed.
    send(window, QStringLiteral("release"));
    send(window, QStringLiteral("press"));
    QCOMPARE(window.seen, (QStringList{"press", "release"}));
    QTRY_VERIFY(keys->listening());
    send(window, QStringLiteral("press"));
    QCOMPARE(window.seen.size(), 3);
}

void TestKeyGuard::aHeldKeyActsOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("seen");

    QTest::newRow("Enter held, repeats as release and press at one time")
        << int(Qt::Key_Return)
        << QStringList{"press@1000", "release@1660", "press@1660", "release@1700", "press@1700", "release@4000"}
        << QStringList{"press", "release"};
    // Their releases went to a window of another program, as the focus moved.
    QTest::newRow("Enter pressed again, its releases unseen")
        << int(Qt::Key_Return) << QStringList{"press@1000", "press@1660", "press@1693", "release@4000"}
        << QStringList{"press", "press", "press", "release"};
    QTest::newRow("Enter pressed twice") << int(Qt::Key_Return)
                                         << QStringList{"press@1000", "release@1100", "press@1300", "release@1400"}
                                         << QStringList{"press", "release", "press", "release"};
    QTest::newRow("Enter pressed again at the time it went up")
        << int(Qt::Key_Return) << QStringList{"press@1000", "release@1100", "press@1100", "release@1200"}
        << QStringList{"press", "release"};
    QTest::newRow("Enter whose release went elsewhere, pressed much later")
        << int(Qt::Key_Return) << QStringList{"press@1000", "press@7000"} << QStringList{"press", "press"};
    // An arrow steps on while held.
    QTest::newRow("the right arrow held")
        << int(Qt::Key_Right) << QStringList{"press@1000", "press@1660", "press@1693", "release@4000"}
        << QStringList{"press", "press", "press", "release"};
}

void TestKeyGuard::aHeldKeyActsOnce()
{
    QFETCH(int, key);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, seen);
    KeyRecorder window;
    new ui::KeyGuard(&window, 0);
    ui::HeldKeys::judgeAsOnX(true);
    const auto elsewhere = qScopeGuard([] { ui::HeldKeys::judgeAsOnX(false); });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (const QString &step : std::as_const(steps))
        sendAt(window.windowHandle(), static_cast<Qt::Key>(key), step);
    QCOMPARE(window.seen, seen);
}

void TestKeyGuard::aHeldKeyDoesNotReachTheNextWindow()
{
    // Enter opens a box on its press; its repeats must not close the box,
    // which has no guard of its own; a new press does.
    KeyRecorder screen;
    new ui::KeyGuard(&screen, 0);
    ui::HeldKeys::judgeAsOnX(true);
    const auto elsewhere = qScopeGuard([] { ui::HeldKeys::judgeAsOnX(false); });
    screen.show();
    QVERIFY(QTest::qWaitForWindowActive(&screen));
    sendAt(screen.windowHandle(), Qt::Key_Return, QStringLiteral("press@1000"));
    KeyRecorder box;
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    for (const QString step :
         {"release@1660", "press@1660", "release@1690", "press@1690", "release@7000", "press@7300"})
        sendAt(box.windowHandle(), Qt::Key_Return, step);
    QCOMPARE(box.seen, (QStringList{"release", "release", "release", "press"}));
    QCOMPARE(screen.seen, QStringList{"press"});
}

QTEST_MAIN(TestKeyGuard)
#include "tst_keyguard.moc"
