/*
 * Runs the word list check and its mending on folders made for the test, and compares the printed
 * lines, the returned status and the files left on disk. A typical test copies the shipped Data
 * folder, damages a list or puts something else in its place, calls run() and then reads the
 * folder back. Most disk tests take a snapshot after the damage and before the run, because a
 * later or earlier one would hide or invent a change. Tests that work on disk build their own
 * AppFolder, so none depends on what another left behind.
 */
#include "appfolder.h"
#include "fakes.h"
#include "otheruser.h"
#include "app/controleer.h"

#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// What one call gave: the returned status, and the printed text cut into lines. The -1 is a start
// value, outside the 0 and 1 that the tests expect.
struct Run {
    int status = -1;
    QStringList lines;
};

// Catches the output in a string instead of on the terminal. Empty lines are dropped, so the line
// end after the last message gives no extra entry, and the tests cannot see blank lines in the
// output.
Run run(const AppFolder &folder, bool mend)
{
    QString text;
    QTextStream out(&text);
    Run result;
    result.status = checkWordLists(folder.path(), mend, out);
    result.lines = text.split(u'\n', Qt::SkipEmptyParts);
    return result;
}

// The shipped 5-letter list with line 11 given another klik, and line 12
// naming a pair that is not the word's.
QByteArray brokenFive(const AppFolder &folder)
{
    // Splitting at LF leaves the CR at the end of each line. The replacements below therefore
    // bring their own CR, and join() puts the LF back; without it they would be a line end fault
    // as well.
    QList<QByteArray> lines = folder.read(QStringLiteral("Data/5quelp.txt")).split('\n');
    lines[10] = "vrouw|vr|ou|w|3\r";
    // tr + au + w gives "trauw", not "trouw". Nothing in the line tells which part is wrong, so
    // mending has to leave it.
    lines[11] = "trouw|tr|au|w|1\r";
    return lines.join('\n');
}

QStringList entries(const AppFolder &folder)
{
    // The names come sorted, so tests can compare the whole list and notice any extra backup.
    // Without QDir::System a link to nothing is not listed; contents() does ask for those.
    return QDir(folder.file(QStringLiteral("Data"))).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

// Every name in `folder` with what stands there: a link's target, or a file's mode and bytes.
QString contents(const QString &folder)
{
    QString all;
    for (const QString &name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = folder + QLatin1Char('/') + name;
        struct stat st;
        // lstat() looks at the link itself. stat() would follow it, and a link swapped for a copy
        // of its target could go unnoticed.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        // Octal with the file type included, so a regular file of mode 0640 shows as 100640 and a
        // change of kind shows as well as a change of permission.
        all += name + QStringLiteral(" mode %1 ").arg(st.st_mode, 0, 8);
        QFile file(path);
        // Just a regular file is opened: opening a FIFO for reading would wait for a writer that
        // never comes. A folder, FIFO or socket is recorded by name and mode alone.
        if (S_ISLNK(st.st_mode))
            all += QStringLiteral("link to ") + QFile::symLinkTarget(path);
        else if (S_ISREG(st.st_mode) && file.open(QIODevice::ReadOnly))
            all += QString::fromLatin1(file.readAll().toHex());
        all += QLatin1Char('\n');
    }
    return all;
}

int modeOf(const QString &path)
{
    struct stat st;
    // The mask drops the file type and keeps the permission bits. A missing path gives -1, which
    // no real mode equals.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The lines of `run` about one list.
QStringList about(const QString &list, const QStringList &lines)
{
    // A message has the list's name followed by a colon, or by a comma and a line number.
    // Requiring one of the two keeps out names that merely begin the same, such as
    // "6quelp.txt.bak"; escape() makes the dot match a dot alone.
    return lines.filter(
        QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(list) + QStringLiteral("[:,]")));
}

} // namespace

// `quelp --controleer` and `--herstel` on a folder of lists: what they print,
// what they return, and what they leave on disk.
class TestControleerLijsten : public QObject
{
    Q_OBJECT

private slots:
    void shippedListsAreInOrder();
    void faultsAreNamedAndNothingIsWritten();
    void mendingKeepsABackupAndLeavesWhatItCannotMend();
    void anExistingBackupIsKept();
    void theFolderIsNamed_data();
    void theFolderIsNamed();
    void whatIsNoListIsNamedAndLeftAlone_data();
    void whatIsNoListIsNamedAndLeftAlone();
    void mendingWritesOnlyWhereItShould_data();
    void mendingWritesOnlyWhereItShould();
    void rootMendsAsTheOwner_data();
    void rootMendsAsTheOwner();
    void mendingRemovesOnlyItsOwnLeftovers();
    void aScreenfulOfFaultsPerList();
    void oneFaultMoreThanAScreenful();
    void aShortListIsANoteNotAFault();
};

