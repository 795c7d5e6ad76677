/*
 * Pins down the practice record as it passes through three stages: an Answer becomes one line of
 * bytes, lines are read back into answers with a count of those skipped, and the answers are
 * summed per pair into an overview and its Dutch text. The helpers build record lines through
 * formatLine itself, so the tests of reading and summing rest on the format that formatsOneLine
 * checks byte for byte. The tests share no state: the data slots supply rows, and the one fixed
 * day stands in for the current date, which keeps the seven-day results the same whenever the
 * tests run.
 */
#include "exercise/woordregel.h"
#include "practice/overview.h"
#include "practice/record.h"

#include <QTest>

using practice::Answer;

// Needed for Answer to be a column type in QTest::addColumn and QFETCH, which carry values by
// meta-type. The macro has to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(practice::Answer)

namespace {

// An answer given at "yyyy-MM-dd HH:mm:ss".
Answer given(const char *when, int level, const QString &word, const QString &asked, const QString &chosen, bool right)
{
    // A text that does not fit the format gives an invalid QDateTime without any error here, so
    // callers must pass all 19 characters, with leading zeros.
    const QDateTime at = QDateTime::fromString(QString::fromLatin1(when), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The values go in by position, so this list must keep the order of the members of Answer.
    // Nothing here checks that right agrees with asked and chosen, and a line where they disagree
    // is refused by parseLine.
    return {at.date(), at.time(), level, word, asked, chosen, right};
}

// A line as the game writes it: a word for the pair, on a day of March 2025.
QByteArray answerLine(const char *when, const char *asked, const char *chosen, int level = 1)
{
    const QString a = QString::fromLatin1(asked);
    const QString c = QString::fromLatin1(chosen);
    // The word is never empty, even for an empty pair, because parseLine refuses a line without a
    // word. Whether the answer is right follows from the pairs: "ei" with "ij" gives the word
    // "wei" and ends in "nee", and an empty chosen pair also counts as wrong.
    return practice::formatLine(given(when, level, QStringLiteral("w") + a, a, c, a == c));
}

// The pairs of an overview that were asked, one text each: pair, times asked,
// times right, and the pairs it was most often taken for.
QStringList described(const practice::Overview &overview)
{
    QStringList out;
    // Places run from 1 up to and including Pairs, not from 0. The texts come out in the order of
    // the places, so expected lists must name "au" before "ei".
    for (int place = 1; place <= practice::Pairs; ++place) {
        const practice::PairCounts &counts = overview.pair(place);
        // A pair that was never asked is left out, so an overview without answers gives an empty
        // list.
        if (counts.asked == 0)
            continue;
        // More than one pair can be named here when several were chosen equally often.
        QStringList most;
        for (int taken : practice::mostTakenFor(counts))
            most.append(exercise::pairAt(taken));
        // Six questions on "ou" with one right and a tie between two pairs become "ou 6 1 au,ui";
        // without any confusion the last part is "-", as in "ij 1 1 -".
        out.append(QStringLiteral("%1 %2 %3 %4")
                       .arg(exercise::pairAt(place))
                       .arg(counts.asked)
                       .arg(counts.right)
                       .arg(most.isEmpty() ? QStringLiteral("-") : most.join(QLatin1Char(',')))
                       .trimmed());
    }
    return out;
}

// Counted back from this day, the last seven days are 8 up to and including 14 March 2025. The
// dates in the rows below are chosen around those limits, so moving this day changes their
// expected results.
const QDate Today(2025, 3, 14);

} // namespace

class TestRecord : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the private slots by name and runs the one ending in _data first to fill the
    // rows for its partner. A renamed test therefore needs its data slot renamed with it.
    void formatsOneLine_data();
    void formatsOneLine();
    void parseLine_data();
    void parseLine();
    void overview_data();
    void overview();
    void noChoiceCountsAsWrongWithoutAConfusion();
    void percentRoundsHalfUp_data();
    void percentRoundsHalfUp();
    void overviewText();
    void emptyOverviewText();
};

