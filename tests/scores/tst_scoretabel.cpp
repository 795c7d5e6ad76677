/*
 * Checks the score table with Qt Test: numbers as text, the comma-separated rows, the ranking of a
 * new score, the line shown for a row, and saving and reloading through a real file. A slot ending
 * in _data fills a table of cases; the slot of the same name then runs once per case and fetches
 * the columns by name. Table rows count from 1, so the helpers shift between them and zero-based
 * lists. Every test builds its own table, and the two file tests also their own temporary folder,
 * so no state passes between them.
 */
#include "appfolder.h"
#include "scores/scorefile.h"

#include <QTest>

using scores::ScoreTabel;

namespace {

// The members stand in the column order of the file, so a braced row reads like a line of it.
struct Row {
    QString name;
    double score;
    double level;
};

// Puts the first given row in table row 1. Rows that are not given keep the values of a fresh
// table, which is saved as "",0,0. The table has ten rows, so the list must not be longer than
// that.
ScoreTabel tableOf(const QList<Row> &rows)
{
    ScoreTabel t;
    for (int i = 0; i < rows.size(); ++i) {
        t.Namen[i + 1] = rows[i].name;
        t.Scores[i + 1] = rows[i].score;
        t.Niveaus[i + 1] = rows[i].level;
    }
    return t;
}

QList<double> scoresOf(const ScoreTabel &t)
{
    // Element 0 is no row. Skipping it leaves ten values, with row 1 at index 0.
    return QList<double>(t.Scores.begin() + 1, t.Scores.end());
}

QByteArray emptyRows(int count)
{
    // One empty row is 8 bytes, CR LF included, which the size checks below rely on.
    return QByteArray("\"\",0,0\r\n").repeated(count);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, so a new test must be declared
// there to run at all.
class TestScoreTabel : public QObject
{
    Q_OBJECT

private slots:
    void numberText_data();
    void numberText();
    void leadingNumber_data();
    void leadingNumber();
    void writesTheExampleFile();
    void readRows_data();
    void readRows();
    void readKeepsRowsTheFileDoesNotSupply();
    void offerScore_data();
    void offerScore();
    void fourAnswersFromAnEmptyTable();
    void listLine_data();
    void listLine();
    void nameWithCommaRoundTrips();
    void windows1252NamesRoundTrip();
};

void TestScoreTabel::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("twelve") << 12.0 << "12";
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero equals zero but carries a sign bit, which must not show up as "-0".
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("negative") << -3.0 << "-3";
    QTest::newRow("fraction uses a period") << 12.5 << "12.5";
    // Twelve digits are more than the six significant ones Qt's default number format keeps, so
    // that default would fail here.
    QTest::newRow("large whole") << 123456789012.0 << "123456789012";
    QTest::newRow("huge reads back") << 1e308 << "1e+308";
    QTest::newRow("not a number") << std::nan("") << "0";
}

void TestScoreTabel::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(scores::numberText(value), text);
}

void TestScoreTabel::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("whole") << "12" << 12.0;
    QTest::newRow("spaces around") << "  7 " << 7.0;
    QTest::newRow("followed by words") << "7 punten" << 7.0;
    QTest::newRow("fraction") << "12.5" << 12.5;
    // Parsing stops at the comma and keeps the 12; the period is the decimal sign whatever the
    // locale.
    QTest::newRow("comma is no separator") << "12,5" << 12.0;
    QTest::newRow("negative") << "-4" << -4.0;
    QTest::newRow("exponent") << "2e3" << 2000.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("words") << "abc" << 0.0;
    QTest::newRow("lone sign") << "-" << 0.0;
}

void TestScoreTabel::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    // QCOMPARE allows doubles a tiny relative difference, but where 0 is expected only zero
    // passes.
    QCOMPARE(scores::leadingNumber(text), number);
}

void TestScoreTabel::writesTheExampleFile()
{
    const QByteArray bytes = scores::writeRows(tableOf({{QStringLiteral("vriendje"), 12, 1}}));
    // The named row takes 17 bytes and the nine empty ones 9 * 8 = 72, together 89.
    QCOMPARE(bytes.size(), 89);
    QCOMPARE(bytes, QByteArray("\"vriendje\",12,1\r\n") + emptyRows(9));
    QCOMPARE(scores::writeRows(ScoreTabel()), emptyRows(10));
    QCOMPARE(scores::writeRows(ScoreTabel()).size(), 80);
}

