/*
 * Exercises reading, saving and placing a top-ten score file against real files, links, FIFOs and
 * permission bits in temporary folders. Most tests set up what stands at the score path, call the
 * scores or ui functions, and then compare return values, bytes and modes with what was there
 * before. Tests of scores::ScoreFile follow a game's own order: construct it, read the table,
 * offer a score, save. The umask, the file size limit and the signal handler belong to the whole
 * process, so the tests that change them put them back. Expected warnings have to be announced
 * before the call that prints them.
 */
#include "appfolder.h"
#include "otheruser.h"
#include "scores/scorefile.h"
#include "system/datafile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using scores::ScoreTabel;

namespace {

const QString Score = QStringLiteral("Data/scores1.dat");

QByteArray emptyRows(int count)
{
    // A row is name, score and level, ended by CR LF. A full table has ten rows, so tests that
    // fill in one row themselves add emptyRows(9).
    return QByteArray("\"\",0,0\r\n").repeated(count);
}

// Fills row 1 alone, since the table's rows are counted from 1. Saved with "vriendje" and 3, the
// file starts with "vriendje",3,1.
ScoreTabel tableWith(const QString &name, double score)
{
    ScoreTabel t;
    t.Namen[1] = name;
    t.Scores[1] = score;
    t.Niveaus[1] = 1;
    return t;
}

// What stands where the score file should be, made by a test row.
enum class Standing { RegularFile, Missing, LinkToFile, LinkToNothing, Folder, Fifo };

// Puts `what` at `path`; a link points at `target`, which gets `targetBytes`.
void place(Standing what, const QString &path, const QString &target, const QByteArray &targetBytes)
{
    // Clears the name first, because link() and mkfifo() fail when something already stands there.
    // For a link this removes the link itself and leaves its target alone.
    QFile::remove(path);
    switch (what) {
    case Standing::RegularFile: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One real row and nine empty ones make the ten rows that a successful read reports.
        file.write(QByteArray("\"Anna\",7,1\r\n") + emptyRows(9));
        break;
    }
    case Standing::Missing:
        break;
    case Standing::LinkToFile: {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(targetBytes);
        file.close();
        QVERIFY(QFile::link(target, path));
        break;
    }
    // Makes the link alone and writes nothing to `target`, so it leads nowhere unless the caller
    // has created that file.
    case Standing::LinkToNothing:
        QVERIFY(QFile::link(target, path));
        break;
    case Standing::Folder:
        QVERIFY(QDir().mkpath(path));
        break;
    case Standing::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        break;
    }
}