void TestControleerLijsten::shippedListsAreInOrder()
{
    AppFolder folder;
    folder.copyShipped(QStringLiteral("Data"));
    const Run result = run(folder, false);
    QCOMPARE(result.lines, (QStringList{
                               "Data/5quelp.txt: 86 regels, in orde.",
                               "Data/6quelp.txt: 107 regels, in orde.",
                               "Data/7quelp.txt: 213 regels, in orde.",
                               "De drie woordenlijsten zijn in orde.",
                           }));
    QCOMPARE(result.status, 0);
    // With nothing to mend, mending writes nothing.
    QCOMPARE(run(folder, true).status, 0);
    // The full listing shows that mending sound lists left no backup or temporary file beside
    // them.
    QCOMPARE(entries(folder),
             (QStringList{"5quelp.txt", "6quelp.txt", "7quelp.txt", "Help.txt", "scores1.dat", "uitspraak.txt"}));
}

void TestControleerLijsten::faultsAreNamedAndNothingIsWritten()
{
    AppFolder folder;
    folder.copyShipped(QStringLiteral("Data"));
    const QByteArray five = brokenFive(folder);
    // Taking out the CR damages all 107 line ends at once, which must still be reported as one
    // fault, not 107.
    const QByteArray six = folder.read(QStringLiteral("Data/6quelp.txt")).replace("\r\n", "\n");
    folder.write(QStringLiteral("Data/5quelp.txt"), five);
    folder.write(QStringLiteral("Data/6quelp.txt"), six);
    folder.remove(QStringLiteral("Data/7quelp.txt"));
    // The file has to be gone first, since a folder cannot be made under a name that is in use.
    QDir().mkpath(folder.file(QStringLiteral("Data/7quelp.txt")));

    const Run result = run(folder, false);
    // The lists are reported in order of word length. The total is two faults in the first list,
    // one for all line ends of the second and one for the folder: 4, of which the sound number and
    // the line ends are the 2 that mending can put right.
    QCOMPARE(result.lines,
             (QStringList{
                 "Data/5quelp.txt, regel 11: het klanknummer is 3, maar de klank \"ou\" staat op plaats 2 van de rij "
                 "(herstelbaar)",
                 "Data/5quelp.txt, regel 12: begin \"tr\", klank \"au\" en eind \"w\" vormen samen niet het woord "
                 "\"trouw\"",
                 "Data/6quelp.txt, regel 1: de regel eindigt op LF in plaats van CR LF, net als 106 andere regels "
                 "(herstelbaar)",
                 "Data/7quelp.txt: het is een map, geen gewoon bestand",
                 "4 fouten gevonden; 2 daarvan kan quelp --herstel verbeteren.",
             }));
    QCOMPARE(result.status, 1);
    QCOMPARE(folder.read(QStringLiteral("Data/5quelp.txt")), five);
    QCOMPARE(folder.read(QStringLiteral("Data/6quelp.txt")), six);
}

