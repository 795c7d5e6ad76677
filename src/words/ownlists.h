#pragma once

#include "exercise/woordregel.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// The rules of the word-list window: a teacher's own words turned into the
// game's word lists. Core only; the window calls them and shows the result.
namespace words {

// One of the eight letter pairs of the sound row in a word: where it starts
// (the index of its first letter) and its place on the row, 1 to 8.
struct PairSpot {
    int at = 0;
    int position = 0;
    friend bool operator==(const PairSpot &, const PairSpot &) = default;
};

// A word as the lists hold it: composed (NFC), lower case, and the ij ligature
// (one character in some documents) as the two letters i and j. Accented letters stay: the
// ï of "geïnd" is no i, so "eï" is no pair.
QString normalised(const QString &word);

// Every spot of the row's pairs in a normalised word, from left to right,
// overlaps included ("nieuw" has ie at 1 and eu at 2).
QList<PairSpot> pairSpots(const QString &word);

// The words of a typed or pasted text, in their order and normalised: one a
// line, or as they come from a document: anything that is not a letter
// (spaces, commas, numbers, bullets, hyphens) parts two words.
QStringList wordsIn(const QString &text);

// The word as the child sees it on the main screen: its beginning, the blank
// "- -" for the pair, and its end, with a space between ("tr - - n").
QString asChildSees(const QString &woord, PairSpot spot);

// The Dutch words the swap check looks words up in: Debian's word list
// /usr/share/dict/dutch (package wdutch), which holds every form of a word
// ("bouwt", "peilen") as a line of its own.
class Dictionary
{
public:
    static QString defaultPath();
    // Reads the words of 5 to 7 letters of the list at `path` (UTF-8, one a
    // line); an unreadable list gives an empty dictionary.
    explicit Dictionary(const QString &path = defaultPath());
    bool isEmpty() const { return m_words.isEmpty(); }
    bool contains(const QString &word) const { return m_words.contains(word); }

private:
    QSet<QString> m_words;
};

// What the window says about a word. Faults keep a list from being saved;
// notes do not.
enum class Flag {
    NoPair,          // fault: none of the eight pairs
    ChoosePair,      // fault: two or more pairs and none chosen yet
    WrongLength,     // fault: not the list's number of letters
    NotWindows1252,  // fault: a letter the game's lists cannot hold
    OtherWord,       // note: with another pair it is another Dutch word
    NotInDictionary, // note: not a word of the dictionary (a typing error?)
    Twice,           // note: the word stands higher in the list as well
};

bool isFault(Flag flag);

struct OwnWord {
    QString woord;
    QList<PairSpot> spots;
    int chosen = -1; // the spot practised, an index in `spots`; -1: none yet
    QList<Flag> flags;
    QStringList otherWords; // OtherWord: the words the other pairs make
    bool hasFault() const;
    // The spot practised; a default spot when none is chosen.
    PairSpot spot() const { return chosen >= 0 ? spots.value(chosen) : PairSpot{}; }
};

// The choices of pair a teacher made, by word: the index of the spot practised.
using Choices = QHash<QString, int>;

// Checks the words for the list of `letters` letters. A word with one pair
// practises it; of a word with more, the pair in `choices` (if any).
QList<OwnWord> checkWords(const QStringList &words, int letters, const Choices &choices, const Dictionary &dictionary);

// One Dutch line a word: the word, how the child sees it, the pair, and what is
// flagged ("rijtuig: twee klanken, ij en ui; kies welke geoefend wordt").
QString wordText(const OwnWord &word, int letters);

// What the window says of a list: its number of words, and that a short list
// is played by repeating its words (the game's rule, exercise::isShortList).
QString countText(int count, const exercise::Level &level);

// The number of words with a fault.
int faultCount(const QList<OwnWord> &words);

// The list in the game's own format: woord|begin|klank|eind|klik, in
// Windows-1252, each line ended by CR LF. Only words without a fault.
QByteArray listBytes(const QList<OwnWord> &words);

// The words of a list in the game's format, with the pair each line
// practises as its choice; lines that are no word line are left out.
struct ReadList {
    QStringList words;
    Choices choices;
};
ReadList readList(const QByteArray &bytes);

} // namespace words
