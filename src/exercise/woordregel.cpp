/*
 * Turns random values into a level's line number and a start on the sound row, fetches that line
 * from a word file and cuts it into checked fields. The caller supplies each random value, so the
 * arithmetic here keeps no state. readWordLine hands over raw bytes without judging them;
 * parseLine then decodes them and names the first fault.
 */
#include "woordregel.h"

#include "system/datafile.h"

#include <QFile>
#include <QList>
#include <QStringDecoder>

#include <cmath>

namespace exercise {

namespace {

// The empty entry at index 0 lets positions 1 to 8 index the array directly; pairPosition starts
// its search after it, so an empty klank is not taken for a pair.
constexpr std::array<const char *, 9> Klanken = {"", "au", "ou", "eu", "ei", "oe", "ui", "ie", "ij"};

constexpr std::array<Level, 3> Levels = {{
    {1, 86, "Data/5quelp.txt"},
    {2, 107, "Data/6quelp.txt"},
    {3, 213, "Data/7quelp.txt"},
}};

} // namespace

QString pairAt(int position)
{
    if (position < FirstPair || position > LastPair)
        return QString();
    return QString::fromLatin1(Klanken[static_cast<size_t>(position)]);
}

int stepLeft(int KlankNr)
{
    return std::max(FirstPair, KlankNr - 1);
}

int stepRight(int KlankNr)
{
    return std::min(LastPair, KlankNr + 1);
}

Level levelFor(int option)
{
    // An option outside 1 to 3 takes the nearest level: 0 gives level 1, 9 gives level 3.
    return Levels[static_cast<size_t>(std::clamp(option, 1, 3) - 1)];
}

int drawLine(float r, int count)
{
    return static_cast<int>(std::floor(static_cast<double>(count) * static_cast<double>(r) + 1.0));
}

int lineInList(int drawn, int lines, float r)
{
    // With r = 0.5 and a count of 86, drawLine gives 44; in a list of 12 lines the same r then
    // gives 7.
    return drawn <= lines ? drawn : drawLine(r, lines);
}

int drawStart(float r)
{
    return static_cast<int>(std::floor(static_cast<double>(r) * 7.0 + 1.0));
}

bool isAllowedStart(int candidate, int klik)
{
    // For klik 4 this rules out 3, 4 and 5; for klik 8, of the starts 1 to 7, only 7.
    return candidate != klik && candidate != klik - 1 && candidate != klik + 1;
}

int pairPosition(const QString &klank)
{
    for (int position = FirstPair; position <= LastPair; ++position) {
        if (klank == QLatin1String(Klanken[static_cast<size_t>(position)]))
            return position;
    }
    return 0;
}

ParsedLine parseLine(const QByteArray &line)
{
    ParsedLine parsed;
    // Windows-1252 has one byte a character.
    if (line.size() > MaxLineLength) {
        parsed.fault = LineFault::TooLong;
        return parsed;
    }
    const QList<QByteArray> fields = line.split('|');
    if (fields.size() < 5) {
        parsed.fault = LineFault::TooFewFields;
        return parsed;
    }
    QStringDecoder decode("windows-1252");
    WoordRegel &r = parsed.regel;
    r.woord = decode(fields[0]);
    r.begin = decode(fields[1]);
    r.klank = decode(fields[2]);
    r.eind = decode(fields[3]);
    r.klik = decode(fields[4]);
    // The answer is compared with klank as it stands, so anything but one of
    // the eight pairs could never be answered right.
    if (pairPosition(r.klank) == 0) {
        parsed.fault = LineFault::BadKlank;
        return parsed;
    }
    // One digit from 1 to 8, spaces around it allowed.
    const QString klik = r.klik.trimmed();
    if (klik.size() == 1 && klik[0] >= u'1' && klik[0] <= u'8') {
        r.klikNr = klik[0].unicode() - u'0';
    } else {
        r.klikNr = 0;
        parsed.fault = LineFault::BadKlik;
    }
    return parsed;
}

LineLookup readWordLine(const QString &path, int lineNumber)
{
    LineLookup lookup;
    QFile file;
    if (!ui::openDataFile(file, path))
        return lookup;
    if (file.size() > MaxListBytes) {
        lookup.tooLarge = true;
        return lookup;
    }
    lookup.opened = true;
    // Enough for the longest line, its CR LF and one byte more, which marks a
    // line as too long; the rest of a longer line is read past, not kept.
    constexpr qint64 Kept = MaxLineLength + 3;
    int number = 0;
    while (!file.atEnd()) {
        QByteArray line;
        for (bool ended = false; !ended;) {
            const QByteArray piece = file.readLine(Kept);
            // A blank line still yields its LF, so an empty piece means the end of the file or a
            // failed read. The error check keeps a failed read from passing for a short list.
            if (piece.isEmpty()) {
                if (file.error() != QFileDevice::NoError) {
                    lookup.opened = false;
                    return lookup;
                }
                break;
            }
            ended = piece.endsWith('\n');
            // Once Kept bytes are held, left() adds nothing more. Even if two of the 203 are
            // chopped below, 201 remain, which parseLine still reports as TooLong.
            line += piece.left(Kept - line.size());
        }
        ++number;
        if (number == lineNumber) {
            if (line.endsWith('\n'))
                line.chop(1);
            if (line.endsWith('\r'))
                line.chop(1);
            lookup.found = true;
            lookup.line = line;
            return lookup;
        }
    }
    lookup.linesInFile = number;
    return lookup;
}

} // namespace exercise
