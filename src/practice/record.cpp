/*
 * Turns answers into semicolon-separated lines and reads such lines back. Writing runs through
 * formatLine(), which passes its texts to field() for quoting. Reading starts in readRecord(),
 * which cuts the bytes into lines and hands each one that is neither empty nor a header to
 * parseLine(); that splits it into fields, checks every field and refuses the whole line at the
 * first that does not fit. Nothing is kept between calls, and the code touches no file, only
 * bytes.
 */
#include "record.h"

#include "exercise/woordregel.h"

#include <algorithm>
#include <iterator>

#include <array>

namespace practice {

namespace {

constexpr char Separator = ';';
constexpr QByteArrayView ByteOrderMark = "\xEF\xBB\xBF";
// isHeader() compares with this byte for byte, so after a change here the header of an existing
// record would count as a skipped line.
constexpr QByteArrayView ColumnNames = "datum en tijd;niveau;woord;gevraagde klank;gekozen klank;goed";
constexpr int Fields = 6;

// A field as a spreadsheet reads it back: in double quotes, with quotes
// doubled, when it holds the separator, a quote or a line break.
QByteArray field(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(Separator) && !bytes.contains('"') && !bytes.contains('\r') && !bytes.contains('\n'))
        return bytes;
    // The inner quotes are doubled before the outer ones go round them: a"b becomes "a""b".
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

// Splits a line at the separators, honouring quoted fields; false when a
// quote is not closed or is followed by anything but a separator.
bool splitFields(QByteArrayView line, std::array<QByteArray, Fields> &fields)
{
    int count = 0;
    qsizetype at = 0;
    while (true) {
        // Checked before the array is written to, so a seventh field ends in false and not past
        // the end of `fields`.
        if (count == Fields)
            return false;
        QByteArray &out = fields[static_cast<size_t>(count++)];
        out.clear();
        // A quote opens a quoted field only as its first character; further on in an unquoted
        // field it is ordinary text.
        if (at < line.size() && line[at] == '"') {
            ++at;
            while (true) {
                const qsizetype quote = line.indexOf('"', at);
                if (quote < 0)
                    return false;
                out += line.sliced(at, quote - at);
                at = quote + 1;
                // Two quotes in a row stand for one in the text, and the search goes on behind
                // them; a single one closes the field.
                if (at < line.size() && line[at] == '"') {
                    out += '"';
                    ++at;
                    continue;
                }
                break;
            }
            if (at == line.size())
                break;
            if (line[at] != Separator)
                return false;
            ++at;
        } else {
            const qsizetype next = line.indexOf(Separator, at);
            if (next < 0) {
                out = line.sliced(at).toByteArray();
                break;
            }
            out = line.sliced(at, next - at).toByteArray();
            // After a separator at the very end, `at` equals the size and the next round adds an
            // empty field: "a;" has two.
            at = next + 1;
        }
    }
    return count == Fields;
}

// A number of `digits` decimal digits at `at`, or -1.
int digitsAt(QByteArrayView text, qsizetype at, int digits)
{
    int value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "yyyy-MM-dd HH:mm:ss", read by hand: a record holds thousands of them.
bool parseWhen(QByteArrayView text, Answer &answer)
{
    // The size is tested first: the fixed positions here and in digitsAt(), which checks no
    // bounds, rely on 19 characters.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
        return false;
    const int parts[] = {digitsAt(text, 0, 4),  digitsAt(text, 5, 2),  digitsAt(text, 8, 2),
                         digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2)};
    // A letter among the digits would give -1, and year -1 is a date to QDate.
    if (std::any_of(std::begin(parts), std::end(parts), [](int part) { return part < 0; }))
        return false;
    // QDate and QTime refuse what digits alone let through, such as 2025-02-30 or 24:00:00.
    answer.date = QDate(parts[0], parts[1], parts[2]);
    answer.time = QTime(parts[3], parts[4], parts[5]);
    return answer.date.isValid() && answer.time.isValid();
}

} // namespace

QByteArray headerLine()
{
    return ByteOrderMark.toByteArray() + ColumnNames.toByteArray() + "\r\n";
}

bool isHeader(QByteArrayView line)
{
    if (line.startsWith(ByteOrderMark))
        line = line.sliced(ByteOrderMark.size());
    return line == ColumnNames;
}

QByteArray formatLine(const Answer &answer)
{
    // ISODate gives 10 characters for the date and 8 for the time, without milliseconds; with the
    // space that makes the 19 that parseWhen() demands.
    QByteArray line = answer.date.toString(Qt::ISODate).toLatin1() + ' ' + answer.time.toString(Qt::ISODate).toLatin1();
    line += Separator;
    line += QByteArray::number(answer.level);
    line += Separator;
    line += field(answer.word);
    line += Separator;
    line += field(answer.asked);
    line += Separator;
    line += field(answer.chosen);
    line += Separator;
    line += answer.right ? "ja" : "nee";
    line += "\r\n";
    return line;
}

std::optional<Answer> parseLine(QByteArrayView line)
{
    std::array<QByteArray, Fields> fields;
    if (!splitFields(line, fields))
        return std::nullopt;
    Answer answer;
    if (!parseWhen(fields[0], answer))
        return std::nullopt;
    if (fields[1].size() != 1 || fields[1][0] < '1' || fields[1][0] > '3')
        return std::nullopt;
    answer.level = fields[1][0] - '0';
    answer.word = QString::fromUtf8(fields[2]);
    answer.asked = QString::fromUtf8(fields[3]);
    answer.chosen = QString::fromUtf8(fields[4]);
    // Only the chosen pair may be empty; the word and the asked pair may not.
    if (answer.word.isEmpty() || exercise::pairPosition(answer.asked) == 0 ||
        (!answer.chosen.isEmpty() && exercise::pairPosition(answer.chosen) == 0))
        return std::nullopt;
    if (fields[5] == "ja")
        answer.right = true;
    else if (fields[5] != "nee")
        return std::nullopt;
    // With "ei" asked and "ij" chosen, only "nee" passes.
    if (answer.right != (answer.asked == answer.chosen))
        return std::nullopt;
    return answer;
}

RecordContent readRecord(QByteArrayView bytes, qsizetype keep)
{
    RecordContent content;
    qsizetype at = 0;
    while (at < bytes.size()) {
        // A line ends in CR LF, LF or CR alone (a spreadsheet's old Mac save),
        // or mixed: each counts once.
        qsizetype end = at;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        QByteArrayView line = bytes.sliced(at, end - at);
        // For "a\r\nb", `end` is 1 and `at` becomes 3. Without a line end, `at` passes the size by
        // one, which ends the loop.
        at = end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? end + 2
                                                                                                          : end + 1;
        // A header is passed over wherever it stands, not just at the top.
        if (line.isEmpty() || isHeader(line))
            continue;
        if (std::optional<Answer> answer = parseLine(line))
            content.answers.append(std::move(*answer));
        else
            ++content.skipped;
    }
    // Cut only after the last line, so `skipped` also covers lines older than the answers kept. Of
    // 10005 answers with a `keep` of 10000, the first 5 go.
    if (content.answers.size() > keep)
        content.answers.remove(0, content.answers.size() - keep);
    return content;
}

} // namespace practice
