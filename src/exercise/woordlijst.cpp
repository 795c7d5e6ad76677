#include "woordlijst.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace exercise {

namespace {

struct Line {
    QByteArray content; // without its line end
    bool lfOnly = false;
};

// The lines as the game reads them: each runs to LF, and a CR before the LF
// belongs to the line end; a last line without a line end counts as well, and
// a CR at its end is taken off as the game takes it off.
QList<Line> splitLines(const QByteArray &bytes)
{
    QList<Line> lines;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', pos);
        Line line;
        if (lf < 0) {
            line.content = bytes.mid(pos);
            if (line.content.endsWith('\r'))
                line.content.chop(1);
            pos = bytes.size();
        } else {
            line.content = bytes.mid(pos, lf - pos);
            line.lfOnly = !line.content.endsWith('\r');
            if (!line.lfOnly)
                line.content.chop(1);
            pos = lf + 1;
        }
        lines.append(line);
    }
    return lines;
}

bool isUtf16(const QByteArray &bytes)
{
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
}

struct Reading {
    Code code = Code::Windows1252;
    QByteArray bytes; // the line in Windows-1252, converted from UTF-8 where it can be
};

// A line with bytes above 127 that are valid UTF-8 is taken for UTF-8 (a modern
// editor's save); a byte order mark before it is dropped.
Reading readCode(const QByteArray &content)
{
    if (std::all_of(content.begin(), content.end(), [](char c) { return static_cast<uchar>(c) < 0x80; }))
        return {Code::Windows1252, content};
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(content);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        QStringEncoder encode("windows-1252", QStringConverter::Flag::Stateless);
        const QByteArray converted = encode(text);
        if (!encode.hasError())
            return {Code::Utf8, converted};
        // A character that Windows-1252 lacks shows as "?" where the line is quoted.
        QByteArray marked;
        for (const uint codePoint : text.toUcs4()) {
            QStringEncoder one("windows-1252", QStringConverter::Flag::Stateless);
            const QByteArray encoded = one(QString::fromUcs4(reinterpret_cast<const char32_t *>(&codePoint), 1));
            marked += one.hasError() ? QByteArray("?") : encoded;
        }
        return {Code::Utf8Unconvertible, marked};
    }
    for (const char c : content) {
        const uchar b = static_cast<uchar>(c);
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            return {Code::Undefined, content};
    }
    return {Code::Windows1252, content};
}

bool allMendable(const QList<ListProblem> &problems)
{
    return std::all_of(problems.begin(), problems.end(), [](const ListProblem &p) { return p.mendable; });
}

struct LineCheck {
    Reading reading;
    ParsedLine parsed;
    QList<ListProblem> problems;
    int klikFrom = 0; // the right klik when the line's klik needs mending, else 0
};

LineCheck checkLine(int number, const QByteArray &content, int letters)
{
    LineCheck check;
    check.reading = readCode(content);
    check.parsed = parseLine(check.reading.bytes);
    const WoordRegel &r = check.parsed.regel;
    const int place = pairPosition(r.klank);
    auto add = [&](ListFault fault, bool mendable, QStringList found = {}) {
        ListProblem problem;
        problem.line = number;
        problem.fault = fault;
        problem.mendable = mendable;
        problem.found = std::move(found);
        check.problems.append(problem);
        return &check.problems.last();
    };

    if (check.reading.code != Code::Windows1252)
        add(ListFault::NotWindows1252, check.reading.code == Code::Utf8)->code = check.reading.code;

    // A bad klik beside a good klank is mended from the klank's place.
    switch (check.parsed.fault) {
    case LineFault::None:
        break;
    case LineFault::BadKlik:
        add(ListFault::Line, true, {r.klik})->lineFault = LineFault::BadKlik;
        check.klikFrom = place;
        break;
    case LineFault::BadKlank:
        add(ListFault::Line, false, {r.klank})->lineFault = LineFault::BadKlank;
        break;
    case LineFault::TooLong:
    case LineFault::TooFewFields:
        add(ListFault::Line, false, {QStringDecoder("windows-1252")(check.reading.bytes)})->lineFault =
            check.parsed.fault;
        break;
    }

    // A line without its five fields has no word to check.
    const bool hasFields = check.parsed.fault != LineFault::TooLong && check.parsed.fault != LineFault::TooFewFields;
    if (hasFields && r.begin + r.klank + r.eind != r.woord)
        add(ListFault::WordNotParts, false, {r.begin, r.klank, r.eind, r.woord});
    if (hasFields && r.woord.size() != letters)
        add(ListFault::WrongLength, false, {r.woord, QString::number(r.woord.size()), QString::number(letters)});
    if (check.parsed.fault == LineFault::None && place > 0 && r.klikNr != place) {
        add(ListFault::KlikDisagrees, true, {r.klik.trimmed(), r.klank, QString::number(place)});
        check.klikFrom = place;
    }
    // A line is mended whole or not at all, so a fault counts as mendable only
    // when every fault of its line is.
    if (!allMendable(check.problems)) {
        for (ListProblem &problem : check.problems)
            problem.mendable = false;
    }
    return check;
}

} // namespace

