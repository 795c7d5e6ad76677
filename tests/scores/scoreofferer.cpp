// Offers scores to a shared top-10 as a game does after an answer, under the
// game's lock: the subject of tst_scorelock.
//
// Usage: scoreofferer offer <program folder> <name> <level> <score>...
//   Prints "ready"; then for every line on stdin offers each score in turn
//   (take the lock, read, offer, save, let go) and prints "done <n>", n being
//   the offers whose save was held back. Ends at the end of stdin.
// Usage: scoreofferer pupil <program folder> <own folder> <name> <level> <score>...
//   The same with the pupil's own data folder (apart from the program's, as a
//   game at school has it, or the same); an offer held back by another game's
//   lock is made again, as the game does at the next answer, up to 40 times.
// Usage: scoreofferer hold <program folder>
//   Takes the lock, prints "locked" and keeps it until stdin ends or it is killed.

#include "scores/scorefile.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

namespace {

// One offer as the game makes it after an answer: under the lock, read, offer
// and save, again while the file turned out changed since it was read.
bool offer(scores::ScoreFile &file, const QString &name, double level, double score)
{
    for (int attempt = 0; attempt < scores::ScoreFile::Offers; ++attempt) {
        const scores::ScoreFile::Update update = file.update();
        scores::ScoreTabel table;
        file.read(table);
        scores::offerScore(table, score, level, name);
        if (file.save(table))
            return true;
        if (!file.offerAgain())
            return false;
    }
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bool pupil = argc > 1 && std::strcmp(argv[1], "pupil") == 0;
    if (argc < 3 || (std::strcmp(argv[1], "offer") == 0 && argc < 6) || (pupil && argc < 7)) {
        std::fputs("usage: scoreofferer offer <program folder> <name> <level> <score>... | pupil <program folder> "
                   "<own folder> <name> <level> <score>... | hold <program folder>\n",
                   stderr);
        return 2;
    }
    // Without an own folder the same folder for the program and the user: the shared copy is writable.
    const QString folder = QFile::decodeName(argv[2]);
    scores::ScoreFile file(folder, pupil ? QFile::decodeName(argv[3]) : folder);
    char line[64];

    if (std::strcmp(argv[1], "hold") == 0) {
        const scores::ScoreFile::Update update = file.update();
        std::puts(update.locked() ? "locked" : "not locked");
        std::fflush(stdout);
        while (std::fgets(line, sizeof line, stdin)) {}
        return 0;
    }

    const int first = pupil ? 4 : 3;
    const QString name = QString::fromUtf8(argv[first]);
    const double level = std::stod(argv[first + 1]);
    std::puts("ready");
    std::fflush(stdout);
    while (std::fgets(line, sizeof line, stdin)) {
        int heldBack = 0;
        for (int i = first + 2; i < argc; ++i) {
            bool saved = offer(file, name, level, std::stod(argv[i]));
            for (int again = 0; pupil && !saved && again < 40; ++again) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                saved = offer(file, name, level, std::stod(argv[i]));
            }
            if (!saved)
                ++heldBack;
        }
        std::printf("done %d\n", heldBack);
        std::fflush(stdout);
    }
    return 0;
}