void TestRecord::formatsOneLine_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("wrong") << given("2025-03-14 10:22:05", 1, QStringLiteral("trein"), QStringLiteral("ei"),
                                    QStringLiteral("ij"), false)
                           << QByteArray("2025-03-14 10:22:05;1;trein;ei;ij;nee\r\n");
    QTest::newRow("right, level 3") << given("2025-12-01 08:03:09", 3, QStringLiteral("buitens"), QStringLiteral("ui"),
                                             QStringLiteral("ui"), true)
                                    << QByteArray("2025-12-01 08:03:09;3;buitens;ui;ui;ja\r\n");
    // The empty chosen pair leaves two semicolons side by side, so the line still has six fields.
    // It is read back as an empty string, which QString holds equal to the null one given here.
    QTest::newRow("no arrow clicked") << given("2025-03-14 10:22:05", 2, QStringLiteral("kousen"), QStringLiteral("ou"),
                                               QString(), false)
                                      << QByteArray("2025-03-14 10:22:05;2;kousen;ou;;nee\r\n");
    // One character becomes the two bytes C3 AF. The hex escape ends there because "n" is no hex
    // digit; a letter from a to f in that place would be taken into the escape.
    QTest::newRow("word in UTF-8") << given("2025-03-14 10:22:05", 1, QStringLiteral("ru\u00efne"),
                                            QStringLiteral("ui"), QStringLiteral("ui"), true)
                                   << QByteArray("2025-03-14 10:22:05;1;ru\xC3\xAFne;ui;ui;ja\r\n");
    // The semicolon puts the whole word between quotes, and a quote inside it is doubled: a;"b" is
    // written as "a;""b""".
    QTest::newRow("separator and quote in the word are quoted")
        << given("2025-03-14 10:22:05", 1, QStringLiteral("a;\"b\""), QStringLiteral("au"), QStringLiteral("ou"), false)
        << QByteArray("2025-03-14 10:22:05;1;\"a;\"\"b\"\"\";au;ou;nee\r\n");
}

// The exact bytes, and the same answer read back.
void TestRecord::formatsOneLine()
{
    QFETCH(Answer, answer);
    QFETCH(QByteArray, line);
    QCOMPARE(practice::formatLine(answer), line);
    // parseLine takes a line without its end, so the CR and LF are taken off first.
    const std::optional<Answer> back = practice::parseLine(QByteArrayView(line).chopped(2));
    // QVERIFY leaves the function when it fails, so the next line never reads an empty optional.
    QVERIFY(back);
    QCOMPARE(*back, answer);
}

// The accepted lines come first; the refused rows are small departures from them, so that a row
// points at the rule that let it through.
void TestRecord::parseLine_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("read");
    QTest::newRow("right") << QByteArray("2025-03-14 10:22:05;1;trein;ei;ei;ja") << true;
    QTest::newRow("quoted plain word") << QByteArray("2025-03-14 10:22:05;1;\"trein\";ei;ei;ja") << true;
    QTest::newRow("five fields") << QByteArray("2025-03-14 10:22:05;1;trein;ei;ja") << false;
    QTest::newRow("seven fields") << QByteArray("2025-03-14 10:22:05;1;trein;ei;ei;ja;x") << false;
    // Without a semicolon the whole line is a single field.
    QTest::newRow("commas, not semicolons") << QByteArray("2025-03-14 10:22:05,1,trein,ei,ei,ja") << false;
    QTest::newRow("no such day") << QByteArray("2025-02-30 10:22:05;1;trein;ei;ei;ja") << false;
    QTest::newRow("no such hour") << QByteArray("2025-03-14 24:22:05;1;trein;ei;ei;ja") << false;
    QTest::newRow("date in another form") << QByteArray("14-03-2025 10:22:05;1;trein;ei;ei;ja") << false;
    QTest::newRow("letters in the date") << QByteArray("2025-0x-14 10:22:05;1;trein;ei;ei;ja") << false;
    QTest::newRow("letters in the year") << QByteArray("2a25-03-14 10:22:05;1;trein;ei;ei;ja") << false;
    QTest::newRow("level 0") << QByteArray("2025-03-14 10:22:05;0;trein;ei;ei;ja") << false;
    QTest::newRow("level 4") << QByteArray("2025-03-14 10:22:05;4;trein;ei;ei;ja") << false;
    // Guards against reading a level by its first digit alone, which would take 12 for 1.
    QTest::newRow("level 12") << QByteArray("2025-03-14 10:22:05;12;trein;ei;ei;ja") << false;
    QTest::newRow("no word") << QByteArray("2025-03-14 10:22:05;1;;ei;ei;ja") << false;
    QTest::newRow("asked is no pair") << QByteArray("2025-03-14 10:22:05;1;trein;ee;ee;ja") << false;
    QTest::newRow("chosen in capitals") << QByteArray("2025-03-14 10:22:05;1;trein;ei;EI;nee") << false;
    QTest::newRow("goed is neither ja nor nee") << QByteArray("2025-03-14 10:22:05;1;trein;ei;ei;wel") << false;
    // The last field repeats what the two pairs already tell, and a line that contradicts itself
    // is refused in both directions, here and in the next row.
    QTest::newRow("right but another pair") << QByteArray("2025-03-14 10:22:05;1;trein;ei;ij;ja") << false;
    QTest::newRow("wrong but the same pair") << QByteArray("2025-03-14 10:22:05;1;trein;ei;ei;nee") << false;
    QTest::newRow("quote not closed") << QByteArray("2025-03-14 10:22:05;1;\"trein;ei;ei;ja") << false;
    QTest::newRow("text after a closing quote") << QByteArray("2025-03-14 10:22:05;1;\"tr\"ein;ei;ei;ja") << false;
    // The last three rows are lines broken off while being written. "ne" and an empty last field
    // must not pass for "nee", or a half-written answer would be counted.
    QTest::newRow("cut in the date") << QByteArray("2025-03-14 10:2") << false;
    QTest::newRow("cut in the last field") << QByteArray("2025-03-14 10:22:05;1;trein;ei;ij;ne") << false;
    QTest::newRow("cut before the last field") << QByteArray("2025-03-14 10:22:05;1;trein;ei;ij;") << false;
}

