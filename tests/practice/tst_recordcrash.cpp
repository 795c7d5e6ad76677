#include "killedsteps.h"
#include "numberedanswers.h"

#include "practice/recordfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

namespace {

constexpr int Kills = 400;
constexpr int MaxRunMicroseconds = 5000;
// A small bound, so that many kills land in a cut-back.
constexpr qsizetype Max = 40;
constexpr qsizetype Trimmed = 25;

QByteArray lineOf(qint64 n)
{
    return practice::formatLine(numberedAnswer(n));
}

// The number in the word of an answer line, or -1.
qint64 numberOf(QByteArrayView line)
{
    const std::optional<practice::Answer> answer = practice::parseLine(line);
    if (!answer || !answer->word.startsWith(QLatin1String("woord")))
        return -1;
    bool ok = false;
    const qint64 n = answer->word.mid(5).toLongLong(&ok);
    return ok && practice::formatLine(*answer) == lineOf(n) ? n : -1;
}

} // namespace

class TestRecordCrash : public QObject
{
    Q_OBJECT

private slots:
    void killedGameLeavesWholeLines();
};

// A game killed at any moment, also while the record is cut back, leaves the
// header and whole answer lines: a run of numbers without a gap, ending with
// the last answer written or the one under way, never more than the bound.
void TestRecordCrash::killedGameLeavesWholeLines()
{
    QTemporaryDir userDir;
    QTemporaryDir workDir;
    QVERIFY(userDir.isValid());
    QVERIFY(workDir.isValid());
    const QString folder = userDir.path();
    const QString path = practice::recordPath(folder);
    const QString statusPath = workDir.filePath(QStringLiteral("status"));
    const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/practicewriter");
    QVERIFY2(QFileInfo(writer).isExecutable(), qPrintable(writer));

    // A fixed seed, so a failing kill comes again at the same point.
    QRandomGenerator random(20250314);
    qint64 next = 1;
    qint64 written = 0;
    int duringAnswer = 0;
    int cutShort = 0;
    int cutBacks = 0;
    qsizetype linesBefore = 0;

    for (int kill = 1; kill <= Kills; ++kill) {
        const KilledRun run = runUntilKilled(
            writer, {folder, statusPath, QString::number(next), QString::number(Max), QString::number(Trimmed)},
            statusPath, std::chrono::microseconds(random.bounded(MaxRunMicroseconds + 1)));
        QVERIFY2(run.fault.isEmpty(), qPrintable(QStringLiteral("kill %1: the writer: %2").arg(kill).arg(run.fault)));
        const quint64 begun = run.begun;
        const quint64 finished = run.finished;
        QVERIFY(begun == finished || begun == finished + 1);
        duringAnswer += begun != finished ? 1 : 0;
        const qint64 lastWritten = next + qint64(finished) - 1;
        const qint64 underWay = begun != finished ? next + qint64(finished) : -1;
        written += qint64(finished);

        QFile file(path);
        if (!file.exists()) {
            QVERIFY2(written == 0,
                     qPrintable(QStringLiteral("kill %1: no record after %2 answers").arg(kill).arg(written)));
            continue;
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        const QString where =
            QStringLiteral("kill %1 (%2 answers begun, %3 written in this run)").arg(kill).arg(begun).arg(finished);
        // The first answer writes the header with its line, in one write.
        if (!bytes.startsWith(practice::headerLine())) {
            QVERIFY2(written == 0 && (practice::headerLine() + lineOf(underWay)).startsWith(bytes),
                     qPrintable(where + QStringLiteral(": the record does not start with its header")));
            continue;
        }

        // The whole lines, and the start of the one under way.
        const qsizetype tailStart = bytes.lastIndexOf('\n') + 1;
        const QByteArray tail = bytes.sliced(tailStart);
        QList<qint64> numbers;
        for (QByteArrayView line : bytes.first(tailStart).split('\n')) {
            if (line.isEmpty() || practice::isHeader(line.chopped(line.endsWith('\r') ? 1 : 0)))
                continue;
            const qint64 n = numberOf(line.chopped(1));
            QVERIFY2(n > 0, qPrintable(where + QStringLiteral(": a line that is not a whole answer: ") +
                                       QString::fromUtf8(line.toByteArray())));
            QVERIFY2(numbers.isEmpty() || n == numbers.last() + 1,
                     qPrintable(
                         where +
                         QStringLiteral(": answer %1 after answer %2").arg(n).arg(numbers.value(numbers.size() - 1))));
            numbers.append(n);
        }
        if (!tail.isEmpty()) {
            ++cutShort;
            QVERIFY2(underWay > 0 && lineOf(underWay).startsWith(tail),
                     qPrintable(where + QStringLiteral(": the record ends in ") + QString::fromUtf8(tail)));
            // Whole but for its line end, it is finished by the next answer.
            if (numberOf(QByteArrayView(tail).chopped(tail.endsWith('\r') ? 1 : 0)) == underWay)
                numbers.append(underWay);
        }
        QVERIFY2(numbers.size() <= Max, qPrintable(where + QStringLiteral(": %1 answers").arg(numbers.size())));
        if (written > 0) {
            QVERIFY2(!numbers.isEmpty(), qPrintable(where + QStringLiteral(": no answer left")));
            QVERIFY2(
                numbers.last() == lastWritten || numbers.last() == underWay,
                qPrintable(where +
                           QStringLiteral(": the last answer is %1, not %2").arg(numbers.last()).arg(lastWritten)));
            QVERIFY2(numbers.size() >= std::min<qint64>(written, Trimmed),
                     qPrintable(where + QStringLiteral(": only %1 answers left").arg(numbers.size())));
        }
        cutBacks += numbers.size() < linesBefore + qsizetype(finished) ? 1 : 0;
        linesBefore = numbers.size();
        // A line cut short is cut off by the next answer, which is written again.
        next = numbers.isEmpty() ? next : numbers.last() + 1;

        // Anything beside the record is a cut-back's whole new file, named
        // but not yet in place when the kill came.
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            if (name == QFileInfo(path).fileName())
                continue;
            QVERIFY2(begun != finished, qPrintable(where + QStringLiteral(": %1 beside the record").arg(name)));
            QVERIFY(QFile::remove(QDir(folder).filePath(name)));
        }
    }
    qInfo(
        "%d kills, %d during an answer, %d of them with a line cut short; %lld answers written, %d runs cut the record back",
        Kills, duringAnswer, cutShort, static_cast<long long>(written), cutBacks);
    // Kills that all land between answers, or runs that never reach the
    // bound, would prove nothing about the moments that matter.
    QVERIFY(duringAnswer > Kills / 2);
    QVERIFY(cutBacks > 0);
}

QTEST_GUILESS_MAIN(TestRecordCrash)
#include "tst_recordcrash.moc"
