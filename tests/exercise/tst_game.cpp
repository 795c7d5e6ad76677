/*
 * Plays the exercise game against real files in a temporary folder and checks what it draws,
 * judges, scores and stores. A test first writes word lists, sounds or a score file, then has the
 * fixture build the game and draw one exercise from scripted random values. It then moves along
 * the sound row, judges or adds points, and updates the top ten, comparing the game's state and
 * the files with exact expected values. Files are laid down before the game starts, and the
 * scripted values must be in the order in which the game uses them.
 */
#include "soundrow.h"
#include "wordlists.h"

#include "exercise/game.h"
#include "scores/scorefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <memory>
#include <sys/stat.h>

using exercise::Game;

namespace {

QByteArray emptyRows(int count)
{
    // One unused row of the score file: an empty name, 0 points and level 0. A filled row has the
    // same shape, such as "Anna",5,2 for 5 points at level 2.
    return QByteArray("\"\",0,0\r\n").repeated(count);
}

// A game on a scripted random source, in a temporary application folder that
// is also the working directory, with the score file chosen as at start.
struct Fixture {
    AppFolder folder;
    SequenceRandom random;
    FixedFolders folders;
    exercise::Player player;
    std::unique_ptr<scores::ScoreFile> scoreFile;
    // Declared last of the objects it is built on, so it is destroyed before the score file,
    // player, folders and random source.
    std::unique_ptr<Game> game;
    // Empty when the word was drawn, otherwise the complaint that VolgendeOefening returned.
    QString fault; // of the first exercise

    Fixture()
    {
        // Both folders are the same one; the user's folder is left unset, and a test that needs it
        // must set it before start().
        folders.appDir = folder.path();
        folders.workDir = folder.path();
    }

    // A game at letter option `option` and its first exercise, drawn with `randoms`.
    Game &start(int option, const QList<float> &randoms)
    {
        // Replaces the whole script, while willDraw() adds to its end. The values are used in
        // order: first the line, with another draw if that line is past the end of the file, then
        // one or more candidates for the start on the sound row.
        random.values = randoms;
        scoreFile = std::make_unique<scores::ScoreFile>(folders.appDir, folders.userDir);
        game = std::make_unique<Game>(random, folders, *scoreFile, player);
        // Must come before the first draw: it sets the level and the number of lines that the draw
        // ranges over.
        game->startGame(option);
        fault = game->VolgendeOefening(option);
        return *game;
    }

