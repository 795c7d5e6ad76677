#include "killedsteps.h"
#include "otheruser.h"

#include "scores/scorefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Two tables of different lengths and contents, so that any mix or cut of the
// two shows.
const QByteArray TableA = "\"Anna\",12,1\r\n\"Bram\",9,1\r\n\"Chris\",7,2\r\n\"Daan\",6,1\r\n"
                          "\"Eva\",5,1\r\n\"Fien\",4,3\r\n\"Gijs\",3,1\r\n\"Hanne\",2,1\r\n"
                          "\"Ilse\",1,1\r\n\"Joost\",1,1\r\n";
const QByteArray TableB = "\"Zo\xEB Vermeulen\",147,3\r\n\"Yusuf\",98,2\r\n\"Xander de Wit\",75,2\r\n"
                          "\"Wouter\",61,3\r\n\"Veerle\",44,1\r\n\"Ugo\",30,2\r\n\"Tess\",21,1\r\n"
                          "\"Sem\",13,1\r\n\"Roos\",8,1\r\n\"\",0,0\r\n";

constexpr int Kills = 1000;
constexpr int KillsInPlace = 500;
constexpr int MaxRunMicroseconds = 5000;

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<cannot open>";
    return file.readAll();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The table a reader of the file sees: its first ten lines. A save into the
// file in place that is killed between its write and its cut leaves the new
// table followed by the old one's end, which no reader reads.
QByteArray tableSeen(const QByteArray &bytes)
{
    for (const QByteArray &table : {TableA, TableB}) {
        const QByteArray other = table == TableA ? TableB : TableA;
        if (bytes == table || (other.size() > table.size() && bytes == table + other.mid(table.size())))
            return table;
    }
    return bytes;
}

QString describe(const QByteArray &bytes)
{
    if (bytes == TableA)
        return QStringLiteral("table A");
    if (bytes == TableB)
        return QStringLiteral("table B");
    if (tableSeen(bytes) == TableA)
        return QStringLiteral("table A and the end of table B");
    return QStringLiteral("%1 other bytes: %2")
        .arg(bytes.size())
        .arg(QString::fromLatin1(bytes.toPercentEncoding(" \",")));
}

} // namespace

class tst_CrashSafe : public QObject
{
    Q_OBJECT

private slots:
    void tablesSurviveTheRoundTrip();
    void killedSaverLeavesOneWholeTable_data();
    void killedSaverLeavesOneWholeTable();
};

// The saver reads the tables from these bytes and writes them back; the kill
// test can only compare bytes if that gives the same bytes.
void tst_CrashSafe::tablesSurviveTheRoundTrip()
{
    for (const QByteArray &bytes : {TableA, TableB}) {
        scores::ScoreTabel table;
        QCOMPARE(scores::readRows(bytes, table), scores::Rows);
        QCOMPARE(scores::writeRows(table), bytes);
    }
}

void tst_CrashSafe::killedSaverLeavesOneWholeTable_data()
{
    QTest::addColumn<bool>("inPlace"); // the file is another user's: the save writes into it
    QTest::addColumn<int>("kills");
    QTest::newRow("by rename") << false << Kills;
    QTest::newRow("in place") << true << KillsInPlace;
}