// Uses lstat(), which looks at the link itself; stat() would follow it and report the target's
// type.
bool isLink(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Keeps the permission, setuid, setgid and sticky bits and drops the file type. It returns 0 when
// nothing stands there, which modesDecideThePlace() uses to check that no user's copy was made.
mode_t modeOf(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// What stands at `path`, and behind it when it is a link: its kind, mode and
// bytes, so a test can tell that nothing there was touched.
QString snapshot(const QString &path)
{
    struct stat st;
    const QByteArray name = QFile::encodeName(path);
    if (::lstat(name.constData(), &st) != 0)
        return QStringLiteral("nothing");
    // The mode is written in octal with its file type bits, so a file replaced by a folder shows
    // up even when the permissions are equal.
    QString shot = QStringLiteral("mode %1").arg(st.st_mode, 0, 8);
    // A link adds its target's snapshot by recursion, so a change behind the link shows too; a
    // link to a missing file ends in "nothing". Only regular files are opened, because opening a
    // FIFO for reading would wait for a writer.
    if (S_ISLNK(st.st_mode))
        shot += QStringLiteral(" link to ") + QFile::symLinkTarget(path) + QStringLiteral(": ") +
                snapshot(QFile::symLinkTarget(path));
    else if (S_ISREG(st.st_mode)) {
        QFile file(path);
        shot += file.open(QIODevice::ReadOnly) ? QStringLiteral(" bytes ") + QString::fromLatin1(file.readAll().toHex())
                                               : QStringLiteral(" unreadable");
    }
    return shot;
}

void setMode(const QString &path, mode_t mode)
{
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

// Sets the umask for the life of a test and puts the old one back.
class Umask
{
public:
    // umask() sets the new mask and returns the previous one, which the destructor needs.
    // Restoring it there also covers a test that returns early from a failed check.
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending. A new test therefore has to be declared here to run.
class TestScoreFile : public QObject
{
    Q_OBJECT

private slots:
    void readsOnlyARegularFile_data();
    void readsOnlyARegularFile();
    void saveNeverWritesThroughWhatStandsThere_data();
    void saveNeverWritesThroughWhatStandsThere();
    void saveKeepsTheModeOrTakesTheUmask_data();
    void saveKeepsTheModeOrTakesTheUmask();
    void failedSaveKeepsTheOldFile();
    void saveIntoMissingFolderFails();
    void canWriteIn();
    void chooseScoreFile_data();
    void chooseScoreFile();
    void modesDecideThePlace_data();
    void modesDecideThePlace();
    void nowhereToSaveKeepsTheTableInMemory();
    void linkAppearingDuringPlayMovesTheTopTen();
    void removeStaleSaves_data();
    void removeStaleSaves();
    void startOfPlayRemovesStaleSaves();
};

void TestScoreFile::readsOnlyARegularFile_data()
{
    QTest::addColumn<Standing>("standing");
    QTest::addColumn<int>("rows");
    // `rows` is the count that readScoreFile() should return: ten for the regular file, and 0 for
    // whatever else stands there.
    QTest::newRow("regular file") << Standing::RegularFile << 10;
    QTest::newRow("missing") << Standing::Missing << 0;
    QTest::newRow("link to a file") << Standing::LinkToFile << 0;
    QTest::newRow("link to nothing") << Standing::LinkToNothing << 0;
    QTest::newRow("folder") << Standing::Folder << 0;
    QTest::newRow("FIFO, read without waiting") << Standing::Fifo << 0;
}

void TestScoreFile::readsOnlyARegularFile()
{
    QFETCH(Standing, standing);
    QFETCH(int, rows);
    AppFolder app;
    place(standing, app.file(Score), app.file(QStringLiteral("prive.dat")), "\"Geheim\",99,3\r\n");
    // The table starts with a known row, so the test can tell that a refused read leaves the
    // caller's table as it was. With a regular file "Anna" replaces "blijft"; in the other cases
    // "blijft" has to survive.
    ScoreTabel t = tableWith(QStringLiteral("blijft"), 5);
    QCOMPARE(scores::readScoreFile(app.file(Score), t), rows);
    QCOMPARE(t.Namen[1], rows ? QStringLiteral("Anna") : QStringLiteral("blijft"));
}

void TestScoreFile::saveNeverWritesThroughWhatStandsThere_data()
{
    QTest::addColumn<Standing>("standing");
    QTest::newRow("link to a file") << Standing::LinkToFile;
    QTest::newRow("link to a missing file") << Standing::LinkToNothing;
    QTest::newRow("folder") << Standing::Folder;
    QTest::newRow("FIFO") << Standing::Fifo;
}

void TestScoreFile::saveNeverWritesThroughWhatStandsThere()
{
    QFETCH(Standing, standing);
    AppFolder app;
    const QString target = app.file(QStringLiteral("prive.dat"));
    place(standing, app.file(Score), target, "\"Geheim\",99,3\r\n");
    ::chmod(QFile::encodeName(target).constData(), 0600);
    // Taken after the target's mode is set, so that the comparison after the save covers the bytes
    // and mode behind a link as well as the link itself.
    const QString before = snapshot(app.file(Score));

    QVERIFY(!scores::saveScoreFile(app.file(Score), tableWith(QStringLiteral("vriendje"), 4)));
    // canSaveAt() has to give the same answer as the save itself, and asking must not change
    // anything either, since the snapshot is compared after both calls.
    QVERIFY(!ui::canSaveAt(app.file(Score)));
    QCOMPARE(snapshot(app.file(Score)), before);
    // Nothing is left beside it either.
    QCOMPARE(QDir(app.file(QStringLiteral("Data")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("scores1.dat")});
}

void TestScoreFile::saveKeepsTheModeOrTakesTheUmask_data()
{
    QTest::addColumn<int>("before"); // 0: no file yet
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("after");
    // A new file gets 0666 without the umask's bits: 022 leaves 0644, and 077 leaves 0600.
    QTest::newRow("new file, umask 022") << 0 << 022 << 0644;
    QTest::newRow("new file, umask 077") << 0 << 077 << 0600;
    QTest::newRow("private file stays private") << 0600 << 022 << 0600;
    // An existing file's mode wins over the umask: 0664 stays 0664 although 077 would take away
    // all group and other bits.
    QTest::newRow("group file stays a group file") << 0664 << 077 << 0664;
    // Of an existing mode just the read and write bits carry over: 0755 & 0666 is 0644.
    QTest::newRow("executable bits are dropped") << 0755 << 022 << 0644;
}

void TestScoreFile::saveKeepsTheModeOrTakesTheUmask()
{
    QFETCH(int, before);
    QFETCH(int, umask);
    QFETCH(int, after);
    AppFolder app;
    // The old file gets its exact mode through chmod(), which ignores the umask. With `before` at
    // 0 no file is made, so the save has to create one.
    if (before) {
        app.write(Score, emptyRows(10));
        setMode(app.file(Score), mode_t(before));
    }
    // This needs a named object: an unnamed temporary would be destroyed at the end of the
    // statement and put the old mask back before the save.
    const Umask mask(static_cast<mode_t>(umask));
    QVERIFY(scores::saveScoreFile(app.file(Score), tableWith(QStringLiteral("vriendje"), 3)));
    QCOMPARE(modeOf(app.file(Score)), mode_t(after));
    QVERIFY(app.read(Score).startsWith("\"vriendje\",3,1\r\n"));
}

void TestScoreFile::failedSaveKeepsTheOldFile()
{
    // A disk that fills up in the middle of a save: the file size limit makes
    // the write fail after a few bytes, as it does for root too.
    AppFolder folder;
    const QString path = folder.file(Score);
    const QByteArray old = QByteArray("\"oud\",5,1\r\n") + emptyRows(9);
    folder.write(Score, old);

    struct rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error that the save can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again without privileges. The
    // first row, "nieuw met een lange naam",9,1 with its line end, is 32 bytes, so a limit of 20
    // breaks the save off within that row.
    small.rlim_cur = 20;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved1 = scores::saveScoreFile(path, tableWith(QStringLiteral("nieuw met een lange naam"), 9));
    // Limit and handler go back before any check on the result, because a failing QVERIFY returns
    // from the test at once and would leave them changed for the tests after it.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!saved1);
    // The old bytes can survive only if the save does not overwrite the file in place. The folder
    // listing then shows that the half-written new file was cleared away as well.
    QCOMPARE(folder.read(Score), old);
    QCOMPARE(QDir(folder.file(QStringLiteral("Data"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("scores1.dat")});
}

void TestScoreFile::saveIntoMissingFolderFails()
{
    AppFolder folder;
    folder.remove(QStringLiteral("Data"));
    // Saving does not create the folder; that has to have happened when the place was chosen.
    QVERIFY(!scores::saveScoreFile(folder.file(Score), ScoreTabel()));
}

void TestScoreFile::canWriteIn()
{
    AppFolder folder;
    QVERIFY(ui::canWriteIn(folder.file(QStringLiteral("Data"))));
    // The question may not leave a trace: the folder is still empty after canWriteIn() has said
    // yes.
    QCOMPARE(QDir(folder.file(QStringLiteral("Data"))).entryList(QDir::Files | QDir::Hidden), QStringList());
    QVERIFY(!ui::canWriteIn(folder.file(QStringLiteral("Geen"))));
    folder.write(QStringLiteral("Bestand"), "x");
    QVERIFY(!ui::canWriteIn(folder.file(QStringLiteral("Bestand"))));
    // Root may write whatever the permission bits say, so the read-only folder can be checked only
    // as an ordinary user.
    if (geteuid() != 0) {
        QFile::setPermissions(folder.file(QStringLiteral("Data")), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(!ui::canWriteIn(folder.file(QStringLiteral("Data"))));
        QFile::setPermissions(folder.file(QStringLiteral("Data")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

void TestScoreFile::chooseScoreFile_data()
{
    QTest::addColumn<Standing>("standing"); // where the program's score file should be
    QTest::addColumn<bool>("dataFolder");
    QTest::addColumn<bool>("ownBefore");
    QTest::addColumn<bool>("besideProgram"); // chosen there, or in the user's folder
    QTest::addColumn<QByteArray>("content");

    const QByteArray shipped = QByteArray("\"Anna\",7,1\r\n") + emptyRows(9);
    const QByteArray own = "\"vriendje\",9,1\r\n";
    QTest::newRow("program folder writable") << Standing::RegularFile << true << false << true << shipped;
    // The place beside the program is chosen although there is no file yet, so `content` is empty:
    // the file comes with the first save.
    QTest::newRow("program folder writable, no file yet") << Standing::Missing << true << false << true << QByteArray();
    QTest::newRow("no Data folder") << Standing::Missing << false << false << false << QByteArray();
    QTest::newRow("no Data folder, own file kept") << Standing::Missing << false << true << false << own;
    // A link or anything but a regular file: the folder counts as unwritable,
    // and nothing behind it becomes part of the table.
    QTest::newRow("link to a file") << Standing::LinkToFile << true << false << false << QByteArray();
    QTest::newRow("link to a missing file") << Standing::LinkToNothing << true << false << false << QByteArray();
    QTest::newRow("folder") << Standing::Folder << true << false << false << QByteArray();
    QTest::newRow("FIFO") << Standing::Fifo << true << false << false << QByteArray();
}

void TestScoreFile::chooseScoreFile()
{
    QFETCH(Standing, standing);
    QFETCH(bool, dataFolder);
    QFETCH(bool, ownBefore);
    QFETCH(bool, besideProgram);
    QFETCH(QByteArray, content);

    AppFolder app;
    QTemporaryDir home;
    const QString userDir = home.filePath(QStringLiteral("share/Quelp"));
    const QString own = userDir + QStringLiteral("/scores1.dat");
    if (dataFolder)
        place(standing, app.file(Score), home.filePath(QStringLiteral("prive.dat")), "\"Geheim\",99,3\r\n");
    else
        app.remove(QStringLiteral("Data"));
    if (ownBefore) {
        QDir().mkpath(userDir);
        QFile file(own);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\"vriendje\",9,1\r\n");
    }
    const QString before = snapshot(app.file(Score));

    // The user's folder does not exist yet in the rows without `ownBefore`. As a save into a
    // missing folder fails, choosing that place has to create the folder for the save below to
    // succeed.
    const scores::ScorePlace place = scores::chooseScoreFile(app.path(), userDir);
    QCOMPARE(place.path, besideProgram ? app.file(Score) : own);
    // A problem text comes with every choice of the user's folder here, and with none of the
    // choices beside the program.
    QCOMPARE(place.problem.isEmpty(), besideProgram);
    QFile file(place.path);
    // A file that cannot be opened counts as empty bytes, which lets the rows without a file yet
    // share this comparison.
    QCOMPARE(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), content);
    // The file chosen takes a save, in the same format; what stands beside the
    // program is touched only when it is the file chosen.
    QVERIFY(scores::saveScoreFile(place.path, tableWith(QStringLiteral("vriendje"), 2)));
    ScoreTabel back;
    QCOMPARE(scores::readScoreFile(place.path, back), scores::Rows);
    // The save changes the snapshot beside the program exactly when that place was chosen, either
    // by creating the file or by replacing Anna's row. In the other cases it has to be identical,
    // including what stands behind a link.
    QCOMPARE(snapshot(app.file(Score)) == before, !besideProgram);
}

void TestScoreFile::modesDecideThePlace_data()
{
    QTest::addColumn<int>("dataMode");    // of the program's Data folder
    QTest::addColumn<int>("shippedMode"); // of its scores1.dat
    QTest::addColumn<int>("ownMode");     // of a user's copy made earlier; 0: none
    QTest::addColumn<int>("userMode");    // of the user's data folder's parent
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("told"); // a line on stderr says why

    QTest::newRow("all writable") << 0755 << 0644 << 0 << 0755 << "app" << false;
    // The folder would allow the file to be replaced, but the file's own read-only mode is
    // respected and the scores go to the user's copy. A warning tells why.
    QTest::newRow("read-only file in a writable folder") << 0755 << 0444 << 0 << 0755 << "own" << true;
    // With folder and file both read-only the user's copy is used without a warning.
    QTest::newRow("read-only installation") << 0555 << 0444 << 0 << 0755 << "own" << false;
    QTest::newRow("read-only installation, read-only copy made before")
        << 0555 << 0444 << 0444 << 0755 << "own" << false;
    // The parent is 0555, so share/Quelp cannot be created below it. With no place left the path
    // is empty and a warning is due.
    QTest::newRow("read-only installation, no place of the user's") << 0555 << 0444 << 0 << 0555 << "none" << true;
}

void TestScoreFile::modesDecideThePlace()
{
    // Root is not held back by mode bits, so the rows would prove nothing. The check is handed to
    // passesAsNobody(), whose output is shown if it fails.
    if (geteuid() == 0) {
        QString output;
        QVERIFY2(passesAsNobody(&output), qPrintable(output));
        return;
    }
    QFETCH(int, dataMode);
    QFETCH(int, shippedMode);
    QFETCH(int, ownMode);
    QFETCH(int, userMode);
    QFETCH(QString, chosen);
    QFETCH(bool, told);

    // Fixes the mode of a newly made user's copy at 0644, whatever umask the tests were started
    // with.
    const Umask mask(022);
    AppFolder app;
    QTemporaryDir home;
    const QByteArray shipped = QByteArray("\"Anna\",7,1\r\n") + emptyRows(9);
    app.write(Score, shipped);
    setMode(app.file(Score), mode_t(shippedMode));
    setMode(app.file(QStringLiteral("Data")), mode_t(dataMode));
    const QString userDir = home.filePath(QStringLiteral("share/Quelp"));
    if (ownMode) {
        QDir().mkpath(userDir);
        QFile own(userDir + QStringLiteral("/scores1.dat"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write(shipped);
        own.close();
        setMode(own.fileName(), mode_t(ownMode));
    }
    // Comes after the user's copy is made, because a parent of 0555 would keep share/Quelp from
    // being created.
    setMode(home.path(), mode_t(userMode));

    // Has to come before the constructor, which may print the line. An announced message that
    // never arrives fails the test, so this also proves that the warning is given.
    if (told)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^de top-10 kan niet bewaard")));
    // Turns any further warning into a failure, so the rows with `told` false prove silence and
    // the others prove that the line comes once.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    scores::ScoreFile file(app.path(), userDir);
    const QString own = userDir + QStringLiteral("/scores1.dat");
    QCOMPARE(file.path(), chosen == QLatin1String("app")   ? app.file(Score)
                          : chosen == QLatin1String("own") ? own
                                                           : QString());

    ScoreTabel t;
    QCOMPARE(file.read(t), chosen == QLatin1String("none") ? 0 : scores::Rows);
    // The offered 9 ranks above the shipped 7, which gives the order "vriendje", "Anna" expected
    // below.
    scores::offerScore(t, 9, 1, QStringLiteral("vriendje"));
    QCOMPARE(file.save(t), chosen != QLatin1String("none"));
    // The table saved (where there is a place) holds the new row above the
    // shipped one; a user's copy is the user's own to write, whatever the
    // shipped file's mode.
    ScoreTabel back;
    scores::readScoreFile(file.path(), back);
    // QStringList(2) is a list of two empty strings: with no path nothing is read back, and both
    // names stay empty.
    const QStringList saved = chosen == QLatin1String("none") ? QStringList(2) : QStringList{"vriendje", "Anna"};
    QCOMPARE((QStringList{back.Namen[1], back.Namen[2]}), saved);
    // A copy that was 0444 has to end as 0644 here, so an earlier read-only copy is made writable
    // for its owner. Without a user's copy modeOf() gives 0.
    QCOMPARE(modeOf(own), chosen == QLatin1String("own") ? mode_t(0644) : mode_t(0));
    QCOMPARE(app.read(Score) == shipped, chosen != QLatin1String("app"));
    // Entries cannot be deleted from a folder without write permission, so both folders get it
    // back before the clean-up.
    setMode(home.path(), 0755);
    setMode(app.file(QStringLiteral("Data")), 0755);
}

void TestScoreFile::nowhereToSaveKeepsTheTableInMemory()
{
    AppFolder app;
    app.remove(QStringLiteral("Data"));
    // The reason given as the constructor's third argument has to appear word for word in the
    // warning.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                           "geen map voor eigen gegevens \\(HOME is geen absoluut pad: \"thuis\"\\); "
                                           "de scores van dit spel worden niet bewaard$")));
    scores::ScoreFile file(app.path(), QString(), QStringLiteral("HOME is geen absoluut pad: \"thuis\""));
    // Set after the constructor, so the failed saves below may not repeat the warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QVERIFY(file.path().isEmpty());

    ScoreTabel t;
    // Each save reports failure, yet the next read() has to give back the table it was handed. The
    // rounds build 1, then 2, 1, then 3, 2, 1, so row 1 ends at 3 and row 3 at 1.
    for (int score = 1; score <= 3; ++score) {
        file.read(t);
        scores::offerScore(t, score, 1, QStringLiteral("vriendje"));
        QVERIFY(!file.save(t));
    }
    file.read(t);
    QCOMPARE(t.Scores[1], 3.0);
    QCOMPARE(t.Scores[3], 1.0);
}

void TestScoreFile::linkAppearingDuringPlayMovesTheTopTen()
{
    AppFolder app;
    QTemporaryDir home;
    const QString userDir = home.filePath(QStringLiteral("share/Quelp"));
    const QString target = home.filePath(QStringLiteral("prive.dat"));
    const QByteArray secret = "\"Geheim\",99,3\r\n";
    app.write(Score, emptyRows(10));
    scores::ScoreFile file(app.path(), userDir);
    QCOMPARE(file.path(), app.file(Score));
    QVERIFY(file.save(tableWith(QStringLiteral("vriendje"), 1)));

    // Someone else replaces the file by a link to a file of the player's.
    place(Standing::LinkToFile, app.file(Score), target, secret);
    // Stands for the table the game already has in memory. read() now refuses the link and returns
    // 0, so the row with 1 stays, and the offer of 2 goes above it.
    ScoreTabel t = tableWith(QStringLiteral("vriendje"), 1);
    QCOMPARE(file.read(t), 0);
    scores::offerScore(t, 2, 1, QStringLiteral("vriendje"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^de top-10 kan niet bewaard")));
    // The save succeeds because it moves to the user's folder when the old place is refused. From
    // then on path() names the new file, and the link and its target stay as they were.
    QVERIFY(file.save(t));

    QCOMPARE(file.path(), userDir + QStringLiteral("/scores1.dat"));
    QVERIFY(isLink(app.file(Score)));
    QFile behind(target);
    QVERIFY(behind.open(QIODevice::ReadOnly));
    QCOMPARE(behind.readAll(), secret);
    ScoreTabel back;
    QCOMPARE(file.read(back), scores::Rows);
    QCOMPARE(back.Scores[1], 2.0);
    QCOMPARE(back.Scores[2], 1.0);
    // An empty third row shows that the 99 from the linked file did not get into the table; it
    // holds 2 and 1 and nothing more.
    QCOMPARE(back.Namen[3], QString());
}

void TestScoreFile::removeStaleSaves_data()
{
    QTest::addColumn<QString>("base"); // the file whose leftovers are removed
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("old");
    QTest::addColumn<QString>("kind"); // "file", "link" or "folder"
    QTest::addColumn<bool>("removed");
    const QString score = QStringLiteral("scores1.dat");
    const QString record = QStringLiteral("oefeningen.csv");
    // A leftover is named after its base file, then .~quelp~ and eight letters or digits. Name,
    // age and type all have to fit, and the rows marked false below each break one of these
    // conditions.
    QTest::newRow("left by a save an hour ago") << score << "scores1.dat.~quelp~Ab12Cd34" << true << "file" << true;
    QTest::newRow("left by a record's cut-back")
        << record << "oefeningen.csv.~quelp~Ab12Cd34" << true << "file" << true;
    QTest::newRow("left by a lock's clock probe")
        << score << "scores1.dat.lock.~quelp~Ab12Cd34" << true << "file" << true;
    QTest::newRow("a save under way") << score << "scores1.dat.~quelp~Ab12Cd34" << false << "file" << false;
    QTest::newRow("seven letters") << score << "scores1.dat.~quelp~Ab12Cd3" << true << "file" << false;
    QTest::newRow("another file's leftover") << score << "scores2.dat.~quelp~Ab12Cd34" << true << "file" << false;
    QTest::newRow("a link") << score << "scores1.dat.~quelp~Ab12Cd34" << true << "link" << false;
    QTest::newRow("a folder") << score << "scores1.dat.~quelp~Ab12Cd34" << true << "folder" << false;
    // What a teacher or a player names a copy is never taken for a leftover,
    // however old and whatever it is called.
    for (const QString &base : {score, record}) {
        // Even ".Ab12Cd", which looks like a random ending, has to stay because it lacks the
        // ~quelp~ mark.
        for (const char *suffix : {".backup", ".kopie1", ".maart1", ".bak", ".orig", ".Ab12Cd", ".oud", "~"})
            QTest::addRow("%s%s of the teacher's", qPrintable(base), suffix)
                << base << base + QLatin1String(suffix) << true << "file" << false;
    }
}

void TestScoreFile::removeStaleSaves()
{
    QFETCH(QString, base);
    QFETCH(QString, name);
    QFETCH(bool, old);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    AppFolder app;
    const QString file = QStringLiteral("Data/") + base;
    app.write(file, emptyRows(10));
    const QString path = app.file(QStringLiteral("Data/") + name);
    if (kind == QLatin1String("file"))
        app.write(QStringLiteral("Data/") + name, emptyRows(10));
    else if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(app.file(file), path));
    else
        QVERIFY(QDir().mkpath(path));
    // An hour is well past the one minute passed below; a file left with its fresh time stands for
    // a save that is still running.
    if (old) {
        struct timeval hourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        // lutimes() sets the time of a link itself, where utimes() would follow it and age the
        // score file instead.
        QCOMPARE(::lutimes(QFile::encodeName(path).constData(), hourAgo), 0);
    }

    // The result is the number of files removed. The base file itself is not counted and has to
    // keep its bytes.
    QCOMPARE(ui::removeStaleSaves(app.file(file), std::chrono::minutes(1)), removed ? 1 : 0);
    struct stat st;
    // lstat() failing means the name is gone. The count below then allows the base file alone, or
    // the base file and the leftover that was kept.
    QCOMPARE(::lstat(QFile::encodeName(path).constData(), &st) != 0, removed);
    QCOMPARE(app.read(file), emptyRows(10));
    // Nothing else is left: the clock's probe goes at once.
    QCOMPARE(
        QDir(app.file(QStringLiteral("Data"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
        removed ? 1 : 2);
}

void TestScoreFile::startOfPlayRemovesStaleSaves()
{
    AppFolder app;
    app.write(Score, emptyRows(10));
    const QString leftover = QStringLiteral("Data/scores1.dat.~quelp~k3Lm9QzZ");
    app.write(leftover, QByteArray("\"Anna\",7,1\r\n") + emptyRows(9));
    struct timeval dayAgo[2] = {{time(nullptr) - 86400, 0}, {time(nullptr) - 86400, 0}};
    QCOMPARE(::utimes(QFile::encodeName(app.file(leftover)).constData(), dayAgo), 0);
    // Constructing the object is enough to clear the leftover; neither read() nor save() is
    // called.
    scores::ScoreFile file(app.path(), QString());
    QCOMPARE(QDir(app.file(QStringLiteral("Data"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("scores1.dat")});
}

// Supplies a main() with a QCoreApplication, so no display is needed. The moc file is included
// below because a class with Q_OBJECT is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestScoreFile)
#include "tst_scorefile.moc"