void TestScoreTabel::readRows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The number of rows readRows reports, not the size of the table; beyond that, only row 1 is
    // compared.
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("name1");
    QTest::addColumn<double>("score1");
    QTest::addColumn<double>("level1");

    QTest::newRow("example") << QByteArray("\"vriendje\",12,1\r\n") + emptyRows(9) << 10 << "vriendje" << 12.0 << 1.0;
    QTest::newRow("empty file") << QByteArray() << 0 << "" << 0.0 << 0.0;
    QTest::newRow("last line without line end") << QByteArray("\"a\",3,2") << 1 << "a" << 3.0 << 2.0;
    QTest::newRow("LF only") << QByteArray("\"a\",3,2\n\"b\",2,1\n") << 2 << "a" << 3.0 << 2.0;
    // The eleventh line is ignored: the count stops at 10, and row 1 is still empty rather than
    // "x".
    QTest::newRow("more than ten rows") << emptyRows(10) + "\"x\",99,3\r\n" << 10 << "" << 0.0 << 0.0;
    // Spaces around an unquoted name and around a number are dropped.
    QTest::newRow("unquoted name") << QByteArray("anna , 5 ,1\r\n") << 1 << "anna" << 5.0 << 1.0;
    QTest::newRow("comma in quoted name") << QByteArray("\"de, Jong\",4,2\r\n") << 1 << "de, Jong" << 4.0 << 2.0;
    // The name ends at the closing quote; what follows up to the comma is skipped.
    QTest::newRow("text after closing quote") << QByteArray("\"vr\"iend,6,1\r\n") << 1 << "vr" << 6.0 << 1.0;
    // Without a closing quote the name swallows the rest of the line, commas included, so nothing
    // is left for score and level and both become 0.
    QTest::newRow("unterminated quote") << QByteArray("\"abc,5,1\r\n") << 1 << "abc,5,1" << 0.0 << 0.0;
    QTest::newRow("line without commas") << QByteArray("zomaar wat\r\n") << 1 << "zomaar wat" << 0.0 << 0.0;
    QTest::newRow("score not a number") << QByteArray("\"a\",abc,1\r\n") << 1 << "a" << 0.0 << 1.0;
    // A score field must be a number as a whole. This is stricter than leadingNumber, which takes
    // the 7 from "7 punten".
    QTest::newRow("score half a number") << QByteArray("\"a\",12abc,1\r\n") << 1 << "a" << 0.0 << 1.0;
    QTest::newRow("huge score") << QByteArray("\"a\",1e308,1\r\n") << 1 << "a" << 1e308 << 1.0;
    // 1e999 is beyond the range of a double and counts as no number, while 1e308 above still fits.
    QTest::newRow("overflowing score") << QByteArray("\"a\",1e999,1\r\n") << 1 << "a" << 0.0 << 1.0;
    QTest::newRow("infinity is no number") << QByteArray("\"a\",inf,nan\r\n") << 1 << "a" << 0.0 << 0.0;
    QTest::newRow("fraction") << QByteArray("\"a\",12.5,1\r\n") << 1 << "a" << 12.5 << 1.0;
    // The three mark bytes have to go before the line is split, or the name would no longer start
    // with its quote.
    QTest::newRow("UTF-8 byte order mark")
        << QByteArray("\xEF\xBB\xBF\"vriendje\",3,1\r\n") << 1 << "vriendje" << 3.0 << 1.0;
    QTest::newRow("only a byte order mark") << QByteArray("\xEF\xBB\xBF") << 0 << "" << 0.0 << 0.0;
    // The expected name holds the characters for the bytes 00, FF, 01, the quote and 80, the last
    // being the euro sign in Windows-1252. The quote stays in the name because it is not the first
    // character of the field.
    const QString binaryName = QString(QChar(0)) + QChar(0xFF) + QChar(1) + u'"' + QChar(0x20AC);
    // The length 13 is given because the data starts with a zero byte, at which a plain C string
    // would end.
    QTest::newRow("binary") << QByteArray("\x00\xff\x01\"\x80,\x7f\x00,,\r\r\n", 13) << 1 << binaryName << 0.0 << 0.0;
}

void TestScoreTabel::readRows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rows);
    QFETCH(QString, name1);
    QFETCH(double, score1);
    QFETCH(double, level1);

    ScoreTabel t;
    QCOMPARE(scores::readRows(bytes, t), rows);
    QCOMPARE(t.Namen[1], name1);
    QCOMPARE(t.Scores[1], score1);
    QCOMPARE(t.Niveaus[1], level1);
}

