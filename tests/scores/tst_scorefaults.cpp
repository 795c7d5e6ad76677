// Games that share a top-10 while one of them is stuck in its save, stopped,
// runs with a clock that is off, or runs in another PID namespace: no row is
// lost, and two games never hold the lock at once.

#include "appfolder.h"
#include "otheruser.h"
#include "scores/scorefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using scores::ScoreFile;

namespace {

const QByteArray EmptyTable = QByteArray("\"\",0,0\r\n").repeated(10);
const QString Lock = QStringLiteral("Data/scores1.dat.lock");
const QString Score = QStringLiteral("Data/scores1.dat");

// How long the stuck save waits: well past the stale time, so the others take
// the lock over meanwhile.
constexpr int StuckMs = 6000;
static_assert(StuckMs > ScoreFile::StaleLock.count() + 2000);

QString helper()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/scoreofferer");
}

QByteArray lineFrom(QProcess &process, int ms = 20000)
{
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(ms))
            return "<nothing>: " + process.readAllStandardError();
    }
    return process.readLine().trimmed();
}

// A helper started through `wrapper` (strace, faketime, unshare; none when
// empty); it is killed if the test ends early.
std::unique_ptr<QProcess> start(const QStringList &wrapper, const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    // LeakSanitizer cannot run in a traced process and would end it with an error.
    if (!wrapper.isEmpty() && wrapper.first() == QLatin1String("strace")) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           QStringLiteral("detect_leaks=0:") + environment.value(QStringLiteral("ASAN_OPTIONS")));
        process->setProcessEnvironment(environment);
    }
    if (wrapper.isEmpty()) {
        process->start(helper(), arguments);
    } else {
        process->start(wrapper.first(), wrapper.mid(1) + QStringList{helper()} + arguments);
    }
    process->waitForStarted(5000);
    return process;
}

