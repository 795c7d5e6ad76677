/*
 * Checks how a practice game's answers are added to a CSV record, read back, printed and cleared,
 * on real files in a temporary folder. Tests put bytes in place, let a RecordFile append, and
 * compare the whole file with bytes put together by lineOf and linesOf. The result of append tells
 * whether the answer was written and, if not, why. Expected warnings are announced before the call
 * that gives them. The signal handler and the file size limit belong to the whole process, so the
 * test that changes them also puts them back.
 */
#include "practice/overviewcommand.h"
#include "practice/recordfile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using practice::Answer;
using practice::NotWritten;

namespace {

// Answer n of a run: on 14 March 2025, n seconds after ten, the word "woord<n>".
Answer answerNumber(int n, bool right = false)
{
    // answerNumber(1) becomes the line "2025-03-14 10:00:01;1;woord1;ei;ij;nee". The chosen sound
    // and the flag both depend on right, so they cannot contradict each other.
    return {QDate(2025, 3, 14),
            QTime(10, 0).addSecs(n),
            1,
            QStringLiteral("woord%1").arg(n),
            QStringLiteral("ei"),
            right ? QStringLiteral("ei") : QStringLiteral("ij"),
            right};
}

// Uses the formatLine under test, so comparing with it proves nothing about the format itself;
// firstAnswerMakesThePrivateRecord does that with literal bytes. With a one-digit n the line is 40
// bytes, CR LF included; the cut lengths below build on that.
QByteArray lineOf(int n)
{
    return practice::formatLine(answerNumber(n));
}

QByteArray linesOf(int from, int to)
{
    QByteArray bytes;
    for (int n = from; n <= to; ++n)
        bytes += lineOf(n);
    return bytes;
}

// A file that cannot be opened gives a text of its own, so a missing file does not pass for an
// empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot open>");
}

// The folder has to exist already. A failed check returns from this helper only: the test is
// marked as failed, but its caller goes on.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The permission bits of the file itself.
int modeOf(const QString &path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// The user's Quelp folder in a temporary directory; it does not exist until the first answer.
struct UserFolder {
    QTemporaryDir dir;
    QString folder() const { return dir.filePath(QStringLiteral("share/Quelp")); }
    QString record() const { return practice::recordPath(folder()); }
    // Needed before a test puts its own bytes in place; firstAnswerMakesThePrivateRecord leaves it
    // out, so append has to make the folder.
    bool make() const { return QDir().mkpath(folder()); }
};

} // namespace

// Qt Test runs the private slots as tests; one ending in _data fills the table for the test of
// that name. The class keeps no state, so a test can run alone.
class TestRecordFile : public QObject
{
    Q_OBJECT

private slots:
    void firstAnswerMakesThePrivateRecord();
    void answersAreAddedAtTheEnd();
    void lastLineWithoutItsEnd_data();
    void lastLineWithoutItsEnd();
    void everyKindOfLineEndIsRead_data();
    void everyKindOfLineEndIsRead();
    void lineCutShortByAFullDiskIsCutOffByTheNextAnswer();
    void fullRecordIsCutBackToTheNewest();
    void fullRecordWithCrAloneIsCutBackByItsLines();
    void neverWritesThroughALink_data();
    void neverWritesThroughALink();
    void withoutAFolderTheGameGoesOnAndSaysSoOnce();
    void folderThatCannotBeMadeIsSaid();
    void busyRecordIsSkippedAfterTheWait();
    void readingRefusesALink();
    void printsTheOverview();
    void clearingKeepsOneBackup();
    void clearingLeavesALinkAlone();
};

