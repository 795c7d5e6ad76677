#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace exercise {

// The sound row: eight letter pairs at positions 1 to 8; the ends do not join.
inline constexpr int FirstPair = 1;
inline constexpr int LastPair = 8;
QString pairAt(int position);

int stepLeft(int KlankNr);
int stepRight(int KlankNr);

// One of the three levels, chosen by the letter options 1 to 3.
struct Level {
    int Niveau;
    int AantalWoorden;
    const char *file; // relative to the working directory
};
Level levelFor(int option);

// A line number in 1..count from a random value r in [0, 1): floor(count * r + 1),
// formed in double precision so nothing is lost between the product and the sum.
int drawLine(float r, int count);

// The line a short list plays when `drawn` lies past its end: a list with
// fewer lines than its level's count is played whole, by drawing again, with
// r, among the `lines` it has, so each of its words comes back equally often.
// A line within the list is played as drawn.
int lineInList(int drawn, int lines, float r);

// A candidate start on the sound row, 1 to 7 ("ij" is never the start).
int drawStart(float r);

// A start is allowed unless it is the right pair or one of its two neighbours.
bool isAllowedStart(int candidate, int klik);

// One line of a word file: woord|begin|klank|eind|klik. Fields after the fifth
// are ignored.
struct WoordRegel {
    QString woord;
    QString begin;
    QString klank;
    QString eind;
    QString klik;
    int klikNr = 0;
};

// A word line holds at most this many characters; a longer one is garbage.
inline constexpr int MaxLineLength = 200;

// A word list holds at most this many bytes, many times what its longest
// level draws from; a larger file is no list, for the game and the checker alike.
inline constexpr qint64 MaxListBytes = 1 << 20;

enum class LineFault {
    None,
    TooLong,      // more than MaxLineLength characters
    TooFewFields, // fewer than five fields
    BadKlank,     // field klank is not exactly one of the eight pairs
    BadKlik,      // field klik is not a whole number from 1 to 8
};

struct ParsedLine {
    WoordRegel regel;
    LineFault fault = LineFault::None;
};

// The place of a pair on the sound row, 1 to 8; 0 when the text is not exactly
// one of the eight pairs (no other case, no spaces).
int pairPosition(const QString &klank);

// Cuts a line (Windows-1252 bytes, without its line break) into its fields.
// The first fault found, in the order of LineFault, is reported.
ParsedLine parseLine(const QByteArray &line);

// The result of looking up line `lineNumber` (1-based) of a word file.
struct LineLookup {
    bool opened = false;   // the file could be opened and read
    bool tooLarge = false; // not opened: it holds more than MaxListBytes
    bool found = false;    // the file has that line; `line` holds it
    QByteArray line;       // without its line break
    int linesInFile = 0;   // when not found: how many lines the file has
};

// Reads the file from its start up to the wanted line and closes it; it never
// reads past the end. Lines end with CR LF (a lone LF is taken as well); a last
// line without a line break counts as a line. Only a regular file of at most
// MaxListBytes is read. A line longer than MaxLineLength comes back cut short,
// but still too long.
LineLookup readWordLine(const QString &path, int lineNumber);

} // namespace exercise
