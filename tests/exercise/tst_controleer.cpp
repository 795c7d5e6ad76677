#include "mainscreen.h"

#include "scores/frmscores1.h"
#include "forms/layout.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString PrimaText =
    QStringLiteral("Je hebt het woord gevonden.\r\n\r\nProbeer het volgende woord eens te vinden.");

QString oepsText(const QString &word)
{
    return QStringLiteral("Je hebt de klank NIET JUIST gekozen.\r\n\r\nHet woord dat we zochten was '") + word +
           QStringLiteral("'.\r\n\r\nProbeer het volgende woord eens te vinden.");
}

QByteArray emptyRows(int count)
{
    return QByteArray("\"\",0,0\r\n").repeated(count);
}

// From the start at "au", three steps right make "ei", the fixture's pair.
void chooseEi(frmQuelp &form)
{
    answerWith(form, QStringLiteral("ei"));
    QCOMPARE(form.game().txtAntwoord(), QStringLiteral("ei"));
}

// Right answers at 5 letters, one point each, each next word line 1 again.
void earnPoints(MainScreen &screen, frmQuelp &form, int points)
{
    for (int answer = 0; answer < points; ++answer) {
        chooseEi(form);
        screen.willDraw({r(1, 86), r(1, 7)});
        clickOn(form, "cmdControleer");
    }
    QCOMPARE(form.game().Punten(), points);
}

// Loads a screen at the given letter option whose first word starts at "au".
frmQuelp &loadAt(MainScreen &screen, int option = 1)
{
    screen.writeData();
    screen.folder.write(QStringLiteral("Data/scores1.dat"), emptyRows(10));
    frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(1, 7)});
    if (option > 1) {
        clickOn(form, QStringLiteral("opt%1").arg(option));
        screen.willDraw({r(1, 15), 0.0f, r(1, 7)});
        clickOn(form, "cmdInstellen");
    }
    return form;
}

} // namespace

class TestControleer : public QObject
{
    Q_OBJECT

private slots:
    void rightAnswer();
    void wrongAnswer();
    void soundSwitchOffMeansNoSound();
    void missingSoundFile();
    void topTenIsSavedBeforeTheNextWord();
    void onePressJudgesOneAnswer();
    void unwritableScoreFileLetsTheGameGoOn();
};

void TestControleer::rightAnswer()
{
    // At 6 letters a right answer earns 2 points (the table of points is the game's).
    const int option = 2;
    const int count = 107;
    const int points = 2;
    MainScreen screen;
    frmQuelp &form = loadAt(screen, option);
    chooseEi(form);
    QString scoreWhileOpen;
    bool faceWhileOpen = true;
    bool buttonWhileOpen = true;
    screen.fakes.messages.onShow = [&](const FakeMessageBoxes::Shown &) {
        scoreWhileOpen = caption(form, "lblScore");
        faceWhileOpen = !control<ui::Picture>(form, "imgControle")->isHidden();
        buttonWhileOpen = control<QPushButton>(form, "cmdControleer")->isEnabled();
    };
    screen.fakes.journal.clear();
    screen.willDraw({r(2, count), r(1, 7)});
    clickOn(form, "cmdControleer");

    // The sound first; the box after it; points and face once it is closed.
    QCOMPARE(screen.fakes.journal, (QStringList{"sound:RIFF-goed-wave-i", "box:PRIMA !"}));
    QCOMPARE(screen.sound.played, QList<QByteArray>{form.game().GoedGeluid()});
    QCOMPARE(screen.fakes.messages.shown.first().text, PrimaText);
    QCOMPARE(scoreWhileOpen, QStringLiteral("0"));
    QVERIFY(!faceWhileOpen);
    QVERIFY(!buttonWhileOpen);
    QCOMPARE(form.game().Punten(), points);
    QCOMPARE(caption(form, "lblScore"), QString::number(points));
    QVERIFY(!control<ui::Picture>(form, "imgControle")->isHidden());
    QCOMPARE(control<ui::Picture>(form, "imgControle")->picture().toImage(),
             control<ui::Picture>(form, "imgGoed")->picture().toImage());
    // The next word is on screen and can be judged.
    QCOMPARE(form.game().AantalOef(), 2);
    QCOMPARE(form.game().txtWoord(), QStringLiteral("w%1n2").arg(option + 4));
    QVERIFY(control<QPushButton>(form, "cmdControleer")->isEnabled());
    QCOMPARE(form.game().txtAntwoord(), QString());
    // The running total went into the top-10 file and the hidden top-10 list.
    QCOMPARE(screen.player.Naam(), QStringLiteral("vriendje"));
    QCOMPARE(screen.folder.read(QStringLiteral("Data/scores1.dat")),
             QStringLiteral("\"vriendje\",%1,%2\r\n").arg(points).arg(option).toLatin1() + emptyRows(9));
    frmScores1 *top10 = form.scoresWindow();
    QVERIFY(top10->isHidden());
    QCOMPARE(ui::control<QListWidget>(top10, "lstScores")->count(), 10);
    QCOMPARE(ui::control<QListWidget>(top10, "lstScores")->item(0)->text(),
             QStringLiteral("1. vriendje") + QString(19, u' ') + QStringLiteral("%1    %2").arg(points).arg(option));
}