// Spells out the bytes that the other tests take from headerLine and lineOf: a UTF-8 byte order
// mark, semicolons between the fields, CR LF line ends and "nee" for a wrong answer.
void TestRecordFile::firstAnswerMakesThePrivateRecord()
{
    UserFolder user;
    practice::RecordFile record(user.folder());
    QCOMPARE(record.path(), user.record());
    QCOMPARE(record.append(answerNumber(1)), NotWritten::No);
    QCOMPARE(readAll(user.record()), QByteArray("\xEF\xBB\xBF"
                                                "datum en tijd;niveau;woord;gevraagde klank;gekozen klank;goed\r\n"
                                                "2025-03-14 10:00:01;1;woord1;ei;ij;nee\r\n"));
    // What a child practised is for its own user only, whatever the umask.
    QCOMPARE(modeOf(user.record()), 0600);
}

void TestRecordFile::answersAreAddedAtTheEnd()
{
    UserFolder user;
    QVERIFY(user.make());
    // A record edited by hand: no header, a line that is no answer.
    writeAll(user.record(), lineOf(1) + "eigen aantekening\r\n");
    practice::RecordFile record(user.folder());
    QCOMPARE(record.append(answerNumber(2)), NotWritten::No);
    QCOMPARE(record.append(answerNumber(3)), NotWritten::No);
    QCOMPARE(readAll(user.record()), lineOf(1) + "eigen aantekening\r\n" + lineOf(2) + lineOf(3));
}

// Each row holds the file before and after answer 2 is added. A last line without its end is
// finished when it is a whole answer, a whole header or someone's own text, and removed when it is
// only the start of an answer or header. Otherwise notes would be lost, or the new answer glued to
// a broken line.
void TestRecordFile::lastLineWithoutItsEnd_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    const QByteArray header = practice::headerLine();
    // chopped(2) takes off CR and LF, chopped(1) in the next row only the LF. Both must end in one
    // CR LF, so a CR already there may not be doubled.
    QTest::newRow("a whole answer is finished") << header + lineOf(1).chopped(2) << header + lineOf(1) + lineOf(2);
    QTest::newRow("a whole answer ending in CR is finished")
        << header + lineOf(1).chopped(1) << header + lineOf(1) + lineOf(2);
    // The 25 bytes are "2025-03-14 10:00:03;1;woo": the date is whole, the word is not.
    QTest::newRow("an answer cut short is cut off")
        << header + lineOf(1) + lineOf(3).left(25) << header + lineOf(1) + lineOf(2);
    // Ten bytes are the three of the byte order mark and "datum e". Cutting them off leaves an
    // empty file, so the header has to be written anew.
    QTest::newRow("a header cut short starts the record again") << header.left(10) << header + lineOf(2);
    QTest::newRow("the header alone is finished") << header.chopped(2) << header + lineOf(2);
    QTest::newRow("an answer cut short in its fields is cut off")
        << header + lineOf(1) + lineOf(3).left(30) << header + lineOf(1) + lineOf(2);
    QTest::newRow("a teacher's note without a line end is kept")
        << header + lineOf(1) + "Sanne oefent thuis ook"
        << header + lineOf(1) + "Sanne oefent thuis ook\r\n" + lineOf(2);
    // Starts with digits and dashes as an answer does, but with the day first; looking for digits
    // alone would throw this note away.
    QTest::newRow("a note with a date is kept too")
        << header + lineOf(1) + "14-03-2025 toets" << header + lineOf(1) + "14-03-2025 toets\r\n" + lineOf(2);
    // There is no LF in this file, and that must not make the whole record count as one broken
    // line. Only an LF is added, which makes one CR LF with the last CR.
    QTest::newRow("sixty answers with CR alone are kept")
        << QByteArray(header + linesOf(1, 60)).replace("\r\n", "\r")
        << QByteArray(header + linesOf(1, 60)).replace("\r\n", "\r") + "\n" + lineOf(2);
    QTest::newRow("CR alone, the last line without its end")
        << QByteArray(header + linesOf(1, 60)).replace("\r\n", "\r").chopped(1)
        << QByteArray(header + linesOf(1, 60)).replace("\r\n", "\r").chopped(1) + "\r\n" + lineOf(2);
    QTest::newRow("a line longer than any answer is kept")
        << header + QByteArray(5000, 'x') << header + QByteArray(5000, 'x') + "\r\n" + lineOf(2);
}

