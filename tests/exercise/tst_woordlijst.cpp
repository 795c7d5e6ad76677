/*
 * Feeds edited copies of the shipped word lists to checkWordList and mendWordList and compares the
 * exact Dutch messages and bytes that come back. The helpers read a list as bare lines, replace
 * single lines and join them into file bytes again, so a row differs from the shipped list only
 * where the row says so. Many expected results therefore rest on what the shipped files hold at a
 * given line number. Mended bytes are also checked and mended a second time, which ties the two
 * functions to each other.
 */
#include "appfolder.h"
#include "exercise/woordlijst.h"

#include <QFile>
#include <QTest>

using namespace exercise;

namespace {

// The shipped list of a level, as lines without their line ends.
QList<QByteArray> shipped(int option)
{
    // The path comes from the level, so the rows are built from the list that the level names.
    // qFatal ends the run at once, since the rows index into this result, as in s7[99].
    QFile file(sourceFile(QString::fromLatin1(levelFor(option).file)));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QList<QByteArray> lines = file.readAll().split('\n');
    // A text that ends in LF splits into one extra, empty item, which goes here; the CR that is
    // left on each line goes in the loop below. The shipped file must end every line in CR LF, the
    // last one too, or this would take away a word or a digit.
    lines.removeLast();
    for (QByteArray &line : lines)
        line.chop(1);
    return lines;
}

// The line end follows the last line as well. No lines at all still give one line end, so this
// cannot make an empty file.
QByteArray list(const QList<QByteArray> &lines, const QByteArray &end = "\r\n")
{
    return lines.join(end) + end;
}

// Works on its own copy, so the caller's list stays as shipped for the next row. The number counts
// from 1, as the messages do, and must not be above the number of lines.
QList<QByteArray> with(QList<QByteArray> lines, int number, const QByteArray &line)
{
    lines[number - 1] = line;
    return lines;
}

// Both constants spell the same line for the six-letter list: the ë is C3 AB in UTF-8 and the
// single byte EB in Windows-1252. The ending is empty, and 7 is the place of "ie".
const QByteArray PoezieUtf8 = QStringLiteral("po\u00EBzie|po\u00EBz|ie||7").toUtf8();
const QByteArray PoezieWindows = "po\xEBzie|po\xEBz|ie||7";
const QByteArray Bom = "\xEF\xBB\xBF";

// Keeps the order of the problems, so comparing the result also checks order, line numbers and the
// (herstelbaar) mark.
QStringList texts(const ListCheck &check)
{
    QStringList lines;
    for (const ListProblem &problem : check.problems)
        lines += problemText(QStringLiteral("L"), problem);
    return lines;
}

bool anyMendable(const ListCheck &check)
{
    return std::any_of(check.problems.begin(), check.problems.end(), [](const ListProblem &p) { return p.mendable; });
}

} // namespace

// A teacher's edits of the shipped lists, each breaking them in one way.
class TestWoordLijst : public QObject
{
    Q_OBJECT

private slots:
    void check_data();
    void check();
    void mend_data();
    void mend();
    void shortList_data();
    void shortList();
};