// A saver killed at any moment leaves the score file as exactly one of the
// two tables: the one last saved whole, or the one whose save was under way.
void tst_CrashSafe::killedSaverLeavesOneWholeTable()
{
    QFETCH(bool, inPlace);
    QFETCH(int, kills);
    if (inPlace && ::geteuid() != 0)
        QSKIP("another user's score file needs root to make it");
    QTemporaryDir scoreDir;
    QTemporaryDir workDir;
    QVERIFY(scoreDir.isValid());
    QVERIFY(workDir.isValid());
    const QString target = scoreDir.filePath(QStringLiteral("scores1.dat"));
    const QString fileA = workDir.filePath(QStringLiteral("a.dat"));
    const QString fileB = workDir.filePath(QStringLiteral("b.dat"));
    const QString statusPath = workDir.filePath(QStringLiteral("status"));
    QVERIFY(writeAll(fileA, TableA));
    QVERIFY(writeAll(fileB, TableB));
    QVERIFY(writeAll(target, TableA));
    if (inPlace)
        QCOMPARE(::chown(QFile::encodeName(target).constData(), nobodyUid(), gid_t(-1)), 0);

    const QString saver = QCoreApplication::applicationDirPath() + QStringLiteral("/scoresaver");
    QVERIFY2(QFileInfo(saver).isExecutable(), qPrintable(saver));

    // A fixed seed, so a failing kill comes again at the same point.
    QRandomGenerator random(20240611);
    QByteArray before = TableA;
    int seenA = 0;
    int seenB = 0;
    int duringSave = 0;
    quint64 saves = 0;
    QSet<QString> strays;
    int cutLeft = 0; // kills between an in-place write and its cut
    // Save 0 writes B, save 1 writes A, and so on.
    auto savedBy = [](quint64 save) { return save % 2 == 0 ? TableB : TableA; };

    for (int kill = 1; kill <= kills; ++kill) {
        const KilledRun run = runUntilKilled(saver, {target, fileA, fileB, statusPath}, statusPath,
                                             std::chrono::microseconds(random.bounded(MaxRunMicroseconds + 1)));
        QVERIFY2(run.fault.isEmpty(), qPrintable(QStringLiteral("kill %1: the saver: %2").arg(kill).arg(run.fault)));
        const quint64 begun = run.begun;
        const quint64 finished = run.finished;

        const QByteArray lastWhole = finished == 0 ? before : savedBy(finished - 1);
        const QByteArray bytes = readAll(target);
        const QByteArray now = inPlace ? tableSeen(bytes) : bytes;
        if (now != bytes)
            ++cutLeft;
        const QString where = QStringLiteral("kill %1 after %2 saves begun, %3 returned: the file holds %4")
                                  .arg(kill)
                                  .arg(begun)
                                  .arg(finished)
                                  .arg(describe(bytes));
        if (begun == finished) {
            QVERIFY2(now == lastWhole, qPrintable(where + QStringLiteral(", not the table last saved")));
        } else {
            QVERIFY2(begun == finished + 1, qPrintable(where));
            ++duringSave;
            QVERIFY2(now == lastWhole || now == savedBy(finished),
                     qPrintable(where + QStringLiteral(", neither the old nor the new table")));
        }
        if (now == TableA)
            ++seenA;
        else
            ++seenB;
        saves += finished;
        before = now;

        const QStringList entries =
            QDir(scoreDir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &name : entries) {
            if (name == QStringLiteral("scores1.dat") || strays.contains(name))
                continue;
            // The save writes an unnamed file and names it only when it is
            // whole, just before it replaces the score file; a kill in between
            // leaves that name behind. A stray file of any other kind (a
            // partial table, or one left while no save ran) is debris that
            // would pile up with every interrupted save.
            strays.insert(name);
            const QByteArray content = readAll(scoreDir.filePath(name));
            qInfo("kill %d (save under way: %s) left %s holding %s", kill, begun != finished ? "yes" : "no",
                  qPrintable(name), qPrintable(describe(content)));
            QVERIFY2(begun != finished, qPrintable(where + QStringLiteral(", and %1 beside it").arg(name)));
            QVERIFY2(content == TableA || content == TableB,
                     qPrintable(QStringLiteral("kill %1 left %2 holding %3").arg(kill).arg(name, describe(content))));
        }
    }

    qInfo("%d kills, %d during a save, %llu saves finished; the file held table A %d times, table B %d times "
          "(%d of them with the other's end after it); %lld whole tables left beside it",
          kills, duringSave, static_cast<unsigned long long>(saves), seenA, seenB, cutLeft,
          static_cast<long long>(strays.size()));
    if (inPlace) {
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(target).constData(), &info), 0);
        QCOMPARE(info.st_uid, nobodyUid());
        QVERIFY2(strays.isEmpty(), "a save in place leaves nothing beside the file");
    }
    // Only a kill in the short step between naming the whole new file and
    // replacing the score file may leave one; a save that names its file
    // before writing it leaves one at about every other kill.
    QVERIFY2(strays.size() * 10 < duringSave,
             qPrintable(QStringLiteral("%1 files left by %2 interrupted saves").arg(strays.size()).arg(duringSave)));
    // Kills that all land between saves would prove nothing about the moment
    // that matters.
    QVERIFY(duringSave > 0);
}

QTEST_GUILESS_MAIN(tst_CrashSafe)
#include "tst_crashsafe.moc"
