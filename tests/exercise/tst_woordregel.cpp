/*
 * Checks the steps behind one turn of the game: choosing a level, drawing a line number and a
 * starting pair from a random float, reading that line from disk and splitting it into fields.
 * Lines and pairs count from 1, and the random value runs from 0 up to but not including 1.
 * readWordLine hands over raw bytes and parseLine judges them, so a line that the first cuts short
 * must still be refused by the second. The title and picture functions take one state and return
 * the next, and the tests call them in sequence or at the point where they wrap.
 */
#include "appfolder.h"
#include "exercise/slideshow.h"
#include "exercise/woordregel.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

#include <cmath>

using namespace exercise;

namespace {

// The largest float below 1, the top of the random source's range.
const float AlmostOne = std::nextafter(1.0f, 0.0f);

// Each line carries its own number, so a test can see which one came back: the second is
// woord2|w|oe|rd|5. The parts do not spell the word, which does not matter to readWordLine.
QByteArray numberedLines(int count, const QByteArray &end = "\r\n")
{
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += "woord" + QByteArray::number(i) + "|w|oe|rd|5" + end;
    return bytes;
}

} // namespace

class TestWoordRegel : public QObject
{
    Q_OBJECT

private slots:
    void levels_data();
    void levels();
    void drawLineCoversItsRange_data();
    void drawLineCoversItsRange();
    void drawStartNeverGivesTheLastPair();
    void allowedStarts_data();
    void allowedStarts();
    void steps_data();
    void steps();
    void parseLine_data();
    void parseLine();
    void badLine_data();
    void badLine();
    void readWordLine_data();
    void readWordLine();
    void readWordLineOfMissingFile();
    void titleRotation();
    void pictures_data();
    void pictures();
};

// The counts 86, 107 and 213 come back as the ranges in the drawLine rows, so a change to one of
// them belongs in both places.
void TestWoordRegel::levels_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("niveau");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("file");
    QTest::newRow("5 letters") << 1 << 1 << 86 << "Data/5quelp.txt";
    QTest::newRow("6 letters") << 2 << 2 << 107 << "Data/6quelp.txt";
    QTest::newRow("7 letters") << 3 << 3 << 213 << "Data/7quelp.txt";
}

void TestWoordRegel::levels()
{
    QFETCH(int, option);
    QFETCH(int, niveau);
    QFETCH(int, count);
    QFETCH(QString, file);
    const Level level = levelFor(option);
    QCOMPARE(level.Niveau, niveau);
    QCOMPARE(level.AantalWoorden, count);
    QCOMPARE(QString::fromLatin1(level.file), file);
}

void TestWoordRegel::drawLineCoversItsRange_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("86") << 86;
    QTest::newRow("107") << 107;
    QTest::newRow("213") << 213;
}

void TestWoordRegel::drawLineCoversItsRange()
{
    QFETCH(int, count);
    QCOMPARE(drawLine(0.0f, count), 1);
    QCOMPARE(drawLine(std::nextafter(0.0f, 1.0f), count), 1);
    QCOMPARE(drawLine(AlmostOne, count), count);
    // Every line can come: the middle of each line's share of [0, 1) draws it.
    for (int line = 1; line <= count; ++line)
        QCOMPARE(drawLine(static_cast<float>((line - 0.5) / count), count), line);
}

void TestWoordRegel::drawStartNeverGivesTheLastPair()
{
    QCOMPARE(drawStart(0.0f), 1);
    QCOMPARE(drawStart(AlmostOne), 7);
    // Seven starts share the range equally, and the middle of each share must give that start: for
    // 4 it is 3.5/7, exactly 0.5.
    for (int c = 1; c <= 7; ++c)
        QCOMPARE(drawStart(static_cast<float>((c - 0.5) / 7)), c);
}