int lettersOf(const Level &level)
{
    return level.Niveau + 4;
}

bool isShortList(int lines, const Level &level)
{
    return lines > 0 && lines < level.AantalWoorden;
}

QString shortListText(int lines, const Level &level)
{
    return QStringLiteral("een korte lijst: %1, waar het spel er %2 kan gebruiken; het spel herhaalt %3, elk even vaak")
        .arg(lines == 1 ? QStringLiteral("1 woord") : QStringLiteral("%1 woorden").arg(lines))
        .arg(level.AantalWoorden)
        .arg(lines == 1 ? QStringLiteral("het") : QStringLiteral("ze"));
}

ListCheck checkWordList(const QByteArray &bytes, const Level &level)
{
    ListCheck result;
    if (isUtf16(bytes)) {
        ListProblem problem;
        problem.line = 1;
        problem.fault = ListFault::NotWindows1252;
        problem.code = Code::Utf16;
        result.problems.append(problem);
        return result;
    }
    const QList<Line> lines = splitLines(bytes);
    result.lines = static_cast<int>(lines.size());
    result.unusedLines = std::max(0, result.lines - level.AantalWoorden);

    int firstLf = 0;
    int lfLines = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int number = i + 1;
        if (lines[i].lfOnly && lfLines++ == 0)
            firstLf = number;
        result.problems += checkLine(number, lines[i].content, lettersOf(level)).problems;
    }
    if (lfLines > 0) {
        ListProblem problem;
        problem.line = firstLf;
        problem.fault = ListFault::LfLineEnds;
        problem.mendable = true;
        problem.count = lfLines;
        result.problems.append(problem);
    }
    result.shortList = isShortList(result.lines, level);
    if (result.lines == 0) {
        ListProblem problem;
        problem.line = 1;
        problem.fault = ListFault::EmptyList;
        result.problems.append(problem);
    }
    std::stable_sort(result.problems.begin(), result.problems.end(),
                     [](const ListProblem &a, const ListProblem &b) { return a.line < b.line; });
    return result;
}

namespace {

QByteArray mendOnce(const QByteArray &bytes, const Level &level)
{
    QByteArray mended;
    const QList<Line> lines = splitLines(bytes);
    for (int i = 0; i < lines.size(); ++i) {
        const LineCheck check = checkLine(i + 1, lines[i].content, lettersOf(level));
        if (!allMendable(check.problems)) {
            mended += lines[i].content + "\r\n";
            continue;
        }
        QByteArray line = check.reading.bytes;
        if (check.klikFrom > 0) {
            QList<QByteArray> fields = line.split('|');
            fields[4] = QByteArray::number(check.klikFrom);
            line = fields.join('|');
        }
        mended += line + "\r\n";
    }
    return mended;
}

} // namespace

QByteArray mendWordList(const QByteArray &bytes, const Level &level)
{
    if (isUtf16(bytes))
        return bytes;
    // A mended klik can leave the rest of its line looking like UTF-8, which
    // the next round converts; each round that changes a line shortens it or
    // settles its klik, so this ends.
    QByteArray mended = mendOnce(bytes, level);
    for (QByteArray again = mendOnce(mended, level); again != mended; again = mendOnce(mended, level))
        mended = again;
    return mended;
}

ListProblem fileProblem(ui::NotRead why)
{
    ListProblem problem;
    problem.fault = ListFault::Unreadable;
    problem.file = why;
    return problem;
}

namespace {

// A quoted text with its control characters written as \xNN.
QString shown(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
            out += QStringLiteral("\\x") + QString::number(u, 16).toUpper().rightJustified(2, u'0');
        else
            out += c;
    }
    return out;
}

