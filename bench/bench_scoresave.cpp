// Saving the top-10 after an answer, as the game does it (lock, read, offer,
// save, unlock): the whole step per answer, median and maximum, for a score
// file of the player's own (rename) and, as root, for another user's shared
// file (written in place). Goal: far below what a player notices, under 5 ms
// at the median on a local disk.
//
// Usage: bench_scoresave [answers]   (default 500)

#include "scores/scorefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

void measure(const char *what, int answers, bool othersFile)
{
    QTemporaryDir folder;
    QDir().mkpath(folder.filePath(QStringLiteral("Data")));
    const QString path = folder.filePath(QStringLiteral("Data/scores1.dat"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray("\"\",0,0\r\n").repeated(10)) != 80)
        qFatal("cannot write %s", qPrintable(path));
    file.close();
    if (othersFile) {
        const struct passwd *nobody = ::getpwnam("nobody");
        if (::geteuid() != 0 || !nobody ||
            ::chown(QFile::encodeName(path).constData(), nobody->pw_uid, gid_t(-1)) != 0) {
            std::printf("%-40s skipped: needs root\n", what);
            return;
        }
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                        QFile::ReadOther | QFile::WriteOther);
    }
    scores::ScoreFile scoreFile(folder.path(), folder.path());
    std::vector<qint64> times;
    QElapsedTimer timer;
    for (int answer = 0; answer < answers; ++answer) {
        timer.start();
        {
            const scores::ScoreFile::Update update = scoreFile.update();
            scores::ScoreTabel table;
            scoreFile.read(table);
            scores::offerScore(table, answer % 97, 1, QStringLiteral("Speler %1").arg(answer % 13));
            if (!scoreFile.save(table))
                qFatal("save %d failed", answer);
        }
        times.push_back(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    std::printf("%-40s median %8.1f us   max %8.1f us   (%d answers)\n", what, double(times[times.size() / 2]) / 1000.0,
                double(times.back()) / 1000.0, answers);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int answers = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    measure("own score file", answers, false);
    measure("another user's shared score file", answers, true);
    return 0;
}
