/*
 * Plays exercise::Spel without a screen: a test builds a Game, puts files in its temporary folder,
 * scripts the random numbers and compares what Spel reports with the words, points and files that
 * must follow. startGame() sets the level and clears the totals, VolgendeOefening() draws a word
 * and a start position, the steps choose an answer, and addPoints() followed by updateTopTen()
 * books it. The random numbers are used up in a fixed order, first the line and then the
 * candidates for the start position, so a test that asks for another exercise must first add
 * numbers for it.
 */
#include "soundrow.h"
#include "wordlists.h"

#include "exercise/spel.h"
#include "scores/scorefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <memory>
#include <sys/stat.h>

using exercise::Spel;

namespace {

// One row is a name, a score and a level, in the form the score file is compared with below. Ten
// of them make a full table without any player.
QByteArray emptyRows(int count)
{
    return QByteArray("\"\",0,0\r\n").repeated(count);
}

// A game on a scripted random source, in a temporary application folder that
// is also the working directory, with the score file chosen as at start.
struct Game {
    AppFolder folder;
    SequenceRandom random;
    FixedFolders folders;
    exercise::Speler speler;
    std::unique_ptr<scores::ScoreFile> scoreFile;
    // Declared after the random source, the folders, the score file and the player it is built
    // with. Members are destroyed in reverse order, so those four are still there when the game
    // goes.
    std::unique_ptr<Spel> spel;
    QString fault; // of the first exercise

    Game()
    {
        // Both point at the one temporary folder. A test that wants a separate folder for the
        // player sets userDir itself, and does so before start(), where the score file is made
        // with it.
        folders.appDir = folder.path();
        folders.workDir = folder.path();
    }

    // A game at letter option `option` and its first exercise, drawn with `randoms`.
    Spel &start(int option, const QList<float> &randoms)
    {
        // The script has to be in place before VolgendeOefening() draws from it. A fault of that
        // first exercise is kept and not checked here, because the tests with broken lists expect
        // one.
        random.values = randoms;
        scoreFile = std::make_unique<scores::ScoreFile>(folders.appDir, folders.userDir);
        spel = std::make_unique<Spel>(random, folders, *scoreFile, speler);
        spel->startGame(option);
        fault = spel->VolgendeOefening(option);
        return *spel;
    }

    // Puts the numbers behind those already scripted, so it goes before the call that draws them.
    void willDraw(const QList<float> &randoms) { random.values += randoms; }
};

// Steps along the sound row as the arrows do until the answer is `pair`.
void stepTo(Spel &spel, const QString &pair)
{
    // The route is worked out once, from the position before the first step. Whether an answer is
    // already showing is passed along because the row has a position from the start, while the
    // answer stays empty until an arrow is used.
    for (const bool right : arrowsTo(spel.KlankNr(), !spel.txtAntwoord().isEmpty(), pair))
        right ? spel.stepRight() : spel.stepLeft();
}

} // namespace

// The tests that play build their own Game, with its own folder, script and totals, so none
// depends on what another one left behind.
class TestSpel : public QObject
{
    Q_OBJECT

private slots:
    void gameFollowsTheLetterOption();
    void newGameStartsAgain();
    void ownListsOfTheUserArePlayed();
    void optionWithoutANewGameKeepsTheLevel();
    void drawRangeEnds_data();
    void drawRangeEnds();
    void shorterFileDrawsAgainAmongItsLines();
    void brokenWordFile_data();
    void brokenWordFile();
    void startSkipsTheRightPairAndItsNeighbours();
    void stepsStopAtTheEnds();
    void judging_data();
    void judging();
    void pointsByLevel_data();
    void pointsByLevel();
    void laadGeluidKeepsTheExactBytes_data();
    void laadGeluidKeepsTheExactBytes();
    void answersFillTheTopTen();
    void topTenIsListedAfterEachRead();
    void unwritableScoreFileKeepsTheTableInMemory();
    void playerName();
};

