#include "words/ownlists.h"

#include <QFile>
#include <QTest>

using namespace words;

namespace {

// The spots of a word as "pair@index", as a teacher would point them out.
QStringList shown(const QString &word, const QList<PairSpot> &spots)
{
    QStringList out;
    for (const PairSpot &spot : spots)
        out << word.mid(spot.at, 2) + QLatin1Char('@') + QString::number(spot.at);
    return out;
}

const Dictionary &dutch()
{
    static const Dictionary dictionary;
    return dictionary;
}

} // namespace

// A teacher's words turned into the game's lists: finding the pair, the
// flags, and the bytes the game reads.
class TestOwnLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pairs_data();
    void pairs();
    void wordsOfAText_data();
    void wordsOfAText();
    void flags_data();
    void flags();
    void choosingThePair();
    void savedBytes();
    void readBack();
    void counts_data();
    void counts();
};

void TestOwnLists::initTestCase()
{
    if (!QFile::exists(Dictionary::defaultPath()))
        QFAIL("the swap check needs Debian's Dutch word list (package wdutch)");
    QVERIFY(!dutch().isEmpty());
}

void TestOwnLists::pairs_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("spots"); // in the normalised word
    QTest::addColumn<QString>("seen");      // the first spot as the child sees it

    QTest::newRow("one pair") << "trein" << QStringList{"ei@2"} << "tr - - n";
    QTest::newRow("pair at the start") << "ijzer" << QStringList{"ij@0"} << "- - zer";
    QTest::newRow("pair at the end") << "kanoe" << QStringList{"oe@3"} << "kan - -";
    QTest::newRow("capitals") << "TREIN" << QStringList{"ei@2"} << "tr - - n";
    QTest::newRow("capital IJ") << "IJzer" << QStringList{"ij@0"} << "- - zer";
    QTest::newRow("the ij ligature") << "\u0133zer" << QStringList{"ij@0"} << "- - zer";
    QTest::newRow("the capital IJ ligature") << "\u0132sbeer" << QStringList{"ij@0"} << "- - sbeer";
    QTest::newRow("y is no ij") << "baby's" << QStringList{} << "";
    QTest::newRow("two pairs apart") << "rijtuig" << QStringList{"ij@1", "ui@4"} << "r - - tuig";
    QTest::newRow("two pairs overlapping") << "nieuw" << QStringList{"ie@1", "eu@2"} << "n - - uw";
    QTest::newRow("three pairs overlapping") << "eieren" << QStringList{"ei@0", "ie@1"} << "- - eren";
    QTest::newRow("no pair") << "appel" << QStringList{} << "";
    QTest::newRow("diaeresis parts the pair") << "geïnd" << QStringList{} << "";
    QTest::newRow("diaeresis before a pair") << "poëzie" << QStringList{"ie@4"} << "poëz - -";
    QTest::newRow("u with diaeresis") << "reünie" << QStringList{"ie@4"} << "reün - -";
    QTest::newRow("accent") << "café" << QStringList{} << "";
    QTest::newRow("accented pair letter") << "vóór" << QStringList{} << "";
}

void TestOwnLists::pairs()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, spots);
    QFETCH(QString, seen);

    const QString word = normalised(typed);
    const QList<PairSpot> found = pairSpots(word);
    QCOMPARE(shown(word, found), spots);
    if (!found.isEmpty())
        QCOMPARE(asChildSees(word, found.first()), seen);
}

void TestOwnLists::wordsOfAText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");

    QTest::newRow("one a line") << "trein\nfiets\r\nkous\n" << QStringList{"trein", "fiets", "kous"};
    QTest::newRow("from a document") << "Woorden week 12: 1. Trein, 2. fiets; \u2022 kous\t(muis)"
                                     << QStringList{"woorden", "week", "trein", "fiets", "kous", "muis"};
    QTest::newRow("hyphen parts") << "zee-eend" << QStringList{"zee", "eend"};
    QTest::newRow("blank lines and spaces") << "\n\n  trein  \n\n" << QStringList{"trein"};
    QTest::newRow("the ij ligature and capitals") << "\u0132SBEER" << QStringList{"ijsbeer"};
    QTest::newRow("accents stay") << "Poëzie" << QStringList{"poëzie"};
    QTest::newRow("a separate diaeresis is composed") << "poe\u0308zie" << QStringList{"poëzie"};
    QTest::newRow("nothing") << " 1, 2, 3 " << QStringList{};
}

void TestOwnLists::wordsOfAText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(wordsIn(text), words);
}

