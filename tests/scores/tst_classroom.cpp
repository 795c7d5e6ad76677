// A class plays for one shared top-10: real pupil accounts, each running the
// game's own score code in a process of its own, in each way a school sets up
// the shared folder.

#include "otheruser.h"
#include "scores/scorefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Offers[i] are the scores of Pupils[i], so the order counts. The first pupil also makes the file
// when there is none.
const QStringList Pupils{QStringLiteral("qll1"), QStringLiteral("qll2"), QStringLiteral("qll3")};
const QString TeacherName = QStringLiteral("qjuf");
// Two answers each; all six scores fit in the top-10 beside the teacher's row.
const QList<QStringList> Offers{{"11", "12"}, {"21", "22"}, {"31", "32"}};
// Ten rows, as many as readRows must find later: one score of the teacher and nine empty rows. Six
// pupils' scores make seven filled rows, so none pushes another out.
const QByteArray TeachersTable = "\"Juf\",5,1\r\n" + QByteArray("\"\",0,0\r\n").repeated(9);

// Names instead of numbers, as the ids differ between machines; the test looks them up in
// m_accounts.
enum class Owner { Root, Teacher, FirstPupil };
enum class Group { Root, Class, TeachersOwn, FirstPupilsOwn };

QString helper()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/scoreofferer");
}

struct Standing {
    bool exists = false;
    uid_t uid = 0;
    gid_t gid = 0;
    int mode = 0;
};

Standing standing(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true, info.st_uid, info.st_gid, int(info.st_mode & 07777)};
}

// Makes texts, so that a failed comparison is readable. A file of root with mode 0666 becomes "0:0
// 0666", the mode in octal with four digits.
QString describe(const Standing &s)
{
    return s.exists ? QStringLiteral("%1:%2 %3").arg(s.uid).arg(s.gid).arg(s.mode, 4, 8, QLatin1Char('0'))
                    : QStringLiteral("missing");
}

} // namespace

class TestClassroom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyPupilsScoreLandsInTheSharedFile_data();
    void everyPupilsScoreLandsInTheSharedFile();
    void aFolderTheClassCannotWriteTellsTheTeacherHow();

private:
    // Null until initTestCase has found root and the tools; the tests use it without checking.
    std::unique_ptr<ClassAccounts> m_accounts;
};

