#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

namespace practice {

// One judged answer as the practice record keeps it. No name: only what was
// asked and answered, and when.
struct Answer {
    QDate date; // the day and time on the computer's clock, to the second
    QTime time;
    int level = 0;  // the game's level, 1, 2 or 3
    QString word;   // the whole word
    QString asked;  // the word's pair
    QString chosen; // the pair the child chose; empty when no arrow was clicked
    bool right = false;

    bool operator==(const Answer &) const = default;
};

// The record keeps the newest MaxAnswers answers. When it is full, the next
// answer first cuts it back to the newest TrimmedAnswers, so the file is
// rewritten once every MaxAnswers - TrimmedAnswers answers, not at each one.
inline constexpr qsizetype MaxAnswers = 10000;
inline constexpr qsizetype TrimmedAnswers = 9000;

// The first line of a new record: a byte-order mark, by which spreadsheets
// know the text is UTF-8, and the names of the columns.
QByteArray headerLine();

// One answer as one line of the record, CR LF included, in the columns of the
// header, separated by semicolons as Dutch spreadsheets expect:
// 2025-03-14 10:22:05;1;trein;ei;ij;nee
QByteArray formatLine(const Answer &answer);

// The answer of one line (without its line end), or nothing when the line is
// not one that formatLine() could have written: another number of fields, a
// date that is no date, a level other than 1 to 3, a pair that is not one of
// the eight, a "goed" that is neither "ja" nor "nee" or does not match the
// two pairs.
std::optional<Answer> parseLine(QByteArrayView line);

// What a record's bytes hold.
struct RecordContent {
    QList<Answer> answers; // oldest first: the newest `keep` answers
    int skipped = 0;       // lines that hold no answer, besides the header and empty lines
};

// Reads the lines of a record. A last line without a line end counts like any
// other: whole, it is an answer; cut short, it is skipped.
RecordContent readRecord(QByteArrayView bytes, qsizetype keep = MaxAnswers);

// True for the header line, with or without its byte-order mark.
bool isHeader(QByteArrayView line);

} // namespace practice
