#include "appfolder.h"
#include "otheruser.h"
#include "scores/scorefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using scores::ScoreFile;
using scores::ScoreTabel;

namespace {

constexpr int Rounds = 300;

const QByteArray EmptyTable = QByteArray("\"\",0,0\r\n").repeated(10);

// Two games' offers in one round: all ten fit in the table, so every one of
// them must be there afterwards.
const QStringList AnnaOffers{"2", "4", "6", "8", "10"};
const QStringList BramOffers{"9", "7", "5", "3", "1"};
const QByteArray BothOffers = "\"Anna\",10,1\r\n\"Bram\",9,2\r\n\"Anna\",8,1\r\n\"Bram\",7,2\r\n\"Anna\",6,1\r\n"
                              "\"Bram\",5,2\r\n\"Anna\",4,1\r\n\"Bram\",3,2\r\n\"Anna\",2,1\r\n\"Bram\",1,2\r\n";

QString helper()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/scoreofferer");
}

// A helper process; it is killed if the test ends early.
std::unique_ptr<QProcess> startHelper(const QStringList &arguments, const QByteArray &firstLine)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(helper());
    process->setArguments(arguments);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start();
    if (!process->waitForStarted(5000))
        qFatal("cannot start %s", qPrintable(helper()));
    if (!process->waitForReadyRead(5000) || process->readLine() != firstLine + '\n')
        qFatal("%s did not say \"%s\"", qPrintable(helper()), firstLine.constData());
    return process;
}

// What stands at a path, without following a link: its kind, mode, owner,
// size and inode, so a test can tell that it was left as it was.
QString standing(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("nothing");
    return QStringLiteral("mode %1 owner %2 size %3 inode %4")
        .arg(st.st_mode, 0, 8)
        .arg(st.st_uid)
        .arg(st.st_size)
        .arg(st.st_ino);
}

// Every file in `folder` with its mode and bytes.
QString contents(const QString &folder)
{
    QString all;
    for (const QString &name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        QFile file(folder + QLatin1Char('/') + name);
        all += name + QLatin1Char(' ') + standing(file.fileName()) + QLatin1Char(' ') +
               QString::fromLatin1(file.open(QIODevice::ReadOnly) ? file.readAll().toHex() : "unreadable") + '\n';
    }
    return all;
}

void setFileAge(const QString &path, int seconds)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

QByteArray lineFrom(QProcess &process)
{
    while (!process.canReadLine()) {
        if (!process.waitForReadyRead(10000))
            return "<nothing>";
    }
    return process.readLine().trimmed();
}

} // namespace

// The lock over read-offer-save, with real processes sharing one score file.
class TestScoreLock : public QObject
{
    Q_OBJECT

private slots:
    void twoGamesOfferingAtOnceLoseNoRow();
    void aHeldLockHoldsTheSaveBackAndTheGameGoesOn();
    void aLockLeftByAKilledGameIsTakenAtOnce();
    void aStaleLockIsTakenOver_data();
    void aStaleLockIsTakenOver();
    void nothingAtTheLockStopsASave_data();
    void nothingAtTheLockStopsASave();
};

