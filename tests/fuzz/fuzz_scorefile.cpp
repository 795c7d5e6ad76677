// Reads arbitrary bytes as a top-10 file and checks what the rest of the game
// relies on: the table it yields can be written, read back, offered a score
// and listed.

#include "require.h"
#include "scores/scoretabel.h"

#include <QByteArray>
#include <QRegularExpression>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using scores::Rows;
using scores::ScoreTabel;

// A table whose every row, row 0 included, is recognisably not from a file.
ScoreTabel untouchedTable()
{
    ScoreTabel table;
    for (int row = 0; row <= Rows; ++row) {
        table.Namen[row] = QStringLiteral("untouched %1").arg(row);
        table.Scores[row] = -1000.5 - row;
        table.Niveaus[row] = -2000.25 - row;
    }
    return table;
}

bool sameRow(const ScoreTabel &a, int rowA, const ScoreTabel &b, int rowB)
{
    return a.Namen[rowA] == b.Namen[rowB] && a.Scores[rowA] == b.Scores[rowB] && a.Niveaus[rowA] == b.Niveaus[rowB];
}

// Lines as the reader sees them: ended by LF, a last line without one
// included, after a UTF-8 byte order mark.
int linesIn(QByteArray bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const auto breaks = static_cast<int>(bytes.count('\n'));
    return breaks + (bytes.isEmpty() || bytes.endsWith('\n') ? 0 : 1);
}

void checkNumberText(double value)
{
    const QString text = scores::numberText(value);
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?(e[+-][0-9]+)?$"));
    require(plain.match(text).hasMatch(), "numberText gives a plain number with a period");
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        static const QRegularExpression whole(QStringLiteral("^-?[0-9]+$"));
        require(whole.match(text).hasMatch(), "numberText of a whole number is its digits");
    }
    require(scores::leadingNumber(text) == value, "numberText reads back as the same number");
}

void checkOffer(const ScoreTabel &before, double score, double level)
{
    const QString name = QStringLiteral("Nieuw");
    ScoreTabel after = before;
    const int place = scores::offerScore(after, score, level, name);
    require(place >= 0 && place <= Rows, "offerScore gives a place from 0 to 10");
    require(after.Namen[0] == before.Namen[0] && after.Scores[0] == before.Scores[0], "offerScore leaves row 0 alone");
    if (place == 0) {
        for (int row = 1; row <= Rows; ++row)
            require(sameRow(after, row, before, row), "a score that places nowhere changes nothing");
        bool lowerRow = false;
        for (int row = 1; row <= Rows; ++row)
            lowerRow = lowerRow || before.Scores[row] < std::floor(score);
        require(!(score > before.Scores[Rows]) || !lowerRow,
                "a score above row 10 with a lower row below it is placed");
        return;
    }
    require(score > before.Scores[Rows], "only a score above row 10 is placed");
    for (int row = 1; row < place; ++row) {
        require(sameRow(after, row, before, row), "rows above the place stay");
        require(before.Scores[row] >= std::floor(score), "the score goes below every row it does not beat");
    }
    require(before.Scores[place] < std::floor(score), "the place is a row whose score was lower");
    require(after.Namen[place] == name && after.Scores[place] == score && after.Niveaus[place] == level,
            "the placed row holds the offered name, score and level");
    for (int row = place + 1; row <= Rows; ++row)
        require(sameRow(after, row, before, row - 1), "rows below the place move down one");
}

void checkListLine(const ScoreTabel &table, int row)
{
    const QString line = scores::listLine(table, row);
    const QString &name = table.Namen[row];
    // "1. " to "9. " and "10." all take three columns.
    const QString number = QString::number(row) + (row < 10 ? QStringLiteral(". ") : QStringLiteral("."));
    require(line.startsWith(number + name), "a list line starts with its number and the name");
    const qsizetype scoreColumn = 3 + std::max<qsizetype>(25, name.size()) + 2;
    const qsizetype padding = scoreColumn - 3 - name.size();
    require(line.mid(3 + name.size(), padding) == QString(padding, u' '),
            "the name is padded with spaces to 25 columns and two more");
    require(line.mid(scoreColumn) ==
                scores::numberText(table.Scores[row]) + QStringLiteral("    ") + scores::numberText(table.Niveaus[row]),
            "score and level follow in their columns");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    ScoreTabel table = untouchedTable();
    const ScoreTabel untouched = table;
    const int count = scores::readRows(bytes, table);
    require(count == std::min(Rows, linesIn(bytes)), "one row per line, at most ten");
    require(sameRow(table, 0, untouched, 0), "row 0 is never written");
    for (int row = count + 1; row <= Rows; ++row)
        require(sameRow(table, row, untouched, row), "rows the file does not supply stay as they were");
    for (int row = 1; row <= count; ++row) {
        require(std::isfinite(table.Scores[row]) && std::isfinite(table.Niveaus[row]),
                "scores and levels read are finite");
        require(!table.Namen[row].contains(u'\n'), "a name never holds a line feed");
    }

    const QByteArray written = scores::writeRows(table);
    require(written.count('\n') == Rows && written.count("\r\n") == Rows && written.endsWith("\r\n"),
            "the file written has exactly ten CR LF lines");

    ScoreTabel reread = untouchedTable();
    require(scores::readRows(written, reread) == Rows, "the file written reads back as ten rows");
    for (int row = 1; row <= Rows; ++row) {
        require(reread.Scores[row] == table.Scores[row], "a score reads back as the same number");
        require(reread.Niveaus[row] == table.Niveaus[row], "a level reads back as the same number");
        const QString &name = table.Namen[row];
        const qsizetype quote = name.indexOf(u'"');
        require(reread.Namen[row] == (quote < 0 ? name : name.left(quote)),
                "a name reads back whole, or up to its first double quote");
        checkNumberText(table.Scores[row]);
        checkNumberText(table.Niveaus[row]);
    }

    for (int row = 1; row <= count; ++row) {
        checkOffer(table, table.Scores[row], table.Niveaus[row]);
        checkOffer(table, table.Scores[row] + 1.0, table.Niveaus[row]);
    }
    for (int row = 1; row <= Rows; ++row)
        checkListLine(table, row);
    return 0;
}
