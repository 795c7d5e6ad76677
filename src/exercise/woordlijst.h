#pragma once

#include "woordregel.h"

#include "system/datafile.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace exercise {

// What can be wrong in a word list. A line's own faults come from parseLine;
// the others are the list's: its words, its line count, its line ends, its code.
enum class ListFault {
    Unreadable,     // the file was not read, for the reason in `file`
    Line,           // parseLine's fault, in `lineFault`
    WordNotParts,   // begin + klank + eind is not woord
    WrongLength,    // woord has not the list's number of letters
    KlikDisagrees,  // klik is not the place of klank in the row
    EmptyList,      // no line at all: nothing to play (a short list is no fault, see isShortList)
    LfLineEnds,     // lines that end in LF alone; reported once, at the first
    NotWindows1252, // UTF-8 (a modern editor's text), UTF-16, or bytes Windows-1252 leaves undefined
};

enum class Code {
    Windows1252,
    Utf8,              // UTF-8 whose characters all exist in Windows-1252
    Utf8Unconvertible, // UTF-8 with characters that Windows-1252 lacks
    Utf16,
    Undefined, // bytes that Windows-1252 does not define
};

struct ListProblem {
    int line = 0; // 0: the file as a whole
    ListFault fault = ListFault::Unreadable;
    LineFault lineFault = LineFault::None;
    Code code = Code::Windows1252;
    bool mendable = false;
    QStringList found;                       // the texts the message quotes
    int count = 0;                           // LfLineEnds: the lines
    ui::NotRead file = ui::NotRead::Missing; // Unreadable: why
};

// The problem of a list that was not read, for the reason `why`.
ListProblem fileProblem(ui::NotRead why);

struct ListCheck {
    QList<ListProblem> problems;
    int lines = 0;          // lines in the file, as the game counts them
    int unusedLines = 0;    // lines after the last one the level draws from
    bool shortList = false; // see isShortList
};

// A list with fewer lines than its level draws from, but at least one, is a
// short list: the game plays it by repeating its words (lineInList), each as
// often as the others. It is allowed; the checker and the word-list window say
// so as a note, never as a fault.
bool isShortList(int lines, const Level &level);

// The note about a short list of `lines` lines, in Dutch, as the end of a
// sentence: "een korte lijst: 12 woorden, waar het spel er 86 kan gebruiken; ...".
QString shortListText(int lines, const Level &level);

// The number of letters of the words of a level: 5, 6 or 7.
int lettersOf(const Level &level);

// Checks the bytes of the word list of a level. Lines are counted as the game
// reads them: each ends at LF (a CR before it belongs to the line end).
ListCheck checkWordList(const QByteArray &bytes, const Level &level);

// What parseLine's `fault` means, in Dutch, as the end of a sentence about the
// line; `quoted` is what it names: the klank, the klik, or the line itself
// (whose emptiness alone counts). The game and the checker both word a line's
// faults with it; control characters are shown as \xNN.
QString lineFaultText(LineFault fault, const QString &quoted);

// One Dutch line for a problem: "<file>, regel <n>: <what is wrong>". Control
// characters of the texts it quotes are shown as \xNN, so the line never
// drives a terminal.
QString problemText(const QString &file, const ListProblem &problem);

// The list with every line that can be mended mended: klik from the place of
// klank, Windows-1252 text instead of UTF-8, and CR LF after every line. A line
// with a fault that cannot be mended keeps its bytes; only its line end becomes
// CR LF. A UTF-16 list is returned as it is.
QByteArray mendWordList(const QByteArray &bytes, const Level &level);

} // namespace exercise
