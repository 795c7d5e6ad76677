// Saves two top-10 tables to one score file, one after the other, until it is
// killed: the subject of tst_crashsafe.
//
// Usage: scoresaver <score file> <table A file> <table B file> <status file>
//
// The tables are read from their files once. Save 0 writes table B, save 1
// table A, and so on. The status file's first 16 bytes are two native 64-bit
// counters in shared memory, so they outlive a SIGKILL: how many saves have
// begun and how many have returned. "ready" goes to stdout before save 0.

#include "killedsteps.h"

#include "scores/scorefile.h"

#include <QFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 5) {
        std::fputs("usage: scoresaver <score file> <table A file> <table B file> <status file>\n", stderr);
        return 2;
    }
    const QString target = QFile::decodeName(argv[1]);
    scores::ScoreTabel tables[2];
    for (int i = 0; i < 2; ++i) {
        if (scores::readScoreFile(QFile::decodeName(argv[2 + i]), tables[i]) != scores::Rows) {
            std::fprintf(stderr, "scoresaver: %s does not hold ten rows\n", argv[2 + i]);
            return 2;
        }
    }

    return takeStepsUntilKilled("scoresaver", argv[4], [&](quint64 save) {
        return scores::saveScoreFile(target, tables[save % 2 == 0 ? 1 : 0]);
    });
}