void TestScoreLock::twoGamesOfferingAtOnceLoseNoRow()
{
    AppFolder folder;
    folder.write(QStringLiteral("Data/scores1.dat"), EmptyTable);
    // Each game offers a score held back by the other's lock again, as the
    // game does at its next answer: on a loaded machine one save can outlast
    // the other's wait for the lock. What must never happen is a lost row.
    const QString path = folder.path();
    auto anna = startHelper(QStringList{"pupil", path, path, "Anna", "1"} + AnnaOffers, "ready");
    auto bram = startHelper(QStringList{"pupil", path, path, "Bram", "2"} + BramOffers, "ready");

    for (int round = 1; round <= Rounds; ++round) {
        folder.write(QStringLiteral("Data/scores1.dat"), EmptyTable);
        // Both start within microseconds of each other.
        anna->write("go\n");
        bram->write("go\n");
        QVERIFY(anna->waitForBytesWritten(5000));
        QVERIFY(bram->waitForBytesWritten(5000));
        QCOMPARE(lineFrom(*anna), QByteArray("done 0"));
        QCOMPARE(lineFrom(*bram), QByteArray("done 0"));
        const QByteArray after = folder.read(QStringLiteral("Data/scores1.dat"));
        QVERIFY2(after == BothOffers,
                 qPrintable(QStringLiteral("round %1 left:\n%2").arg(round).arg(QString::fromLatin1(after))));
    }
    anna->closeWriteChannel();
    bram->closeWriteChannel();
    QVERIFY(anna->waitForFinished(5000));
    QVERIFY(bram->waitForFinished(5000));
    QCOMPARE(anna->exitCode(), 0);
    QCOMPARE(bram->exitCode(), 0);
    // The lock goes with its holder; nothing else is left beside the file.
    QCOMPARE(QDir(folder.file(QStringLiteral("Data"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("scores1.dat")});
}

void TestScoreLock::aHeldLockHoldsTheSaveBackAndTheGameGoesOn()
{
    AppFolder folder;
    folder.write(QStringLiteral("Data/scores1.dat"), EmptyTable);
    auto holder = startHelper({"hold", folder.path()}, "locked");

    ScoreFile file(folder.path(), QString());
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("^de top-10 in \".*\" is bezet door een ander spel")));
    QElapsedTimer waited;
    waited.start();
    {
        const ScoreFile::Update update = file.update();
        const qint64 elapsed = waited.elapsed();
        QVERIFY(!update.locked());
        // It waited for the other game its whole wait, and then went on without the lock
        // (a game that never gave up would not be here: the test's own time limit ends it).
        QVERIFY2(elapsed >= ScoreFile::LockWait.count(), qPrintable(QString::number(elapsed)));
        ScoreTabel table;
        file.read(table);
        QCOMPARE(scores::offerScore(table, 5, 1, QStringLiteral("vriendje")), 1);
        QVERIFY(!file.save(table));
    }
    QCOMPARE(folder.read(QStringLiteral("Data/scores1.dat")), EmptyTable);

    // Once the other game is done, the next answer saves as ever.
    holder->closeWriteChannel();
    QVERIFY(holder->waitForFinished(5000));
    {
        const ScoreFile::Update update = file.update();
        QVERIFY(update.locked());
        ScoreTabel table;
        file.read(table);
        scores::offerScore(table, 5, 1, QStringLiteral("vriendje"));
        QVERIFY(file.save(table));
    }
    QVERIFY(folder.read(QStringLiteral("Data/scores1.dat")).startsWith("\"vriendje\",5,1\r\n"));
}

void TestScoreLock::aLockLeftByAKilledGameIsTakenAtOnce()
{
    AppFolder folder;
    folder.write(QStringLiteral("Data/scores1.dat"), EmptyTable);
    auto holder = startHelper({"hold", folder.path()}, "locked");
    holder->kill();
    QVERIFY(holder->waitForFinished(5000));
    QVERIFY(QFile::exists(folder.file(QStringLiteral("Data/scores1.dat.lock"))));

    ScoreFile file(folder.path(), QString());
    const ScoreFile::Update update = file.update();
    QVERIFY(update.locked());
    ScoreTabel table;
    QVERIFY(file.save(table));
}

void TestScoreLock::aStaleLockIsTakenOver_data()
{
    QTest::addColumn<QByteArray>("lock");
    QTest::addColumn<int>("ageSeconds");
    QTest::addColumn<bool>("taken");
    const QByteArray otherComputer = "4242\nquelp\nlokaal-12-pc-07\n";
    // This test itself stands for a game that still runs on this computer.
    const QByteArray liveHere =
        QByteArray::number(qint64(::getpid())) + "\nquelp\n" + QSysInfo::machineHostName().toUtf8() + '\n';
    QTest::newRow("another computer's, fresh: that game is saving") << otherComputer << 0 << false;
    QTest::newRow("another computer's, older than the stale time") << otherComputer << 10 << true;
    QTest::newRow("a live game's here, fresh") << liveHere << 0 << false;
    // A save takes milliseconds: a game that holds the lock this long is stuck.
    QTest::newRow("a live game's here, older than the stale time") << liveHere << 10 << true;
    QTest::newRow("no lines at all, older than the stale time") << QByteArray() << 10 << true;
}

