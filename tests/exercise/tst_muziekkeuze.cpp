/*
 * Clicks the music icons, tune options and "O.K." on a main screen and compares the calls that
 * reach the fake music player with an expected list. A test builds its own MainScreen, shows the
 * form through loaded(), clicks, and reads screen.music.calls, a log that keeps growing until a
 * test clears it. Comparisons are mostly of the whole list, so an extra call or a changed order
 * fails as surely as a missing one. The default tune's start lands in that same log, so tests
 * about later clicks get it over with and clear the log first.
 */
#include "mainscreen.h"

#include "media/frmmuziek.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The reference stays valid only as long as the caller's MainScreen, which is why tests declare
// the screen first. There is no wait for an active window, since these tests use the mouse and not
// the keyboard.
frmQuelp &loaded(MainScreen &screen)
{
    screen.writeData();
    frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(1, 7)});
    form.show();
    return form;
}

// Builds the log entry for loading a tune, with the full path in the test's own folder: "setFile
// ", the folder, then "/Geluid/cooleys.mid" for "cooleys.mid".
QString tune(const MainScreen &screen, const char *file)
{
    return QStringLiteral("setFile ") + screen.folder.path() + QStringLiteral("/Geluid/") + QLatin1String(file);
}

} // namespace

// Qt Test finds the rows of a test by its name plus "_data", so such a pair must be renamed
// together.
class TestMuziekKeuze : public QObject
{
    Q_OBJECT

private slots:
    void firstMusicClickStartsTheDefaultTuneThenSwitches_data();
    void firstMusicClickStartsTheDefaultTuneThenSwitches();
    void optionBeforeAnythingElseStartsTheDefaultTune();
    void okWithoutAnOptionPlaysTune7();
    void chosenTune_data();
    void chosenTune();
    void okOnThePlayingTuneStartsItAgain();
    void optionsWithoutOkChangeNoMusic();
    void chooserOpensAndClosesOnlyThroughOk();
    void newGameLeavesTheMusicAlone();
};

void TestMuziekKeuze::firstMusicClickStartsTheDefaultTuneThenSwitches_data()
{
    QTest::addColumn<int>("state");
    // What the first click still does after loading and starting the default tune, depending on
    // the state the player then reports.
    QTest::addColumn<QStringList>("afterStart");
    QTest::newRow("already playing: stops") << int(media::MusicPlayer::Playing) << QStringList{"stop"};
    QTest::newRow("still starting: goes on") << int(media::MusicPlayer::Starting) << QStringList{};
    QTest::newRow("stopped: plays") << int(media::MusicPlayer::Stopped) << QStringList{"play"};
}

void TestMuziekKeuze::firstMusicClickStartsTheDefaultTuneThenSwitches()
{
    QFETCH(int, state);
    QFETCH(QStringList, afterStart);
    MainScreen screen;
    frmQuelp &form = loaded(screen);
    // Set before the click, because that one click both starts the tune and acts on the state.
    screen.music.laterState = state;
    QVERIFY(!form.musicHolder());
    clickOn(form, "imgMuziek");
    QCOMPARE(screen.music.created, 1);
    // With Playing the list is setFile, play, stop; with Starting nothing follows the first play.
    QCOMPARE(screen.music.calls, QStringList({tune(screen, "cooleys.mid"), "play"}) + afterStart);
    clickOn(form, "imgMuziek");
    QCOMPARE(screen.music.created, 1); // one holder for the whole run
}

void TestMuziekKeuze::optionBeforeAnythingElseStartsTheDefaultTune()
{
    MainScreen screen;
    frmQuelp &form = loaded(screen);
    clickOn(form, "imgMuziek2");
    clickOn(form, "optMuziek(2)");
    QCOMPARE(screen.music.calls, (QStringList{tune(screen, "cooleys.mid"), "play"}));
    QVERIFY(control<QRadioButton>(form, "optMuziek(2)")->isChecked());
    // The holder keeps the option's Tag, not its index; the two happen to be equal for this
    // option.
    QCOMPARE(form.musicHolder()->txtMuziek, QStringLiteral("2"));
}

void TestMuziekKeuze::okWithoutAnOptionPlaysTune7()
{
    MainScreen screen;
    frmQuelp &form = loaded(screen);
    clickOn(form, "imgMuziek2");
    clickOn(form, "cmdMuziekKeuze");
    // The default tune is started first and then replaced: with no option chosen, "O.K." falls to
    // tag 7, the file of optMuziek(3).
    QCOMPARE(screen.music.calls, (QStringList{tune(screen, "cooleys.mid"), "play", "stop", tune(screen, "pipeswed.mid"),
                                              "setPlayCount 20", "play"}));
}

