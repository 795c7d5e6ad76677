/*
 * Checks, against made-up environments, which Qt platform name is chosen at startup and whether
 * the program then runs on X11. Each test takes its rows from the matching _data function, and
 * each row's "NAME=value" lines become a QProcessEnvironment. The X11 test feeds the result of the
 * first decision into the second, so a wrong choice of platform can fail rows in both tests.
 */
#include "desktop/platform.h"

#include <QTest>

namespace {

// An environment of "NAME=value" lines.
QProcessEnvironment environmentOf(const QStringList &variables)
{
    // Starts out empty rather than from the system environment, so the display variables of the
    // desktop running the tests cannot change a result.
    QProcessEnvironment environment;
    // Only the first "=" splits name from value; "DISPLAY=" gives a variable that is set but
    // empty, which differs from one left out.
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    return environment;
}

} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void chosenPlatform_data();
    void chosenPlatform();
    void startsOnX11_data();
    void startsOnX11();
};

void TestPlatform::chosenPlatform_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("platform"); // empty: Qt chooses

    QTest::newRow("X11 session") << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=x11"} << "";
    QTest::newRow("Wayland with XWayland") << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << "xcb";
    QTest::newRow("Wayland by session type, with XWayland")
        << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:1"} << "xcb";
    QTest::newRow("Wayland without XWayland") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << "";
    QTest::newRow("empty DISPLAY is no XWayland") << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY="} << "";
    // The empty answer leaves Qt to read QT_QPA_PLATFORM itself.
    QTest::newRow("the player's own platform wins")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM=wayland"} << "";
    QTest::newRow("an empty QT_QPA_PLATFORM chooses nothing")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM="} << "xcb";
    QTest::newRow("no display at all") << QStringList{} << "";
}

void TestPlatform::chosenPlatform()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, platform);

    const QProcessEnvironment environment = environmentOf(variables);
    QCOMPARE(ui::chosenPlatform(environment), platform.toLatin1());
}

void TestPlatform::startsOnX11_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<bool>("x11");

    QTest::newRow("X11 session") << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=x11"} << true;
    // Nothing in these variables names xcb; it comes in through the chosen platform.
    QTest::newRow("Wayland with XWayland: chosen xcb")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << true;
    QTest::newRow("Wayland without XWayland") << QStringList{"WAYLAND_DISPLAY=wayland-0"} << false;
    QTest::newRow("the player's wayland")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM=wayland"} << false;
    QTest::newRow("the player's xcb") << QStringList{"DISPLAY=:0", "QT_QPA_PLATFORM=xcb"} << true;
    QTest::newRow("xcb with an option") << QStringList{"DISPLAY=:0", "QT_QPA_PLATFORM=xcb:nograb"} << true;
    // Qt tries the names in a list from left to right, so the first decides.
    QTest::newRow("xcb first of two") << QStringList{"DISPLAY=:0", "QT_QPA_PLATFORM=xcb;wayland"} << true;
    QTest::newRow("a name that starts like xcb") << QStringList{"DISPLAY=:0", "QT_QPA_PLATFORM=xcbx"} << false;
    QTest::newRow("offscreen, as the tests run") << QStringList{"DISPLAY=:0", "QT_QPA_PLATFORM=offscreen"} << false;
    QTest::newRow("no display at all") << QStringList{} << false;
}

void TestPlatform::startsOnX11()
{
    QFETCH(QStringList, variables);
    QFETCH(bool, x11);

    const QProcessEnvironment environment = environmentOf(variables);
    QCOMPARE(ui::startsOnX11(environment, ui::chosenPlatform(environment)), x11);
}

// Runs on a QCoreApplication, which loads no platform plugin, so the tests need no display.
QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