// Another computer's game cannot be asked whether it still runs, and a game
// of this computer may be stuck: any lock counts as left behind once it is
// older than the stale time.
void TestScoreLock::aStaleLockIsTakenOver()
{
    QFETCH(QByteArray, lock);
    QFETCH(int, ageSeconds);
    QFETCH(bool, taken);

    AppFolder folder;
    folder.write(QStringLiteral("Data/scores1.dat"), EmptyTable);
    folder.write(QStringLiteral("Data/scores1.dat.lock"), lock);
    setFileAge(folder.file(QStringLiteral("Data/scores1.dat.lock")), ageSeconds);

    ScoreFile file(folder.path(), QString());
    if (!taken)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("bezet door een ander spel")));
    const ScoreFile::Update update = file.update();
    QCOMPARE(update.locked(), taken);
    ScoreTabel table;
    table.Namen[1] = QStringLiteral("vriendje");
    table.Scores[1] = 3;
    QCOMPARE(file.save(table), taken);
}

// What a test row puts at the lock's name.
enum class Planted {
    LinkOutside,   // a link to a file outside the folder
    LinkToNothing, // a link to a name outside the folder where nothing is
    Folder,
    Fifo,
    Socket,
    Huge,       // a lock of 1 GB without a line end, an hour old
    GuardFifo,  // an hour-old lock, and a FIFO where its removal is guarded
    KilledGame, // the lock of another user's game that was killed
};

void TestScoreLock::nothingAtTheLockStopsASave_data()
{
    QTest::addColumn<Planted>("planted");
    QTest::addColumn<int>("folderMode"); // of Data
    QTest::addColumn<bool>("asNobody");  // the saving game is another user's than the planter's
    QTest::addColumn<QString>("told");   // the line on stderr, once; empty: none
    QTest::addColumn<bool>("lockStays"); // what stood at the lock's name is there as it was

    QTest::newRow("a link to a file outside") << Planted::LinkOutside << 0755 << false << "is een koppeling" << true;
    QTest::newRow("a link to nothing") << Planted::LinkToNothing << 0755 << false << "is een koppeling" << true;
    QTest::newRow("a folder") << Planted::Folder << 0755 << false << "is een map" << true;
    QTest::newRow("a FIFO") << Planted::Fifo << 0755 << false << "is een FIFO" << true;
    QTest::newRow("a socket") << Planted::Socket << 0755 << false << "is een socket" << true;
    QTest::newRow("a lock of 1 GB") << Planted::Huge << 0755 << false << "" << false;
    QTest::newRow("a FIFO guarding an old lock's removal")
        << Planted::GuardFifo << 0755 << false << "scores1.dat.lock.rmlock\", is een FIFO" << true;
    QTest::newRow("another user's killed game, shared folder") << Planted::KilledGame << 0777 << true << "" << false;
    QTest::newRow("another user's killed game, sticky folder")
        << Planted::KilledGame << 01777 << true << "andere gebruiker" << true;
}