void TestMuziekKeuze::chosenTune_data()
{
    // The options in screen order, top to bottom, and the tune each plays.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("file");
    QTest::newRow("optMuziek(0)") << 0 << "even dansen ?"
                                  << "5"
                                  << "duits.mid";
    QTest::newRow("optMuziek(1)") << 1 << "Iers deuntje 1"
                                  << "1"
                                  << "wilucome.mid";
    QTest::newRow("optMuziek(2)") << 2 << "kleine symfonie"
                                  << "2"
                                  << "ballet.mid";
    QTest::newRow("optMuziek(3)") << 3 << "Iers deuntje 2"
                                  << "7"
                                  << "pipeswed.mid";
    QTest::newRow("optMuziek(4)") << 4 << "piano-muziek"
                                  << "4"
                                  << "furelise2.mid";
    QTest::newRow("optMuziek(6)") << 6 << "regendansje"
                                  << "6"
                                  << "singingrain.mid";
    QTest::newRow("optMuziek(5)") << 5 << "Iers deuntje 3"
                                  << "3"
                                  << "highreel.mid";
}

void TestMuziekKeuze::chosenTune()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(QString, tag);
    QFETCH(QString, file);

    MainScreen screen;
    frmQuelp &form = loaded(screen);
    auto *option = control<QRadioButton>(form, QStringLiteral("optMuziek(%1)").arg(index));
    QCOMPARE(option->text(), caption);
    QCOMPARE(option->property("Tag").toString(), tag);

    clickOn(form, "imgMuziek2");
    QTest::mouseClick(option, Qt::LeftButton);
    // Drops the default tune's start, which the option click can set off, so that the calls of
    // "O.K." remain.
    screen.music.calls.clear();
    clickOn(form, "cmdMuziekKeuze");
    QCOMPARE(screen.music.calls,
             (QStringList{"stop", tune(screen, file.toLatin1().constData()), "setPlayCount 20", "play"}));
}

void TestMuziekKeuze::okOnThePlayingTuneStartsItAgain()
{
    MainScreen screen;
    frmQuelp &form = loaded(screen);
    clickOn(form, "imgMuziek2");
    clickOn(form, "optMuziek(5)");
    clickOn(form, "cmdMuziekKeuze");
    screen.music.calls.clear();
    clickOn(form, "imgMuziek2");
    // No option is clicked this time: the earlier choice, tag 3, must survive closing and
    // reopening the chooser.
    clickOn(form, "cmdMuziekKeuze");
    QCOMPARE(screen.music.calls, (QStringList{"stop", tune(screen, "highreel.mid"), "setPlayCount 20", "play"}));
}

void TestMuziekKeuze::optionsWithoutOkChangeNoMusic()
{
    MainScreen screen;
    frmQuelp &form = loaded(screen);
    // Starts the default tune beforehand; otherwise the first option click would log it and the
    // empty check below would fail.
    clickOn(form, "imgMuziek");
    screen.music.calls.clear();
    clickOn(form, "imgMuziek2");
    for (int i = 0; i < 7; ++i)
        clickOn(form, QStringLiteral("optMuziek(%1)").arg(i));
    QVERIFY(screen.music.calls.isEmpty());
    QCOMPARE(form.musicHolder()->txtMuziek, QStringLiteral("6")); // optMuziek(6), the last one clicked
}

void TestMuziekKeuze::chooserOpensAndClosesOnlyThroughOk()
{
    MainScreen screen;
    frmQuelp &form = loaded(screen);
    auto *fraMuziek = control<QGroupBox>(form, "fraMuziek");
    // isHidden() looks at the panel's own state, while isVisible() also needs the form around it
    // to be shown.
    QVERIFY(fraMuziek->isHidden());
    clickOn(form, "imgMuziek2");
    QVERIFY(fraMuziek->isVisible());
    QVERIFY(!control<ui::Picture>(form, "imgMuziek2")->isEnabled());
    // While it is open the chooser icon does not react (with the panel hidden
    // for a moment, a click that got through would show it again); the on/off
    // icon does.
    fraMuziek->hide();
    clickOn(form, "imgMuziek2");
    QVERIFY(fraMuziek->isHidden());
    fraMuziek->show();
    screen.music.laterState = 2;
    clickOn(form, "imgMuziek");
    // Only the last entry is compared, because the default tune's start is logged ahead of it.
    QCOMPARE(screen.music.calls.last(), QStringLiteral("stop"));
    QVERIFY(fraMuziek->isVisible());

    clickOn(form, "cmdMuziekKeuze");
    QVERIFY(fraMuziek->isHidden());
    QVERIFY(control<ui::Picture>(form, "imgMuziek2")->isEnabled());
}

void TestMuziekKeuze::newGameLeavesTheMusicAlone()
{
    MainScreen screen;
    frmQuelp &form = loaded(screen);
    clickOn(form, "imgMuziek2");
    clickOn(form, "optMuziek(0)");
    clickOn(form, "cmdMuziekKeuze");
    screen.music.calls.clear();
    // Queued before the click, as the new game takes fresh draws just as loading did.
    screen.willDraw({r(1, 15), r(1, 86), r(1, 7)});
    clickOn(form, "cmdInstellen");
    QVERIFY(screen.music.calls.isEmpty());
    // optMuziek(0) carries tag 5, so the chosen tune outlasts the new game.
    QCOMPARE(form.musicHolder()->txtMuziek, QStringLiteral("5"));
}

QTEST_MAIN(TestMuziekKeuze)
#include "tst_muziekkeuze.moc"