void TestSpel::gameFollowsTheLetterOption()
{
    // Level, line count and word file of "7 letters"; a word at the top of the range.
    Game game;
    writeWordLists(game.folder);
    const Spel &spel = game.start(3, {r(213, 213), r(1, 7)});

    QCOMPARE(game.fault, QString());
    QCOMPARE(spel.Niveau(), 3);
    QCOMPARE(spel.AantalWoorden(), 213);
    QCOMPARE(spel.WoordBestand(), game.folder.path() + QStringLiteral("/Data/7quelp.txt"));
    QCOMPARE(spel.Regel(), 213);
    // The test lists name a word after its letters and its line, so w7n213 proves both the file
    // and the line that were used.
    QCOMPARE((QStringList{spel.txtWoord(), spel.Begin(), spel.txtKlank(), spel.Eind(), spel.txtKlik()}),
             (QStringList{"w7n213", "b213", "ei", "e213", "4"}));
    QCOMPARE(spel.AantalOef(), 1);
    QCOMPARE(spel.txtAntwoord(), QString());
}

void TestSpel::ownListsOfTheUserArePlayed()
{
    // Started in its own folder, the game plays a teacher's lists from the
    // user's folder; the folder is looked up again at every draw.
    Game game;
    writeWordLists(game.folder);
    AppFolder user;
    // Set before start(), so that the first draw already finds the user's lists.
    game.folders.userDir = user.path();
    // All three lists get 213 equal lines, enough for the longest level. Whatever line is drawn,
    // the word is bruin, which cannot be mistaken for a word from the application folder.
    for (const int letters : {5, 6, 7})
        user.writeWordList(letters, QStringList(213, QStringLiteral("bruin|br|ui|n|6")));
    const Spel &spel = game.start(1, {r(3, 86), r(1, 7)});
    QCOMPARE(game.fault, QString());
    QCOMPARE(spel.WoordBestand(), user.file(QStringLiteral("Data/5quelp.txt")));
    QCOMPARE(spel.txtWoord(), QStringLiteral("bruin"));

    user.remove(QStringLiteral("Data"));
    game.willDraw({r(3, 86), r(1, 7)});
    QCOMPARE(game.spel->VolgendeOefening(1), QString());
    QCOMPARE(spel.WoordBestand(), game.folder.file(QStringLiteral("Data/5quelp.txt")));
    QCOMPARE(spel.txtWoord(), QStringLiteral("w5n3"));
}

void TestSpel::newGameStartsAgain()
{
    // Points and exercises go back to zero and the sounds are read anew.
    Game game;
    writeWordLists(game.folder);
    game.folder.write(QStringLiteral("Geluid/goed.wav"), "RIFF-oud");
    Spel &spel = game.start(1, {r(1, 86), r(1, 7)});
    QCOMPARE(spel.GoedGeluid(), QByteArray("RIFF-oud"));
    // The word's pair is ei, so isRight() is true and the one point of level 1 is added.
    stepTo(spel, QStringLiteral("ei"));
    spel.addPoints(spel.isRight());
    QCOMPARE(spel.Punten(), 1);
    game.willDraw({r(2, 86), r(1, 7)});
    spel.VolgendeOefening(1);
    QCOMPARE(spel.AantalOef(), 2);

    // The file changes while a game is under way; the new bytes are expected after startGame().
    game.folder.write(QStringLiteral("Geluid/goed.wav"), "RIFF-nieuw");
    game.willDraw({r(3, 86), r(1, 7)});
    spel.startGame(1);
    spel.VolgendeOefening(1);
    QCOMPARE(spel.Punten(), 0);
    QCOMPARE(spel.AantalOef(), 1);
    QCOMPARE(spel.GoedGeluid(), QByteArray("RIFF-nieuw"));
    // No fout.wav was written, and a sound that is not there is an empty array, not a fault.
    QCOMPARE(spel.FoutGeluid(), QByteArray());
}

