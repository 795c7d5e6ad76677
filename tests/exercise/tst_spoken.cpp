/*
 * Compares the text that spokenWord, spokenBeginning and spokenEnding return for a screen reader
 * with fixed Dutch phrases. Qt Test calls the function ending in _data first and then runs the
 * test once for each row it made. QFETCH finds a column by its name and type, so both must match
 * the addColumn calls.
 */
#include "exercise/spoken.h"

#include <QTest>

// How a screen reader says the word on screen.
class TestSpoken : public QObject
{
    Q_OBJECT

private slots:
    void spokenWord_data();
    void spokenWord();
    void spokenParts_data();
    void spokenParts();
};

void TestSpoken::spokenWord_data()
{
    QTest::addColumn<QString>("begin");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("the blank") << "tr"
                               << "- -"
                               << "n"
                               << "tr, twee streepjes, n";
    QTest::newRow("a pair") << "tr"
                            << "ei"
                            << "n"
                            << "tr, ei, n";
    // An empty part drops out together with its comma, so the text starts at the slot.
    QTest::newRow("no beginning") << ""
                                  << "- -"
                                  << "land"
                                  << "twee streepjes, land";
    QTest::newRow("no ending") << "b"
                               << "ij"
                               << ""
                               << "b, ij";
    // Only the slot is turned into words; the dash in the beginning comes back as it went in.
    QTest::newRow("a dash in the word stays") << "a-"
                                              << "- -"
                                              << "n"
                                              << "a-, twee streepjes, n";
    // Without the space between them two dashes are not the blank, and they pass through
    // unchanged.
    QTest::newRow("only the blank's own text is read as dashes") << "x"
                                                                 << "--"
                                                                 << "y"
                                                                 << "x, --, y";
}

void TestSpoken::spokenWord()
{
    QFETCH(QString, begin);
    QFETCH(QString, slot);
    QFETCH(QString, end);
    QFETCH(QString, spoken);
    QCOMPARE(exercise::spokenWord(begin, slot, end), spoken);
}

void TestSpoken::spokenParts_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<QString>("beginning");
    QTest::addColumn<QString>("ending");
    QTest::newRow("letters") << "tr"
                             << "tr"
                             << "tr";
    // The same empty part gives two different phrases, because the listener has to hear which side
    // of the sound has no letters.
    QTest::newRow("none") << ""
                          << "geen letters voor de klank"
                          << "geen letters na de klank";
}

void TestSpoken::spokenParts()
{
    QFETCH(QString, part);
    QFETCH(QString, beginning);
    QFETCH(QString, ending);
    QCOMPARE(exercise::spokenBeginning(part), beginning);
    QCOMPARE(exercise::spokenEnding(part), ending);
}

QTEST_GUILESS_MAIN(TestSpoken)
#include "tst_spoken.moc"
