#include "answering.h"
#include "appfolder.h"
#include "fakes.h"
#include "windows.h"

#include "app/frmeinde.h"
#include "app/frmgebruik.h"
#include "help/frmhelp.h"
#include "help/helpwindows.h"
#include "app/program.h"
#include "exercise/frmquelp.h"
#include "media/frmmuziek.h"
#include "media/sdlfeedbackplayer.h"
#include "media/sdlmusicplayer.h"
#include "scores/frmscores1.h"
#include "scores/scorefile.h"
#include "forms/widgets.h"
#include "forms/layout.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Draws the same four values over and over: picture 1, a line, and starts
// 5, 7, 1, 3, one of which every pair allows.
class CyclingRandom final : public ui::RandomSource
{
public:
    float next() override { return m_values[m_next++ % 4]; }

private:
    const float m_values[4] = {0.05f, 0.35f, 0.65f, 0.95f};
    int m_next = 0;
};

// Steps the sound row to the word's own pair.
void chooseRightPair(frmQuelp &form)
{
    answerRight(form);
    QCOMPARE(form.game().txtAntwoord(), form.game().txtKlank());
}

} // namespace

// The program from its first screen to its last with one piece of its data
// missing each time: it starts, plays and ends as it does with everything there.
class TestMissingPieces : public QObject
{
    Q_OBJECT

private slots:
    void tour_data();
    void tour();
};

void TestMissingPieces::tour_data()
{
    QTest::addColumn<QString>("removed");
    QTest::newRow("nothing") << "";
    QTest::newRow("a word list") << "Data/5quelp.txt";
    QTest::newRow("the help text") << "Data/Help.txt";
    QTest::newRow("a picture") << "Beeld/bloem1.jpg";
    QTest::newRow("goed.wav") << "Geluid/goed.wav";
    QTest::newRow("a tune") << "Geluid/cooleys.mid";
    QTest::newRow("the top-10 file") << "Data/scores1.dat";
    QTest::newRow("the Beeld folder") << "Beeld";
}

void TestMissingPieces::tour()
{
    QFETCH(QString, removed);

    AppFolder folder;
    for (const char *part : {"Data", "Beeld", "Geluid"})
        folder.copyShipped(QString::fromLatin1(part));
    if (!removed.isEmpty())
        folder.remove(removed);

    FakeServices fakes;
    fakes.folders.appDir = folder.path();
    fakes.folders.workDir = folder.path();
    CyclingRandom random;
    media::SdlFeedbackPlayer sound;
    media::SdlMusicPlayerFactory music;
    Program program(fakes.messages, random, fakes.folders, fakes.links, fakes.exit, sound, music);

    program.start();
    control<QPushButton>(*visibleWindow<frmGebruik>(), QStringLiteral("cmdSluit"))->click();
    frmQuelp *main = program.mainScreen();
    QVERIFY(main && main->isVisible());
    QCOMPARE(control<ui::Picture>(*main, "img01")->hasPicture(),
             removed != QLatin1String("Beeld/bloem1.jpg") && removed != QLatin1String("Beeld"));
    QCOMPARE(main->game().GoedGeluid().isEmpty(), removed == QLatin1String("Geluid/goed.wav"));

    // One answer, judged right, with its sound, box, points and top-10.
    const bool wordsMissing = removed == QLatin1String("Data/5quelp.txt");
    QCOMPARE(control<QPushButton>(*main, "cmdControleer")->isEnabled(), !wordsMissing);
    if (wordsMissing) {
        QCOMPARE(fakes.messages.shown.size(), 1);
        QVERIFY(fakes.messages.shown.first().text.contains(folder.file(QStringLiteral("Data/5quelp.txt"))));
    } else {
        chooseRightPair(*main);
        control<QPushButton>(*main, "cmdControleer")->click();
        QCOMPARE(fakes.messages.shown.last().title, QStringLiteral("PRIMA !"));
        QCOMPARE(caption(*main, "lblScore"), QStringLiteral("1"));
        QCOMPARE(caption(*main, "lblAantalOef"), QStringLiteral("2"));
        scores::ScoreTabel saved;
        QCOMPARE(scores::readScoreFile(folder.file(QStringLiteral("Data/scores1.dat")), saved), 10);
        QCOMPARE(saved.Scores[1], 1.0);
    }

    // Help: a text that crawls, or without its file a window that can close.
    clickOn(*main, "imgHelp");
    help::frmHelp *help = program.helpWindows().windows().value(0);
    QVERIFY(help);
    for (int tick = 0; tick < 5; ++tick)
        help->tmrVeld_Timer();
    const bool helpMissing = removed == QLatin1String("Data/Help.txt");
    QCOMPARE(help->AantalRegels() == 0, helpMissing);
    QCOMPARE(help->findChild<QPushButton *>(QStringLiteral("cmdEinde"))->isHidden(), !helpMissing);

    // Music: a missing tune is silence, and the player says it is stopped.
    clickOn(*main, "imgMuziek");
    QVERIFY(main->musicHolder());
    if (removed == QLatin1String("Geluid/cooleys.mid"))
        QCOMPARE(main->musicHolder()->MediaPlayer1->playState(), 0);

    // The way out: the top-10, its "Sluiten", the farewell and the end.
    fakes.messages.answers = {true};
    clickOn(*main, "imgSluiten");
    QVERIFY(program.helpWindows().windows().isEmpty());
    frmScores1 *top10 = visibleWindow<frmScores1>();
    QVERIFY(top10);
    QCOMPARE(ui::control<QListWidget>(top10, "lstScores")->count(), 10);
    ui::control<QPushButton>(top10, "cmdSluiten")->click();
    frmEinde *farewell = visibleWindow<frmEinde>();
    QVERIFY(farewell);
    QCOMPARE(ui::control<ui::Picture>(farewell, "imgEinde")->hasPicture(), removed != QLatin1String("Beeld"));
    farewell->Timer1_Timer();
    QCOMPARE(fakes.exit.calls, 1);
    QCOMPARE(fakes.messages.shown.size(), 2);

    deleteWindows(main);
}

QTEST_MAIN(TestMissingPieces)
#include "tst_missingpieces.moc"