void TestSpel::optionWithoutANewGameKeepsTheLevel()
{
    // 7 letters chosen while no new game starts: the next word already comes
    // from the 7-letter list, drawn among its first 86 lines.
    Game game;
    writeWordLists(game.folder);
    Spel &spel = game.start(1, {r(1, 86), r(1, 7)});
    game.willDraw({r(86, 86), r(1, 7)});
    QCOMPARE(spel.VolgendeOefening(3), QString());
    QCOMPARE(spel.Niveau(), 1);
    QCOMPARE(spel.AantalWoorden(), 86);
    QCOMPARE(spel.Regel(), 86);
    QCOMPARE(spel.txtWoord(), QStringLiteral("w7n86"));
}

void TestSpel::drawRangeEnds_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<float>("random");
    QTest::addColumn<int>("line");
    // The largest float below 1 and the smallest above 0. Rounding must not carry the line past
    // the ends: with 107 lines the top has to give 107 and not 108, and the bottom 1 and not 0.
    const float top = std::nextafter(1.0f, 0.0f);
    const float bottom = std::nextafter(0.0f, 1.0f);
    QTest::newRow("5 letters, bottom") << 1 << bottom << 1;
    QTest::newRow("5 letters, top") << 1 << top << 86;
    QTest::newRow("6 letters, top") << 2 << top << 107;
    QTest::newRow("7 letters, bottom") << 3 << bottom << 1;
    QTest::newRow("7 letters, top") << 3 << top << 213;
}

void TestSpel::drawRangeEnds()
{
    QFETCH(int, option);
    QFETCH(float, random);
    QFETCH(int, line);
    Game game;
    writeWordLists(game.folder);
    const Spel &spel = game.start(option, {random, r(1, 7)});
    QCOMPARE(spel.Regel(), line);
    // Option 1 stands for 5 letters, so the letters are the option plus 4: option 3 at the top
    // gives w7n213.
    QCOMPARE(spel.txtWoord(), QStringLiteral("w%1n%2").arg(option + 4).arg(line));
}

void TestSpel::shorterFileDrawsAgainAmongItsLines()
{
    // A 5-letter list of ten lines in a game of 86: line 50 lies past its end.
    Game game;
    writeWordLists(game.folder);
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << wordLine(5, i);
    game.folder.writeWordList(5, ten);
    const Spel &spel = game.start(1, {r(50, 86), r(7, 10), r(1, 7)});
    QCOMPARE(game.fault, QString());
    QCOMPARE(spel.Regel(), 7);
    QCOMPARE(spel.txtWoord(), QStringLiteral("w5n7"));
}

void TestSpel::brokenWordFile_data()
{
    QTest::addColumn<QString>("what"); // "file" with the bytes, "missing" or "fifo"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("complaint"); // %1: the file

    // The %1 stays open here and in the complaints below; the test fills in the path, which is
    // known only once its folder exists.
    const QString line1 = QStringLiteral("Regel 1 van het woordbestand \"%1\" is niet in orde: ");
    QTest::newRow("missing") << "missing" << QByteArray()
                             << "Het woordbestand \"%1\" is er niet of kan niet gelezen worden.";
    // Opening a FIFO for reading normally waits until something opens it for writing, and nothing
    // does here. The complaint has to come without such a wait.
    QTest::newRow("a FIFO") << "fifo" << QByteArray() << "Het woordbestand \"%1\" is er niet of kan niet gelezen worden.";
    QTest::newRow("empty") << "file" << QByteArray() << "Het woordbestand \"%1\" bevat geen woorden.";
    QTest::newRow("four fields") << "file" << QByteArray("trein|tr|ei|n\r\n")
                                 << line1 + "de regel heeft geen vijf delen, gescheiden door |.";
    QTest::newRow("empty line") << "file" << QByteArray("\r\n") << line1 + "de regel is leeg.";
    QTest::newRow("klik nine") << "file" << QByteArray("trein|tr|ei|n|9\r\n")
                               << line1 + "het klanknummer \"9\" is geen getal van 1 tot en met 8.";
    QTest::newRow("klik not a number") << "file" << QByteArray("trein|tr|ei|n|vier\r\n")
                                       << line1 + "het klanknummer \"vier\" is geen getal van 1 tot en met 8.";
    QTest::newRow("klank in capitals")
        << "file" << QByteArray("trein|tr|EI|n|4\r\n")
        << line1 + "de klank \"EI\" is geen van de acht lettercombinaties au, ou, eu, ei, oe, ui, ie en ij.";
    QTest::newRow("only a klik") << "file" << QByteArray("||||4\r\n")
                                 << line1 + "de klank \"\" is geen van de acht lettercombinaties au, ou, eu, ei, oe, ui, ie en ij.";
    // About a million bytes is still under the limit of 1048576 for a whole file, so this row
    // reaches the check on the length of a line.
    QTest::newRow("a million characters") << "file" << "trein|" + QByteArray(1000000, 'b') + "|ei|n|4\r\n"
                                          << line1 + "de regel is langer dan 200 tekens.";
    // One byte more than the checker reads is no list for the game either.
    QTest::newRow("a list of one byte more than a list holds")
        << "file" << QByteArray("trein|tr|ei|n|4\r\n").repeated(61681) // 1048577 bytes
        << "Het woordbestand \"%1\" is groter dan 1048576 bytes; zo groot is geen woordenlijst.";
}

