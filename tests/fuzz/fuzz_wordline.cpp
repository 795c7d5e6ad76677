// Reads arbitrary bytes as one line of a word file, and now and then as a
// whole word file, and checks what the game relies on: a line without a fault
// names one of the eight pairs, and every fault is the one the line deserves.

#include "exercise/woordregel.h"
#include "require.h"
#include "wordfilelines.h"

#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>

namespace {

using exercise::LineFault;

// Klik as one digit from 1 to 8 with spaces around it allowed, written
// independently of the reader.
bool isKlik(const QString &field)
{
    // Static, so that the pattern is compiled once and not for each input. Trimming makes " 3 " a
    // klik; "0", "12" and an empty field are none.
    static const QRegularExpression oneToEight(QStringLiteral("^[1-8]$"));
    return oneToEight.match(field.trimmed()).hasMatch();
}

// Compares the field as it stands: "au" is a pair, " au" and "Au" are not.
bool isPair(const QString &field)
{
    static const QStringList pairs = {QStringLiteral("au"), QStringLiteral("ou"), QStringLiteral("eu"),
                                      QStringLiteral("ei"), QStringLiteral("oe"), QStringLiteral("ui"),
                                      QStringLiteral("ie"), QStringLiteral("ij")};
    return pairs.contains(field);
}

// Takes the faults in the order in which the reader must report them: length, number of fields,
// klank, klik. The first two return at once, because such a line has no fields to compare.
void checkLine(const QByteArray &line)
{
    const exercise::ParsedLine parsed = exercise::parseLine(line);
    const exercise::WoordRegel &r = parsed.regel;

    if (line.size() > exercise::MaxLineLength) {
        require(parsed.fault == LineFault::TooLong, "a line of more than 200 bytes is too long");
        require(r.klikNr == 0 && r.woord.isEmpty() && r.klik.isEmpty(), "a line that is too long yields no word");
        return;
    }
    require(parsed.fault != LineFault::TooLong, "a line of at most 200 bytes is not too long");
    if (line.count('|') < 4) {
        require(parsed.fault == LineFault::TooFewFields, "a line with fewer than four '|' has too few fields");
        require(r.klikNr == 0 && r.woord.isEmpty() && r.klik.isEmpty(), "a line with too few fields yields no word");
        return;
    }
    require(parsed.fault != LineFault::TooFewFields, "a line with four '|' has its five fields");

    const QString fields = r.woord + u'|' + r.begin + u'|' + r.klank + u'|' + r.eind + u'|' + r.klik;
    const QString text = QStringDecoder("windows-1252")(line);
    // Anything may follow a fifth '|', but it must begin right there. For "a|b|c|d|ef" a klik cut
    // to "e" fails, since no '|' comes after the joined fields.
    require(text == fields || text.startsWith(fields + u'|'),
            "the five fields are the line's first five, decoded whole");

    if (parsed.fault == LineFault::None) {
        require(isPair(r.klank), "a line without a fault has one of the eight pairs");
        require(isKlik(r.klik), "a line without a fault has a klik from 1 to 8");
        require(r.klikNr >= exercise::FirstPair && r.klikNr <= exercise::LastPair, "klikNr is from 1 to 8");
        require(isPair(exercise::pairAt(r.klikNr)), "klikNr names a pair");
        require(r.klik.trimmed().toInt() == r.klikNr, "klikNr is the number in field klik");
    } else if (parsed.fault == LineFault::BadKlank) {
        require(!isPair(r.klank), "one of the eight pairs is not a bad klank");
        require(r.klikNr == 0, "a bad klank names no pair");
    } else {
        // A fault outside the four named in this function ends up here and stops the run. When
        // klank and klik are both wrong, the reader must have reported BadKlank.
        require(parsed.fault == LineFault::BadKlik, "the only other fault is a bad klik");
        require(isPair(r.klank), "a bad klik is found only after the klank");
        require(!isKlik(r.klik), "a klik from 1 to 8 is not a bad klik");
        require(r.klikNr == 0 && exercise::pairAt(r.klikNr).isEmpty(), "a bad klik names no pair");
    }
}

void checkFile(const QByteArray &bytes)
{
    static QTemporaryFile file;
    require(file.isOpen() || file.open(), "a temporary word file can be made");
    // Emptying comes first, or the tail of a longer earlier input would stay behind this one. The
    // flush is needed because readWordLine opens the file by name and cannot see bytes still held
    // in this object's buffer.
    require(file.resize(0) && file.seek(0) && file.write(bytes) == bytes.size() && file.flush(),
            "the temporary word file can be written");

    const QList<QByteArray> lines = wordFileLines(bytes);
    const auto count = static_cast<int>(lines.size());
    QList<int> wanted = {0, 1, 2, 3, count - 1, count, count + 1};
    for (int n : wanted) {
        const exercise::LineLookup lookup = exercise::readWordLine(file.fileName(), n);
        require(lookup.opened, "a readable word file opens");
        if (n >= 1 && n <= count) {
            require(lookup.found, "a line the file has is found");
            const QByteArray &line = lines.at(n - 1);
            if (line.size() <= exercise::MaxLineLength)
                require(lookup.line == line, "the line found is the line without its break");
            else
                require(lookup.line.size() > exercise::MaxLineLength && line.startsWith(lookup.line),
                        "a line that is too long comes back cut short, still too long");
        } else {
            require(!lookup.found, "a line the file does not have is not found");
            require(lookup.linesInFile == count, "a failed look-up tells how many lines the file has");
        }
    }
}

// A cheap, stable choice of about one input in sixteen, so that an input that
// fails in the file check fails again when it is run alone.
bool alsoAsFile(const QByteArray &bytes)
{
    // Unsigned arithmetic wraps round, and the cast to quint8 prevents sign extension where char
    // is signed, so an input has the same hash everywhere. An empty input gives 2166136261 % 16 =
    // 5 and is checked as a line only.
    quint32 hash = 2166136261u;
    for (char c : bytes)
        hash = (hash ^ static_cast<quint8>(c)) * 16777619u;
    return hash % 16 == 0;
}

} // namespace

// libFuzzer finds this function by its plain C name and calls it once per input. The input is not
// split first, so a line feed in it is part of the one line that checkLine sees. A failure shows
// as the abort in require, not in the return value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    checkLine(bytes);
    if (alsoAsFile(bytes))
        checkFile(bytes);
    return 0;
}
