// Adds numbered answers to a practice record, one after the other, until it
// is killed: the subject of tst_recordcrash.
//
// Usage: practicewriter <user folder> <status file> <first number> <max answers> <trimmed answers>
//
// Answer k of the run is numberedAnswer(<first number> + k). The status file
// counts the answers begun and written (StepCounters). "ready" goes to stdout
// before the first answer.

#include "killedsteps.h"
#include "numberedanswers.h"

#include "practice/recordfile.h"

#include <QFile>

#include <cstdio>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 6) {
        std::fputs("usage: practicewriter <user folder> <status file> <first number> <max answers> <trimmed answers>\n",
                   stderr);
        return 2;
    }
    const qint64 first = std::stoll(argv[3]);
    practice::RecordFile record(QFile::decodeName(argv[1]), QString(), std::stoll(argv[4]), std::stoll(argv[5]));

    return takeStepsUntilKilled("practicewriter", argv[2], [&](quint64 k) {
        return record.append(numberedAnswer(first + qint64(k))) == practice::NotWritten::No;
    });
}