    void willDraw(const QList<float> &randoms) { random.values += randoms; }
};

// Steps along the sound row as the arrows do until the answer is `pair`.
void stepTo(Game &game, const QString &pair)
{
    // The route is worked out once, before the first step, from the position and from whether an
    // answer is showing. The start position is not yet an answer, so the route depends on both.
    for (const bool right : arrowsTo(game.KlankNr(), !game.txtAntwoord().isEmpty(), pair))
        right ? game.stepRight() : game.stepLeft();
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row.
class TestGame : public QObject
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

void TestGame::gameFollowsTheLetterOption()
{
    // Level, line count and word file of "7 letters"; a word at the top of the range.
    Fixture fixture;
    writeWordLists(fixture.folder);
    const Game &game = fixture.start(3, {r(213, 213), r(1, 7)});

    QCOMPARE(fixture.fault, QString());
    QCOMPARE(game.Niveau(), 3);
    QCOMPARE(game.AantalWoorden(), 213);
    QCOMPARE(game.WoordBestand(), fixture.folder.path() + QStringLiteral("/Data/7quelp.txt"));
    QCOMPARE(game.Regel(), 213);
    // The five fields of a word line in file order: word, beginning, sound pair, end and the
    // number of the pair on the sound row, where "ei" is 4.
    QCOMPARE((QStringList{game.txtWoord(), game.Begin(), game.txtKlank(), game.Eind(), game.txtKlik()}),
             (QStringList{"w7n213", "b213", "ei", "e213", "4"}));
    QCOMPARE(game.AantalOef(), 1);
    QCOMPARE(game.txtAntwoord(), QString());
}

void TestGame::ownListsOfTheUserArePlayed()
{
    // Started in its own folder, the game plays a teacher's lists from the
    // user's folder; the folder is looked up again at every draw.
    Fixture fixture;
    writeWordLists(fixture.folder);
    AppFolder user;
    fixture.folders.userDir = user.path();
    // All 213 lines are equal, enough for the longest draw range, so whichever line is drawn gives
    // "bruin".
    for (const int letters : {5, 6, 7})
        user.writeWordList(letters, QStringList(213, QStringLiteral("bruin|br|ui|n|6")));
    const Game &game = fixture.start(1, {r(3, 86), r(1, 7)});
    QCOMPARE(fixture.fault, QString());
    QCOMPARE(game.WoordBestand(), user.file(QStringLiteral("Data/5quelp.txt")));
    QCOMPARE(game.txtWoord(), QStringLiteral("bruin"));

    user.remove(QStringLiteral("Data"));
    fixture.willDraw({r(3, 86), r(1, 7)});
    QCOMPARE(fixture.game->VolgendeOefening(1), QString());
    QCOMPARE(game.WoordBestand(), fixture.folder.file(QStringLiteral("Data/5quelp.txt")));
    QCOMPARE(game.txtWoord(), QStringLiteral("w5n3"));
}

void TestGame::newGameStartsAgain()
{
    // Points and exercises go back to zero and the sounds are read anew.
    Fixture fixture;
    writeWordLists(fixture.folder);
    fixture.folder.write(QStringLiteral("Geluid/goed.wav"), "RIFF-oud");
    Game &game = fixture.start(1, {r(1, 86), r(1, 7)});
    QCOMPARE(game.GoedGeluid(), QByteArray("RIFF-oud"));
    // From the start at 1 this walks to "ei", the right pair, which is worth 1 point at level 1.
    stepTo(game, QStringLiteral("ei"));
    game.addPoints(game.isRight());
    QCOMPARE(game.Punten(), 1);
    fixture.willDraw({r(2, 86), r(1, 7)});
    // Only the exercise count moves here, from 1 to 2: another exercise in the same game resets
    // nothing.
    game.VolgendeOefening(1);
    QCOMPARE(game.AantalOef(), 2);

    // Replaced while the game runs; the new bytes are expected only after startGame().
    fixture.folder.write(QStringLiteral("Geluid/goed.wav"), "RIFF-nieuw");
    fixture.willDraw({r(3, 86), r(1, 7)});
    game.startGame(1);
    game.VolgendeOefening(1);
    QCOMPARE(game.Punten(), 0);
    QCOMPARE(game.AantalOef(), 1);
    QCOMPARE(game.GoedGeluid(), QByteArray("RIFF-nieuw"));
    // This test writes no fout.wav, and an absent sound reads as an empty array.
    QCOMPARE(game.FoutGeluid(), QByteArray());
}

void TestGame::optionWithoutANewGameKeepsTheLevel()
{
    // 7 letters chosen while no new game starts: the next word already comes
    // from the 7-letter list, drawn among its first 86 lines.
    Fixture fixture;
    writeWordLists(fixture.folder);
    Game &game = fixture.start(1, {r(1, 86), r(1, 7)});
    fixture.willDraw({r(86, 86), r(1, 7)});
    QCOMPARE(game.VolgendeOefening(3), QString());
    QCOMPARE(game.Niveau(), 1);
    QCOMPARE(game.AantalWoorden(), 86);
    QCOMPARE(game.Regel(), 86);
    QCOMPARE(game.txtWoord(), QStringLiteral("w7n86"));
}

void TestGame::drawRangeEnds_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<float>("random");
    QTest::addColumn<int>("line");
    // The largest float below 1 and the smallest above 0. Even at these ends the line must stay
    // within 1 and the line count: 213 lines give at most 213, not 214.
    const float top = std::nextafter(1.0f, 0.0f);
    const float bottom = std::nextafter(0.0f, 1.0f);
    QTest::newRow("5 letters, bottom") << 1 << bottom << 1;
    QTest::newRow("5 letters, top") << 1 << top << 86;
    QTest::newRow("6 letters, top") << 2 << top << 107;
    QTest::newRow("7 letters, bottom") << 3 << bottom << 1;
    QTest::newRow("7 letters, top") << 3 << top << 213;
}

void TestGame::drawRangeEnds()
{
    QFETCH(int, option);
    QFETCH(float, random);
    QFETCH(int, line);
    Fixture fixture;
    writeWordLists(fixture.folder);
    const Game &game = fixture.start(option, {random, r(1, 7)});
    QCOMPARE(game.Regel(), line);
    QCOMPARE(game.txtWoord(), QStringLiteral("w%1n%2").arg(option + 4).arg(line));
}

void TestGame::shorterFileDrawsAgainAmongItsLines()
{
    // A 5-letter list of ten lines in a game of 86: line 50 lies past its end.
    Fixture fixture;
    writeWordLists(fixture.folder);
    QStringList ten;
    for (int i = 1; i <= 10; ++i)
        ten << wordLine(5, i);
    fixture.folder.writeWordList(5, ten);
    const Game &game = fixture.start(1, {r(50, 86), r(7, 10), r(1, 7)});
    QCOMPARE(fixture.fault, QString());
    QCOMPARE(game.Regel(), 7);
    QCOMPARE(game.txtWoord(), QStringLiteral("w5n7"));
}

void TestGame::brokenWordFile_data()
{
    QTest::addColumn<QString>("what"); // "file" with the bytes, "missing" or "fifo"
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("complaint"); // %1: the file

    // The %1 stays in the text until the test fills in the path, which differs per run because the
    // folder is temporary.
    const QString line1 = QStringLiteral("Regel 1 van het woordbestand \"%1\" is niet in orde: ");
    QTest::newRow("missing") << "missing" << QByteArray()
                             << "Het woordbestand \"%1\" is er niet of kan niet gelezen worden.";
    QTest::newRow("a FIFO") << "fifo" << QByteArray()
                            << "Het woordbestand \"%1\" is er niet of kan niet gelezen worden.";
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
    // The klik is valid here, so the complaint must be about the empty klank.
    QTest::newRow("only a klik")
        << "file" << QByteArray("||||4\r\n")
        << line1 + "de klank \"\" is geen van de acht lettercombinaties au, ou, eu, ei, oe, ui, ie en ij.";
    // At 1000015 bytes the file stays under the limit of 1048576, so the line length is what gets
    // reported and not the file size.
    QTest::newRow("a million characters") << "file"
                                          << "trein|" + QByteArray(1000000, 'b') + "|ei|n|4\r\n"
                                          << line1 + "de regel is langer dan 200 tekens.";
    // One byte more than the checker reads is no list for the game either.
    QTest::newRow("a list of one byte more than a list holds")
        << "file" << QByteArray("trein|tr|ei|n|4\r\n").repeated(61681) // 1048577 bytes
        << "Het woordbestand \"%1\" is groter dan 1048576 bytes; zo groot is geen woordenlijst.";
}

void TestGame::brokenWordFile()
{
    QFETCH(QString, what);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, complaint);
    Fixture fixture;
    writeWordLists(fixture.folder);
    // The list must go first: the "missing" row needs it absent, and mkfifo fails on a path that
    // already exists.
    fixture.folder.remove(QStringLiteral("Data/5quelp.txt"));
    const QString file = fixture.folder.file(QStringLiteral("Data/5quelp.txt"));
    // Opening a FIFO for reading normally waits for a writer, and none comes here. The game has to
    // refuse it with a complaint instead of hanging.
    if (what == QLatin1String("file"))
        fixture.folder.write(QStringLiteral("Data/5quelp.txt"), bytes);
    else if (what == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0644), 0);

    const Game &game = fixture.start(1, {r(1, 86)});
    QCOMPARE(fixture.fault, complaint.arg(file));
    // QStringList(5) holds five empty strings: after a fault nothing of a word may remain. The
    // exercise is counted all the same.
    QCOMPARE((QStringList{game.txtWoord(), game.Begin(), game.txtKlank(), game.Eind(), game.txtKlik()}),
             QStringList(5));
    QCOMPARE(game.AantalOef(), 1);
}