void TestControleerLijsten::mendingKeepsABackupAndLeavesWhatItCannotMend()
{
    AppFolder folder;
    folder.copyShipped(QStringLiteral("Data"));
    // The shipped bytes are read before the damage, because they are the measure for the mended
    // lists further down.
    const QByteArray shippedFive = folder.read(QStringLiteral("Data/5quelp.txt"));
    const QByteArray shippedSix = folder.read(QStringLiteral("Data/6quelp.txt"));
    const QByteArray five = brokenFive(folder);
    const QByteArray six = QByteArray(shippedSix).replace("\r\n", "\n");
    folder.write(QStringLiteral("Data/5quelp.txt"), five);
    folder.write(QStringLiteral("Data/6quelp.txt"), six);

    const Run result = run(folder, true);
    // A list with faults left gets its count and then those faults; a list mended in full gets its
    // count and then the line that it is in order. The closing total counts just what remains: 3
    // faults found, 2 mended, 1 left, and so status 1.
    QCOMPARE(result.lines,
             (QStringList{
                 "Data/5quelp.txt: 1 van 2 fouten verbeterd; het oude bestand is bewaard als 5quelp.txt.bak.",
                 "Data/5quelp.txt, regel 12: begin \"tr\", klank \"au\" en eind \"w\" vormen samen niet het woord "
                 "\"trouw\"",
                 "Data/6quelp.txt: 1 van 1 fout verbeterd; het oude bestand is bewaard als 6quelp.txt.bak.",
                 "Data/6quelp.txt: 107 regels, in orde.",
                 "Data/7quelp.txt: 213 regels, in orde.",
                 "1 fout gevonden.",
             }));
    QCOMPARE(result.status, 1);
    QCOMPARE(folder.read(QStringLiteral("Data/5quelp.txt.bak")), five);
    QCOMPARE(folder.read(QStringLiteral("Data/6quelp.txt.bak")), six);
    QCOMPARE(folder.read(QStringLiteral("Data/6quelp.txt")), shippedSix);
    QList<QByteArray> expectedFive = shippedFive.split('\n');
    expectedFive[11] = "trouw|tr|au|w|1\r";
    QCOMPARE(folder.read(QStringLiteral("Data/5quelp.txt")), expectedFive.join('\n'));

    // A second run finds only the line it cannot mend, and keeps no new backup.
    const Run again = run(folder, true);
    QCOMPARE(again.lines.first(),
             "Data/5quelp.txt, regel 12: begin \"tr\", klank \"au\" en eind \"w\" vormen samen niet het woord "
             "\"trouw\"");
    QCOMPARE(again.status, 1);
    // No "5quelp.txt.bak.1" here: the second run had a fault but nothing it could mend, so it did
    // not rewrite the list or copy it again.
    QCOMPARE(entries(folder), (QStringList{"5quelp.txt", "5quelp.txt.bak", "6quelp.txt", "6quelp.txt.bak", "7quelp.txt",
                                           "Help.txt", "scores1.dat", "uitspraak.txt"}));
}

void TestControleerLijsten::anExistingBackupIsKept()
{
    AppFolder folder;
    folder.copyShipped(QStringLiteral("Data"));
    const QByteArray six = folder.read(QStringLiteral("Data/6quelp.txt")).replace("\r\n", "\n");
    folder.write(QStringLiteral("Data/6quelp.txt"), six);
    folder.write(QStringLiteral("Data/6quelp.txt.bak"), "last week's list");
    // With ".bak" and ".bak.1" both taken, the first free name is ".bak.2". Overwriting either
    // would lose an older list.
    folder.write(QStringLiteral("Data/6quelp.txt.bak.1"), "the week before");

    const Run result = run(folder, true);
    QCOMPARE(result.lines.value(1),
             "Data/6quelp.txt: 1 van 1 fout verbeterd; het oude bestand is bewaard als 6quelp.txt.bak.2.");
    // The one fault was mended and none is left, so the run counts as a success, unlike a check
    // that finds the same fault.
    QCOMPARE(result.status, 0);
    QCOMPARE(folder.read(QStringLiteral("Data/6quelp.txt.bak")), QByteArray("last week's list"));
    QCOMPARE(folder.read(QStringLiteral("Data/6quelp.txt.bak.1")), QByteArray("the week before"));
    QCOMPARE(folder.read(QStringLiteral("Data/6quelp.txt.bak.2")), six);
}

void TestControleerLijsten::theFolderIsNamed_data()
{
    QTest::addColumn<QString>("chosen"); // the folder the game plays from
    QTest::addColumn<QString>("userDir");
    QTest::addColumn<QString>("line");

    QTest::newRow("a class folder") << "/home/juf/klas"
                                    << "/home/juf/.local/share/Quelp"
                                    << "Quelp speelt met de woordenlijsten in \"/home/juf/klas/Data\".";
    QTest::newRow("the user's folder")
        << "/home/juf/.local/share/Quelp"
        << "/home/juf/.local/share/Quelp"
        << "Quelp speelt met de woordenlijsten in \"/home/juf/.local/share/Quelp/Data\".";
    QTest::newRow("the shipped lists")
        << "/usr/lib/quelp"
        << "/home/juf/.local/share/Quelp"
        << "Quelp speelt met de woordenlijsten die bij het spel horen, in \"/usr/lib/quelp/Data\". Eigen lijsten zet u "
           "in \"/home/juf/.local/share/Quelp/Data\".";
    // Without a user's folder there is no place to advise, so the second sentence of the row above
    // falls away.
    QTest::newRow("the shipped lists, no user's folder")
        << "/usr/lib/quelp" << QString()
        << "Quelp speelt met de woordenlijsten die bij het spel horen, in \"/usr/lib/quelp/Data\".";
}

