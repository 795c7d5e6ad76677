/*
 * Holds each shipped word list against the rules the game plays by. The data rows pair a letter
 * option with the word length expected of its list; levelFor() turns the option into a file name
 * and a line count. The file is read as bytes, so that its line ends can be checked, and each line
 * then goes through parseLine(). Two collections run across the lines, the words seen so far and a
 * count for each pair; the counts are judged after the last line.
 */
#include "appfolder.h"
#include "exercise/woordregel.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

// The word lists that ship with the game: a hand edit that breaks a line
// fails here.
class TestShippedWords : public QObject
{
    Q_OBJECT

private slots:
    void wordList_data();
    void wordList();
};

void TestShippedWords::wordList_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("letters");
    QTest::newRow("5quelp.txt") << 1 << 5;
    QTest::newRow("6quelp.txt") << 2 << 6;
    QTest::newRow("7quelp.txt") << 3 << 7;
}

void TestShippedWords::wordList()
{
    QFETCH(int, option);
    QFETCH(int, letters);
    const exercise::Level level = exercise::levelFor(option);
    QFile file(sourceFile(QString::fromLatin1(level.file)));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray bytes = file.readAll();

    QVERIFY(bytes.endsWith("\r\n"));
    // Without its last CR LF the list splits into exactly its lines, with no empty piece behind
    // them. This also takes the CR off the last line, which is why the CR test in the loop lets
    // that line pass.
    QList<QByteArray> lines = bytes.chopped(2).split('\n');
    QCOMPARE(lines.size(), level.AantalWoorden);

    const QStringList pairs = {"au", "ou", "eu", "ei", "oe", "ui", "ie", "ij"};
    const QRegularExpression lowerCase(QStringLiteral("^[a-z]+$"));
    QSet<QString> words;
    QHash<QString, int> perPair;
    for (int n = 1; n <= lines.size(); ++n) {
        QByteArray line = lines[n - 1];
        const QString where = QStringLiteral("line %1: %2").arg(n).arg(QString::fromLatin1(line));
        QVERIFY2(n == lines.size() || line.endsWith('\r'), qPrintable(where + QStringLiteral(" (no CR LF)")));
        if (line.endsWith('\r'))
            line.chop(1);
        QVERIFY2(!line.contains('\r'), qPrintable(where));
        QCOMPARE(line.count('|'), 4);

        const exercise::ParsedLine parsed = exercise::parseLine(line);
        QVERIFY2(parsed.fault == exercise::LineFault::None, qPrintable(where));
        const exercise::WoordRegel &r = parsed.regel;
        QVERIFY2(lowerCase.match(r.woord).hasMatch(), qPrintable(where));
        QVERIFY2(r.woord.size() == letters, qPrintable(where));
        QVERIFY2(r.begin + r.klank + r.eind == r.woord, qPrintable(where));
        QVERIFY2(pairs.contains(r.klank), qPrintable(where));
        QVERIFY2(exercise::pairAt(r.klikNr) == r.klank, qPrintable(where + QStringLiteral(" (klik)")));
        QVERIFY2(r.klik == QString::number(r.klikNr), qPrintable(where));
        // Exactly one pair of the row anywhere in the word, so the blank is unambiguous.
        int spots = 0;
        // The two-letter windows overlap: trein gives tr, re, ei, in and counts one, while buien
        // gives bu, ui, ie, en and counts two, which fails.
        for (int i = 0; i + 1 < r.woord.size(); ++i)
            spots += pairs.contains(r.woord.mid(i, 2)) ? 1 : 0;
        QVERIFY2(spots == 1, qPrintable(where + QStringLiteral(" (pairs in the word)")));
        QVERIFY2(!words.contains(r.woord), qPrintable(where + QStringLiteral(" (twice)")));
        words.insert(r.woord);
        ++perPair[r.klank];
    }
    // value() gives 0 for a pair that never came up, so a missing pair fails too.
    for (const QString &pair : pairs)
        QVERIFY2(perPair.value(pair) >= 5, qPrintable(pair));
}

QTEST_GUILESS_MAIN(TestShippedWords)
#include "tst_shippedwords.moc"