void TestGame::startSkipsTheRightPairAndItsNeighbours()
{
    // klik 4: the candidates 4, 3 and 5 are drawn again; 6 is taken.
    Fixture fixture;
    writeWordLists(fixture.folder);
    const Game &game = fixture.start(1, {r(1, 86), r(4, 7), r(3, 7), r(5, 7), r(6, 7)});
    QCOMPARE(game.KlankNr(), 6);
    // One value for the line and four for the start: 4, 3, 5 and 6.
    QCOMPARE(fixture.random.drawn, 5);
    QCOMPARE(game.txtAntwoord(), QString());
}

void TestGame::stepsStopAtTheEnds()
{
    Fixture fixture;
    writeWordLists(fixture.folder);
    Game &game = fixture.start(1, {r(1, 86), r(7, 7)});
    game.stepRight();
    QCOMPARE(game.KlankNr(), 8);
    QCOMPARE(game.txtAntwoord(), QStringLiteral("ij"));
    game.stepRight();
    QCOMPARE(game.KlankNr(), 8);
    QCOMPARE(game.txtAntwoord(), QStringLiteral("ij"));
    // Seven steps lead from "ij" at 8 to "au" at 1; the eighth stays there, hence "au" twice.
    const QStringList leftwards = {"ie", "ui", "oe", "ei", "eu", "ou", "au", "au"};
    for (const QString &pair : leftwards) {
        game.stepLeft();
        QCOMPARE(game.txtAntwoord(), pair);
    }
    QCOMPARE(game.KlankNr(), 1);
}