void TestControleerLijsten::theFolderIsNamed()
{
    QFETCH(QString, chosen);
    QFETCH(QString, userDir);
    QFETCH(QString, line);
    FixedFolders folders;
    // The rows that choose this same folder expect the wording for the shipped lists; any other
    // choice in the table is named as it stands.
    folders.appDir = QStringLiteral("/usr/lib/quelp");
    folders.workDir = QStringLiteral("/home/juf/klas");
    folders.userDir = userDir;
    QCOMPARE(wordListFolderText(folders, chosen), line);
}

// What a test row puts in place of the 6-letter list.
enum class InPlace { LinkToAList, LinkToNothing, Folder, Fifo, Socket, TooLarge, Missing };

void TestControleerLijsten::whatIsNoListIsNamedAndLeftAlone_data()
{
    QTest::addColumn<InPlace>("inPlace");
    QTest::addColumn<QString>("named");

    // The game plays a list behind a link, so it is checked; only mending stops at it.
    QTest::newRow("a link to another user's list")
        << InPlace::LinkToAList
        << "de lijst is een koppeling (symbolische link), en quelp verandert niets achter een koppeling; de lijst is "
           "niet veranderd.";
    // The same words as for a missing file in the last row: a link counts by what it leads to, and
    // here that is nothing.
    QTest::newRow("a link to nothing") << InPlace::LinkToNothing << "het bestand is er niet";
    QTest::newRow("a folder") << InPlace::Folder << "het is een map, geen gewoon bestand";
    QTest::newRow("a FIFO") << InPlace::Fifo << "het is een FIFO of een apparaat, geen gewoon bestand";
    QTest::newRow("a socket") << InPlace::Socket << "het is een socket, geen gewoon bestand";
    QTest::newRow("one byte more than a list holds")
        << InPlace::TooLarge << "het bestand is groter dan 1048576 bytes; zo groot is geen woordenlijst";
    QTest::newRow("nothing") << InPlace::Missing << "het bestand is er niet";
}