void TestRecord::parseLine()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, read);
    QCOMPARE(practice::parseLine(line).has_value(), read);
}

// Of the columns, "all" and "lastWeek" hold what described() gives for the two summaries,
// "answers" is the number of answers kept after reading, and "skipped" the number of lines that
// could not be read.
void TestRecord::overview_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("all");
    QTest::addColumn<QStringList>("lastWeek");
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("skipped");

    QTest::newRow("empty") << QByteArray() << QStringList() << QStringList() << 0 << 0;
    QTest::newRow("header only") << practice::headerLine() << QStringList() << QStringList() << 0 << 0;
    QTest::newRow("one answer") << practice::headerLine() + answerLine("2025-03-14 09:00:00", "ei", "ij")
                                << QStringList{"ei 1 0 ij"} << QStringList{"ei 1 0 ij"} << 1 << 0;
    // "au" and "ui" were each chosen twice and "eu" once, so the two highest are both named, in
    // the order of their places. The sixth answer is right and is no confusion.
    QTest::newRow("confusion tie") << practice::headerLine() + answerLine("2025-03-10 09:00:00", "ou", "au") +
                                          answerLine("2025-03-10 09:01:00", "ou", "ui") +
                                          answerLine("2025-03-10 09:02:00", "ou", "ui") +
                                          answerLine("2025-03-10 09:03:00", "ou", "au") +
                                          answerLine("2025-03-10 09:04:00", "ou", "ou") +
                                          answerLine("2025-03-10 09:05:00", "ou", "eu")
                                   << QStringList{"ou 6 1 au,ui"} << QStringList{"ou 6 1 au,ui"} << 6 << 0;
    // The wrong answer falls one second before the first of the seven days. It counts in the whole
    // record, "ei 2 1 ij", but not in the week, "ei 1 1 -".
    QTest::newRow("seven days: the first day in, the day before out")
        << answerLine("2025-03-07 23:59:59", "ei", "ij") + answerLine("2025-03-08 00:00:00", "ei", "ei") +
               answerLine("2025-03-14 18:00:00", "au", "ou")
        << QStringList{"au 1 0 ou", "ei 2 1 ij"} << QStringList{"au 1 0 ou", "ei 1 1 -"} << 3 << 0;
    QTest::newRow("an answer dated after today is none of the last seven days")
        << answerLine("2025-03-14 18:00:00", "au", "ou") + answerLine("2025-03-15 08:00:00", "ei", "ij") +
               answerLine("2026-01-01 08:00:00", "ei", "ei")
        << QStringList{"au 1 0 ou", "ei 2 1 ij"} << QStringList{"au 1 0 ou"} << 3 << 0;
    QTest::newRow("nothing in the last seven days")
        << answerLine("2025-01-02 10:00:00", "ie", "ij") << QStringList{"ie 1 0 ij"} << QStringList() << 1 << 0;
    // Three lines are skipped: "kapot", the one with five fields, and the last, which left(30)
    // breaks off after the "i" of "ij". The blank line is passed over without being counted.
    QTest::newRow("malformed and truncated lines")
        << practice::headerLine() + answerLine("2025-03-14 09:00:00", "au", "ou") + "kapot\r\n" +
               "2025-03-14 09:01:00;1;trein;ei;ij\r\n" + "\r\n" + answerLine("2025-03-14 09:02:00", "ij", "ij") +
               answerLine("2025-03-14 09:03:00", "ei", "ij").left(30)
        << QStringList{"au 1 0 ou", "ij 1 1 -"} << QStringList{"au 1 0 ou", "ij 1 1 -"} << 2 << 3;
    QTest::newRow("last line whole but without its line end")
        << answerLine("2025-03-14 09:00:00", "ui", "ou") + answerLine("2025-03-14 09:01:00", "ui", "ui").chopped(2)
        << QStringList{"ui 2 1 ou"} << QStringList{"ui 2 1 ou"} << 2 << 0;
    QTest::newRow("line ends without CR")
        << QByteArray("2025-03-14 09:00:00;1;woei;oe;oe;ja\n2025-03-14 09:01:00;1;woei;oe;ie;nee\n")
        << QStringList{"oe 2 1 ie"} << QStringList{"oe 2 1 ie"} << 2 << 0;
    // Dropping the first three bytes takes the byte order mark off the header. The line must still
    // be known as a header, so it is neither an answer nor a skipped line.
    QTest::newRow("header repeated inside, without its mark")
        << answerLine("2025-03-14 09:00:00", "eu", "eu") + practice::headerLine().sliced(3) +
               answerLine("2025-03-14 09:01:00", "eu", "ui")
        << QStringList{"eu 2 1 ui"} << QStringList{"eu 2 1 ui"} << 2 << 0;

    // The oldest answer is the one "au"; the rest are right "ei" answers.
    const QByteArray oldest = answerLine("2025-03-01 09:00:00", "au", "ou");
    // These fall on Today and the oldest on 1 March, so the oldest is missing from the last seven
    // days in both rows, whatever the bound does.
    const QByteArray rest = answerLine("2025-03-14 09:00:00", "ei", "ei");
    const int bound = int(practice::MaxAnswers);
    QTest::newRow("at the size bound") << practice::headerLine() + oldest + rest.repeated(bound - 1)
                                       << QStringList{"au 1 0 ou", QStringLiteral("ei %1 %1 -").arg(bound - 1)}
                                       << QStringList{QStringLiteral("ei %1 %1 -").arg(bound - 1)} << bound << 0;
    // One answer more than the bound goes in. The newest are kept, and the one that drops out is
    // not counted as skipped, since its line could be read.
    QTest::newRow("one past the size bound: the oldest is left out")
        << practice::headerLine() + oldest + rest.repeated(bound)
        << QStringList{QStringLiteral("ei %1 %1 -").arg(bound)} << QStringList{QStringLiteral("ei %1 %1 -").arg(bound)}
        << bound << 0;
}