// A crash of the machine can leave the start of a line; the next answer
// leaves only whole lines.
void TestRecordFile::lastLineWithoutItsEnd()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    UserFolder user;
    QVERIFY(user.make());
    writeAll(user.record(), before);
    practice::RecordFile record(user.folder());
    QCOMPARE(record.append(answerNumber(2)), NotWritten::No);
    QCOMPARE(readAll(user.record()), after);
    // Every whole answer before is read, and the new one.
    const practice::RecordContent read = practice::readRecordFile(user.record());
    // The file equals after by now, so reading it by its path and parsing the bytes must give the
    // same number of answers.
    const practice::RecordContent whole = practice::readRecord(after);
    QCOMPARE(read.answers.size(), whole.answers.size());
    QCOMPARE(read.answers.last().word, QStringLiteral("woord2"));
}

// Line ends of every kind are read as lines: CR LF, LF, CR alone, mixed.
void TestRecordFile::everyKindOfLineEndIsRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray crlf = practice::headerLine() + linesOf(1, 60);
    QTest::newRow("CR LF") << crlf;
    QTest::newRow("LF") << QByteArray(crlf).replace("\r\n", "\n");
    QTest::newRow("CR alone") << QByteArray(crlf).replace("\r\n", "\r");
    QByteArray mixed;
    // Splitting at LF gives 62 pieces: 61 lines still ending in CR, and an empty one that is
    // passed over. chopped(1) takes off the CR and i % 3 picks the new end: CR LF for the header,
    // LF for answer 1, CR for answer 2, CR LF again for answer 3.
    const QList<QByteArray> lines = crlf.split('\n');
    const char *const ends[] = {"\r\n", "\n", "\r"};
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            mixed += lines[i].chopped(1) + ends[i % 3];
    QTest::newRow("mixed") << mixed;
}

void TestRecordFile::everyKindOfLineEndIsRead()
{
    QFETCH(QByteArray, bytes);
    const practice::RecordContent content = practice::readRecord(bytes);
    QCOMPARE(content.answers.size(), 60);
    // Neither the header nor an empty piece between a CR and its LF may count as a line that could
    // not be read.
    QCOMPARE(content.skipped, 0);
    QCOMPARE(content.answers.first().word, QStringLiteral("woord1"));
    QCOMPARE(content.answers.last().word, QStringLiteral("woord60"));
}

// A write that runs out of room leaves the start of its line; the game goes on,
// and the next answer that fits leaves only whole lines.
void TestRecordFile::lineCutShortByAFullDiskIsCutOffByTheNextAnswer()
{
    UserFolder user;
    QVERIFY(user.make());
    const QByteArray before = practice::headerLine() + lineOf(1);
    writeAll(user.record(), before);
    practice::RecordFile record(user.folder());

    // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with an error instead.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit saved;
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again afterwards. Of the 40-byte line
    // the first 20 bytes still fit: "2025-03-14 10:00:02;".
    small.rlim_cur = rlim_t(before.size() + 20);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^het antwoord kon niet bewaard worden in")));
    // Compared only after limit and handler are back: a failing QCOMPARE returns from the test at
    // once and would leave the small limit to the tests after it.
    const NotWritten full = record.append(answerNumber(2));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    QCOMPARE(full, NotWritten::Failed);
    QCOMPARE(readAll(user.record()), before + lineOf(2).left(20));

    // The 20 bytes left of answer 2 are removed before answer 3 is written; answer 2 itself is not
    // tried again.
    QCOMPARE(record.append(answerNumber(3)), NotWritten::No);
    QCOMPARE(readAll(user.record()), before + lineOf(3));
}

