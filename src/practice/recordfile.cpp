#include "recordfile.h"

#include "system/datafile.h"
#include "system/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace practice {

namespace {

const QString FileName = QStringLiteral("oefeningen.csv");

// The shortest line formatLine() writes: a one-letter word, no pair chosen.
constexpr qsizetype ShortestLine = 33;
// More than any answer line; a longer last line is no answer cut short.
constexpr qsizetype LongestLine = 4096;
// More than a full record of the longest words; of a larger file only the end is read.
constexpr qsizetype MaxReadBytes = 8 << 20;

// Reads `size` bytes from `offset`, or fewer at the end of the file.
QByteArray readAt(int fd, qint64 offset, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, bytes.data() + got, static_cast<size_t>(size - got), offset + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

// The last MaxReadBytes of the file at most, from the start of a line.
QByteArray readEnd(int fd, qint64 size)
{
    const qint64 from = std::max<qint64>(0, size - MaxReadBytes);
    QByteArray bytes = readAt(fd, from, static_cast<qsizetype>(size - from));
    if (from > 0)
        bytes.remove(0, bytes.indexOf('\n') + 1);
    return bytes;
}

bool lock(int fd)
{
    const auto deadline = std::chrono::steady_clock::now() + RecordFile::LockWait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A file system without locks still takes appends whole.
        if (errno != EWOULDBLOCK && errno != EINTR)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// True when `line` (without its line end) can be the start of an answer line
// or header that the game began to write: the date and time as formatLine writes them,
// as far as they go, and then at most the other fields. A teacher's note or
// anything else a person typed is not.
bool halfWrittenAnswer(QByteArrayView line)
{
    static constexpr char When[] = "dddd-dd-dd dd:dd:dd";
    constexpr qsizetype WhenSize = sizeof When - 1;
    if (line.isEmpty())
        return false;
    // The header that a new record starts with.
    if (headerLine().startsWith(line))
        return true;
    for (qsizetype i = 0; i < std::min(line.size(), WhenSize); ++i) {
        const bool digit = line[i] >= '0' && line[i] <= '9';
        if (When[i] == 'd' ? !digit : line[i] != When[i])
            return false;
    }
    return line.size() <= WhenSize || (line[WhenSize] == ';' && line.count(';') < 6);
}

// What the next answer adds: its line, and before it whatever the end of the
// file needs. A last line without its line end is finished, unless it is an
// answer the game began to write and a crash of the machine cut short: that
// one is cut off (`cutTo` is then the new size). A line ended by CR alone is
// whole.
QByteArray linesToAdd(int fd, qint64 size, const QByteArray &line, qint64 *cutTo)
{
    *cutTo = -1;
    if (size == 0)
        return headerLine() + line;
    if (readAt(fd, size - 1, 1) == "\n")
        return line;
    const qsizetype tail = static_cast<qsizetype>(std::min<qint64>(size, LongestLine));
    const QByteArray end = readAt(fd, size - tail, tail);
    if (end.endsWith('\r'))
        return "\n" + line;
    const qsizetype start = std::max(end.lastIndexOf('\n'), end.lastIndexOf('\r')) + 1;
    const QByteArrayView last = QByteArrayView(end).sliced(start);
    if ((start == 0 && tail < size) || parseLine(last) || isHeader(last) || !halfWrittenAnswer(last))
        return "\r\n" + line;
    *cutTo = size - (end.size() - start);
    return *cutTo == 0 ? headerLine() + line : line;
}

// The lines of `bytes`, each ended by CR LF, LF or CR alone.
qsizetype countLines(const QByteArray &bytes)
{
    qsizetype lines = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++lines;
    }
    return lines;
}

// The record with `added` at its end and only its newest `keep` lines, under
// a header. Lines end in CR LF, LF or CR alone.
QByteArray cutBack(const QByteArray &bytes, qsizetype keep)
{
    qsizetype start = bytes.size();
    for (qsizetype kept = 0; kept < keep && start > 0; ++kept) {
        // The line before the one that starts at `start` ends at the line end before it.
        qsizetype at = start - 1;
        if (at > 0 && bytes[at] == '\n' && bytes[at - 1] == '\r')
            --at;
        while (at > 0 && bytes[at - 1] != '\n' && bytes[at - 1] != '\r')
            --at;
        start = at;
    }
    QByteArrayView rest = QByteArrayView(bytes).sliced(start);
    const qsizetype firstEnd = rest.indexOf('\n');
    if (firstEnd >= 0 && isHeader(rest.first(firstEnd).trimmed()))
        rest = rest.sliced(firstEnd + 1);
    return headerLine() + rest.toByteArray();
}

// Opens the record at `name` to add to and locks it; `*replaced` when a
// cut-back by another game replaced the file while this one waited for it.
NotWritten openLocked(int dir, const QByteArray &name, ui::Descriptor &fd, qint64 *size, bool *replaced)
{
    struct stat before;
    if (::fstatat(dir, name.constData(), &before, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(before.st_mode))
        return NotWritten::NotAFile;
    fd.reset(ui::retrying([&] {
        return ::openat(dir, name.constData(),
                        O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    }));
    if (!fd.valid())
        return errno == ELOOP ? NotWritten::NotAFile : NotWritten::Failed;
    struct stat info;
    if (::fstat(fd.get(), &info) != 0)
        return NotWritten::Failed;
    if (!S_ISREG(info.st_mode))
        return NotWritten::NotAFile;
    if (!lock(fd.get()))
        return NotWritten::Busy;
    struct stat now;
    *replaced = ::fstatat(dir, name.constData(), &now, AT_SYMLINK_NOFOLLOW) != 0 || now.st_ino != info.st_ino ||
                now.st_dev != info.st_dev;
    *size = now.st_size;
    return NotWritten::No;
}

// Adds `line` to the open, locked record of `size` bytes: after the end of a
// line cut short, or in its place; a record grown past `maxAnswers` is cut back
// to its newest `trimmedAnswers` instead.
NotWritten addLine(int fd, qint64 size, const QString &path, const QByteArray &line, qsizetype maxAnswers,
                   qsizetype trimmedAnswers)
{
    qint64 cutTo = -1;
    const QByteArray added = linesToAdd(fd, size, line, &cutTo);
    if (cutTo >= 0) {
        if (::ftruncate(fd, cutTo) != 0)
            return NotWritten::Failed;
        size = cutTo;
    }
    // Only a file long enough to hold a full record is counted.
    if (size >= maxAnswers * ShortestLine) {
        const QByteArray bytes = readEnd(fd, size) + added;
        qsizetype lines = countLines(bytes);
        if (bytes.startsWith(headerLine()))
            --lines;
        if (lines > maxAnswers)
            return ui::saveDataFile(path, cutBack(bytes, trimmedAnswers)) ? NotWritten::No : NotWritten::Failed;
    }
    return ui::writeAll(fd, added) ? NotWritten::No : NotWritten::Failed;
}

NotWritten appendLine(const QString &path, const QByteArray &line, qsizetype maxAnswers, qsizetype trimmedAnswers)
{
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    ui::Descriptor dir(ui::openFolderOf(path));
    if (!dir.valid())
        return NotWritten::Failed;
    // A cut-back by another game replaces the file while this one waits for
    // it; the answer then goes into the new file.
    for (int attempt = 0; attempt < 3; ++attempt) {
        ui::Descriptor fd;
        qint64 size = 0;
        bool replaced = false;
        const NotWritten opened = openLocked(dir.get(), name, fd, &size, &replaced);
        if (opened != NotWritten::No)
            return opened;
        if (!replaced)
            return addLine(fd.get(), size, path, line, maxAnswers, trimmedAnswers);
    }
    return NotWritten::Busy;
}

} // namespace

QString recordPath(const QString &userDataDir)
{
    return userDataDir.isEmpty() ? QString() : userDataDir + QLatin1Char('/') + FileName;
}

QString backupPath(const QString &recordPath)
{
    return recordPath + QStringLiteral(".bak");
}

RecordFile::RecordFile(const QString &userDataDir, const QString &whyNoFolder, qsizetype maxAnswers,
                       qsizetype trimmedAnswers)
    : m_path(recordPath(userDataDir)),
      m_whyNoFolder(whyNoFolder),
      m_maxAnswers(maxAnswers),
      m_trimmedAnswers(trimmedAnswers)
{
    // A cut-back takes milliseconds; a minute-old leftover is from a game that was stopped.
    if (!m_path.isEmpty())
        ui::removeStaleSaves(m_path, std::chrono::minutes(1));
}

NotWritten RecordFile::append(const Answer &answer)
{
    NotWritten result = NotWritten::NoFolder;
    if (!m_path.isEmpty()) {
        const QString folder = QFileInfo(m_path).absolutePath();
        result = QDir().mkpath(folder) ? appendLine(m_path, formatLine(answer), m_maxAnswers, m_trimmedAnswers)
                                       : NotWritten::Failed;
    }
    if (result == NotWritten::No || result == m_told)
        return result;
    m_told = result;
    switch (result) {
    case NotWritten::NoFolder:
        qCWarning(ui::quelpLog,
                  "er is geen map voor eigen gegevens%s; de antwoorden worden niet bewaard voor het "
                  "oefenoverzicht",
                  qUtf8Printable(m_whyNoFolder.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(m_whyNoFolder)));
        break;
    case NotWritten::NotAFile:
        qCWarning(ui::quelpLog, "\"%s\" is geen gewoon bestand; de antwoorden worden daar niet bewaard",
                  qUtf8Printable(m_path));
        break;
    case NotWritten::Busy:
        qCWarning(ui::quelpLog, "\"%s\" is bezet door een ander spel; dit antwoord wordt niet bewaard",
                  qUtf8Printable(m_path));
        break;
    case NotWritten::Failed:
        qCWarning(ui::quelpLog, "het antwoord kon niet bewaard worden in \"%s\"", qUtf8Printable(m_path));
        break;
    case NotWritten::No:
        break;
    }
    return result;
}

RecordContent readRecordFile(const QString &path)
{
    QFile file;
    if (path.isEmpty() || !ui::openDataFile(file, path, ui::SymLinks::Refuse))
        return {};
    return readRecord(readEnd(static_cast<int>(file.handle()), file.size()));
}

Cleared clearRecordFile(const QString &path)
{
    struct stat info;
    const QByteArray name = QFile::encodeName(path);
    const QByteArray backup = QFile::encodeName(backupPath(path));
    if (::lstat(name.constData(), &info) != 0) {
        if (errno != ENOENT)
            return Cleared::Failed;
        if (::lstat(backup.constData(), &info) != 0 || !S_ISREG(info.st_mode))
            return Cleared::Nothing;
        return ::unlink(backup.constData()) == 0 ? Cleared::BackupRemoved : Cleared::Failed;
    }
    if (!S_ISREG(info.st_mode))
        return Cleared::NotAFile;
    // The rename replaces a backup, or a link in its place, and never writes through one.
    return ::rename(name.constData(), backup.constData()) == 0 ? Cleared::Done : Cleared::Failed;
}

} // namespace practice