void TestControleer::wrongAnswer()
{
    // One step from "au" gives "ou", not the word's "ei".
    MainScreen screen;
    frmQuelp &form = loadAt(screen);
    earnPoints(screen, form, 4);
    clickOn(form, "imgPijlR");

    screen.fakes.journal.clear();
    screen.willDraw({r(2, 86), r(1, 7)});
    control<QPushButton>(form, "cmdControleer")->click();

    QCOMPARE(screen.fakes.journal, (QStringList{"sound:RIFF-fout-wave-i", "box:OEPS !"}));
    QCOMPARE(screen.fakes.messages.shown.last().text, oepsText(QStringLiteral("w5n1")));
    QCOMPARE(form.game().Punten(), 4);
    QCOMPARE(caption(form, "lblScore"), QStringLiteral("4"));
    QCOMPARE(control<ui::Picture>(form, "imgControle")->picture().toImage(),
             control<ui::Picture>(form, "imgFout")->picture().toImage());
    QVERIFY(!control<ui::Picture>(form, "imgControle")->isHidden());
    QCOMPARE(form.game().AantalOef(), 6);
    // The unchanged total is still offered and saved, beside the same total
    // that the last right answer saved.
    QVERIFY(screen.folder.read(QStringLiteral("Data/scores1.dat"))
                .startsWith("\"vriendje\",4,1\r\n\"vriendje\",4,1\r\n\"vriendje\",3,1\r\n"));
}

void TestControleer::soundSwitchOffMeansNoSound()
{
    MainScreen screen;
    frmQuelp &form = loadAt(screen);
    control<QCheckBox>(form, "chkGeluid")->setChecked(false);
    screen.willDraw({r(2, 86), r(1, 7), r(3, 86), r(1, 7)});
    chooseEi(form);
    control<QPushButton>(form, "cmdControleer")->click();
    control<QPushButton>(form, "cmdControleer")->click();
    QVERIFY(screen.sound.played.isEmpty());
    QCOMPARE(screen.fakes.messages.shown.size(), 2);
    QCOMPARE(screen.fakes.journal.filter(QStringLiteral("box:")), (QStringList{"box:PRIMA !", "box:OEPS !"}));
}

void TestControleer::missingSoundFile()
{
    // Without goed.wav a right answer hands the player an empty image, which
    // plays nothing; a wrong answer still plays fout.wav.
    MainScreen screen;
    screen.writeData();
    screen.folder.remove(QStringLiteral("Geluid/goed.wav"));
    frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(1, 7)});
    QCOMPARE(form.game().GoedGeluid(), QByteArray());
    QCOMPARE(form.game().FoutGeluid(), QByteArray("RIFF-fout-wave-image"));
    screen.willDraw({r(2, 86), r(1, 7), r(3, 86), r(1, 7)});
    chooseEi(form);
    control<QPushButton>(form, "cmdControleer")->click();
    control<QPushButton>(form, "cmdControleer")->click();
    QCOMPARE(screen.sound.played, (QList<QByteArray>{QByteArray(), QByteArray("RIFF-fout-wave-image")}));
    QCOMPARE(form.game().Punten(), 1);
}

void TestControleer::topTenIsSavedBeforeTheNextWord()
{
    MainScreen screen;
    frmQuelp &form = loadAt(screen);
    chooseEi(form);
    QByteArray fileAtNextWord;
    screen.fakes.random.onDraw = [&] {
        if (fileAtNextWord.isEmpty())
            fileAtNextWord = screen.folder.read(QStringLiteral("Data/scores1.dat"));
    };
    screen.willDraw({r(2, 86), r(1, 7)});
    control<QPushButton>(form, "cmdControleer")->click();
    QCOMPARE(fileAtNextWord, QByteArray("\"vriendje\",1,1\r\n") + emptyRows(9));
}

void TestControleer::onePressJudgesOneAnswer()
{
    MainScreen screen;
    frmQuelp &form = loadAt(screen);
    chooseEi(form);
    screen.fakes.messages.onShow = [&](const FakeMessageBoxes::Shown &) {
        // A second press while the first is judged does nothing.
        clickOn(form, "cmdControleer");
        control<QPushButton>(form, "cmdControleer")->click();
    };
    screen.willDraw({r(2, 86), r(1, 7)});
    control<QPushButton>(form, "cmdControleer")->click();
    QCOMPARE(screen.fakes.messages.shown.size(), 1);
    QCOMPARE(form.game().Punten(), 1);
    QCOMPARE(form.game().AantalOef(), 2);
}

void TestControleer::unwritableScoreFileLetsTheGameGoOn()
{
    // The score file's place is taken by a folder: reading and saving fail,
    // nothing is shown and the next word comes.
    MainScreen screen;
    screen.writeData();
    QDir().mkpath(screen.folder.file(QStringLiteral("Data/scores1.dat")));
    frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(1, 7)});
    chooseEi(form);
    screen.willDraw({r(2, 86), r(1, 7)});
    control<QPushButton>(form, "cmdControleer")->click();
    QCOMPARE(screen.fakes.messages.shown.size(), 1);
    QCOMPARE(form.game().ScoreTabel().Scores[1], 1.0);
    QCOMPARE(form.game().AantalOef(), 2);
    QCOMPARE(ui::control<QListWidget>(form.scoresWindow(), "lstScores")->item(0)->text().left(11),
             QStringLiteral("1. vriendje"));
}

QTEST_MAIN(TestControleer)
#include "tst_controleer.moc"