void TestRecord::overview()
{
    QFETCH(QByteArray, record);
    QFETCH(QStringList, all);
    QFETCH(QStringList, lastWeek);
    QFETCH(int, answers);
    QFETCH(int, skipped);
    const practice::RecordContent content = practice::readRecord(record);
    QCOMPARE(content.answers.size(), answers);
    QCOMPARE(content.skipped, skipped);
    const practice::Overview overview = practice::summarise(content.answers);
    QCOMPARE(overview.answers, answers);
    QCOMPARE(described(overview), all);
    // The week is summed from the same answers as the whole record, so reading happens once and
    // the choice of days is made afterwards.
    QCOMPARE(described(practice::summariseLastWeek(content.answers, Today)), lastWeek);
}

// Pressing "Juist ?" before any arrow is wrong, but no pair was taken for another.
void TestRecord::noChoiceCountsAsWrongWithoutAConfusion()
{
    const practice::RecordContent content = practice::readRecord(answerLine("2025-03-14 09:00:00", "oe", "") +
                                                                 answerLine("2025-03-14 09:01:00", "oe", "ie"));
    const practice::Overview overview = practice::summarise(content.answers);
    // Place 5 is "oe", and the 7 expected below is "ie".
    const practice::PairCounts &oe = overview.pair(5);
    QCOMPARE(oe.asked, 2);
    QCOMPARE(oe.right, 0);
    QCOMPARE(oe.wrong(), 2);
    QCOMPARE(oe.noChoice, 1);
    // Both answers are wrong, but the one without a choice is counted in noChoice instead of as a
    // confusion, which leaves "ie" alone at the top.
    QCOMPARE(practice::mostTakenFor(oe), QList<int>{7});
}