void TestWoordLijst::check_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("unused");

    const QList<QByteArray> s5 = shipped(1);
    const QList<QByteArray> s6 = shipped(2);
    const QList<QByteArray> s7 = shipped(3);

    QTest::newRow("shipped 5 letters") << 1 << list(s5) << QStringList{} << 0;
    QTest::newRow("shipped 6 letters") << 2 << list(s6) << QStringList{} << 0;
    QTest::newRow("shipped 7 letters") << 3 << list(s7) << QStringList{} << 0;
    // vr + ou + w still gives the word, so this one edit leads to one message.
    QTest::newRow("klik is not the pair's place")
        << 1 << list(with(s5, 11, "vrouw|vr|ou|w|3"))
        << QStringList{"L, regel 11: het klanknummer is 3, maar de klank \"ou\" staat op plaats 2 van de rij (herstelbaar)"}
        << 0;
    QTest::newRow("klik is no number")
        << 1 << list(with(s5, 12, "trouw|tr|ou|w|twee"))
        << QStringList{"L, regel 12: het klanknummer \"twee\" is geen getal van 1 tot en met 8 (herstelbaar)"} << 0;
    QTest::newRow("klik past the row")
        << 1 << list(with(s5, 12, "trouw|tr|ou|w|9"))
        << QStringList{"L, regel 12: het klanknummer \"9\" is geen getal van 1 tot en met 8 (herstelbaar)"} << 0;
    // The spaces around the number are ignored: " 2 " agrees with the place of "ou".
    QTest::newRow("klik with spaces that agrees") << 1 << list(with(s5, 12, "trouw|tr|ou|w| 2 ")) << QStringList{} << 0;
    QTest::newRow("a sixth field is ignored") << 1 << list(with(s5, 12, "trouw|tr|ou|w|2|les 4")) << QStringList{} << 0;
    QTest::newRow("fields missing") << 1 << list(with(s5, 12, "trouw|tr|ou|w"))
                                    << QStringList{"L, regel 12: de regel heeft geen vijf delen, gescheiden door |"}
                                    << 0;
    QTest::newRow("empty line") << 1 << list(with(s5, 40, "")) << QStringList{"L, regel 40: de regel is leeg"} << 0;
    // Case counts, and the wrong klank also breaks the word: vr + OU + w is "vrOUw". One edit so
    // gives two messages, with none about the number.
    QTest::newRow("klank in capitals")
        << 1 << list(with(s5, 11, "vrouw|vr|OU|w|2"))
        << QStringList{"L, regel 11: de klank \"OU\" is geen van de acht lettercombinaties au, ou, eu, ei, oe, ui, ie en ij",
                       "L, regel 11: begin \"vr\", klank \"OU\" en eind \"w\" vormen samen niet het woord \"vrouw\""}
        << 0;
    QTest::newRow("klank with a space")
        << 1 << list(with(s5, 11, "vrouw|vr|ou |w|2"))
        << QStringList{"L, regel 11: de klank \"ou \" is geen van de acht lettercombinaties au, ou, eu, ei, oe, ui, ie en ij",
                       "L, regel 11: begin \"vr\", klank \"ou \" en eind \"w\" vormen samen niet het woord \"vrouw\""}
        << 0;
    // Bytes that would clear a terminal or end a C string are shown, not sent.
    QTest::newRow("klank with control bytes")
        << 1 << list(with(s5, 11, QByteArray("vrouw|vr|o\x1B[2J\x00u|w|2", 20)))
        << QStringList{"L, regel 11: de klank \"o\\x1B[2J\\x00u\" is geen van de acht lettercombinaties au, ou, eu, ei, "
                       "oe, ui, ie en ij",
                       "L, regel 11: begin \"vr\", klank \"o\\x1B[2J\\x00u\" en eind \"w\" vormen samen niet het "
                       "woord \"vrouw\""}
        << 0;
    // The text before the filler is 16 characters, so 185 more make 201, one above the limit.
    QTest::newRow("line too long") << 1 << list(with(s5, 11, "vrouw|vr|ou|w|2|" + QByteArray(185, 'x')))
                                   << QStringList{"L, regel 11: de regel is langer dan 200 tekens"} << 0;
    // 16 + 184 is exactly 200, which is still allowed.
    QTest::newRow("line just short enough")
        << 1 << list(with(s5, 11, "vrouw|vr|ou|w|2|" + QByteArray(184, 'x'))) << QStringList{} << 0;
    // The number 1 fits "au", so the only thing wrong is that tr + au + w gives "trauw".
    QTest::newRow("word is not its parts")
        << 1 << list(with(s5, 12, "trouw|tr|au|w|1"))
        << QStringList{"L, regel 12: begin \"tr\", klank \"au\" en eind \"w\" vormen samen niet het woord \"trouw\""}
        << 0;
    QTest::newRow("six letters in the five-letter list")
        << 1 << list(with(s5, 3, "pauzes|p|au|zes|1"))
        << QStringList{"L, regel 3: het woord \"pauzes\" heeft 6 letters; in deze lijst horen woorden van 5 letters"}
        << 0;
    // A short list is played by repeating its words: no fault, a note.
    QTest::newRow("fewer lines than drawn from") << 1 << list(s5.first(80)) << QStringList{} << 0;
    QTest::newRow("one line") << 1 << list(s5.first(1)) << QStringList{} << 0;
    QTest::newRow("empty file") << 1 << QByteArray()
                                << QStringList{"L, regel 1: de lijst is leeg; er is geen woord om te spelen"} << 0;
    // This takes off the final LF and leaves a lone CR, which gives no message and does not spoil
    // the number before it.
    QTest::newRow("last line ends in CR without LF") << 1 << list(s5).chopped(1) << QStringList{} << 0;
    // The shipped list already has the full 213 lines. The extra one is counted in unusedLines and
    // is no problem.
    QTest::newRow("more lines than drawn from")
        << 3 << list(s7 + QList<QByteArray>{"klauwen|kl|au|wen|1"}) << QStringList{} << 1;
    // Wrong line ends are gathered in one message, which names the first such line and counts the
    // others: 107 lines, so 106 others.
    QTest::newRow("LF line ends")
        << 2 << list(s6, "\n")
        << QStringList{"L, regel 1: de regel eindigt op LF in plaats van CR LF, net als 106 andere regels (herstelbaar)"}
        << 0;
    QTest::newRow("two LF line ends")
        << 3 << list(with(with(s7, 100, s7[99] + "\n" + s7[100]), 102, s7[102] + "\n" + s7[103]).first(211))
        << QStringList{"L, regel 100: de regel eindigt op LF in plaats van CR LF, net als 1 andere regel (herstelbaar)"}
        << 0;
    // One double item and 211 single ones again make 213 lines. With no other line to count, the
    // message leaves out its tail.
    QTest::newRow("one LF line end")
        << 3 << list(with(s7, 100, s7[99] + "\n" + s7[100]).first(212))
        << QStringList{"L, regel 100: de regel eindigt op LF in plaats van CR LF (herstelbaar)"} << 0;
    QTest::newRow("UTF-8 from a modern editor")
        << 2 << list(with(s6, 50, PoezieUtf8))
        << QStringList{"L, regel 50: de tekst is UTF-8, geen Windows-1252 (herstelbaar)"} << 0;
    QTest::newRow("Windows-1252 with a diaeresis") << 2 << list(with(s6, 50, PoezieWindows)) << QStringList{} << 0;
    QTest::newRow("UTF-8 byte order mark")
        << 1 << Bom + list(s5) << QStringList{"L, regel 1: de tekst is UTF-8, geen Windows-1252 (herstelbaar)"} << 0;
    // Windows-1252 has no ij ligature, so the line cannot be converted and lacks the (herstelbaar)
    // mark. The ligature is shown as "?" and counts as one letter, which makes 4. The parts still
    // add up to the word, so there is no message about that.
    QTest::newRow("UTF-8 with the ij ligature")
        << 1 << list(with(s5, 74, QStringLiteral("b\u0133na|b|\u0133|na|8").toUtf8()))
        << QStringList{"L, regel 74: de tekst is UTF-8, met tekens die Windows-1252 niet kent",
                       "L, regel 74: de klank \"?\" is geen van de acht lettercombinaties au, ou, eu, ei, oe, ui, ie en ij",
                       "L, regel 74: het woord \"b?na\" heeft 4 letters; in deze lijst horen woorden van 5 letters"}
        << 0;
    // The byte 81 has no character in Windows-1252, and here it is not valid UTF-8 either.
    QTest::newRow("a DOS editor's byte")
        << 2 << list(with(s6, 50, "re\x81nie|re\x81n|ie||7"))
        << QStringList{"L, regel 50: de tekst bevat bytes die in Windows-1252 geen teken zijn"} << 0;
    {
        // utf16() gives its units in the byte order of the machine, and the mark FF FE announces
        // little-endian, so the two agree on a little-endian machine. A unit is two bytes, hence
        // size() * 2.
        const QString text = QString::fromLatin1(list(s5));
        QByteArray utf16("\xFF\xFE");
        utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        QTest::newRow("UTF-16") << 1 << utf16 << QStringList{"L, regel 1: de tekst is UTF-16, geen Windows-1252"} << 0;
    }
}