// Checking and mending read only a regular file: whatever else stands in a
// list's place is named, and neither it nor anything behind it is written.
void TestControleerLijsten::whatIsNoListIsNamedAndLeftAlone()
{
    QFETCH(InPlace, inPlace);
    QFETCH(QString, named);

    AppFolder folder;
    folder.copyShipped(QStringLiteral("Data"));
    QTemporaryDir outside;
    const QString list = folder.file(QStringLiteral("Data/6quelp.txt"));
    // Another user's list, with LF line ends that --herstel would mend.
    const QString theirs = outside.filePath(QStringLiteral("lijst.txt"));
    folder.write(QStringLiteral("Data/6quelp.txt"),
                 folder.read(QStringLiteral("Data/6quelp.txt")).replace("\r\n", "\n"));
    // Moving the list out leaves its name in Data free for whatever the row puts there, and gives
    // the link row a real list to point at.
    QVERIFY(QFile::rename(list, theirs));
    QCOMPARE(::chmod(QFile::encodeName(theirs).constData(), 0640), 0);
    switch (inPlace) {
    case InPlace::LinkToAList:
        QVERIFY(QFile::link(theirs, list));
        break;
    case InPlace::LinkToNothing:
        // The target is never made by the test. If something wrote through the link, "nieuw.txt"
        // would turn up in the snapshot of the outside folder.
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("nieuw.txt")), list));
        break;
    case InPlace::Folder:
        QVERIFY(QDir().mkpath(list));
        break;
    case InPlace::Fifo:
        // Nobody writes to this FIFO, so a plain open for reading would block and the test would
        // hang instead of fail.
        QCOMPARE(::mkfifo(QFile::encodeName(list).constData(), 0644), 0);
        break;
    case InPlace::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // The empty braces set the whole address to zero. With the strict "smaller than" below, at
        // least one zero byte remains after the copied path to end it.
        struct sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(list);
        QVERIFY(fd >= 0 && size_t(name.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        // bind() is what makes the socket's name on disk. Closing the descriptor afterwards does
        // not remove that name, so the socket still stands in the list's place during the runs.
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        ::close(fd);
        break;
    }
    case InPlace::TooLarge:
        // The line is 17 bytes with its CR LF, and 17 × 61681 = 1048577, one above the limit of
        // 1048576. The content is otherwise repeated list lines, so the size is what gets it
        // refused.
        folder.write(QStringLiteral("Data/6quelp.txt"),
                     QByteArray("trein|tr|ei|n|4\r\n").repeated(61681)); // 1048577 bytes
        break;
    case InPlace::Missing:
        break;
    }
    // Taken once the row's object is in place, so that the comparisons below see what the runs did
    // and not the preparation.
    const QString dataBefore = contents(folder.file(QStringLiteral("Data")));
    const QString outsideBefore = contents(outside.path());

    // Checking goes first and mending second on the same folder, with the snapshots compared after
    // both. A check that changed something would be caught before mending starts.
    for (const bool mend : {false, true}) {
        const Run result = run(folder, mend);
        const QStringList lines = about(QStringLiteral("Data/6quelp.txt"), result.lines);
        if (inPlace == InPlace::LinkToAList) {
            // Checked like any list: its LF line ends are faults to mend.
            QVERIFY2(lines.last().contains(QStringLiteral("(herstelbaar)")), qPrintable(lines.join(QLatin1Char(0x0a))));
            // The refusal to write behind a link belongs to mending alone: it must be the first
            // line when `mend` is true and must not be there when it is false. Comparing the
            // outcome with `mend` tests both.
            QCOMPARE(lines.first() == QStringLiteral("Data/6quelp.txt: ") + named, mend);
        } else {
            // Exactly one line: what cannot be read as a list gives no faults per line besides.
            QCOMPARE(lines, QStringList{QStringLiteral("Data/6quelp.txt: ") + named});
        }
        QCOMPARE(result.status, 1);
        QCOMPARE(contents(folder.file(QStringLiteral("Data"))), dataBefore);
        QCOMPARE(contents(outside.path()), outsideBefore);
    }
}

// What --herstel meets on its way to a mended list.
enum class Mending { BackupIsALink, BackupIsALinkToNothing, ReadOnlyList, WouldOutgrowTheLimit };

void TestControleerLijsten::mendingWritesOnlyWhereItShould_data()
{
    QTest::addColumn<Mending>("mending");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("backup"); // empty: none is made, and the list stays as it was

    const QString taken = QStringLiteral("Data/6quelp.txt: 1 van 1 fout verbeterd; het oude bestand is bewaard als "
                                         "6quelp.txt.bak.1.");
    QTest::newRow("a link where the backup would go") << Mending::BackupIsALink << taken << "6quelp.txt.bak.1";
    // A test that follows links would call this name free, and writing the backup there would
    // create the link's target outside the folder. The name has to count as taken all the same.
    QTest::newRow("a link to nothing where the backup would go")
        << Mending::BackupIsALinkToNothing << taken << "6quelp.txt.bak.1";
    QTest::newRow("a read-only list")
        << Mending::ReadOnlyList
        << "Data/6quelp.txt: de lijst mag niet veranderd worden (het bestand of de map is alleen te lezen); de lijst "
           "is niet veranderd."
        << "";
    // The limit holds for the result too. A mended list above it would be refused at the next
    // reading, so the smaller list with its faults is kept.
    QTest::newRow("a list that would grow past what a list holds")
        << Mending::WouldOutgrowTheLimit
        << "Data/6quelp.txt: de verbeterde lijst zou groter worden dan 1048576 bytes, en zo groot is geen woordenlijst; "
           "de lijst is niet veranderd."
        << "";
}