void TestClassroom::initTestCase()
{
    // A skip in initTestCase skips the tests of this class too, so none runs without the accounts.
    if (::geteuid() != 0)
        QSKIP("the classroom needs root to make pupil accounts; run as root (as CI does)");
    if (QStandardPaths::findExecutable(QStringLiteral("useradd")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("useradd or setpriv is missing");
    // New files as a usual login makes them.
    ::umask(022);
    // Child processes inherit the umask set above, so the games run with 022 as well.
    m_accounts = std::make_unique<ClassAccounts>(QStringList{TeacherName} + Pupils);
    QVERIFY2(m_accounts->isValid(), qPrintable(m_accounts->error()));
}

void TestClassroom::cleanupTestCase()
{
    m_accounts.reset();
}

// Five rows start with a file and four without. With a file, its owner, group and mode are set
// before the games and must come out unchanged; without one, they say what the new file must get.
void TestClassroom::everyPupilsScoreLandsInTheSharedFile_data()
{
    QTest::addColumn<int>("folderMode"); // of Data
    QTest::addColumn<Group>("folderGroup");
    QTest::addColumn<bool>("fileThere");
    QTest::addColumn<Owner>("fileOwner"); // the file before, or the one that makes it
    QTest::addColumn<Group>("fileGroup"); // the file before, or after the first game made it
    QTest::addColumn<int>("fileMode");    // the file before, or after the first game made it

    QTest::newRow("0777, root's 0666 file") << 0777 << Group::Root << true << Owner::Root << Group::Root << 0666;
    QTest::newRow("0777, the teacher's 0666 file")
        << 0777 << Group::Root << true << Owner::Teacher << Group::TeachersOwn << 0666;
    // In a sticky folder only root and the owner of the file or folder may rename or remove a
    // file. A pupil can write into the teacher's file but cannot put another in its place.
    QTest::newRow("1777 sticky, the teacher's 0666 file")
        << 01777 << Group::Root << true << Owner::Teacher << Group::TeachersOwn << 0666;
    QTest::newRow("775 root:class, 664 class file")
        << 0775 << Group::Class << true << Owner::Root << Group::Class << 0664;
    QTest::newRow("2775 setgid root:class, 664 class file")
        << 02775 << Group::Class << true << Owner::Teacher << Group::Class << 0664;
    // The first game makes the file, shared as its folder is.
    QTest::newRow("0777, no file yet") << 0777 << Group::Root << false << Owner::FirstPupil << Group::FirstPupilsOwn
                                       << 0666;
    // A file plainly created under umask 022 gets 0644 at most, so 0666 has to be set by the game
    // itself.
    QTest::newRow("1777 sticky, no file yet")
        << 01777 << Group::Root << false << Owner::FirstPupil << Group::FirstPupilsOwn << 0666;
    // Without the setgid bit Linux normally gives a new file the group of the process, not of the
    // folder, so the game has to set the class group itself. In the next row the folder passes its
    // group on.
    QTest::newRow("775 root:class, no file yet")
        << 0775 << Group::Class << false << Owner::FirstPupil << Group::Class << 0664;
    QTest::newRow("2775 setgid root:class, no file yet")
        << 02775 << Group::Class << false << Owner::FirstPupil << Group::Class << 0664;
}

void TestClassroom::everyPupilsScoreLandsInTheSharedFile()
{
    QFETCH(int, folderMode);
    QFETCH(Group, folderGroup);
    QFETCH(bool, fileThere);
    QFETCH(Owner, fileOwner);
    QFETCH(Group, fileGroup);
    QFETCH(int, fileMode);

    // The four names each have a case. The last return is for any other value, so a Group added
    // without a case would become root's.
    const auto gidOf = [&](Group group) -> gid_t {
        switch (group) {
        case Group::Root:
            return 0;
        case Group::Class:
            return m_accounts->groupId();
        case Group::TeachersOwn:
            return m_accounts->ownGroupId(TeacherName);
        case Group::FirstPupilsOwn:
            return m_accounts->ownGroupId(Pupils.first());
        }
        return 0;
    };

    QTemporaryDir school(QDir::tempPath() + QStringLiteral("/quelp-school-XXXXXX"));
    QVERIFY(school.isValid());
    // QTemporaryDir makes its folder with mode 0700, which would keep the pupils out of everything
    // below it.
    QCOMPARE(::chmod(QFile::encodeName(school.path()).constData(), 0755), 0);
    const QString program = school.filePath(QStringLiteral("quelp"));
    const QString data = program + QStringLiteral("/Data");
    const QString shared = data + QStringLiteral("/scores1.dat");
    QVERIFY(QDir().mkpath(data));
    QCOMPARE(::chmod(QFile::encodeName(program).constData(), 0755), 0);
    QCOMPARE(::chown(QFile::encodeName(data).constData(), 0, gidOf(folderGroup)), 0);
    // mkpath is subject to the umask and gives 0755 at most; chmod sets the exact bits, sticky and
    // setgid included.
    QCOMPARE(::chmod(QFile::encodeName(data).constData(), mode_t(folderMode)), 0);
    if (fileThere) {
        QFile file(shared);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(TeachersTable), TeachersTable.size());
        file.close();
        // No row with a file names FirstPupil as owner, so whoever is not the teacher is root.
        const uid_t owner = fileOwner == Owner::Teacher ? m_accounts->userId(TeacherName) : 0;
        QCOMPARE(::chown(QFile::encodeName(shared).constData(), owner, gidOf(fileGroup)), 0);
        QCOMPARE(::chmod(QFile::encodeName(shared).constData(), mode_t(fileMode)), 0);
    }
    const Standing before = standing(shared);

    // Each pupil's own data folder, as the game would use it when the shared one fails.
    QStringList ownFolders;
    for (const QString &pupil : Pupils) {
        const QString own = school.filePath(QStringLiteral("eigen-") + pupil);
        QVERIFY(QDir().mkpath(own));
        QCOMPARE(::chown(QFile::encodeName(own).constData(), m_accounts->userId(pupil), m_accounts->ownGroupId(pupil)),
                 0);
        // The pupil can write here, so the folder being empty at the end shows that the game did
        // not fall back on it.
        QCOMPARE(::chmod(QFile::encodeName(own).constData(), 0700), 0);
        ownFolders << own;
    }

    // A missing file is made by the first pupil's first answer, before the others play.
    std::vector<std::unique_ptr<QProcess>> games;
    // Each game has said "ready" before any is told to play, so the time a process takes to start
    // does not keep them from playing at once. The "1" is the level.
    for (int i = 0; i < Pupils.size(); ++i) {
        auto game = std::make_unique<QProcess>();
        startAsUser(*game, m_accounts->account(Pupils[i]), helper(),
                    QStringList{"pupil", program, ownFolders[i], Pupils[i], "1"} + Offers[i]);
        QVERIFY2(game->waitForStarted(5000), qPrintable(game->errorString()));
        QVERIFY2(game->waitForReadyRead(10000), qPrintable(QString::fromLocal8Bit(game->readAllStandardError())));
        QCOMPARE(game->readLine().trimmed(), QByteArray("ready"));
        games.push_back(std::move(game));
    }
    if (!fileThere) {
        // Any line makes the helper offer its scores. Without this round the owner of the new file
        // would depend on which game came first.
        games[0]->write("go\n");
        QVERIFY(games[0]->waitForReadyRead(10000));
        QCOMPARE(games[0]->readLine().trimmed(), QByteArray("done 0"));
    }
    // The others, or all three, at once.
    for (std::size_t i = fileThere ? 0 : 1; i < games.size(); ++i)
        games[i]->write("go\n");
    // Waiting inside the loop above would make the games play in turn. "done 0" means no score was
    // held back for good: the helper tries each up to 40 times more, 50 ms apart, so two seconds
    // of pauses per score.
    for (std::size_t i = fileThere ? 0 : 1; i < games.size(); ++i) {
        QVERIFY(games[i]->waitForReadyRead(20000));
        QCOMPARE(games[i]->readLine().trimmed(), QByteArray("done 0"));
    }
    QString errors;
    for (auto &game : games) {
        // The end of its input ends the helper's loop; without it waitForFinished would time out.
        game->closeWriteChannel();
        QVERIFY(game->waitForFinished(10000));
        QCOMPARE(game->exitCode(), 0);
        errors += QString::fromLocal8Bit(game->readAllStandardError());
    }

    // Every offered score is in the shared file, and the teacher's row too when there was one.
    QFile file(shared);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray after = file.readAll();
    scores::ScoreTabel table;
    QCOMPARE(scores::readRows(after, table), scores::Rows);
    // The table counts its rows from 1; each becomes a text such as "qll1 11".
    QStringList rows;
    for (int row = 1; row <= scores::Rows; ++row)
        rows << QStringLiteral("%1 %2").arg(table.Namen[row]).arg(table.Scores[row]);
    // If two games read the same table and each saved its own version, the later save would wipe
    // out the other's score. Such a loss shows here as a missing row.
    for (int i = 0; i < Pupils.size(); ++i)
        for (const QString &score : Offers[i])
            QVERIFY2(rows.contains(Pupils[i] + QLatin1Char(' ') + score),
                     qPrintable(QStringLiteral("%1's %2 is missing; the file holds %3; stderr: %4")
                                    .arg(Pupils[i], score, rows.join(QStringLiteral(", ")), errors)));
    if (fileThere)
        QVERIFY2(rows.contains(QStringLiteral("Juf 5")), qPrintable(rows.join(QStringLiteral(", "))));

    // The file keeps its owner, group and mode; a new one is the first pupil's, shared as its folder is.
    const Standing now = standing(shared);
    // In the 2775 row without a file, for example: the first pupil's id, the class group and 0664.
    const Standing expected =
        fileThere ? before : Standing{true, m_accounts->userId(Pupils.first()), gidOf(fileGroup), fileMode};
    QCOMPARE(describe(now), describe(expected));

    // No pupil's own folder got a score.
    for (const QString &own : std::as_const(ownFolders))
        QVERIFY2(QDir(own).entryList(QDir::Files | QDir::Hidden).isEmpty(),
                 qPrintable(own + QStringLiteral(": ") + QDir(own).entryList(QDir::Files | QDir::Hidden).join(' ')));
    // And nothing but the file is left beside it.
    QCOMPARE(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("scores1.dat")});
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
}

