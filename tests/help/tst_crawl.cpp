/*
 * Checks the arithmetic and text handling behind the rolling help text without opening a window:
 * how high a line stands at a given offset, what colour it has there, how bytes become lines, how
 * the file is read and how the background darkens. Expected heights and colours are written out as
 * numbers, so the tests do not lean on the code they check. The tests share no state, and the one
 * that needs files makes its own application folder.
 */
#include "help/crawl.h"
#include "appfolder.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Packs red into the lowest byte and blue into the third: (254, 254, 255) becomes 0xFFFEFE. Each
// part must be from 0 to 255, or it spills into its neighbour.
quint32 bbggrr(int r, int g, int b)
{
    return static_cast<quint32>(b) << 16 | static_cast<quint32>(g) << 8 | static_cast<quint32>(r);
}

} // namespace

// Qt Test runs the private slots in this order. A slot ending in _data fills the table for the
// test of the same name, which then runs once per row.
class TestCrawl : public QObject
{
    Q_OBJECT

private slots:
    void lineColour_data();
    void lineColour();
    void workedExample_data();
    void workedExample();
    void helpLines_data();
    void helpLines();
    void helpLinesKeepTheFirst3000();
    void everyByteIsOneCharacter();
    void readHelpFile();
    void gradientLevels();
};

// Between the black and the white heights, red and green fit 255 * top / 235, rounded, while blue
// stays 255: top 100 gives 108.5 and so 109. At 244 the sum would be 264.8, which is held at 255.
void TestCrawl::lineColour_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("g");
    QTest::addColumn<int>("b");

    QTest::newRow("far below") << 400 << 255 << 255 << 255;
    QTest::newRow("245 white") << 245 << 255 << 255 << 255;
    QTest::newRow("244 limited to white") << 244 << 255 << 255 << 255;
    QTest::newRow("235 exactly 255") << 235 << 255 << 255 << 255;
    QTest::newRow("234") << 234 << 254 << 254 << 255;
    QTest::newRow("200") << 200 << 217 << 217 << 255;
    QTest::newRow("118") << 118 << 128 << 128 << 255;
    QTest::newRow("100") << 100 << 109 << 109 << 255;
    QTest::newRow("31") << 31 << 34 << 34 << 255;
    // Blue falls from 255 to 0 in a single step between 31 and 30, so both sides of that edge are
    // listed.
    QTest::newRow("30 black") << 30 << 0 << 0 << 0;
    QTest::newRow("0 black") << 0 << 0 << 0 << 0;
    QTest::newRow("-26 black") << -26 << 0 << 0 << 0;
}

void TestCrawl::lineColour()
{
    QFETCH(int, top);
    QFETCH(int, r);
    QFETCH(int, g);
    QFETCH(int, b);
    QCOMPARE(help::lineColour(top), bbggrr(r, g, b));
}

// Known ticks of the first pass: tick t uses offset 278 - t.
void TestCrawl::workedExample_data()
{
    QTest::addColumn<int>("tick");
    QTest::addColumn<int>("top1");
    QTest::addColumn<int>("top2");
    QTest::addColumn<quint32>("colour1");
    QTest::addColumn<quint32>("colour2");

    const quint32 white = bbggrr(255, 255, 255);
    const quint32 black = bbggrr(0, 0, 0);
    QTest::newRow("tick 1") << 1 << 295 << 313 << white << white;
    QTest::newRow("tick 20") << 20 << 276 << 294 << white << white;
    QTest::newRow("tick 51") << 51 << 245 << 263 << white << white;
    QTest::newRow("tick 52") << 52 << 244 << 262 << white << white;
    QTest::newRow("tick 62") << 62 << 234 << 252 << bbggrr(254, 254, 255) << white;
    QTest::newRow("tick 96") << 96 << 200 << 218 << bbggrr(217, 217, 255) << bbggrr(237, 237, 255);
    QTest::newRow("tick 196") << 196 << 100 << 118 << bbggrr(109, 109, 255) << bbggrr(128, 128, 255);
    QTest::newRow("tick 265") << 265 << 31 << 49 << bbggrr(34, 34, 255) << bbggrr(53, 53, 255);
    QTest::newRow("tick 266") << 266 << 30 << 48 << black << bbggrr(52, 52, 255);
}

void TestCrawl::workedExample()
{
    QFETCH(int, tick);
    QFETCH(int, top1);
    QFETCH(int, top2);
    QFETCH(quint32, colour1);
    QFETCH(quint32, colour2);

    const int verschuiving = 278 - tick;
    QCOMPARE(help::lineTop(1, verschuiving), top1);
    QCOMPARE(help::lineTop(2, verschuiving), top2);
    // Uses the heights from the table, not those lineTop returned, so that the colour is tested by
    // itself.
    QCOMPARE(help::lineColour(top1), colour1);
    QCOMPARE(help::lineColour(top2), colour2);
}