void TestControleerLijsten::mendingWritesOnlyWhereItShould()
{
    QFETCH(Mending, mending);
    QFETCH(QString, said);
    QFETCH(QString, backup);
    // Root may write a read-only file: that row runs as another user.
    if (mending == Mending::ReadOnlyList && canRunAsNobody()) {
        QString output;
        QVERIFY2(passesAsNobody(&output), qPrintable(output));
        return;
    }

    AppFolder folder;
    folder.copyShipped(QStringLiteral("Data"));
    QTemporaryDir outside;
    const QByteArray shippedSix = folder.read(QStringLiteral("Data/6quelp.txt"));
    QByteArray six = QByteArray(shippedSix).replace("\r\n", "\n");
    if (mending == Mending::WouldOutgrowTheLimit) {
        // As many copies as stay within the limit with LF; CR LF takes it past.
        const QByteArray once = six;
        // Whole-number division gives the most copies that fit. What is left over is less than one
        // copy, while the missing CRs add 107 bytes per copy; the next line makes sure that this
        // sum really passes the limit.
        six = once.repeated(1048576 / once.size());
        QVERIFY(six.size() + six.count('\n') > 1048576);
    }
    const QString list = folder.file(QStringLiteral("Data/6quelp.txt"));
    folder.write(QStringLiteral("Data/6quelp.txt"), six);
    QCOMPARE(::chmod(QFile::encodeName(list).constData(), mending == Mending::ReadOnlyList ? 0444 : 0640), 0);
    const QString secret = outside.filePath(QStringLiteral("prive.txt"));
    QFile secretFile(secret);
    QVERIFY(secretFile.open(QIODevice::WriteOnly));
    secretFile.write("niet voor de klas");
    secretFile.close();
    // The backup's first choice of name is now a link to a file outside Data. A copy written
    // through it would replace the text in "prive.txt", which the outside snapshot would show.
    if (mending == Mending::BackupIsALink)
        QVERIFY(QFile::link(secret, list + QStringLiteral(".bak")));
    if (mending == Mending::BackupIsALinkToNothing)
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("nieuw.txt")), list + QStringLiteral(".bak")));
    // Taken after the links are made, so that they belong to the starting state and the backup is
    // the one name that may be added.
    const QStringList before = entries(folder);
    const QString outsideBefore = contents(outside.path());
    const int listMode = modeOf(list);

    // Twice: a list left as it was gets no backup the second time either.
    for (int round = 1; round <= 2; ++round) {
        const Run result = run(folder, true);
        const QStringList lines = about(QStringLiteral("Data/6quelp.txt"), result.lines);
        // Where no backup is made the list still has its fault, so round 2 must say the same as
        // round 1. Where one was made, the list is sound by round 2 and gets just the line that it
        // is in order.
        if (backup.isEmpty() || round == 1)
            QCOMPARE(lines.value(0), said);
        else
            QCOMPARE(lines, QStringList{QStringLiteral("Data/6quelp.txt: 107 regels, in orde.")});
    }
    QCOMPARE(contents(outside.path()), outsideBefore);
    QCOMPARE(modeOf(list), listMode);
    if (backup.isEmpty()) {
        QCOMPARE(entries(folder), before);
        QCOMPARE(folder.read(QStringLiteral("Data/6quelp.txt")), six);
    } else {
        // The backup is added at the end and then sorted into place. Plain sorting gives the same
        // order as entries() for these names: digits come first, and "Help.txt" stands before the
        // lower-case names either way.
        QStringList expected = before + QStringList{backup};
        expected.sort();
        QCOMPARE(entries(folder), expected);
        QCOMPARE(folder.read(QStringLiteral("Data/6quelp.txt")), shippedSix);
        QCOMPARE(folder.read(QStringLiteral("Data/") + backup), six);
        // The backup takes over the list's mode. With a wider one, the old copy could be read by
        // people who may not read the list.
        QCOMPARE(modeOf(folder.file(QStringLiteral("Data/") + backup)), listMode);
    }
}

void TestControleerLijsten::rootMendsAsTheOwner_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("mended");
    QTest::newRow("a teacher's 0640 list") << 0640 << true;
    QTest::newRow("a group's 0664 list") << 0664 << true;
    QTest::newRow("a list without write for its owner, 0444") << 0444 << false;
}