// Whatever stands at the lock's name, a judged answer is saved at once: the
// game never waits on it, never writes through it, and never lets it stop
// every save. A lock it cannot use is said once and the game saves without it.
void TestScoreLock::nothingAtTheLockStopsASave()
{
    QFETCH(Planted, planted);
    QFETCH(int, folderMode);
    QFETCH(bool, asNobody);
    QFETCH(QString, told);
    QFETCH(bool, lockStays);
    if (asNobody && !canRunAsNobody())
        QSKIP("another user's files need root to make them");

    AppFolder folder;
    QTemporaryDir outside;
    const QString lock = folder.file(QStringLiteral("Data/scores1.dat.lock"));
    const QString secret = outside.filePath(QStringLiteral("prive.dat"));
    QFile secretFile(secret);
    QVERIFY(secretFile.open(QIODevice::WriteOnly));
    secretFile.write("\"Geheim\",99,3\r\n");
    secretFile.close();
    QVERIFY(secretFile.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    folder.write(QStringLiteral("Data/scores1.dat"), EmptyTable);

    switch (planted) {
    case Planted::LinkOutside:
        QVERIFY(QFile::link(secret, lock));
        break;
    case Planted::LinkToNothing:
        QVERIFY(QFile::link(outside.filePath(QStringLiteral("nieuw.dat")), lock));
        break;
    case Planted::Folder:
        QVERIFY(QDir().mkpath(lock));
        break;
    case Planted::Fifo:
        QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0666), 0);
        break;
    case Planted::Socket: {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        struct sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(lock);
        QVERIFY(fd >= 0 && size_t(name.size()) < sizeof address.sun_path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        ::close(fd); // the socket's name stays
        break;
    }
    case Planted::Huge: {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(1) << 30)); // sparse: a gigabyte of zeros that takes no room
        file.close();
        setFileAge(lock, 3600);
        break;
    }
    case Planted::GuardFifo:
        folder.write(QStringLiteral("Data/scores1.dat.lock"), "4242\nquelp\nlokaal-12-pc-07\n");
        setFileAge(lock, 3600);
        QCOMPARE(::mkfifo(QFile::encodeName(lock + QStringLiteral(".rmlock")).constData(), 0666), 0);
        break;
    case Planted::KilledGame: {
        // Killed with the lock held, by this test's user under umask 022.
        const mode_t mask = ::umask(022);
        auto game = startHelper({"hold", folder.path()}, "locked");
        ::umask(mask);
        game->kill();
        QVERIFY(game->waitForFinished(5000));
        QVERIFY(QFileInfo(lock).isFile());
        break;
    }
    }
    if (asNobody) {
        QCOMPARE(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
        QCOMPARE(::chmod(QFile::encodeName(folder.file(QStringLiteral("Data"))).constData(), mode_t(folderMode)), 0);
        // The player's own score file; in a sticky folder no one else may replace it.
        const QByteArray score = QFile::encodeName(folder.file(QStringLiteral("Data/scores1.dat")));
        QCOMPARE(::chown(score.constData(), nobodyUid(), gid_t(-1)), 0);
    }
    const QString lockBefore = standing(lock);
    const QString outsideBefore = contents(outside.path());

    QProcess game;
    const QStringList arguments{"offer", folder.path(), "vriendje", "1", "3", "5"};
    if (asNobody)
        startAsNobody(game, helper(), arguments);
    else
        game.start(helper(), arguments);
    QVERIFY(game.waitForStarted(5000));
    QCOMPARE(lineFrom(game), QByteArray("ready"));
    game.write("go\n");
    // Both offers saved, none held back; a hang would leave lineFrom() without a line.
    QCOMPARE(lineFrom(game), QByteArray("done 0"));
    game.closeWriteChannel();
    QVERIFY(game.waitForFinished(5000));
    const QString errors = QString::fromLocal8Bit(game.readAllStandardError());

    QCOMPARE(folder.read(QStringLiteral("Data/scores1.dat")),
             QByteArray("\"vriendje\",5,1\r\n\"vriendje\",3,1\r\n") + QByteArray("\"\",0,0\r\n").repeated(8));
    QCOMPARE(contents(outside.path()), outsideBefore);
    QCOMPARE(standing(lock) == lockBefore, lockStays);
    if (!lockStays)
        QCOMPARE(standing(lock), QStringLiteral("nothing"));
    if (told.isEmpty()) {
        QCOMPARE(errors, QString());
    } else {
        QCOMPARE(errors.count(QStringLiteral("quelp: ")), 1);
        QVERIFY2(errors.contains(told) && errors.contains(QStringLiteral("zonder slot bewaard")), qPrintable(errors));
    }
    if (folderMode != 0755)
        ::chmod(QFile::encodeName(folder.file(QStringLiteral("Data"))).constData(), 0755);
}

QTEST_GUILESS_MAIN(TestScoreLock)
#include "tst_scorelock.moc"