void TestWoordRegel::allowedStarts_data()
{
    // A start is allowed when it is at least two steps away from the right pair: klik 4 rules out
    // 3, 4 and 5. Near the ends fewer starts drop out: klik 1 rules out 1 and 2, and klik 8 only
    // 7, since 8 is not a start.
    QTest::addColumn<int>("klik");
    QTest::addColumn<QList<int>>("starts");
    QTest::newRow("au") << 1 << QList<int>{3, 4, 5, 6, 7};
    QTest::newRow("ou") << 2 << QList<int>{4, 5, 6, 7};
    QTest::newRow("eu") << 3 << QList<int>{1, 5, 6, 7};
    QTest::newRow("ei") << 4 << QList<int>{1, 2, 6, 7};
    QTest::newRow("oe") << 5 << QList<int>{1, 2, 3, 7};
    QTest::newRow("ui") << 6 << QList<int>{1, 2, 3, 4};
    QTest::newRow("ie") << 7 << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("ij") << 8 << QList<int>{1, 2, 3, 4, 5, 6};
}

void TestWoordRegel::allowedStarts()
{
    QFETCH(int, klik);
    QFETCH(QList<int>, starts);
    QList<int> allowed;
    // Tries just the values that drawStart can give, so 8 is left out.
    for (int c = 1; c <= 7; ++c)
        if (isAllowedStart(c, klik))
            allowed.append(c);
    QCOMPARE(allowed, starts);
}

void TestWoordRegel::steps_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    // Steps stop at the ends of the row and do not wrap: left from 1 stays at 1, and right from 8
    // stays at 8.
    QTest::newRow("first") << 1 << 1 << 2;
    QTest::newRow("middle") << 4 << 3 << 5;
    QTest::newRow("seventh") << 7 << 6 << 8;
    QTest::newRow("last") << 8 << 7 << 8;
}

void TestWoordRegel::steps()
{
    QFETCH(int, from);
    QFETCH(int, left);
    QFETCH(int, right);
    QCOMPARE(stepLeft(from), left);
    QCOMPARE(stepRight(from), right);
    // These two do not depend on the row of data; they fix which pairs stand at the ends.
    QCOMPARE(pairAt(1), QStringLiteral("au"));
    QCOMPARE(pairAt(8), QStringLiteral("ij"));
}

void TestWoordRegel::parseLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<int>("klik");

    QTest::newRow("trein") << QByteArray("trein|tr|ei|n|4") << QStringList{"trein", "tr", "ei", "n", "4"} << 4;
    QTest::newRow("more fields are ignored")
        << QByteArray("fiets|f|ie|ts|7|extra|meer") << QStringList{"fiets", "f", "ie", "ts", "7"} << 7;
    // An empty beginning or ending is a valid field, as a word may start or stop with its klank.
    QTest::newRow("empty beginning") << QByteArray("eiland||ei|land|4") << QStringList{"eiland", "", "ei", "land", "4"}
                                     << 4;
    QTest::newRow("empty ending") << QByteArray("kauw|k|au||1") << QStringList{"kauw", "k", "au", "", "1"} << 1;
    // The byte E9 must become the one character é. The parts do not spell the word here, and
    // parseLine accepts that; checkWordList is where it is reported.
    QTest::newRow("Windows-1252") << QByteArray("caf\xe9|c|au||1")
                                  << QStringList{QStringLiteral("café"), "c", "au", "", "1"} << 1;
    // The klik text keeps its spaces, while klikNr gets the bare number.
    QTest::newRow("klik with spaces") << QByteArray("trein|tr|ei|n| 4 ") << QStringList{"trein", "tr", "ei", "n", " 4 "}
                                      << 4;
    // 16 characters up to the last bar and 184 of filler make 200, the longest line accepted.
    QTest::newRow("200 characters") << QByteArray("trein|tr|ei|n|4|") + QByteArray(184, 'x')
                                    << QStringList{"trein", "tr", "ei", "n", "4"} << 4;
}

void TestWoordRegel::parseLine()
{
    QFETCH(QByteArray, line);
    QFETCH(QStringList, fields);
    QFETCH(int, klik);

    // The prefix is needed because the test method of the same name hides the function.
    const ParsedLine parsed = exercise::parseLine(line);
    QCOMPARE(parsed.fault, LineFault::None);
    const WoordRegel &r = parsed.regel;
    // The extra parentheses keep the commas between the braces from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{r.woord, r.begin, r.klank, r.eind, r.klik}), fields);
    QCOMPARE(r.klikNr, klik);
}