void TestScoreTabel::readKeepsRowsTheFileDoesNotSupply()
{
    ScoreTabel t = tableOf({{QStringLiteral("a"), 90, 3},
                            {QStringLiteral("b"), 80, 3},
                            {QStringLiteral("c"), 70, 3},
                            {QStringLiteral("d"), 60, 3},
                            {QStringLiteral("e"), 50, 3},
                            {QStringLiteral("f"), 40, 3}});
    // Four rows for a table that already holds six: rows 1 to 4 are replaced, 5 and 6 keep 50 and
    // 40, and 7 to 10 stay empty.
    const QByteArray four = "\"w\",9,1\r\n\"x\",8,1\r\n\"y\",7,1\r\n\"z\",6,1\r\n";
    QCOMPARE(scores::readRows(four, t), 4);
    QCOMPARE(scoresOf(t), (QList<double>{9, 8, 7, 6, 50, 40, 0, 0, 0, 0}));
    QCOMPARE(t.Namen[5], QStringLiteral("e"));
    // The next save writes all ten rows, empty ones as "",0,0.
    QCOMPARE(scores::writeRows(t).count("\r\n"), 10);
    QVERIFY(scores::writeRows(t).endsWith(emptyRows(4)));

    // An empty file supplies no rows, so the table keeps what the previous read put there.
    QCOMPARE(scores::readRows(QByteArray(), t), 0);
    QCOMPARE(t.Namen[1], QStringLiteral("w"));
}

void TestScoreTabel::offerScore_data()
{
    QTest::addColumn<QList<double>>("before"); // rows named 1 to 10, at level 1
    QTest::addColumn<double>("offer");         // by "nieuw", at level 2
    // The row the offer landed in, 1 to 10, or 0 if the table did not change.
    QTest::addColumn<int>("place");
    QTest::addColumn<QList<double>>("after");
    QTest::addColumn<QString>("rows"); // name:level of rows 1 to 10 after the offer

    const QList<double> empty(10, 0.0);
    const QString unchanged = QStringLiteral("1:1 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1 10:1");
    QTest::newRow("zero into an empty table") << empty << 0.0 << 0 << empty << unchanged;
    QTest::newRow("one into an empty table") << empty << 1.0 << 1 << QList<double>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}
                                             << "nieuw:2 1:1 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1";
    // An offer has to be higher than row 10; equalling it is not enough.
    QTest::newRow("equal to row 10") << QList<double>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1} << 1.0 << 0
                                     << QList<double>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1} << unchanged;
    // The 7 passes the equal scores in rows 2 and 3 and takes row 4, the first lower one. The old
    // rows 4 to 9 move down by one, and the old row 10 falls off.
    QTest::newRow("below equal rows") << QList<double>{9, 7, 7, 4, 0, 0, 0, 0, 0, 0} << 7.0 << 4
                                      << QList<double>{9, 7, 7, 7, 4, 0, 0, 0, 0, 0}
                                      << "1:1 2:1 3:1 nieuw:2 4:1 5:1 6:1 7:1 8:1 9:1";
    QTest::newRow("old row 10 is dropped")
        << QList<double>{9, 7, 7, 4, 3, 3, 3, 3, 3, 2} << 7.0 << 4 << QList<double>{9, 7, 7, 7, 4, 3, 3, 3, 3, 3}
        << "1:1 2:1 3:1 nieuw:2 4:1 5:1 6:1 7:1 8:1 9:1";
    QTest::newRow("higher than row 1") << QList<double>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1} << 11.0 << 1
                                       << QList<double>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2}
                                       << "nieuw:2 1:1 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1";
    QTest::newRow("beats only row 10") << QList<double>{10, 9, 8, 7, 6, 5, 4, 3, 3, 1} << 2.0 << 10
                                       << QList<double>{10, 9, 8, 7, 6, 5, 4, 3, 3, 2}
                                       << "1:1 2:1 3:1 4:1 5:1 6:1 7:1 8:1 9:1 nieuw:2";
    // 3.5 is above every 3.0, yet the expected place is 0 with the table untouched. Code that
    // simply inserts above the first smaller score fails this case.
    QTest::newRow("fraction beats row 10 but finds no lower row")
        << QList<double>(10, 3.0) << 3.5 << 0 << QList<double>(10, 3.0) << unchanged;
}

void TestScoreTabel::offerScore()
{
    QFETCH(QList<double>, before);
    QFETCH(double, offer);
    QFETCH(int, place);
    QFETCH(QList<double>, after);
    QFETCH(QString, rows);

    ScoreTabel t;
    for (int row = 1; row <= 10; ++row) {
        t.Scores[row] = before[row - 1];
        // Each row is named after its old number, so the names show where it went: "3:1 nieuw:2
        // 4:1" means old row 4 moved down to row 5.
        t.Namen[row] = QString::number(row);
        t.Niveaus[row] = 1;
    }
    QCOMPARE(scores::offerScore(t, offer, 2, QStringLiteral("nieuw")), place);
    QCOMPARE(scoresOf(t), after);
    QStringList shown;
    for (int row = 1; row <= 10; ++row)
        shown << t.Namen[row] + u':' + QString::number(t.Niveaus[row]);
    QCOMPARE(shown.join(u' '), rows);
}