void TestSpel::brokenWordFile()
{
    QFETCH(QString, what);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, complaint);
    Game game;
    writeWordLists(game.folder);
    // The good list has to go first: the row "missing" needs nothing more, and mkfifo() fails on a
    // name that is already taken.
    game.folder.remove(QStringLiteral("Data/5quelp.txt"));
    const QString file = game.folder.file(QStringLiteral("Data/5quelp.txt"));
    if (what == QLatin1String("file"))
        game.folder.write(QStringLiteral("Data/5quelp.txt"), bytes);
    else if (what == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0644), 0);

    const Spel &spel = game.start(1, {r(1, 86)});
    QCOMPARE(game.fault, complaint.arg(file));
    // After a fault the five word fields are empty, so no part of a word is left to show. The
    // exercise is counted all the same.
    QCOMPARE((QStringList{spel.txtWoord(), spel.Begin(), spel.txtKlank(), spel.Eind(), spel.txtKlik()}), QStringList(5));
    QCOMPARE(spel.AantalOef(), 1);
}

void TestSpel::startSkipsTheRightPairAndItsNeighbours()
{
    // klik 4: the candidates 4, 3 and 5 are drawn again; 6 is taken.
    Game game;
    writeWordLists(game.folder);
    const Spel &spel = game.start(1, {r(1, 86), r(4, 7), r(3, 7), r(5, 7), r(6, 7)});
    QCOMPARE(spel.KlankNr(), 6);
    // One number for the line and four for the start: 4, 3 and 5 are refused and 6 is kept. The
    // answer stays empty, since a start position is not a choice.
    QCOMPARE(game.random.drawn, 5);
    QCOMPARE(spel.txtAntwoord(), QString());
}

void TestSpel::stepsStopAtTheEnds()
{
    Game game;
    writeWordLists(game.folder);
    Spel &spel = game.start(1, {r(1, 86), r(7, 7)});
    spel.stepRight();
    QCOMPARE(spel.KlankNr(), 8);
    QCOMPARE(spel.txtAntwoord(), QStringLiteral("ij"));
    spel.stepRight();
    QCOMPARE(spel.KlankNr(), 8);
    QCOMPARE(spel.txtAntwoord(), QStringLiteral("ij"));
    // From 8 down to 1 takes seven steps. The eighth finds the row at its end and must leave au in
    // place.
    const QStringList leftwards = {"ie", "ui", "oe", "ei", "eu", "ou", "au", "au"};
    for (const QString &pair : leftwards) {
        spel.stepLeft();
        QCOMPARE(spel.txtAntwoord(), pair);
    }
    QCOMPARE(spel.KlankNr(), 1);
}

