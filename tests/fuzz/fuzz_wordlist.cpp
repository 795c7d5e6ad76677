// Reads arbitrary bytes as a whole word list, as `quelp --controleer` and
// `--herstel` do, and checks what a teacher relies on: mending keeps every
// line in its place, leaves only faults it cannot mend, changes nothing when
// run again, and never touches the text of a line it cannot mend; and no
// message sends a control character to the terminal.

#include "exercise/woordlijst.h"
#include "require.h"
#include "wordfilelines.h"

#include <QByteArray>
#include <QList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // The first byte picks the list, so all three lengths and counts are tried.
    const exercise::Level level = exercise::levelFor(size > 0 ? data[0] % 3 + 1 : 1);

    const exercise::ListCheck check = exercise::checkWordList(bytes, level);
    for (const exercise::ListProblem &problem : check.problems) {
        require(problem.line >= 1 && problem.line <= check.lines + 1, "a problem names a line of the list");
        const QString text = exercise::problemText(QStringLiteral("L"), problem);
        require(!text.isEmpty(), "every problem has its text");
        for (const QChar c : text)
            require(c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() > 0x9F),
                    "a problem's text shows no control character");
    }

    const QByteArray mended = exercise::mendWordList(bytes, level);
    require(exercise::mendWordList(mended, level) == mended, "mending a mended list changes nothing");
    const exercise::ListCheck after = exercise::checkWordList(mended, level);
    for (const exercise::ListProblem &problem : after.problems)
        require(!problem.mendable, "after mending no mendable fault is left");
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        require(mended == bytes, "a UTF-16 list is left as it is");
        return 0;
    }
    require(after.lines == check.lines, "mending keeps the number of lines");
    require(mended.isEmpty() || mended.endsWith("\r\n"), "a mended list ends with CR LF");
    require(mended.count('\n') == mended.count("\r\n"), "every mended line ends with CR LF");

    // A line with a fault that cannot be mended keeps its text, byte for byte.
    const QList<QByteArray> before = wordFileLines(bytes);
    const QList<QByteArray> now = wordFileLines(mended);
    require(before.size() == now.size(), "the lines are the same lines");
    for (const exercise::ListProblem &problem : check.problems) {
        if (problem.fault == exercise::ListFault::EmptyList || problem.fault == exercise::ListFault::LfLineEnds ||
            problem.mendable)
            continue;
        const qsizetype index = problem.line - 1;
        require(now[index] == before[index], "a line that cannot be mended keeps its text");
    }
    return 0;
}
