#include "ownlists.h"

#include "exercise/woordlijst.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace words {

QString normalised(const QString &word)
{
    // Composed, so that an e with a separate diaeresis (as some systems paste
    // it) is the one letter ë.
    QString text = word.normalized(QString::NormalizationForm_C).toLower();
    text.replace(QChar(0x0133), QLatin1String("ij")); // ĳ, and Ĳ lowered
    return text;
}

QList<PairSpot> pairSpots(const QString &word)
{
    QList<PairSpot> spots;
    for (int at = 0; at + 1 < word.size(); ++at) {
        const int position = exercise::pairPosition(word.mid(at, 2));
        if (position > 0)
            spots.append({at, position});
    }
    return spots;
}

QStringList wordsIn(const QString &text)
{
    QStringList found;
    QString word;
    const auto end = [&] {
        if (!word.isEmpty())
            found.append(normalised(word));
        word.clear();
    };
    for (const QChar c : text) {
        if (c.isLetter() || c.category() == QChar::Mark_NonSpacing)
            word += c;
        else
            end();
    }
    end();
    return found;
}

QString asChildSees(const QString &woord, PairSpot spot)
{
    const QString begin = woord.left(spot.at);
    const QString eind = woord.mid(spot.at + 2);
    QString shown = QStringLiteral("- -");
    if (!begin.isEmpty())
        shown = begin + QLatin1Char(' ') + shown;
    if (!eind.isEmpty())
        shown += QLatin1Char(' ') + eind;
    return shown;
}

QString Dictionary::defaultPath()
{
    return QStringLiteral("/usr/share/dict/dutch");
}

Dictionary::Dictionary(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    QStringDecoder utf8(QStringDecoder::Utf8);
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // UTF-8 takes at least one byte a letter and at most two for any letter of the lists.
        if (line.size() < 5 || line.size() > 14)
            continue;
        const QString word = utf8(line);
        if (word.size() >= 5 && word.size() <= 7)
            m_words.insert(word);
    }
}

bool isFault(Flag flag)
{
    switch (flag) {
    case Flag::NoPair:
    case Flag::ChoosePair:
    case Flag::WrongLength:
    case Flag::NotWindows1252:
        return true;
    case Flag::OtherWord:
    case Flag::NotInDictionary:
    case Flag::Twice:
        break;
    }
    return false;
}

bool OwnWord::hasFault() const
{
    return std::any_of(flags.begin(), flags.end(), isFault);
}

namespace {

// The first character of `word` that Windows-1252 lacks; a null one when it
// has them all. (An encoder would put a look-alike in its place: l for ł.)
QChar unknownLetter(const QString &word)
{
    // A QString, decoded here: the decoder's own result only refers to the bytes.
    static const QString Upper = []() -> QString {
        QByteArray bytes;
        for (int b = 0x80; b <= 0x9F; ++b)
            bytes += char(b);
        return QStringDecoder("windows-1252")(bytes);
    }();
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        if (u >= 0xA0 && u <= 0xFF)
            continue;
        if (u >= 0x20 && u < 0x7F)
            continue;
        if (u >= 0x100 && Upper.contains(c))
            continue;
        return c;
    }
    return QChar();
}

QString pairsNamed(const OwnWord &word)
{
    QStringList pairs;
    for (const PairSpot &spot : word.spots)
        pairs.append(exercise::pairAt(spot.position));
    const QString last = pairs.takeLast();
    return pairs.join(QStringLiteral(", ")) + QStringLiteral(" en ") + last;
}

QString number(int n)
{
    static const char *const Numbers[] = {"", "een", "twee", "drie", "vier"};
    return n > 0 && n < 5 ? QString::fromLatin1(Numbers[n]) : QString::number(n);
}

} // namespace

QList<OwnWord> checkWords(const QStringList &list, int letters, const Choices &choices, const Dictionary &dictionary)
{
    QList<OwnWord> checked;
    QSet<QString> seen;
    for (const QString &typed : list) {
        const QString text = normalised(typed);
        OwnWord word;
        word.woord = text;
        word.spots = pairSpots(text);
        if (word.spots.size() == 1)
            word.chosen = 0;
        else if (word.spots.size() > 1)
            word.chosen = choices.value(text, -1) < word.spots.size() ? choices.value(text, -1) : -1;

        if (!unknownLetter(text).isNull())
            word.flags.append(Flag::NotWindows1252);
        if (word.spots.isEmpty())
            word.flags.append(Flag::NoPair);
        else if (word.chosen < 0)
            word.flags.append(Flag::ChoosePair);
        if (text.size() != letters)
            word.flags.append(Flag::WrongLength);
        if (!dictionary.isEmpty() && text.size() == letters) {
            if (word.chosen >= 0) {
                const PairSpot spot = word.spot();
                for (int position = exercise::FirstPair; position <= exercise::LastPair; ++position) {
                    const QString other = text.left(spot.at) + exercise::pairAt(position) + text.mid(spot.at + 2);
                    if (position != spot.position && dictionary.contains(other))
                        word.otherWords.append(other);
                }
                if (!word.otherWords.isEmpty())
                    word.flags.append(Flag::OtherWord);
            }
            if (!dictionary.contains(text))
                word.flags.append(Flag::NotInDictionary);
        }
        if (seen.contains(text))
            word.flags.append(Flag::Twice);
        seen.insert(text);
        checked.append(word);
    }
    return checked;
}

