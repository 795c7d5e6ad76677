// Reads arbitrary bytes as a practice record and checks what the overview
// relies on: every answer read is one the game could have written, and the
// counts per pair add up.

#include "practice/overview.h"
#include "practice/record.h"
#include "require.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

void checkOverview(const practice::Overview &overview, qsizetype answers)
{
    int asked = 0;
    for (const practice::PairCounts &counts : overview.pairs) {
        int chosen = 0;
        for (int n : counts.chosen)
            chosen += n;
        require(counts.right + counts.noChoice + chosen == counts.asked,
                "each answer to a pair is right, without a choice, or another pair");
        require(counts.chosen[size_t(&counts - overview.pairs.data())] == 0, "a pair is never taken for itself");
        for (int place : practice::mostTakenFor(counts))
            require(counts.chosen[size_t(place - 1)] > 0, "a pair most often taken for was taken at least once");
        asked += counts.asked;
    }
    require(asked == overview.answers && overview.answers <= answers, "the pairs' counts add up to the answers");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // A line ends with LF, CR LF or a CR alone, as a spreadsheet may save it.
    qsizetype lines = 1;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++lines;
    }
    for (qsizetype keep : {qsizetype(3), practice::MaxAnswers}) {
        const practice::RecordContent record = practice::readRecord(bytes, keep);
        require(record.answers.size() <= keep, "no more answers than are kept");
        require(record.answers.size() + record.skipped <= lines, "no more answers and skipped lines than lines");
        for (const practice::Answer &answer : record.answers) {
            require(answer.date.isValid() && answer.time.isValid(), "an answer has a day and a time");
            require(answer.level >= 1 && answer.level <= 3, "an answer has a level from 1 to 3");
            require(answer.right == (answer.asked == answer.chosen), "an answer is right when the pairs are equal");
            const QByteArray line = practice::formatLine(answer);
            require(line.endsWith("\r\n") && line.count('\n') == 1, "an answer is written as one CR LF line");
            const std::optional<practice::Answer> back = practice::parseLine(QByteArrayView(line).chopped(2));
            require(back && *back == answer, "an answer written reads back the same");
        }
        const practice::Overview all = practice::summarise(record.answers);
        checkOverview(all, record.answers.size());
        const QDate today(2025, 3, 14);
        const practice::Overview week = practice::summarise(record.answers, practice::lastWeekFrom(today));
        checkOverview(week, all.answers);
        const QString text = practice::overviewText(record, QStringLiteral("oefeningen.csv"), today);
        require(text.endsWith(u'\n'), "the overview ends its last line");
    }
    return 0;
}