// Root mending a teacher's list leaves the list and its backup the
// teacher's, with the list's group and mode; a list its owner may not write
// is left alone, though root could write it.
void TestControleerLijsten::rootMendsAsTheOwner()
{
    QFETCH(int, mode);
    QFETCH(bool, mended);
    // Giving a file to another user takes root, so without it the rows cannot be prepared and are
    // skipped, not failed.
    if (::geteuid() != 0)
        QSKIP("needs root");
    AppFolder folder;
    folder.copyShipped(QStringLiteral("Data"));
    const QByteArray six = QByteArray(folder.read(QStringLiteral("Data/6quelp.txt"))).replace("\r\n", "\n");
    const QString list = folder.file(QStringLiteral("Data/6quelp.txt"));
    folder.write(QStringLiteral("Data/6quelp.txt"), six);
    const gid_t group = 100; // "users" on Debian; any group but root's shows
    // Neither the owner nor the group is root's, so a file that root made anew and did not hand
    // over would show as 0:0.
    QCOMPARE(::chown(QFile::encodeName(list).constData(), nobodyUid(), group), 0);
    QCOMPARE(::chmod(QFile::encodeName(list).constData(), mode_t(mode)), 0);
    // Puts owner, group and mode in one string, ending for instance in ":100 0640", so that one
    // comparison covers all three. A missing file gives "nothing", which makes a missing backup
    // fail with a readable message.
    const auto owner = [](const QString &path) {
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return QStringLiteral("nothing");
        return QStringLiteral("%1:%2 %3").arg(st.st_uid).arg(st.st_gid).arg(st.st_mode & 07777, 4, 8, QLatin1Char('0'));
    };
    const QString before = owner(list);

    const Run result = run(folder, true);
    const QStringList lines = about(QStringLiteral("Data/6quelp.txt"), result.lines);
    // Holds for both outcomes: a mended list is handed back to its owner with its old mode, and a
    // refused one was not touched.
    QCOMPARE(owner(list), before);
    if (mended) {
        QVERIFY2(lines.value(0).contains(QStringLiteral("bewaard als 6quelp.txt.bak")), qPrintable(lines.join('\n')));
        QCOMPARE(owner(list + QStringLiteral(".bak")), before);
        QCOMPARE(folder.read(QStringLiteral("Data/6quelp.txt.bak")), six);
    } else {
        QVERIFY2(lines.value(0).contains(QStringLiteral("mag niet veranderd worden")), qPrintable(lines.join('\n')));
        QCOMPARE(folder.read(QStringLiteral("Data/6quelp.txt")), six);
        QVERIFY(!QFile::exists(list + QStringLiteral(".bak")));
    }
}

// A mending killed between naming its new list and putting it in place leaves
// a temporary of the program's own; the next --herstel removes it once it is
// old, and leaves every copy a teacher named.
void TestControleerLijsten::mendingRemovesOnlyItsOwnLeftovers()
{
    AppFolder folder;
    folder.copyShipped(QStringLiteral("Data"));
    // Copies with all sorts of endings, among them a random-looking one of six characters. An
    // ending that merely looks temporary is no reason to remove a file.
    const QStringList teachers{"5quelp.txt.backup", "5quelp.txt.kopie1", "5quelp.txt.maart1", "5quelp.txt.orig",
                               "5quelp.txt.Ab12Cd"};
    // The "~quelp~" in the middle is what sets this name apart from the copies above.
    const QString leftover = QStringLiteral("5quelp.txt.~quelp~Ab12Cd34");
    for (const QString &name : teachers + QStringList{leftover}) {
        folder.write(QStringLiteral("Data/") + name, "vrouw|vr|ou|w|2\n");
        // The two entries are the time of last access and of last change, both 86400 seconds, one
        // day, back. This comes after the write, which would set the time of change to now again.
        struct timeval dayAgo[2] = {{time(nullptr) - 86400, 0}, {time(nullptr) - 86400, 0}};
        QCOMPARE(::utimes(QFile::encodeName(folder.file(QStringLiteral("Data/") + name)).constData(), dayAgo), 0);
    }
    // The shipped lists have nothing to mend, so the clearing up must happen even when no list is
    // rewritten.
    run(folder, true);
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("Data/") + leftover)));
    for (const QString &name : teachers)
        QVERIFY2(QFile::exists(folder.file(QStringLiteral("Data/") + name)), qPrintable(name));
}