void TestRecord::percentRoundsHalfUp_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("whole");
    QTest::addColumn<int>("percent");
    QTest::newRow("two of three") << 2 << 3 << 67;
    QTest::newRow("one of three") << 1 << 3 << 33;
    // 12.5 goes up to 13; cutting off the fraction would give 12.
    QTest::newRow("one of eight: 12.5") << 1 << 8 << 13;
    QTest::newRow("all") << 7 << 7 << 100;
    QTest::newRow("none") << 0 << 5 << 0;
    // With nothing asked the result is 0, and there must be no division by zero.
    QTest::newRow("nothing asked") << 0 << 0 << 0;
}

void TestRecord::percentRoundsHalfUp()
{
    QFETCH(int, part);
    QFETCH(int, whole);
    QFETCH(int, percent);
    QCOMPARE(practice::percent(part, whole), percent);
}

// The whole text of a small record, as a teacher reads it.
void TestRecord::overviewText()
{
    // Eight whole answers and a ninth line broken off in its fifth field. The two of 3 March fall
    // outside the last seven days, which leaves six there, and the answer at level 2 is counted
    // together with those at level 1.
    const QByteArray record =
        practice::headerLine() + answerLine("2025-03-03 10:00:00", "ei", "ij") +
        answerLine("2025-03-03 10:01:00", "au", "ou") + answerLine("2025-03-12 10:00:00", "ei", "ei") +
        answerLine("2025-03-12 10:01:00", "ei", "ij", 2) + answerLine("2025-03-13 10:00:00", "ou", "au") +
        answerLine("2025-03-13 10:01:00", "ou", "ui") + answerLine("2025-03-13 10:02:00", "ou", "ou") +
        answerLine("2025-03-14 10:00:00", "ie", "") + "2025-03-14 10:01:00;1;wij;ij;i";
    const QString text =
        practice::overviewText(practice::readRecord(record), QStringLiteral("/home/juf/oefeningen.csv"), Today);
    // Unlike described(), the table also lists pairs that were not asked, with "-" in place of a
    // percentage. The first heading takes its dates from the oldest and newest answer; the second
    // names the whole seven days from 8 March, although the first answer in them is of 12 March.
    const QString expected =
        QStringLiteral("Oefenoverzicht van Quelp\n"
                       "Bestand: /home/juf/oefeningen.csv\n"
                       "\n"
                       "8 antwoorden (van 3 maart 2025 tot en met 14 maart 2025)\n"
                       "klank  gevraagd  goed         vaakst verwisseld met\n"
                       "au            1  0 (0%)       ou (1 keer)\n"
                       "ou            3  1 (33%)      au en ui (elk 1 keer)\n"
                       "eu            0  -            -\n"
                       "ei            3  1 (33%)      ij (2 keer)\n"
                       "oe            0  -            -\n"
                       "ui            0  -            -\n"
                       "ie            1  0 (0%)       -\n"
                       "ij            0  -            -\n"
                       "Zonder een klank te kiezen op \"Juist ?\" gedrukt: 1 keer (telt als fout).\n"
                       "\n"
                       "De laatste zeven dagen: 6 (van 8 maart 2025 tot en met 14 maart 2025)\n"
                       "klank  gevraagd  goed         vaakst verwisseld met\n"
                       "au            0  -            -\n"
                       "ou            3  1 (33%)      au en ui (elk 1 keer)\n"
                       "eu            0  -            -\n"
                       "ei            2  1 (50%)      ij (1 keer)\n"
                       "oe            0  -            -\n"
                       "ui            0  -            -\n"
                       "ie            1  0 (0%)       -\n"
                       "ij            0  -            -\n"
                       "Zonder een klank te kiezen op \"Juist ?\" gedrukt: 1 keer (telt als fout).\n"
                       "\n"
                       "1 regel van het bestand kon niet gelezen worden en is overgeslagen.\n");
    QCOMPARE(text, expected);
}

void TestRecord::emptyOverviewText()
{
    // Without answers one sentence replaces both tables, and the file is still named above it.
    QCOMPARE(practice::overviewText({}, QStringLiteral("/home/juf/oefeningen.csv"), Today),
             QStringLiteral("Oefenoverzicht van Quelp\n"
                            "Bestand: /home/juf/oefeningen.csv\n"
                            "\n"
                            "Er zijn nog geen antwoorden bewaard.\n"));
}

// Makes a main function with a QCoreApplication, so the tests run without a display. The moc file
// is included after it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
