#include "overview.h"

#include "exercise/woordregel.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>

namespace practice {

namespace {

// "au", "au en ou", "au, ou en eu".
QString pairList(const QList<int> &places)
{
    QStringList names;
    for (int place : places)
        names.append(exercise::pairAt(place));
    if (names.size() < 2)
        return names.join(QString());
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" en ") + last;
}

QString period(QDate first, QDate last)
{
    if (first == last)
        return QStringLiteral("op %1").arg(dutchDate(first));
    return QStringLiteral("van %1 tot en met %2").arg(dutchDate(first), dutchDate(last));
}

} // namespace

Overview summarise(const QList<Answer> &answers, QDate from, QDate to)
{
    Overview overview;
    for (const Answer &answer : answers) {
        const QDate day = answer.date;
        if ((from.isValid() && day < from) || (to.isValid() && day > to))
            continue;
        const int asked = exercise::pairPosition(answer.asked);
        if (asked == 0)
            continue;
        PairCounts &counts = overview.pairs[static_cast<size_t>(asked - 1)];
        ++counts.asked;
        if (answer.right) {
            ++counts.right;
        } else if (const int chosen = exercise::pairPosition(answer.chosen); chosen != 0) {
            ++counts.chosen[static_cast<size_t>(chosen - 1)];
        } else {
            ++counts.noChoice;
        }
        ++overview.answers;
        if (!overview.first.isValid() || day < overview.first)
            overview.first = day;
        if (!overview.last.isValid() || day > overview.last)
            overview.last = day;
    }
    return overview;
}

QDate lastWeekFrom(QDate today)
{
    return today.addDays(-6);
}

Overview summariseLastWeek(const QList<Answer> &answers, QDate today)
{
    return summarise(answers, lastWeekFrom(today), today);
}

QList<int> mostTakenFor(const PairCounts &counts)
{
    const int most = *std::max_element(counts.chosen.begin(), counts.chosen.end());
    QList<int> places;
    if (most == 0)
        return places;
    for (int place = exercise::FirstPair; place <= exercise::LastPair; ++place) {
        if (counts.chosen[static_cast<size_t>(place - 1)] == most)
            places.append(place);
    }
    return places;
}

int percent(int part, int whole)
{
    return whole == 0 ? 0 : (part * 200 + whole) / (whole * 2);
}

QString dutchDate(QDate date)
{
    return QLocale(QLocale::Dutch, QLocale::Netherlands).toString(date, QStringLiteral("d MMMM yyyy"));
}

QString allHeading(const Overview &all)
{
    if (all.answers == 0)
        return QStringLiteral("Er zijn nog geen antwoorden bewaard.");
    const QString count =
        all.answers == 1 ? QStringLiteral("1 antwoord") : QStringLiteral("%1 antwoorden").arg(all.answers);
    return QStringLiteral("%1 (%2)").arg(count, period(all.first, all.last));
}

QString weekHeading(const Overview &week, QDate today)
{
    const QString days = period(lastWeekFrom(today), today);
    if (week.answers == 0)
        return QStringLiteral("De laatste zeven dagen: geen antwoorden (%1)").arg(days);
    return QStringLiteral("De laatste zeven dagen: %1 (%2)").arg(week.answers).arg(days);
}

QString takenForText(const PairCounts &counts)
{
    const QList<int> most = mostTakenFor(counts);
    if (most.isEmpty())
        return QStringLiteral("-");
    const int times = counts.chosen[static_cast<size_t>(most[0] - 1)];
    if (most.size() == 1)
        return QStringLiteral("%1 (%2 keer)").arg(pairList(most)).arg(times);
    return QStringLiteral("%1 (elk %2 keer)").arg(pairList(most)).arg(times);
}

QStringList tableLines(const Overview &overview)
{
    QStringList lines{QStringLiteral("klank  gevraagd  goed         vaakst verwisseld met")};
    for (int place = exercise::FirstPair; place <= exercise::LastPair; ++place) {
        const PairCounts &counts = overview.pair(place);
        const QString right =
            counts.asked == 0 ? QStringLiteral("-")
                              : QStringLiteral("%1 (%2%)").arg(counts.right).arg(percent(counts.right, counts.asked));
        lines.append(QStringLiteral("%1  %2  %3 %4")
                         .arg(exercise::pairAt(place), -5)
                         .arg(counts.asked, 8)
                         .arg(right, -12)
                         .arg(takenForText(counts)));
    }
    return lines;
}

QString noChoiceNote(const Overview &overview)
{
    int noChoice = 0;
    for (const PairCounts &counts : overview.pairs)
        noChoice += counts.noChoice;
    if (noChoice == 0)
        return QString();
    return QStringLiteral("Zonder een klank te kiezen op \"Juist ?\" gedrukt: %1 keer (telt als fout).").arg(noChoice);
}

QString skippedNote(int skipped)
{
    if (skipped == 0)
        return QString();
    if (skipped == 1)
        return QStringLiteral("1 regel van het bestand kon niet gelezen worden en is overgeslagen.");
    return QStringLiteral("%1 regels van het bestand konden niet gelezen worden en zijn overgeslagen.").arg(skipped);
}

QString overviewText(const RecordContent &record, const QString &path, QDate today)
{
    QStringList out{QStringLiteral("Oefenoverzicht van Quelp"), QStringLiteral("Bestand: %1").arg(path), QString()};
    const Overview all = summarise(record.answers);
    out.append(allHeading(all));
    if (all.answers > 0) {
        out += tableLines(all);
        if (const QString note = noChoiceNote(all); !note.isEmpty())
            out.append(note);
        out.append(QString());
        const Overview week = summariseLastWeek(record.answers, today);
        out.append(weekHeading(week, today));
        if (week.answers > 0) {
            out += tableLines(week);
            if (const QString note = noChoiceNote(week); !note.isEmpty())
                out.append(note);
        }
    }
    if (record.skipped > 0)
        out << QString() << skippedNote(record.skipped);
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace practice