void TestWoordRegel::badLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<LineFault>("fault");

    QTest::newRow("four fields") << QByteArray("trein|tr|ei|n") << LineFault::TooFewFields;
    // An empty line has one empty field at most, so it gets the same fault as a line with four.
    QTest::newRow("empty line") << QByteArray() << LineFault::TooFewFields;
    QTest::newRow("klik not a number") << QByteArray("trein|tr|ei|n|vier") << LineFault::BadKlik;
    QTest::newRow("klik zero") << QByteArray("trein|tr|ei|n|0") << LineFault::BadKlik;
    QTest::newRow("klik nine") << QByteArray("trein|tr|ei|n|9") << LineFault::BadKlik;
    QTest::newRow("klik empty") << QByteArray("trein|tr|ei|n|") << LineFault::BadKlik;
    // The value would be 4, but the number has to be written as a single digit.
    QTest::newRow("klik of two digits") << QByteArray("trein|tr|ei|n|04") << LineFault::BadKlik;
    // The length 17 counts 15 characters, the NUL and the x. Without it the array would end at the
    // NUL and hold a good line.
    QTest::newRow("klik with a NUL after it") << QByteArray("trein|tr|ei|n|4\0x", 17) << LineFault::BadKlik;
    // A klank that is not exactly one of the eight pairs could never be answered right.
    QTest::newRow("klank in capitals") << QByteArray("trein|tr|EI|n|4") << LineFault::BadKlank;
    QTest::newRow("klank with a space") << QByteArray("trein|tr|ei |n|4") << LineFault::BadKlank;
    QTest::newRow("klank of one letter") << QByteArray("trein|tr|e|in|4") << LineFault::BadKlank;
    QTest::newRow("klank not a pair of the row") << QByteArray("boom|b|oo|m|4") << LineFault::BadKlank;
    // Four bars make five fields, so the count is right and the empty klank is what fails.
    QTest::newRow("all fields empty") << QByteArray("||||4") << LineFault::BadKlank;
    QTest::newRow("bad klank comes before bad klik") << QByteArray("trein|tr|EI|n|9") << LineFault::BadKlank;
    // 16 + 185 is 201, one character too many; the five fields themselves are good.
    QTest::newRow("201 characters") << QByteArray("trein|tr|ei|n|4|") + QByteArray(185, 'x') << LineFault::TooLong;
    QTest::newRow("a beginning of two million characters")
        << "trein|" + QByteArray(2000000, 'b') + "|ei|n|4" << LineFault::TooLong;
}

void TestWoordRegel::badLine()
{
    QFETCH(QByteArray, line);
    QFETCH(LineFault, fault);
    const ParsedLine parsed = exercise::parseLine(line);
    QCOMPARE(parsed.fault, fault);
    // A refused line leaves klikNr at 0, which is no place in the row, even when the number could
    // be read, as in trein|tr|EI|n|4.
    QCOMPARE(parsed.regel.klikNr, 0);
}

void TestWoordRegel::readWordLine_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lineNumber");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("linesInFile");

    QTest::newRow("first line") << numberedLines(86) << 1 << true << QByteArray("woord1|w|oe|rd|5") << 0;
    QTest::newRow("last of 86") << numberedLines(86) << 86 << true << QByteArray("woord86|w|oe|rd|5") << 0;
    QTest::newRow("past the end") << numberedLines(86) << 87 << false << QByteArray() << 86;
    QTest::newRow("213 of 86") << numberedLines(86) << 213 << false << QByteArray() << 86;
    QTest::newRow("lines beyond the count stay unused")
        << numberedLines(90) << 86 << true << QByteArray("woord86|w|oe|rd|5") << 0;
    QTest::newRow("LF line ends") << numberedLines(5, "\n") << 5 << true << QByteArray("woord5|w|oe|rd|5") << 0;
    QTest::newRow("last line without line end")
        << numberedLines(2) + "slot|sl|oe|t|5" << 3 << true << QByteArray("slot|sl|oe|t|5") << 0;
    QTest::newRow("empty file") << QByteArray() << 1 << false << QByteArray() << 0;
    // The text is empty although the line exists, so only found can tell this from a line past the
    // end.
    QTest::newRow("an empty line is a line") << QByteArray("\r\n\r\n") << 2 << true << QByteArray() << 0;
    const QByteArray longLine = "trein|" + QByteArray(300000, 'x') + "|ei|n|4";
    // What is kept is still 3 above MaxLineLength, so parseLine can refuse it as TooLong instead
    // of judging a piece of a line by its fields.
    QTest::newRow("a long line is cut short, still too long")
        << numberedLines(1) + longLine + "\r\n"
        << 2 << true << longLine.left(exercise::MaxLineLength + 3) << 0;
    QTest::newRow("a long line before the one drawn")
        << numberedLines(1) + longLine + "\r\n" + numberedLines(3) << 5 << true << QByteArray("woord3|w|oe|rd|5") << 0;
    // The second long line has no line end and still counts.
    QTest::newRow("a long line counts as one") << longLine + "\r\n" + longLine << 3 << false << QByteArray() << 2;
}