void TestGame::judging_data()
{
    // The pairs the arrows stop at, in order, from the start at "au".
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("right");
    QTest::newRow("the word's pair") << QStringList{"ei"} << true;
    // The row stands at 1, but without a step the answer is empty and counts as wrong.
    QTest::newRow("no arrow clicked") << QStringList{} << false;
    QTest::newRow("another pair") << QStringList{"ou"} << false;
    // "eu" is 3 and "oe" is 5, the direct neighbours of "ei" at 4.
    QTest::newRow("one step short") << QStringList{"eu"} << false;
    QTest::newRow("one step past") << QStringList{"oe"} << false;
    // Only the pair where the steps end counts, not the ones passed on the way.
    QTest::newRow("past it and back") << QStringList{"ij", "ei"} << true;
    QTest::newRow("on it and away") << QStringList{"ei", "ie"} << false;
}

void TestGame::judging()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, right);
    Fixture fixture;
    writeWordLists(fixture.folder);
    Game &game = fixture.start(1, {r(1, 86), r(1, 7)});
    QCOMPARE(game.KlankNr(), 1);
    for (const QString &pair : steps)
        stepTo(game, pair);
    QCOMPARE(game.txtAntwoord(), steps.isEmpty() ? QString() : steps.last());
    QCOMPARE(game.isRight(), right);
    // The judgement carries the chosen pair, the asked pair and the word together, and must agree
    // with isRight().
    const exercise::JudgedAnswer judged = game.judge();
    QCOMPARE(judged.right, right);
    QCOMPARE(judged.chosen, game.txtAntwoord());
    QCOMPARE(judged.asked, QStringLiteral("ei"));
    QCOMPARE(judged.word, QStringLiteral("w5n1"));
}

void TestGame::pointsByLevel_data()
{
    QTest::addColumn<int>("niveau");
    QTest::addColumn<bool>("right");
    QTest::addColumn<int>("points");
    // A right answer is worth the level number, a wrong one nothing.
    QTest::newRow("5 letters, right") << 1 << true << 1;
    QTest::newRow("6 letters, right") << 2 << true << 2;
    QTest::newRow("7 letters, right") << 3 << true << 3;
    QTest::newRow("5 letters, wrong") << 1 << false << 0;
    QTest::newRow("7 letters, wrong") << 3 << false << 0;
}

void TestGame::pointsByLevel()
{
    QFETCH(int, niveau);
    QFETCH(bool, right);
    QFETCH(int, points);
    Fixture fixture;
    writeWordLists(fixture.folder);
    Game &game = fixture.start(niveau, {0.0f, r(1, 7)});
    // The verdict is passed in, so no arrow has to be stepped to reach a right or wrong answer.
    game.addPoints(right);
    QCOMPARE(game.Punten(), points);
    // Each answer adds to the running total.
    game.addPoints(right);
    QCOMPARE(game.Punten(), 2 * points);
}

void TestGame::laadGeluidKeepsTheExactBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray block;
    // The cast keeps the low 8 bits, so 37 * 7 = 259 becomes 3. Since 7 and 256 share no factor,
    // every byte value occurs, line ends and NUL included.
    for (int i = 0; i < 2048; ++i)
        block += char(i * 7);
    QTest::newRow("exactly two blocks") << block;
    QTest::newRow("trailing spaces") << QByteArray("RIFF data   ");
    QTest::newRow("one byte") << QByteArray("x");
    // The length is given because the constructor would otherwise stop at the first NUL and make
    // an empty array.
    QTest::newRow("NUL bytes") << QByteArray("\0\0RIFF\0", 7);
}

void TestGame::laadGeluidKeepsTheExactBytes()
{
    QFETCH(QByteArray, bytes);
    Fixture fixture;
    writeWordLists(fixture.folder);
    fixture.folder.write(QStringLiteral("Geluid/fout.wav"), bytes);
    Game &game = fixture.start(1, {r(1, 86), r(1, 7)});
    // The copy held by the game and a fresh read by file name must both match byte for byte.
    QCOMPARE(game.FoutGeluid(), bytes);
    QCOMPARE(game.LaadGeluid(QStringLiteral("fout.wav")), bytes);
    QCOMPARE(game.LaadGeluid(QStringLiteral("weg.wav")), QByteArray());
    // A missing folder gives the same empty result as a missing file.
    fixture.folder.remove(QStringLiteral("Geluid"));
    QCOMPARE(game.LaadGeluid(QStringLiteral("fout.wav")), QByteArray());
}