void TestRecordFile::fullRecordIsCutBackToTheNewest()
{
    UserFolder user;
    QVERIFY(user.make());
    constexpr int Max = 10;
    constexpr int Trimmed = 6;
    practice::RecordFile record(user.folder(), QString(), Max, Trimmed);
    for (int n = 1; n <= Max; ++n)
        QCOMPARE(record.append(answerNumber(n)), NotWritten::No);
    QCOMPARE(readAll(user.record()), practice::headerLine() + linesOf(1, Max));
    QCOMPARE(record.append(answerNumber(Max + 1)), NotWritten::No);
    // Answer 11 finds ten lines. Six are left with the new one counted in: Max + 2 - Trimmed = 6,
    // so answers 6 to 11.
    QCOMPARE(readAll(user.record()), practice::headerLine() + linesOf(Max + 2 - Trimmed, Max + 1));
    // Answers 12 to 15 fill the six lines up to ten. Answer 6 is still there afterwards, so
    // nothing is cut before the record is full.
    for (int n = Max + 2; n <= Max + 1 + (Max - Trimmed); ++n)
        QCOMPARE(record.append(answerNumber(n)), NotWritten::No);
    QCOMPARE(readAll(user.record()), practice::headerLine() + linesOf(Max + 2 - Trimmed, Max + 1 + Max - Trimmed));
    // A cut-back keeps the file's own mode and leaves nothing beside it.
    QCOMPARE(modeOf(user.record()), 0600);
    QCOMPARE(QDir(user.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("oefeningen.csv")});

    // Full again, and read back whole.
    const practice::RecordContent content = practice::readRecordFile(user.record());
    QCOMPARE(content.answers.size(), Max);
}

// A full record saved with CR alone is counted and cut back by its lines too.
void TestRecordFile::fullRecordWithCrAloneIsCutBackByItsLines()
{
    UserFolder user;
    QVERIFY(user.make());
    constexpr int Max = 10;
    constexpr int Trimmed = 6;
    writeAll(user.record(), QByteArray(practice::headerLine() + linesOf(1, Max)).replace("\r\n", "\r"));
    practice::RecordFile record(user.folder(), QString(), Max, Trimmed);
    QCOMPARE(record.append(answerNumber(Max + 1)), NotWritten::No);
    const QByteArray after = readAll(user.record());
    // Answers 6 to 10 keep their CR, the last of them gets an LF behind it, and answer 11 makes
    // six. The header is a new one with CR LF, unlike the CR alone it had before.
    QCOMPARE(after, practice::headerLine() + QByteArray(linesOf(Max + 2 - Trimmed, Max)).replace("\r\n", "\r") + "\n" +
                        lineOf(Max + 1));
    const practice::RecordContent content = practice::readRecordFile(user.record());
    QCOMPARE(content.answers.size(), Trimmed);
    QCOMPARE(content.skipped, 0);
}

void TestRecordFile::neverWritesThroughALink_data()
{
    // Simply opening the path would go wrong in different ways: a link leads into another file, a
    // link to nothing can make a file elsewhere, and opening a FIFO for writing can block until a
    // reader comes.
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to a file") << "link";
    QTest::newRow("link to nothing") << "dangling";
    QTest::newRow("folder") << "folder";
    QTest::newRow("FIFO") << "fifo";
}

void TestRecordFile::neverWritesThroughALink()
{
    QFETCH(QString, kind);
    UserFolder user;
    QVERIFY(user.make());
    const QString target = user.dir.filePath(QStringLiteral("elsewhere.csv"));
    if (kind == QLatin1String("link")) {
        writeAll(target, "someone else's file\n");
        QVERIFY(QFile::link(target, user.record()));
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(target, user.record()));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(user.record()));
    } else {
        QCOMPARE(::mkfifo(QFile::encodeName(user.record()).constData(), 0600), 0);
    }
    practice::RecordFile record(user.folder());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "is geen gewoon bestand; de antwoorden worden daar niet bewaard$")));
    QCOMPARE(record.append(answerNumber(1)), NotWritten::NotAFile);
    if (kind == QLatin1String("link"))
        QCOMPARE(readAll(target), QByteArray("someone else's file\n"));
    else
        QVERIFY(!QFileInfo::exists(target));
    // Said once; the next answers are skipped in silence.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QCOMPARE(record.append(answerNumber(2)), NotWritten::NotAFile);
}