// A list of garbage gives a screenful of faults, and how many more; what it
// quotes never sends a control byte to the terminal.
void TestControleerLijsten::aScreenfulOfFaultsPerList()
{
    AppFolder folder;
    folder.copyShipped(QStringLiteral("Data"));
    // A fixed seed gives the same garbage in each run, so a failure can be repeated.
    QRandomGenerator random(22);
    // 1 << 20 is 1048576, exactly the limit, so the list is read and not refused for its size. It
    // is also a multiple of 4, so filling it as 32-bit numbers leaves no byte unset.
    QByteArray garbage(1 << 20, Qt::Uninitialized);
    random.fillRange(reinterpret_cast<quint32 *>(garbage.data()), garbage.size() / 4);
    folder.write(QStringLiteral("Data/5quelp.txt"), garbage);

    QString text;
    QTextStream out(&text);
    // Called directly and not through run(), because the loop at the end needs the whole text,
    // character by character.
    QCOMPARE(checkWordLists(folder.path(), false, out), 1);
    const QStringList lines = about(QStringLiteral("Data/5quelp.txt"), text.split(u'\n', Qt::SkipEmptyParts));
    // Twenty faults, how many more, and the note on the lines the game never draws.
    QCOMPARE(lines.size(), 22);
    QVERIFY2(
        QRegularExpression(QStringLiteral("^Data/5quelp.txt: en nog \\d+ fouten, die hier niet getoond worden\\.$"))
            .match(lines[20])
            .hasMatch(),
        qPrintable(lines[20]));
    QVERIFY(lines[21].startsWith(QStringLiteral("Data/5quelp.txt: let op")));
    // Line ends aside, nothing below 0x20 may appear, nor anything from 0x7F up to 0x9F, the
    // second range of control codes. An escape, 0x1B, fails; an "é", 0xE9, passes. The message
    // gives the offending code in hexadecimal.
    for (const QChar c : text)
        QVERIFY2(c == u'\n' || (c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() > 0x9F)),
                 qPrintable(QString::number(c.unicode(), 16)));
}

void TestControleerLijsten::oneFaultMoreThanAScreenful()
{
    AppFolder folder;
    folder.copyShipped(QStringLiteral("Data"));
    QList<QByteArray> lines = folder.read(QStringLiteral("Data/5quelp.txt")).split('\n');
    // Keeps each line up to and including its last bar and puts "x" where the number was: one
    // fault a line, 21 in all, with the line ends still CR LF.
    for (int i = 0; i < 21; ++i)
        lines[i] = lines[i].left(lines[i].lastIndexOf('|') + 1) + "x\r";
    folder.write(QStringLiteral("Data/5quelp.txt"), lines.join('\n'));

    QString text;
    QTextStream out(&text);
    QCOMPARE(checkWordLists(folder.path(), false, out), 1);
    const QStringList shown = about(QStringLiteral("Data/5quelp.txt"), text.split(u'\n', Qt::SkipEmptyParts));
    // Twenty faults and one closing line. With a single fault left over, that line has to use the
    // singular, "1 fout" and "wordt".
    QCOMPARE(shown.size(), 21);
    QCOMPARE(shown.last(), QStringLiteral("Data/5quelp.txt: en nog 1 fout, die hier niet getoond wordt."));
}

void TestControleerLijsten::aShortListIsANoteNotAFault()
{
    // A teacher's weekly list of twelve words.
    AppFolder folder;
    folder.copyShipped(QStringLiteral("Data"));
    // join() puts an LF between the twelve lines but not after the last, which still ends in its
    // CR. The added LF completes that line end, so the short list has no fault of its own.
    const QByteArray twelve = folder.read(QStringLiteral("Data/5quelp.txt")).split('\n').first(12).join('\n') + '\n';
    folder.write(QStringLiteral("Data/5quelp.txt"), twelve);

    // Mending must treat the note as the check does: it is printed, but it does not count as a
    // fault, raise the status or cause a rewrite.
    for (const bool mend : {false, true}) {
        const Run result = run(folder, mend);
        QCOMPARE(result.lines, (QStringList{
                                   "Data/5quelp.txt: 12 regels, in orde.",
                                   "Data/5quelp.txt: let op, een korte lijst: 12 woorden, waar het spel er 86 kan "
                                   "gebruiken; het spel herhaalt ze, elk even vaak.",
                                   "Data/6quelp.txt: 107 regels, in orde.",
                                   "Data/7quelp.txt: 213 regels, in orde.",
                                   "De drie woordenlijsten zijn in orde.",
                               }));
        QCOMPARE(result.status, 0);
    }
    QCOMPARE(folder.read(QStringLiteral("Data/5quelp.txt")), twelve);
    QCOMPARE(entries(folder),
             (QStringList{"5quelp.txt", "6quelp.txt", "7quelp.txt", "Help.txt", "scores1.dat", "uitspraak.txt"}));
}

// Makes a main() with a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestControleerLijsten)
#include "tst_controleerlijsten.moc"