QString fileText(ui::NotRead why)
{
    switch (why) {
    case ui::NotRead::Missing:
        return QStringLiteral("het bestand is er niet");
    case ui::NotRead::Link:
        return QStringLiteral(
            "het is een koppeling (symbolische link), geen gewoon bestand; Quelp volgt die hier niet");
    case ui::NotRead::Folder:
        return QStringLiteral("het is een map, geen gewoon bestand");
    case ui::NotRead::Special:
        return QStringLiteral("het is een FIFO of een apparaat, geen gewoon bestand");
    case ui::NotRead::Socket:
        return QStringLiteral("het is een socket, geen gewoon bestand");
    case ui::NotRead::TooLarge:
        return QStringLiteral("het bestand is groter dan %1 bytes; zo groot is geen woordenlijst").arg(MaxListBytes);
    case ui::NotRead::No:
    case ui::NotRead::Unreadable:
        break;
    }
    return QStringLiteral("het bestand kan niet gelezen worden");
}

// "1 regel", "2 regels": a count with the word in its number.
QString counted(int n, const char *one, const char *more)
{
    return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(n == 1 ? one : more);
}

} // namespace

QString lineFaultText(LineFault fault, const QString &quoted)
{
    switch (fault) {
    case LineFault::TooFewFields:
        return quoted.isEmpty() ? QStringLiteral("de regel is leeg")
                                : QStringLiteral("de regel heeft geen vijf delen, gescheiden door |");
    case LineFault::TooLong:
        return QStringLiteral("de regel is langer dan %1 tekens").arg(MaxLineLength);
    case LineFault::BadKlank:
        return QStringLiteral("de klank \"%1\" is geen van de acht lettercombinaties au, ou, eu, ei, oe, ui, ie en ij")
            .arg(shown(quoted));
    case LineFault::BadKlik:
        return QStringLiteral("het klanknummer \"%1\" is geen getal van 1 tot en met 8").arg(shown(quoted));
    case LineFault::None:
        break;
    }
    return QString();
}

QString problemText(const QString &file, const ListProblem &problem)
{
    QStringList f;
    for (const QString &found : problem.found)
        f += shown(found);
    QString what;
    switch (problem.fault) {
    case ListFault::Unreadable:
        what = fileText(problem.file);
        break;
    case ListFault::Line:
        what = lineFaultText(problem.lineFault, problem.found.value(0));
        break;
    case ListFault::WordNotParts:
        what = QStringLiteral("begin \"%1\", klank \"%2\" en eind \"%3\" vormen samen niet het woord \"%4\"")
                   .arg(f.value(0), f.value(1), f.value(2), f.value(3));
        break;
    case ListFault::WrongLength:
        what = QStringLiteral("het woord \"%1\" heeft %2 letters; in deze lijst horen woorden van %3 letters")
                   .arg(f.value(0), f.value(1), f.value(2));
        break;
    case ListFault::KlikDisagrees:
        what = QStringLiteral("het klanknummer is %1, maar de klank \"%2\" staat op plaats %3 van de rij")
                   .arg(f.value(0), f.value(1), f.value(2));
        break;
    case ListFault::EmptyList:
        what = QStringLiteral("de lijst is leeg; er is geen woord om te spelen");
        break;
    case ListFault::LfLineEnds:
        what = QStringLiteral("de regel eindigt op LF in plaats van CR LF");
        if (problem.count > 1)
            what += QStringLiteral(", net als %1").arg(counted(problem.count - 1, "andere regel", "andere regels"));
        break;
    case ListFault::NotWindows1252:
        switch (problem.code) {
        case Code::Utf8:
            what = QStringLiteral("de tekst is UTF-8, geen Windows-1252");
            break;
        case Code::Utf8Unconvertible:
            what = QStringLiteral("de tekst is UTF-8, met tekens die Windows-1252 niet kent");
            break;
        case Code::Utf16:
            what = QStringLiteral("de tekst is UTF-16, geen Windows-1252");
            break;
        default:
            what = QStringLiteral("de tekst bevat bytes die in Windows-1252 geen teken zijn");
            break;
        }
        break;
    }
    const QString where =
        problem.line > 0 ? QStringLiteral("%1, regel %2: ").arg(file).arg(problem.line) : file + QStringLiteral(": ");
    return where + what + (problem.mendable ? QStringLiteral(" (herstelbaar)") : QString());
}

} // namespace exercise