void TestSpel::judging_data()
{
    // The pairs the arrows stop at, in order, from the start at "au".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("right");
    QTest::newRow("the word's pair") << QStringList{"ei"} << true;
    QTest::newRow("no arrow clicked") << QStringList{} << false;
    QTest::newRow("another pair") << QStringList{"ou"} << false;
    QTest::newRow("one step short") << QStringList{"eu"} << false;
    QTest::newRow("one step past") << QStringList{"oe"} << false;
    // Goes from position 1 to 8 and back to 4: only the pair where the steps end counts, not the
    // way there.
    QTest::newRow("past it and back") << QStringList{"ij", "ei"} << true;
    QTest::newRow("on it and away") << QStringList{"ei", "ie"} << false;
}

void TestSpel::judging()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, right);
    Game game;
    writeWordLists(game.folder);
    Spel &spel = game.start(1, {r(1, 86), r(1, 7)});
    QCOMPARE(spel.KlankNr(), 1);
    for (const QString &pair : steps)
        stepTo(spel, pair);
    QCOMPARE(spel.txtAntwoord(), steps.isEmpty() ? QString() : steps.last());
    QCOMPARE(spel.isRight(), right);
    // judge() must agree with isRight() and also hand over the chosen pair, the asked pair and the
    // word. With no arrow used the chosen pair is empty and the answer is wrong.
    const exercise::JudgedAnswer judged = spel.judge();
    QCOMPARE(judged.right, right);
    QCOMPARE(judged.chosen, spel.txtAntwoord());
    QCOMPARE(judged.asked, QStringLiteral("ei"));
    QCOMPARE(judged.word, QStringLiteral("w5n1"));
}

void TestSpel::pointsByLevel_data()
{
    QTest::addColumn<int>("niveau");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("points");
    QTest::newRow("5 letters, right") << 1 << true << 1;
    QTest::newRow("6 letters, right") << 2 << true << 2;
    QTest::newRow("7 letters, right") << 3 << true << 3;
    QTest::newRow("5 letters, wrong") << 1 << false << 0;
    QTest::newRow("7 letters, wrong") << 3 << false << 0;
}

void TestSpel::pointsByLevel()
{
    QFETCH(int, niveau);
    QFETCH(bool, right);
    QFETCH(int, points);
    Game game;
    writeWordLists(game.folder);
    // 0.0f needs no line count, so one script serves all three levels. No answer is stepped to,
    // because addPoints() is given the verdict directly.
    Spel &spel = game.start(niveau, {0.0f, r(1, 7)});
    spel.addPoints(right);
    QCOMPARE(spel.Punten(), points);
    // Each answer adds to the running total.
    spel.addPoints(right);
    QCOMPARE(spel.Punten(), 2 * points);
}

void TestSpel::laadGeluidKeepsTheExactBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray block;
    // The value wraps at 256, and since 7 is odd each run of 256 bytes holds every byte value
    // once. NUL, CR and LF are thus among the 2048 bytes, and a read that stops at or converts one
    // of them shows up.
    for (int i = 0; i < 2048; ++i)
        block += char(i * 7);
    QTest::newRow("exactly two blocks") << block;
    QTest::newRow("trailing spaces") << QByteArray("RIFF data   ");
    QTest::newRow("one byte") << QByteArray("x");
    // The length 7 is needed: without it QByteArray would stop at the first NUL and the row would
    // test an empty file.
    QTest::newRow("NUL bytes") << QByteArray("\0\0RIFF\0", 7);
}

void TestSpel::laadGeluidKeepsTheExactBytes()
{
    QFETCH(QByteArray, bytes);
    Game game;
    writeWordLists(game.folder);
    game.folder.write(QStringLiteral("Geluid/fout.wav"), bytes);
    Spel &spel = game.start(1, {r(1, 86), r(1, 7)});
    QCOMPARE(spel.FoutGeluid(), bytes);
    QCOMPARE(spel.LaadGeluid(QStringLiteral("fout.wav")), bytes);
    QCOMPARE(spel.LaadGeluid(QStringLiteral("weg.wav")), QByteArray());
    // With the folder gone the name that loaded a moment ago gives nothing, so LaadGeluid() has to
    // read the disk at each call.
    game.folder.remove(QStringLiteral("Geluid"));
    QCOMPARE(spel.LaadGeluid(QStringLiteral("fout.wav")), QByteArray());
}

