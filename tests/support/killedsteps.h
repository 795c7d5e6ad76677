#pragma once

// What a crash test and the helper it kills share: two counters in a file
// mapped into memory, so they outlive a SIGKILL (how many steps the helper
// has begun and how many it has finished), and one run of the helper that
// ends in a kill. Qt Core only, for helpers that link the rules alone.

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

// The helper's side: the first 16 bytes of the status file, both set to 0.
class StepCounters
{
public:
    explicit StepCounters(const QString &path) : m_file(path)
    {
        if (!m_file.open(QIODevice::ReadWrite) || !m_file.resize(2 * sizeof(quint64)))
            return;
        m_counts = reinterpret_cast<quint64 *>(m_file.map(0, 2 * sizeof(quint64)));
        if (m_counts) {
            std::atomic_ref<quint64>(m_counts[0]).store(0);
            std::atomic_ref<quint64>(m_counts[1]).store(0);
        }
    }
    bool isValid() const { return m_counts != nullptr; }
    void begun(quint64 steps) { std::atomic_ref<quint64>(m_counts[0]).store(steps); }
    void finished(quint64 steps) { std::atomic_ref<quint64>(m_counts[1]).store(steps); }

private:
    QFile m_file;
    quint64 *m_counts = nullptr;
};

// The helper's whole run: maps the status file, says "ready" on stdout, then
// takes step 0, 1, 2 … with the counters around each until it is killed.
// Returns 2 when the status file cannot be mapped and 1 when a step fails.
inline int takeStepsUntilKilled(const char *helper, const char *statusPath, const std::function<bool(quint64)> &step)
{
    StepCounters counters(QFile::decodeName(statusPath));
    if (!counters.isValid()) {
        std::fprintf(stderr, "%s: cannot map %s\n", helper, statusPath);
        return 2;
    }
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (quint64 k = 0;; ++k) {
        counters.begun(k + 1);
        if (!step(k)) {
            std::fprintf(stderr, "%s: step %llu failed\n", helper, static_cast<unsigned long long>(k));
            return 1;
        }
        counters.finished(k + 1);
    }
}

// The test's side: one run of the helper, killed after it said "ready" and
// worked for the given time.
struct KilledRun {
    QString fault; // empty when the helper was killed as planned
    quint64 begun = 0;
    quint64 finished = 0;
};

inline KilledRun runUntilKilled(const QString &program, const QStringList &arguments, const QString &statusPath,
                                std::chrono::microseconds work)
{
    KilledRun run;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(5000)) {
        run.fault = process.errorString();
        return run;
    }
    if (!process.waitForReadyRead(5000) || process.readAllStandardOutput() != "ready\n") {
        run.fault = QStringLiteral("no \"ready\"; ") + QString::fromLocal8Bit(process.readAllStandardError());
        process.kill();
        process.waitForFinished(5000);
        return run;
    }
    std::this_thread::sleep_for(work);
    process.kill();
    process.waitForFinished(5000);
    if (process.exitStatus() != QProcess::CrashExit) {
        run.fault = QStringLiteral("it ended by itself with %1: %2")
                        .arg(process.exitCode())
                        .arg(QString::fromLocal8Bit(process.readAllStandardError()));
        return run;
    }
    QFile status(statusPath);
    QByteArray counts;
    if (status.open(QIODevice::ReadOnly))
        counts = status.read(2 * sizeof(quint64));
    if (counts.size() != qsizetype(2 * sizeof(quint64))) {
        run.fault = QStringLiteral("no counts in %1").arg(statusPath);
        return run;
    }
    std::memcpy(&run.begun, counts.constData(), sizeof run.begun);
    std::memcpy(&run.finished, counts.constData() + sizeof run.begun, sizeof run.finished);
    return run;
}