void TestOwnLists::flags_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("letters");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fault");

    QTest::newRow("in order") << "klauw" << 5 << "klauw: kl - - w (au)" << false;
    QTest::newRow("no pair")
        << "appel" << 5
        << "appel: moet anders: geen van de acht lettercombinaties au, ou, eu, ei, oe, ui, ie en ij; kies "
           "een ander woord"
        << true;
    QTest::newRow("two pairs")
        << "nieuw" << 5 << "nieuw: moet anders: twee lettercombinaties, ie en eu; kies welke het kind oefent (Alt+K)"
        << true;
    QTest::newRow("too long, for another list")
        << "tuinen" << 5
        << "tuinen: t - - nen (ui); moet anders: 6 letters; in deze lijst horen "
           "woorden van 5 letters (zet het in de lijst van 6 letters)"
        << true;
    QTest::newRow("too short for any list") << "muis" << 5
                                            << "muis: m - - s (ui); moet anders: 4 letters; in deze lijst horen "
                                               "woorden van 5 letters"
                                            << true;
    // The swap check: "pijlen" with eu, ei, oe, ui or ie is a word too, which a child cannot hear.
    QTest::newRow("another word with another pair")
        << "pijlen" << 6
        << "pijlen: p - - len (ij); let op: met een andere klank is het ook een woord (peulen, peilen, poelen, puilen, pielen); "
           "het kind kan dat niet horen"
        << false;
    QTest::newRow("the README's example") << "trein" << 5
                                          << "trein: tr - - n (ei); let op: met een andere klank is het ook een woord "
                                             "(trien); het kind kan dat niet horen"
                                          << false;
    QTest::newRow("not in the dictionary")
        << "kruiz" << 5
        << "kruiz: kr - - z (ui); let op: staat niet in de Nederlandse woordenlijst; "
           "een tikfout?"
        << false;
    QTest::newRow("a letter the lists cannot hold")
        << "ł\u00f3dzie" << 6
        << "łódzie: łódz - - (ie); moet anders: de letter \"ł\" kan het spel niet tonen; let op: staat niet in de "
           "Nederlandse woordenlijst; een tikfout?"
        << true;
}

void TestOwnLists::flags()
{
    QFETCH(QString, word);
    QFETCH(int, letters);
    QFETCH(QString, text);
    QFETCH(bool, fault);

    const QList<OwnWord> checked = checkWords({word}, letters, {}, dutch());
    QCOMPARE(checked.size(), 1);
    QCOMPARE(wordText(checked.first(), letters), text);
    QCOMPARE(checked.first().hasFault(), fault);
}

void TestOwnLists::choosingThePair()
{
    const QStringList list{"nieuw", "kruis", "nieuw"};
    QList<OwnWord> checked = checkWords(list, 5, {}, dutch());
    QCOMPARE(faultCount(checked), 2);
    QCOMPARE(
        wordText(checked[2], 5),
        "nieuw: moet anders: twee lettercombinaties, ie en eu; kies welke het kind oefent (Alt+K); let op: staat al eerder "
        "in de lijst");

    checked = checkWords(list, 5, {{"nieuw", 1}}, dutch());
    QCOMPARE(faultCount(checked), 0);
    QCOMPARE(wordText(checked[0], 5), "nieuw: ni - - w (eu, gekozen uit ie en eu)");
    QCOMPARE(checked[0].spot(), (PairSpot{2, 3}));
    // A choice past the word's spots (a word changed since) is no choice.
    QCOMPARE(faultCount(checkWords(list, 5, {{"nieuw", 2}}, dutch())), 2);
}

void TestOwnLists::savedBytes()
{
    // Everything the game needs of a line: the word, its parts, its place on
    // the row; Windows-1252 and CR LF. Words with a fault are left out.
    const QList<OwnWord> five = checkWords({"trein", "IJzer", "appel", "nieuw", "kanoe"}, 5, {{"nieuw", 0}}, dutch());
    QCOMPARE(listBytes(five), QByteArray("trein|tr|ei|n|4\r\n"
                                         "ijzer||ij|zer|8\r\n"
                                         "nieuw|n|ie|uw|7\r\n"
                                         "kanoe|kan|oe||5\r\n"));
    const QList<OwnWord> six = checkWords({"poëzie", "reünie"}, 6, {}, dutch());
    QCOMPARE(listBytes(six), QByteArray("po\xEBzie|po\xEBz|ie||7\r\n"
                                        "re\xFCnie|re\xFCn|ie||7\r\n"));
    QCOMPARE(listBytes({}), QByteArray());
}

void TestOwnLists::readBack()
{
    // A saved list comes back with the pair that was chosen; a broken line is left out.
    const QByteArray bytes = "nieuw|ni|eu|w|3\r\ntrein|tr|ei|n|4\r\nkapot\r\nijzer||ij|zer|8";
    const ReadList read = readList(bytes);
    QCOMPARE(read.words, (QStringList{"nieuw", "trein", "ijzer"}));
    QCOMPARE(read.choices.value("nieuw"), 1);
    QCOMPARE(listBytes(checkWords(read.words, 5, read.choices, dutch())),
             QByteArray("nieuw|ni|eu|w|3\r\ntrein|tr|ei|n|4\r\nijzer||ij|zer|8\r\n"));
}

void TestOwnLists::counts_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << 1 << 0 << "Geen eigen woorden: het spel speelt hier met zijn eigen 86 woorden.";
    QTest::newRow("one") << 2 << 1
                         << "Een korte lijst: 1 woord, waar het spel er 107 kan gebruiken; het spel herhaalt het, elk "
                            "even vaak. Dat mag.";
    QTest::newRow("a week's list") << 1 << 12
                                   << "Een korte lijst: 12 woorden, waar het spel er 86 kan gebruiken; het spel "
                                      "herhaalt ze, elk even vaak. Dat mag.";
    QTest::newRow("full") << 1 << 86 << "86 woorden.";
    QTest::newRow("more than drawn from") << 1 << 90 << "90 woorden. Het spel kiest alleen uit de eerste 86.";
}

void TestOwnLists::counts()
{
    QFETCH(int, option);
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(countText(count, exercise::levelFor(option)), text);
}

QTEST_GUILESS_MAIN(TestOwnLists)
#include "tst_ownlists.moc"