void TestRecordFile::withoutAFolderTheGameGoesOnAndSaysSoOnce()
{
    practice::RecordFile record(QString(), QStringLiteral("HOME is niet ingesteld"));
    QCOMPARE(record.path(), QString());
    QTest::ignoreMessage(QtWarningMsg,
                         "er is geen map voor eigen gegevens (HOME is niet ingesteld); de antwoorden worden "
                         "niet bewaard voor het oefenoverzicht");
    QCOMPARE(record.append(answerNumber(1)), NotWritten::NoFolder);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QCOMPARE(record.append(answerNumber(2)), NotWritten::NoFolder);
}

// A folder that cannot be made: a file stands where it should be.
void TestRecordFile::folderThatCannotBeMadeIsSaid()
{
    QTemporaryDir dir;
    // With a plain file as parent, making the folder fails for root too, whom missing write
    // permission would not stop.
    writeAll(dir.filePath(QStringLiteral("share")), "a file\n");
    practice::RecordFile blocked(dir.filePath(QStringLiteral("share/Quelp")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^het antwoord kon niet bewaard worden in")));
    QCOMPARE(blocked.append(answerNumber(1)), NotWritten::Failed);
}

// Another game that holds the record: the answer waits LockWait, then is skipped.
void TestRecordFile::busyRecordIsSkippedAfterTheWait()
{
    UserFolder user;
    QVERIFY(user.make());
    writeAll(user.record(), practice::headerLine() + lineOf(1));
    // A flock belongs to the open file description, so this separate open stands in the way of
    // append within the same process, as another game's would. Read access is enough for LOCK_EX.
    const int held = ::open(QFile::encodeName(user.record()).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(held >= 0);
    QCOMPARE(::flock(held, LOCK_EX), 0);
    practice::RecordFile record(user.folder());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "is bezet door een ander spel; dit antwoord wordt niet bewaard$")));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(record.append(answerNumber(2)), NotWritten::Busy);
    QVERIFY(timer.elapsed() >= practice::RecordFile::LockWait.count());
    ::close(held);
    // Closing the only descriptor let go of the lock, so this answer gets through. Answer 2 stays
    // out: a skipped answer is not kept for later.
    QCOMPARE(record.append(answerNumber(3)), NotWritten::No);
    QCOMPARE(readAll(user.record()), practice::headerLine() + lineOf(1) + lineOf(3));
}

void TestRecordFile::readingRefusesALink()
{
    UserFolder user;
    QVERIFY(user.make());
    const QString target = user.dir.filePath(QStringLiteral("elsewhere.csv"));
    writeAll(target, practice::headerLine() + lineOf(1));
    // Reading by the real path shows that the bytes are good, so the 0 below comes from the link.
    QCOMPARE(practice::readRecordFile(target).answers.size(), 1);
    QVERIFY(QFile::link(target, user.record()));
    QCOMPARE(practice::readRecordFile(user.record()).answers.size(), 0);
    QCOMPARE(practice::readRecordFile(QString()).answers.size(), 0);
}

