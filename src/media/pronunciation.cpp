/*
 * Reads the two text files that steer the voice, the pronunciation table and the read-aloud
 * switch, and prepares a word for speaking. Both files pass through the same decoding and line
 * filter, but the tables of several folders are merged, while a single file decides the switch.
 */
#include "pronunciation.h"

#include "system/datafile.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

namespace media {

namespace {

QString decode(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes count as an error too, so such a
    // file falls back to Windows-1252.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        return QStringDecoder("windows-1252")(bytes);
    // trimmed() would leave this mark on the first line, where it would hide a # or become part of
    // the word.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

bool isPhonemeText(const QString &sounds)
{
    return !sounds.isEmpty() && std::all_of(sounds.begin(), sounds.end(), [](QChar c) {
        return c.unicode() > 0x20 && c.unicode() < 0x7F && c != u'[' && c != u']';
    });
}

QStringList meaningfulLines(const QByteArray &bytes)
{
    QStringList lines;
    for (const QString &line : decode(bytes).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith(u'#'))
            lines << trimmed;
    }
    return lines;
}

} // namespace

Uitspraak parseUitspraak(const QByteArray &bytes)
{
    Uitspraak table;
    for (const QString &line : meaningfulLines(bytes)) {
        const QStringList parts = line.split(QRegularExpression(QStringLiteral("[ \t]+")));
        // The first usable line for a word wins, and a rejected line does not block a later one. A
        // remark after the sounds adds parts, so it drops its whole line.
        if (parts.size() == 2 && isPhonemeText(parts[1]) && !table.contains(parts[0]))
            table.insert(parts[0], parts[1]);
    }
    return table;
}

Uitspraak readUitspraak(const QStringList &folders)
{
    Uitspraak table;
    for (const QString &folder : folders) {
        const ui::DataFile file = ui::readDataFile(folder + QStringLiteral("/Data/uitspraak.txt"), MaxUitspraakBytes);
        if (!file.read)
            continue;
        const Uitspraak own = parseUitspraak(file.bytes);
        for (auto it = own.begin(); it != own.end(); ++it) {
            if (!table.contains(it.key()))
                table.insert(it.key(), it.value());
        }
    }
    return table;
}

QString speechText(const QString &word, const Uitspraak &table)
{
    // The lookup is exact, including case: "miauw" becomes "[[mi'VU]]", but "Miauw" would need its
    // own entry.
    const auto it = table.constFind(word);
    return it == table.constEnd() ? word : QStringLiteral("[[") + *it + QStringLiteral("]]");
}

bool readVoorlezen(const QStringList &folders)
{
    for (const QString &folder : folders) {
        const ui::DataFile file = ui::readDataFile(folder + QStringLiteral("/Data/voorlezen.txt"), 4096);
        // Only a missing file passes the question on to the next folder; an empty one here means
        // off, even if a later folder says "aan".
        if (file.why == ui::NotRead::Missing)
            continue;
        const QStringList lines = meaningfulLines(file.bytes);
        return !lines.isEmpty() && lines.first().compare(QStringLiteral("aan"), Qt::CaseInsensitive) == 0;
    }
    return false;
}

} // namespace media