// A teacher who made the file writable for all but left the folder closed:
// the pupil's scores go to their own folder, and stderr says how to share.
void TestClassroom::aFolderTheClassCannotWriteTellsTheTeacherHow()
{
    QTemporaryDir school(QDir::tempPath() + QStringLiteral("/quelp-school-XXXXXX"));
    QVERIFY(school.isValid());
    QCOMPARE(::chmod(QFile::encodeName(school.path()).constData(), 0755), 0);
    const QString program = school.filePath(QStringLiteral("quelp"));
    const QString shared = program + QStringLiteral("/Data/scores1.dat");
    QVERIFY(QDir().mkpath(program + QStringLiteral("/Data")));
    QCOMPARE(::chmod(QFile::encodeName(program).constData(), 0755), 0);
    // The folder is root's, so a pupil can write into the 0666 file but cannot make another file
    // beside it.
    QCOMPARE(::chmod(QFile::encodeName(program + QStringLiteral("/Data")).constData(), 0755), 0);
    QFile file(shared);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(TeachersTable);
    file.close();
    QCOMPARE(::chmod(QFile::encodeName(shared).constData(), 0666), 0);
    const QString own = school.filePath(QStringLiteral("eigen"));
    QVERIFY(QDir().mkpath(own));
    const QString pupil = Pupils.first();
    QCOMPARE(::chown(QFile::encodeName(own).constData(), m_accounts->userId(pupil), m_accounts->ownGroupId(pupil)), 0);

    QProcess game;
    startAsUser(game, m_accounts->account(pupil), helper(), {"pupil", program, own, pupil, "1", "11"});
    QVERIFY(game.waitForStarted(5000));
    QVERIFY(game.waitForReadyRead(10000));
    QCOMPARE(game.readLine().trimmed(), QByteArray("ready"));
    game.write("go\n");
    QVERIFY(game.waitForReadyRead(10000));
    // A score saved in the pupil's own folder counts as saved, so it is not held back.
    QCOMPARE(game.readLine().trimmed(), QByteArray("done 0"));
    game.closeWriteChannel();
    QVERIFY(game.waitForFinished(10000));
    const QString errors = QString::fromLocal8Bit(game.readAllStandardError());

    QVERIFY2(QFile::exists(own + QStringLiteral("/scores1.dat")), qPrintable(errors));
    // Counts line ends: the advice comes once, with no other message.
    QCOMPARE(errors.count(QLatin1Char('\n')), 1);
    QVERIFY2(errors.contains(QStringLiteral("voor een top-10 van de hele klas")) &&
                 errors.contains(program + QStringLiteral("/Data")),
             qPrintable(errors));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file's mode would have let the pupil write, yet the teacher's table has to stay the same
    // to the byte.
    QCOMPARE(file.readAll(), TeachersTable);
}

QTEST_GUILESS_MAIN(TestClassroom)
#include "tst_classroom.moc"