bool ends(QProcess &process)
{
    process.closeWriteChannel();
    return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QStringList rowsOf(const QByteArray &bytes)
{
    scores::ScoreTabel table;
    scores::readRows(bytes, table);
    QStringList rows;
    for (int row = 1; row <= scores::Rows; ++row)
        if (!table.Namen[row].isEmpty())
            rows << QStringLiteral("%1 %2").arg(table.Namen[row]).arg(table.Scores[row]);
    return rows;
}

bool available(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

} // namespace

class TestScoreFaults : public QObject
{
    Q_OBJECT

private slots:
    void aStuckSaveLosesNoRow_data();
    void aStuckSaveLosesNoRow();
    void aStoppedHolderNeverRemovesAnothersLock();
    void aClockThatIsOffNeverMakesTwoHolders_data();
    void aClockThatIsOffNeverMakesTwoHolders();
    void aGameInAnotherPidNamespaceIsNotTakenForEnded();
};

void TestScoreFaults::aStuckSaveLosesNoRow_data()
{
    QTest::addColumn<bool>("othersFile"); // the file is another user's: the save writes into it
    QTest::newRow("by rename") << false;
    QTest::newRow("in place") << true;
}

// Anna's save hangs in fdatasync (a slow share) for longer than the stale
// time. Bram takes her lock over and saves eight rows, then a third game takes
// the lock and holds it while Anna wakes. Anna's late save neither writes a
// table without Bram's rows nor removes the third game's lock; she reads and
// offers again once the lock is free.
void TestScoreFaults::aStuckSaveLosesNoRow()
{
    QFETCH(bool, othersFile);
    if (!available(QStringLiteral("strace")))
        QSKIP("strace is missing");
    AppFolder folder;
    folder.write(Score, EmptyTable);
    if (othersFile) {
        if (::geteuid() != 0)
            QSKIP("another user's file needs root to make it");
        QCOMPARE(::chown(QFile::encodeName(folder.file(Score)).constData(), nobodyUid(), gid_t(-1)), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder.file(Score)).constData(), 0666), 0);
    }
    QTemporaryDir own;

    auto anna =
        start({QStringLiteral("strace"), QStringLiteral("-qq"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
               QStringLiteral("-e"), QStringLiteral("trace=fdatasync"), QStringLiteral("-e"),
               QStringLiteral("inject=fdatasync:delay_enter=%1:when=1").arg(StuckMs * 1000)},
              {"pupil", folder.path(), own.path(), "Anna", "1", "50"});
    const QByteArray ready = lineFrom(*anna);
    if (ready != "ready")
        QSKIP(qPrintable(QStringLiteral("strace cannot trace here: ") + QString::fromLocal8Bit(ready)));
    QElapsedTimer since;
    since.start();
    anna->write("go\n");
    // Anna holds the lock and hangs in her save.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder.file(Lock)), 2000);
    QTest::qWait(300);

    auto bram = start({}, {"pupil", folder.path(), own.path(), "Bram", "2", "1", "2", "3", "4", "5", "6", "7", "8"});
    QCOMPARE(lineFrom(*bram), QByteArray("ready"));
    bram->write("go\n");
    QCOMPARE(lineFrom(*bram), QByteArray("done 0"));
    QVERIFY(ends(*bram));

    // The third game takes the lock a moment before Anna wakes, so that its
    // lock is still fresh (younger than the stale time) when she does.
    QVERIFY2(since.elapsed() < StuckMs - 1000, "too slow to save Bram's rows before Anna wakes");
    QTest::qWait(int(StuckMs - 1000 - since.elapsed()));
    auto third = start({}, {"hold", folder.path()});
    QCOMPARE(lineFrom(*third), QByteArray("locked"));
    const QByteArray thirdsLock = folder.read(Lock);
    // Anna wakes, finds her lock gone, leaves the third game's alone and waits for it.
    QTest::qWait(int(StuckMs - since.elapsed()) + 600);
    QCOMPARE(folder.read(Lock), thirdsLock);
    QVERIFY(ends(*third));

    QCOMPARE(lineFrom(*anna), QByteArray("done 0"));
    QVERIFY(ends(*anna));
    const QStringList rows = rowsOf(folder.read(Score));
    QCOMPARE(rows,
             (QStringList{"Anna 50", "Bram 8", "Bram 7", "Bram 6", "Bram 5", "Bram 4", "Bram 3", "Bram 2", "Bram 1"}));
    if (othersFile) {
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(folder.file(Score)).constData(), &info), 0);
        QCOMPARE(info.st_uid, nobodyUid());
    }
}

// A game stopped (SIGSTOP) while it holds the lock loses it after the stale
// time; woken while another game holds it, it ends without touching that lock.
void TestScoreFaults::aStoppedHolderNeverRemovesAnothersLock()
{
    AppFolder folder;
    folder.write(Score, EmptyTable);
    auto stopped = start({}, {"hold", folder.path()});
    QCOMPARE(lineFrom(*stopped), QByteArray("locked"));
    QCOMPARE(::kill(pid_t(stopped->processId()), SIGSTOP), 0);
    QTest::qWait(int(ScoreFile::StaleLock.count()) + 300);

    auto next = start({}, {"hold", folder.path()});
    QCOMPARE(lineFrom(*next), QByteArray("locked"));
    const QByteArray nextsLock = folder.read(Lock);
    QCOMPARE(::kill(pid_t(stopped->processId()), SIGCONT), 0);
    QVERIFY(ends(*stopped)); // lets go of the lock it no longer has
    QCOMPARE(folder.read(Lock), nextsLock);
    QVERIFY(ends(*next));
    QVERIFY(!QFile::exists(folder.file(Lock)));
}

void TestScoreFaults::aClockThatIsOffNeverMakesTwoHolders_data()
{
    QTest::addColumn<QString>("offset"); // of the second game's clock
    QTest::addColumn<int>("lockAge");    // seconds, by the file system's clock
    QTest::addColumn<bool>("taken");
    for (const char *offset : {"+5s", "-5s", "+60s", "-60s", "+1h", "-1h"}) {
        QTest::addRow("clock %s, live holder", offset) << QString::fromLatin1(offset) << 0 << false;
        QTest::addRow("clock %s, holder stuck 10 s", offset) << QString::fromLatin1(offset) << 10 << true;
    }
}

