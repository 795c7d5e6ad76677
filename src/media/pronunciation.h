#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

namespace media {

// How the voice says a word it would otherwise say wrongly: the word and its
// sounds in espeak-ng's own phoneme letters ("miauw" -> "mi'VU").
using Uitspraak = QHash<QString, QString>;

// A table is plain text, a word and its sounds on a line, apart by spaces or a
// tab; a line that starts with # says nothing. A line whose sounds hold a
// character outside printable ASCII or a bracket (which would end the sounds
// and let the rest be read as text) is left out, as is a line with more than
// two parts. The bytes are UTF-8, or Windows-1252 where they are no UTF-8.
Uitspraak parseUitspraak(const QByteArray &bytes);

// A table a teacher writes holds a few hundred lines at most.
inline constexpr qint64 MaxUitspraakBytes = 256 * 1024;

// Data/uitspraak.txt of each folder, first folder first: an entry of an
// earlier folder (a teacher's own, beside her own word lists) goes before
// the same word's entry of a later one (the shipped table).
Uitspraak readUitspraak(const QStringList &folders);

// The text the voice is given for a word: its sounds in [[ ]] where the table
// has them, the word itself otherwise.
QString speechText(const QString &word, const Uitspraak &table);

// Whether each new word is said by itself when it appears: Data/voorlezen.txt
// in the first of `folders` that has one, holding "aan" on its first line
// that is no comment. Off without such a file.
bool readVoorlezen(const QStringList &folders);

} // namespace media
