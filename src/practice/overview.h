#pragma once

#include "record.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>

namespace practice {

inline constexpr int Pairs = 8;

// The answers to one pair of the sound row.
struct PairCounts {
    int asked = 0;
    int right = 0;
    int noChoice = 0;                // judged before any arrow was clicked
    std::array<int, Pairs> chosen{}; // by the chosen pair's place on the row, 1 to 8, less one

    int wrong() const { return asked - right; }
};

// The answers of a stretch of time, by the pair each one asked for.
struct Overview {
    std::array<PairCounts, Pairs> pairs{}; // by the pair's place on the row, less one
    int answers = 0;
    QDate first; // the day of the oldest answer counted
    QDate last;  // the day of the newest

    const PairCounts &pair(int place) const { return pairs[static_cast<size_t>(place - 1)]; }
};

// Counts the answers given on `from` or later, and on `to` or earlier; all of
// them when both are null.
Overview summarise(const QList<Answer> &answers, QDate from = QDate(), QDate to = QDate());

// The answers of the last seven days that end with `today`; an answer dated
// after today (a computer whose clock was ahead) is none of them.
Overview summariseLastWeek(const QList<Answer> &answers, QDate today);

// The first of "the last seven days" that end with `today`.
QDate lastWeekFrom(QDate today);

// The places (1 to 8) of the pairs chosen most often instead of the right
// one: several on a tie, in the order of the row; none when the pair was never
// mistaken for another.
QList<int> mostTakenFor(const PairCounts &counts);

// A share of right answers as a whole percentage, rounded half up.
int percent(int part, int whole);

// The Dutch texts of the overview, shared by the printed text and the window.
// "8 antwoorden (van 3 maart 2025 tot en met 14 maart 2025)", or that
// there are none yet.
QString allHeading(const Overview &all);
// "De laatste zeven dagen: 6 (van 8 maart 2025 tot en met 14 maart 2025)".
QString weekHeading(const Overview &week, QDate today);
// What a pair was most often taken for: "ij (2 keer)", "au en ui (elk 1 keer)", "-".
QString takenForText(const PairCounts &counts);
// The table: a line of column names, then a line a pair.
QStringList tableLines(const Overview &overview);
// How often "Juist ?" was pressed before any arrow; empty when never.
QString noChoiceNote(const Overview &overview);
// How many lines of the record could not be read; empty when none.
QString skippedNote(int skipped);

// The whole overview in Dutch, as `quelp --overzicht` prints it: where the
// record is, then per pair how often asked, how often right and what it was
// most often taken for, over all answers and over the last seven days up to
// `today`, and how many lines could not be read.
QString overviewText(const RecordContent &record, const QString &path, QDate today);

// A day as the overview names it: "14 maart 2025".
QString dutchDate(QDate date);

} // namespace practice