void TestRecordFile::printsTheOverview()
{
    UserFolder user;
    QString text;
    QTextStream out(&text);
    // Before the first answer.
    QCOMPARE(practice::printOverview(user.folder(), QString(), QDate(2025, 3, 14), out), 0);
    QCOMPARE(text, QStringLiteral("Oefenoverzicht van Quelp\nBestand: %1\n\nEr zijn nog geen antwoorden bewaard.\n")
                       .arg(user.record()));

    practice::RecordFile record(user.folder());
    QCOMPARE(record.append(answerNumber(1)), NotWritten::No);
    text.clear();
    QCOMPARE(practice::printOverview(user.folder(), QString(), QDate(2025, 3, 14), out), 0);
    QVERIFY2(text.contains(QStringLiteral("\n1 antwoord (op 14 maart 2025)\n")), qPrintable(text));
    // The sound ei was asked once, was right 0 times, and ij was chosen in its place once.
    QVERIFY2(text.contains(QStringLiteral("\nei            1  0 (0%)       ij (1 keer)\n")), qPrintable(text));

    text.clear();
    QCOMPARE(practice::printOverview(QString(), QStringLiteral("HOME is niet ingesteld"), QDate(2025, 3, 14), out), 1);
    QCOMPARE(text, QStringLiteral(
                       "Er is geen map voor eigen gegevens (HOME is niet ingesteld), dus ook geen oefenoverzicht.\n"));

    // The link leads to nothing. Following it would look like a record that is not there yet,
    // which gives 0; the 1 shows that the link itself was noticed.
    QVERIFY(QFile::remove(user.record()));
    QVERIFY(QFile::link(user.dir.filePath(QStringLiteral("elsewhere")), user.record()));
    text.clear();
    QCOMPARE(practice::printOverview(user.folder(), QString(), QDate(2025, 3, 14), out), 1);
    QCOMPARE(text, QStringLiteral("\"%1\" is geen gewoon bestand; het wordt niet gelezen.\n").arg(user.record()));
}

void TestRecordFile::clearingKeepsOneBackup()
{
    UserFolder user;
    QString text;
    QTextStream out(&text);
    const QString backup = user.record() + QStringLiteral(".bak");
    QCOMPARE(practice::clearOverview(user.folder(), QString(), out), 0);
    QCOMPARE(text, QStringLiteral("Er is geen oefenoverzicht om te wissen.\n"));

    practice::RecordFile record(user.folder());
    QCOMPARE(record.append(answerNumber(1)), NotWritten::No);
    const QByteArray first = readAll(user.record());
    text.clear();
    QCOMPARE(practice::clearOverview(user.folder(), QString(), out), 0);
    QCOMPARE(text, QStringLiteral("Het oefenoverzicht is gewist. De antwoorden tot nu toe staan nog in de reservekopie "
                                  "\"%1\"; wist u nog een keer, dan verdwijnt ook die.\n")
                       .arg(backup));
    QVERIFY(!QFileInfo::exists(user.record()));
    QCOMPARE(readAll(backup), first);

    // The game starts a new record; the next clear replaces the backup.
    QCOMPARE(record.append(answerNumber(2)), NotWritten::No);
    // After the first clear the same RecordFile started a new record, header included, instead of
    // adding to the backup. This clear puts that record in the backup's place, so answer 1 is
    // gone.
    QCOMPARE(practice::clearOverview(user.folder(), QString(), out), 0);
    QCOMPARE(readAll(backup), practice::headerLine() + lineOf(2));

    text.clear();
    // With only the backup left, clearing takes that away and still gives 0.
    QCOMPARE(practice::clearOverview(user.folder(), QString(), out), 0);
    QCOMPARE(text,
             QStringLiteral("Er waren geen nieuwe antwoorden. De reservekopie \"%1\" is nu ook gewist.\n").arg(backup));
    QCOMPARE(QDir(user.folder()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestRecordFile::clearingLeavesALinkAlone()
{
    UserFolder user;
    QVERIFY(user.make());
    const QString target = user.dir.filePath(QStringLiteral("elsewhere.csv"));
    writeAll(target, lineOf(1));
    QVERIFY(QFile::link(target, user.record()));
    QString text;
    QTextStream out(&text);
    // Gives 1, where having nothing to clear gives 0. Moving or removing the record's path would
    // have taken the link away, so the link is checked as well as its target.
    QCOMPARE(practice::clearOverview(user.folder(), QString(), out), 1);
    QCOMPARE(text, QStringLiteral("\"%1\" is geen gewoon bestand; het wordt niet gewist.\n").arg(user.record()));
    QVERIFY(QFileInfo(user.record()).isSymLink());
    QCOMPARE(readAll(target), lineOf(1));
}

// Makes a main with a QCoreApplication and no GUI. The moc file is included below because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
