#include "ui/keyguard.h"

#include <QKeyEvent>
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
    QTest::newRow("two presses after the pause")
        << 0 << QStringList{"press", "release", "press", "release"}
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

QTEST_MAIN(TestKeyGuard)
#include "tst_keyguard.moc"