void TestSpel::answersFillTheTopTen()
{
    // Three right answers and a wrong one from an empty table at level 1:
    // vriendje 3, 3, 2 and 1, the last entry at row 2.
    Game game;
    writeWordLists(game.folder);
    game.folder.write(QStringLiteral("Data/scores1.dat"), emptyRows(10));
    Spel &spel = game.start(1, {r(1, 86), r(1, 7)});
    for (bool right : {true, true, true, false}) {
        // The points come first, because updateTopTen() enters the total as it stands. The totals
        // run 1, 2, 3 and, after the wrong answer, 3 again; that last one goes below the equal
        // score, hence row 2.
        spel.addPoints(right);
        spel.updateTopTen([](const scores::ScoreTabel &) {});
    }
    QCOMPARE(game.folder.read(QStringLiteral("Data/scores1.dat")),
             QByteArray("\"vriendje\",3,1\r\n\"vriendje\",3,1\r\n\"vriendje\",2,1\r\n\"vriendje\",1,1\r\n") +
                 emptyRows(6));
    QCOMPARE(spel.Plaats(), 2);
    QCOMPARE(game.speler.Naam, QStringLiteral("vriendje"));
}

void TestSpel::topTenIsListedAfterEachRead()
{
    // The table as loaded, then as saved.
    Game game;
    writeWordLists(game.folder);
    game.folder.write(QStringLiteral("Data/scores1.dat"), "\"Anna\",5,2\r\n" + emptyRows(9));
    Spel &spel = game.start(2, {r(1, 107), r(1, 7)});
    for (int answer = 0; answer < 3; ++answer)
        spel.addPoints(true);
    QCOMPARE(spel.Punten(), 6);
    QList<QString> listed;
    // Rows count from 1. The first call sees Anna above an empty row; in the second the 6 points,
    // three right answers at 2 each, have pushed her 5 down to row 2.
    spel.updateTopTen([&](const scores::ScoreTabel &table) { listed << table.Namen[1] + QLatin1Char('/') + table.Namen[2]; });
    QCOMPARE(listed, (QList<QString>{"Anna/", "vriendje/Anna"}));
    QVERIFY(game.folder.read(QStringLiteral("Data/scores1.dat")).startsWith("\"vriendje\",6,2\r\n\"Anna\",5,2\r\n"));
}

void TestSpel::unwritableScoreFileKeepsTheTableInMemory()
{
    // The score file's place is taken by a folder and the player has no
    // folder of their own: the table lives on in memory.
    Game game;
    writeWordLists(game.folder);
    QDir().mkpath(game.folder.file(QStringLiteral("Data/scores1.dat")));
    // Keeps the expected warning out of the output and also demands it: the test fails if the
    // warning never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^de top-10 kan niet bewaard")));
    Spel &spel = game.start(1, {r(1, 86), r(1, 7)});
    for (bool right : {true, true}) {
        spel.addPoints(right);
        spel.updateTopTen([](const scores::ScoreTabel &) {});
    }
    // The totals were 1 and then 2, so the second answer stands above the first. Both rows can
    // only come from the table in memory, as there is no file to read back.
    QCOMPARE(spel.ScoreTabel().Scores[1], 2.0);
    QCOMPARE(spel.ScoreTabel().Scores[2], 1.0);
    QVERIFY(QFileInfo(game.folder.file(QStringLiteral("Data/scores1.dat"))).isDir());
}

void TestSpel::playerName()
{
    exercise::Speler speler;
    QCOMPARE(speler.shownName(), QStringLiteral("vriendje"));
    QCOMPARE(speler.Naam, QString());
    speler.fillIn();
    QCOMPARE(speler.Naam, QStringLiteral("vriendje"));
    speler.Naam = QStringLiteral("Noor");
    speler.fillIn();
    QCOMPARE(speler.shownName(), QStringLiteral("Noor"));
}

QTEST_GUILESS_MAIN(TestSpel)
#include "tst_spel.moc"