void TestWoordRegel::readWordLine()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lineNumber);
    QFETCH(bool, found);
    QFETCH(QByteArray, line);
    QFETCH(int, linesInFile);

    AppFolder folder;
    folder.write(QStringLiteral("Data/5quelp.txt"), bytes);
    const LineLookup lookup = exercise::readWordLine(folder.file(QStringLiteral("Data/5quelp.txt")), lineNumber);
    // An empty file or a line past the end still counts as opened; found is what reports those.
    QVERIFY(lookup.opened);
    QCOMPARE(lookup.found, found);
    QCOMPARE(lookup.line, line);
    QCOMPARE(lookup.linesInFile, linesInFile);
}

void TestWoordRegel::readWordLineOfMissingFile()
{
    AppFolder folder;
    QVERIFY(!exercise::readWordLine(folder.file(QStringLiteral("Data/5quelp.txt")), 1).opened);
    // Data is a directory, as the mkfifo call below can only succeed inside one, and a directory
    // must not count as an opened list.
    QVERIFY(!exercise::readWordLine(folder.file(QStringLiteral("Data")), 1).opened);
    // A FIFO in place of the list is a missing file, and reading it does not
    // wait for a writer that never comes.
    QCOMPARE(::mkfifo(QFile::encodeName(folder.file(QStringLiteral("Data/6quelp.txt"))).constData(), 0644), 0);
    QVERIFY(!exercise::readWordLine(folder.file(QStringLiteral("Data/6quelp.txt")), 1).opened);
}

void TestWoordRegel::titleRotation()
{
    // 33 spaces and 5 letters make 38 characters. Each call moves the first character to the end,
    // so 38 calls bring back the start.
    const QString start = QString(33, u' ') + QStringLiteral("QUELP");
    QString title = start;
    title = rotateTitle(title);
    QCOMPARE(title, QString(32, u' ') + QStringLiteral("QUELP "));
    // One call is already done; these 32 move the other leading spaces behind the word.
    for (int tick = 2; tick <= 33; ++tick)
        title = rotateTitle(title);
    QCOMPARE(title, QStringLiteral("QUELP") + QString(33, u' '));
    title = rotateTitle(title);
    QCOMPARE(title, QStringLiteral("UELP") + QString(33, u' ') + u'Q');
    // The 34th call moved the Q, and these four move the letters that are left, which completes
    // the round.
    for (int tick = 35; tick <= 38; ++tick)
        title = rotateTitle(title);
    QCOMPARE(title, start);
    // An empty title has no first character to move and must come back empty.
    QCOMPARE(rotateTitle(QString()), QString());
}

void TestWoordRegel::pictures_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("next");
    QTest::addColumn<QString>("file");
    // The number goes into the file name without a leading zero, and 15 is followed by 1.
    QTest::newRow("1 to 2") << 1 << 2 << "/app/Beeld/bloem2.jpg";
    QTest::newRow("9 to 10") << 9 << 10 << "/app/Beeld/bloem10.jpg";
    QTest::newRow("15 to 1") << 15 << 1 << "/app/Beeld/bloem1.jpg";
}

void TestWoordRegel::pictures()
{
    QFETCH(int, from);
    QFETCH(int, next);
    QFETCH(QString, file);
    QCOMPARE(nextPicture(from), next);
    QCOMPARE(picturePath(QStringLiteral("/app"), next), file);
    // The draw covers the same 1 to 15 that nextPicture goes through.
    QCOMPARE(drawPicture(0.0f), 1);
    QCOMPARE(drawPicture(AlmostOne), 15);
}

// Runs the tests without a GUI application, which these functions do not need. The moc file is
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestWoordRegel)
#include "tst_woordregel.moc"