QString wordText(const OwnWord &word, int letters)
{
    QStringList parts;
    if (word.chosen >= 0) {
        const QString pair = exercise::pairAt(word.spot().position);
        parts.append(word.spots.size() == 1 ? QStringLiteral("%1 (%2)").arg(asChildSees(word.woord, word.spot()), pair)
                                            : QStringLiteral("%1 (%2, gekozen uit %3)")
                                                  .arg(asChildSees(word.woord, word.spot()), pair, pairsNamed(word)));
    }
    for (const Flag flag : word.flags) {
        QString text;
        switch (flag) {
        case Flag::NoPair:
            text = QStringLiteral(
                "geen van de acht lettercombinaties au, ou, eu, ei, oe, ui, ie en ij; kies een ander woord");
            break;
        case Flag::ChoosePair:
            text = QStringLiteral("%1 lettercombinaties, %2; kies welke het kind oefent (Alt+K)")
                       .arg(number(int(word.spots.size())), pairsNamed(word));
            break;
        case Flag::WrongLength:
            text = QStringLiteral("%1 letters; in deze lijst horen woorden van %2 letters")
                       .arg(word.woord.size())
                       .arg(letters);
            if (word.woord.size() >= 5 && word.woord.size() <= 7)
                text += QStringLiteral(" (zet het in de lijst van %1 letters)").arg(word.woord.size());
            break;
        case Flag::NotWindows1252:
            text = QStringLiteral("de letter \"%1\" kan het spel niet tonen").arg(unknownLetter(word.woord));
            break;
        case Flag::OtherWord:
            text = QStringLiteral("met een andere klank is het ook een woord (%1); het kind kan dat niet horen")
                       .arg(word.otherWords.join(QStringLiteral(", ")));
            break;
        case Flag::NotInDictionary:
            text = QStringLiteral("staat niet in de Nederlandse woordenlijst; een tikfout?");
            break;
        case Flag::Twice:
            text = QStringLiteral("staat al eerder in de lijst");
            break;
        }
        parts.append((isFault(flag) ? QStringLiteral("moet anders: ") : QStringLiteral("let op: ")) + text);
    }
    return word.woord + QStringLiteral(": ") + parts.join(QStringLiteral("; "));
}

QString countText(int count, const exercise::Level &level)
{
    if (count == 0)
        return QStringLiteral("Geen eigen woorden: het spel speelt hier met zijn eigen %1 woorden.")
            .arg(level.AantalWoorden);
    if (exercise::isShortList(count, level)) {
        QString text = exercise::shortListText(count, level) + QStringLiteral(". Dat mag.");
        text[0] = text[0].toUpper();
        return text;
    }
    QString text = count == 1 ? QStringLiteral("1 woord.") : QStringLiteral("%1 woorden.").arg(count);
    if (count > level.AantalWoorden)
        text += QStringLiteral(" Het spel kiest alleen uit de eerste %1.").arg(level.AantalWoorden);
    return text;
}

int faultCount(const QList<OwnWord> &words)
{
    return int(std::count_if(words.begin(), words.end(), [](const OwnWord &w) { return w.hasFault(); }));
}

QByteArray listBytes(const QList<OwnWord> &words)
{
    QByteArray bytes;
    QStringEncoder encode("windows-1252", QStringConverter::Flag::Stateless);
    for (const OwnWord &word : words) {
        if (word.hasFault())
            continue;
        const PairSpot spot = word.spot();
        const QString line = QStringList{word.woord, word.woord.left(spot.at), exercise::pairAt(spot.position),
                                         word.woord.mid(spot.at + 2), QString::number(spot.position)}
                                 .join(QLatin1Char('|'));
        bytes += encode.encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

ReadList readList(const QByteArray &bytes)
{
    ReadList read;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const exercise::ParsedLine parsed = exercise::parseLine(line);
        if (parsed.fault != exercise::LineFault::None)
            continue;
        const exercise::WoordRegel &r = parsed.regel;
        const QString woord = normalised(r.woord);
        read.words.append(woord);
        const QList<PairSpot> spots = pairSpots(woord);
        for (int i = 0; i < spots.size(); ++i) {
            if (spots[i].at == r.begin.size() && spots[i].position == exercise::pairPosition(r.klank))
                read.choices.insert(woord, i);
        }
    }
    return read;
}

} // namespace words