void TestWoordLijst::check()
{
    QFETCH(int, option);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    QFETCH(int, unused);

    const ListCheck result = checkWordList(bytes, levelFor(option));
    // The whole list is compared, so an extra message fails the row just as a missing one does.
    QCOMPARE(texts(result), expected);
    QCOMPARE(result.unusedLines, unused);
}

void TestWoordLijst::shortList_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("note"); // empty: not a short list

    // With no words there is nothing to repeat, so zero lines is a faulty list and not a short
    // one.
    QTest::newRow("empty") << 1 << 0 << QString();
    QTest::newRow("one word") << 1 << 1
                              << "een korte lijst: 1 woord, waar het spel er 86 kan gebruiken; het spel herhaalt het, "
                                 "elk even vaak";
    QTest::newRow("twelve words")
        << 1 << 12
        << "een korte lijst: 12 woorden, waar het spel er 86 kan gebruiken; het spel herhaalt "
           "ze, elk even vaak";
    // 212 of 213 is the highest count that is still short; the row "full" shows that an equal
    // count is not.
    QTest::newRow("one short of 7 letters") << 3 << 212
                                            << "een korte lijst: 212 woorden, waar het spel er 213 kan gebruiken; het "
                                               "spel herhaalt ze, elk even vaak";
    QTest::newRow("full") << 2 << 107 << QString();
    QTest::newRow("longer") << 2 << 108 << QString();
}