void TestCrawl::helpLines_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("one line with CR LF") << QByteArray("Uitleg\r\n") << QStringList{u"Uitleg"_s};
    QTest::newRow("final line without CR LF") << QByteArray("een\r\ntwee") << QStringList{u"een"_s, u"twee"_s};
    // A line end closes a line and does not open another: the last CR LF closes an empty fourth
    // line, and there is no fifth.
    QTest::newRow("empty lines kept") << QByteArray("a\r\n\r\nb\r\n\r\n") << QStringList{u"a"_s, u""_s, u"b"_s, u""_s};
    QTest::newRow("only CR LF") << QByteArray("\r\n") << QStringList{u""_s};
    QTest::newRow("spaces kept") << QByteArray("  midden  \r\n") << QStringList{u"  midden  "_s};
    QTest::newRow("LF only, as a Linux editor saves") << QByteArray("een\ntwee\n") << QStringList{u"een"_s, u"twee"_s};
    QTest::newRow("CR only") << QByteArray("een\rtwee\r") << QStringList{u"een"_s, u"twee"_s};
    QTest::newRow("mixed line ends") << QByteArray("a\nb\rc\r\nd\r") << QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s};
    QTest::newRow("LF CR is two line ends") << QByteArray("a\n\rb") << QStringList{u"a"_s, u""_s, u"b"_s};
    QTest::newRow("empty lines with LF") << QByteArray("a\n\nb") << QStringList{u"a"_s, u""_s, u"b"_s};
    QTest::newRow("Windows-1252") << QByteArray("\xe9\xe9n \x80 \x96 ge\xefnd\r\n") << QStringList{u"één € – geïnd"_s};
    // The length is given on both sides, because a string literal without it would end at the NUL.
    QTest::newRow("NUL byte") << QByteArray("a\0b", 3) << QStringList{QStringView(u"a\0b", 3).toString()};
}

void TestCrawl::helpLines()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QCOMPARE(help::helpLines(bytes), lines);
}

void TestCrawl::helpLinesKeepTheFirst3000()
{
    QByteArray bytes;
    for (int i = 1; i <= 3001; ++i)
        bytes += "regel " + QByteArray::number(i) + "\r\n";
    const QStringList lines = help::helpLines(bytes);
    QCOMPARE(lines.size(), 3000);
    QCOMPARE(lines.first(), QStringLiteral("regel 1"));
    QCOMPARE(lines.last(), QStringLiteral("regel 3000"));
}

void TestCrawl::everyByteIsOneCharacter()
{
    // LF (10) and CR (13) end lines; every other byte is one character.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes += static_cast<char>(i);
    // Bytes 0 to 9 form the first line, 11 and 12 the second, and 14 to 255 the third, where byte
    // b stands at index b - 14. The third line's length of 242 also shows that bytes without a
    // character in Windows-1252 are not dropped.
    const QStringList lines = help::helpLines(bytes);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0).size(), 10);
    QCOMPARE(lines.at(1), QStringLiteral("\x0B\x0C"));
    QCOMPARE(lines.at(2).size(), 256 - 14);
    QCOMPARE(lines.at(2).at(0x80 - 14), QChar(0x20AC));
    QCOMPARE(lines.at(2).at(0xFF - 14), QChar(0xFF));
}

void TestCrawl::readHelpFile()
{
    AppFolder app;
    // No value means that the file cannot be read, while an empty file gives an empty list. The
    // two must stay apart, because the help window behaves differently for each.
    QVERIFY(!help::readHelpFile(app.file(QStringLiteral("Data/Help.txt"))).has_value());

    app.write(QStringLiteral("Data/Help.txt"), "UITLEG\r\n\r\nKlik op de pijlen.");
    QCOMPARE(help::readHelpFile(app.file(QStringLiteral("Data/Help.txt"))),
             std::optional<QStringList>(QStringList{u"UITLEG"_s, u""_s, u"Klik op de pijlen."_s}));

    app.write(QStringLiteral("Data/Leeg.txt"), QByteArray());
    QCOMPARE(help::readHelpFile(app.file(QStringLiteral("Data/Leeg.txt"))), std::optional<QStringList>(QStringList()));

    // A folder where the file should be cannot be read.
    QVERIFY(!help::readHelpFile(app.file(QStringLiteral("Data"))).has_value());

    // Nor can a FIFO, and reading does not wait for a writer that never comes.
    QCOMPARE(::mkfifo(QFile::encodeName(app.file(QStringLiteral("Data/Fifo.txt"))).constData(), 0644), 0);
    QVERIFY(!help::readHelpFile(app.file(QStringLiteral("Data/Fifo.txt"))).has_value());
}

void TestCrawl::gradientLevels()
{
    // The back buffer is 4155 twips high: 832 bands, 255 at the top, 0 at the
    // bottom, and in between the single-precision sum of the steps.
    const QList<int> levels = help::gradientLevels(4155);
    QCOMPARE(levels.size(), 832);
    QCOMPARE(levels.at(0), 255);
    // Bands 1, 415 and 829 are the ones shown by pixel rows 0, 138 and 276, the rows that
    // gradientRows checks on screen.
    QCOMPARE(levels.at(1), 255);
    QCOMPARE(levels.at(415), 128);
    QCOMPARE(levels.at(829), 1);
    QCOMPARE(levels.at(830), 0);
    QCOMPARE(levels.at(831), 0);
    // Equal neighbours are allowed, as 832 bands have to share the levels from 255 to 0.
    for (qsizetype i = 1; i < levels.size(); ++i)
        QVERIFY2(levels.at(i) <= levels.at(i - 1), qPrintable(QStringLiteral("band %1 is lighter").arg(i)));
}

// A core application is enough here, as no test makes a window. The moc output is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCrawl)
#include "tst_crawl.moc"
