#include "ui/platform.h"

#include <QTest>

class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    void chosenPlatform_data();
    void chosenPlatform();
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

    QProcessEnvironment environment;
    for (const QString &variable : std::as_const(variables))
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    const std::optional<QByteArray> chosen = ui::chosenPlatform(environment);
    QCOMPARE(chosen.value_or(QByteArray()), platform.toLatin1());
}

QTEST_GUILESS_MAIN(TestPlatform)
#include "tst_platform.moc"