void TestGame::answersFillTheTopTen()
{
    // Three right answers and a wrong one from an empty table at level 1:
    // vriendje 3, 3, 2 and 1, the last entry at row 2.
    Fixture fixture;
    writeWordLists(fixture.folder);
    fixture.folder.write(QStringLiteral("Data/scores1.dat"), emptyRows(10));
    Game &game = fixture.start(1, {r(1, 86), r(1, 7)});
    // The total runs 1, 2, 3, 3 and is entered after each answer. The last 3 equals the top score
    // and goes below it, so it lands on row 2 and pushes 2 and 1 down.
    for (bool right : {true, true, true, false}) {
        game.addPoints(right);
        game.updateTopTen([](const scores::ScoreTabel &) {});
    }
    QCOMPARE(fixture.folder.read(QStringLiteral("Data/scores1.dat")),
             QByteArray("\"vriendje\",3,1\r\n\"vriendje\",3,1\r\n\"vriendje\",2,1\r\n\"vriendje\",1,1\r\n") +
                 emptyRows(6));
    QCOMPARE(game.Plaats(), 2);
    // No name was set, so the default was filled in on the way to the table.
    QCOMPARE(fixture.player.Naam(), QStringLiteral("vriendje"));
}

void TestGame::topTenIsListedAfterEachRead()
{
    // The table as loaded, then as saved.
    Fixture fixture;
    writeWordLists(fixture.folder);
    fixture.folder.write(QStringLiteral("Data/scores1.dat"), "\"Anna\",5,2\r\n" + emptyRows(9));
    Game &game = fixture.start(2, {r(1, 107), r(1, 7)});
    // Three right answers at level 2 make 6 points, just above Anna's 5.
    for (int answer = 0; answer < 3; ++answer)
        game.addPoints(true);
    QCOMPARE(game.Punten(), 6);
    QList<QString> listed;
    // The callback runs twice in one update. The first call sees Anna alone with row 2 empty, the
    // second sees the new entry above her. Rows count from 1.
    game.updateTopTen(
        [&](const scores::ScoreTabel &table) { listed << table.Namen[1] + QLatin1Char('/') + table.Namen[2]; });
    QCOMPARE(listed, (QList<QString>{"Anna/", "vriendje/Anna"}));
    QVERIFY(fixture.folder.read(QStringLiteral("Data/scores1.dat")).startsWith("\"vriendje\",6,2\r\n\"Anna\",5,2\r\n"));
}

void TestGame::unwritableScoreFileKeepsTheTableInMemory()
{
    // The score file's place is taken by a folder and the player has no
    // folder of their own: the table lives on in memory.
    Fixture fixture;
    writeWordLists(fixture.folder);
    // A folder under the file's name cannot be opened as a file, so neither reading nor saving can
    // succeed.
    QDir().mkpath(fixture.folder.file(QStringLiteral("Data/scores1.dat")));
    // Must be registered before the updates run; the test fails if the warning never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^de top-10 kan niet bewaard")));
    Game &game = fixture.start(1, {r(1, 86), r(1, 7)});
    for (bool right : {true, true}) {
        game.addPoints(right);
        game.updateTopTen([](const scores::ScoreTabel &) {});
    }
    // The totals 1 and 2 were entered in two separate updates. Both being present shows that the
    // second update built on the table kept from the first.
    QCOMPARE(game.ScoreTabel().Scores[1], 2.0);
    QCOMPARE(game.ScoreTabel().Scores[2], 1.0);
    QVERIFY(QFileInfo(fixture.folder.file(QStringLiteral("Data/scores1.dat"))).isDir());
}

void TestGame::playerName()
{
    exercise::Player player;
    // The default is shown before it is stored: Naam() stays empty until fillIn() is called.
    QCOMPARE(player.shownName(), QStringLiteral("vriendje"));
    QCOMPARE(player.Naam(), QString());
    player.fillIn();
    QCOMPARE(player.Naam(), QStringLiteral("vriendje"));
    player.setNaam(QStringLiteral("Noor"));
    // fillIn() only replaces an empty name, so "Noor" stays.
    player.fillIn();
    QCOMPARE(player.shownName(), QStringLiteral("Noor"));
}

// Runs on a core application without a display. The moc include below is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestGame)
#include "tst_game.moc"