// The second game's clock is off against the folder's (a pupil's computer
// against the file server): it judges the lock by the folder's clock, so a
// live holder keeps its lock and a stuck one still loses it.
void TestScoreFaults::aClockThatIsOffNeverMakesTwoHolders()
{
    QFETCH(QString, offset);
    QFETCH(int, lockAge);
    QFETCH(bool, taken);
    if (!available(QStringLiteral("faketime")))
        QSKIP("faketime is missing");
    AppFolder folder;
    folder.write(Score, EmptyTable);
    auto holder = start({}, {"hold", folder.path()});
    QCOMPARE(lineFrom(*holder), QByteArray("locked"));
    if (lockAge > 0) {
        QFile lock(folder.file(Lock));
        QVERIFY(lock.open(QIODevice::ReadWrite));
        QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-lockAge), QFileDevice::FileModificationTime));
    }
    const QByteArray holdersLock = folder.read(Lock);

    QProcess game;
    QStringList environment = QProcess::systemEnvironment();
    // The file system stamps files by its own clock. Under the sanitizers the
    // preloaded clock library comes before their runtime, which they allow here.
    environment << QStringLiteral("NO_FAKE_STAT=1")
                << QStringLiteral("ASAN_OPTIONS=verify_asan_link_order=0:") + qEnvironmentVariable("ASAN_OPTIONS");
    game.setEnvironment(environment);
    game.start(QStringLiteral("faketime"),
               {QStringLiteral("-f"), offset, helper(), "offer", folder.path(), "Bram", "1", "7"});
    QVERIFY(game.waitForStarted(5000));
    QCOMPARE(lineFrom(game), QByteArray("ready"));
    game.write("go\n");
    QCOMPARE(lineFrom(game), taken ? QByteArray("done 0") : QByteArray("done 1"));
    QVERIFY(ends(game));
    if (taken) {
        QCOMPARE(rowsOf(folder.read(Score)), QStringList{"Bram 7"});
    } else {
        QCOMPARE(folder.read(Lock), holdersLock);
        QCOMPARE(folder.read(Score), EmptyTable);
    }
    QVERIFY(ends(*holder));
}

// A game in another PID namespace on the same computer (a container) cannot
// see the holder's process; that is no sign that it ended.
void TestScoreFaults::aGameInAnotherPidNamespaceIsNotTakenForEnded()
{
    if (::geteuid() != 0 || !available(QStringLiteral("unshare")))
        QSKIP("a new PID namespace needs root and unshare");
    AppFolder folder;
    folder.write(Score, EmptyTable);
    auto holder = start({}, {"hold", folder.path()});
    QCOMPARE(lineFrom(*holder), QByteArray("locked"));
    const QByteArray holdersLock = folder.read(Lock);

    auto game = start({QStringLiteral("unshare"), QStringLiteral("--pid"), QStringLiteral("--fork")},
                      {"offer", folder.path(), "Bram", "1", "7"});
    const QByteArray ready = lineFrom(*game);
    if (ready != "ready")
        QSKIP(qPrintable(QStringLiteral("no new PID namespace here: ") + QString::fromLocal8Bit(ready)));
    game->write("go\n");
    QCOMPARE(lineFrom(*game), QByteArray("done 1"));
    QVERIFY(ends(*game));
    QCOMPARE(folder.read(Lock), holdersLock);
    QCOMPARE(folder.read(Score), EmptyTable);

    // Once the holder has ended, the lock is free again.
    QVERIFY(ends(*holder));
    game = start({QStringLiteral("unshare"), QStringLiteral("--pid"), QStringLiteral("--fork")},
                 {"offer", folder.path(), "Bram", "1", "7"});
    QCOMPARE(lineFrom(*game), QByteArray("ready"));
    game->write("go\n");
    QCOMPARE(lineFrom(*game), QByteArray("done 0"));
    QVERIFY(ends(*game));
}

QTEST_GUILESS_MAIN(TestScoreFaults)
#include "tst_scorefaults.moc"