void TestWoordLijst::shortList()
{
    QFETCH(int, option);
    QFETCH(int, lines);
    QFETCH(QString, note);

    const Level level = levelFor(option);
    QCOMPARE(isShortList(lines, level), !note.isEmpty());
    QList<QByteArray> words = shipped(option);
    // Doubles the words until there are enough: for 108 lines, 107 become 214, and first(lines)
    // then takes 108. The shipped list must have at least one line for this to end.
    while (words.size() < lines)
        words += words;
    // Zero lines needs its own empty array, because list() would make one empty line of it.
    const ListCheck check = checkWordList(lines == 0 ? QByteArray() : list(words.first(lines)), level);
    QCOMPARE(check.shortList, !note.isEmpty());
    if (!note.isEmpty()) {
        QCOMPARE(shortListText(lines, level), note);
        QCOMPARE(check.problems.size(), 0);
    }
}

void TestWoordLijst::mend_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expected");

    const QList<QByteArray> s5 = shipped(1);
    const QList<QByteArray> s6 = shipped(2);
    const QList<QByteArray> s7 = shipped(3);

    QTest::newRow("shipped list stays") << 1 << list(s5) << list(s5);
    QTest::newRow("klik from klank") << 1 << list(with(s5, 11, "vrouw|vr|ou|w|3")) << list(s5);
    // Only the fifth field is rewritten, from the place of "ou"; what follows it is kept.
    QTest::newRow("klik no number, a sixth field kept")
        << 1 << list(with(s5, 12, "trouw|tr|ou|w|x|les 4")) << list(with(s5, 12, "trouw|tr|ou|w|2|les 4"));
    QTest::newRow("LF to CR LF") << 2 << list(s6, "\n") << list(s6);
    // The mark is dropped and C3 AB becomes EB, so the result is shorter than the input.
    QTest::newRow("UTF-8 and its byte order mark to Windows-1252")
        << 2 << Bom + list(with(s6, 50, PoezieUtf8)) << list(with(s6, 50, PoezieWindows));
    QTest::newRow("last line without its line end") << 3 << list(s7).chopped(2) << list(s7);
    // BF cannot stand by itself in UTF-8, so at first this line is not valid UTF-8. Putting 2 in
    // its place removes that byte, and what is left is valid, so each é goes from C3 A9 to E9. The
    // encoding has to be judged after the number is mended.
    QTest::newRow("a mended klik leaves UTF-8 behind, which is converted too")
        << 1 << list(with(s5, 12, "trouw|tr|ou|w|\xBF|les " + QStringLiteral("\u00E9\u00E9n").toUtf8()))
        << list(with(s5, 12, "trouw|tr|ou|w|2|les \xE9\xE9n"));
    // The place of "au" is 1, yet the 3 stays, because vr + au + w is not the word and any of the
    // fields may be the wrong one. The line ends are still mended.
    QTest::newRow("a line that cannot be mended keeps its bytes")
        << 1 << list(with(s5, 11, "vrouw|vr|au|w|3"), "\n") << list(with(s5, 11, "vrouw|vr|au|w|3"));
    QTest::newRow("a UTF-8 line with a fault that cannot be mended stays UTF-8")
        << 2
        << list(with(with(s6, 50, QStringLiteral("po\u00EBzies|po\u00EBz|ie|s|7").toUtf8()), 51, "augurk||au|gurk|8"))
        << list(with(with(s6, 50, QStringLiteral("po\u00EBzies|po\u00EBz|ie|s|7").toUtf8()), 51, "augurk||au|gurk|1"));
    // "OU" has no place in the row, so no number can be derived from it.
    QTest::newRow("a bad klank is left with its klik")
        << 1 << list(with(s5, 11, "vrouw|vr|OU|w|3")) << list(with(s5, 11, "vrouw|vr|OU|w|3"));
    // Mending adds no words: 40 lines go in and 40 come out.
    QTest::newRow("too few lines: the lines there are mended")
        << 1 << list(with(s5, 11, "vrouw|vr|ou|w|3").first(40), "\n") << list(s5.first(40));
    {
        const QString text = QString::fromLatin1(list(s5));
        QByteArray utf16("\xFF\xFE");
        utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        QTest::newRow("UTF-16 as it is") << 1 << utf16 << utf16;
    }
}

void TestWoordLijst::mend()
{
    QFETCH(int, option);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expected);

    const Level level = levelFor(option);
    const QByteArray mended = mendWordList(bytes, level);
    QCOMPARE(mended, expected);
    // What is left cannot be mended, and mending again changes nothing.
    QVERIFY2(!anyMendable(checkWordList(mended, level)), qPrintable(texts(checkWordList(mended, level)).join(u'\n')));
    QCOMPARE(mendWordList(mended, level), mended);
}

QTEST_GUILESS_MAIN(TestWoordLijst)
#include "tst_woordlijst.moc"