void TestScoreTabel::fourAnswersFromAnEmptyTable()
{
    // Three right answers at level 1 and then a wrong one offer 1, 2, 3 and 3.
    ScoreTabel t;
    // The scores grow as 1, then 2 1, then 3 2 1, then 3 3 2 1. Each offer gets a row of its own,
    // even under a name already in the table.
    for (double total : {1.0, 2.0, 3.0, 3.0})
        scores::offerScore(t, total, 1, QStringLiteral("vriendje"));
    QCOMPARE(scoresOf(t), (QList<double>{3, 3, 2, 1, 0, 0, 0, 0, 0, 0}));
    for (int row = 1; row <= 4; ++row)
        QCOMPARE(t.Namen[row], QStringLiteral("vriendje"));
    QCOMPARE(t.Namen[5], QString());
}

void TestScoreTabel::listLine_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("score");
    QTest::addColumn<double>("level");
    QTest::addColumn<QString>("line");

    // Row number and name are followed by fill up to 25 name characters and two more spaces: 25 -
    // 8 + 2 = 19 for "vriendje".
    QTest::newRow("example row 1") << 1 << "vriendje" << 12.0 << 1.0
                                   << QStringLiteral("1. vriendje") + QString(19, u' ') + QStringLiteral("12    1");
    // "10." is as wide as "1. ", so the names of all ten rows start in the same column.
    QTest::newRow("empty row 10") << 10 << "" << 0.0 << 0.0
                                  << QStringLiteral("10.") + QString(27, u' ') + QStringLiteral("0    0");
    QTest::newRow("name of 25 gets no fill") << 2 << QString(25, u'a') << 5.0 << 2.0
                                             << QStringLiteral("2. ") + QString(25, u'a') + QStringLiteral("  5    2");
    QTest::newRow("longer name is not cut") << 3 << QString(27, u'b') << 5.0 << 2.0
                                            << QStringLiteral("3. ") + QString(27, u'b') + QStringLiteral("  5    2");
    QTest::newRow("one-digit score") << 4 << "a" << 7.0 << 3.0
                                     << QStringLiteral("4. a") + QString(26, u' ') + QStringLiteral("7    3");
    // The score begins in the same column whatever its length; longer scores push the level to the
    // right.
    QTest::newRow("three-digit score") << 4 << "a" << 107.0 << 3.0
                                       << QStringLiteral("4. a") + QString(26, u' ') + QStringLiteral("107    3");
}

void TestScoreTabel::listLine()
{
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(double, score);
    QFETCH(double, level);
    QFETCH(QString, line);

    ScoreTabel t;
    t.Namen[row] = name;
    t.Scores[row] = score;
    t.Niveaus[row] = level;
    QCOMPARE(scores::listLine(t, row), line);
}

void TestScoreTabel::nameWithCommaRoundTrips()
{
    AppFolder folder;
    const QString path = folder.file(QStringLiteral("Data/scores1.dat"));
    QVERIFY(scores::saveScoreFile(path, tableOf({{QStringLiteral("Jan, Piet"), 8, 2}})));
    ScoreTabel back;
    // Ten rows come back although only one was filled, since saving writes the empty ones too.
    QCOMPARE(scores::readScoreFile(path, back), 10);
    QCOMPARE(back.Namen[1], QStringLiteral("Jan, Piet"));
    QCOMPARE(back.Scores[1], 8.0);
    QCOMPARE(back.Niveaus[1], 2.0);
}

void TestScoreTabel::windows1252NamesRoundTrip()
{
    AppFolder folder;
    // In Windows-1252 the bytes E9 and 80 are é and the euro sign; as UTF-8 this name would be
    // invalid.
    folder.write(QStringLiteral("Data/scores1.dat"), QByteArray("\"Ren\xe9\x80\",4,1\r\n"));
    const QString path = folder.file(QStringLiteral("Data/scores1.dat"));
    ScoreTabel t;
    QCOMPARE(scores::readScoreFile(path, t), 1);
    QCOMPARE(t.Namen[1], QStringLiteral("René€"));
    QVERIFY(scores::saveScoreFile(path, t));
    // Only the start is compared, because the save adds nine empty rows after the single line
    // read.
    QVERIFY(folder.read(QStringLiteral("Data/scores1.dat")).startsWith("\"Ren\xe9\x80\",4,1\r\n"));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included below
// because the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(TestScoreTabel)
#include "tst_scoretabel.moc"
