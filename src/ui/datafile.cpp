#include "datafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

void Descriptor::reset(int fd)
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}

int openFolderOf(const QString &path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return retrying([&] { return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
}

namespace {

NotRead kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return NotRead::No;
    if (S_ISDIR(mode))
        return NotRead::Folder;
    if (S_ISLNK(mode))
        return NotRead::Link;
    return NotRead::Special;
}

// The descriptor of the regular file at `path`, opened for reading without
// waiting for a writer; else -1, with the reason in `why`.
int openRegular(const QString &path, SymLinks links, NotRead *why)
{
    const QByteArray name = QFile::encodeName(path);
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == SymLinks::Refuse)
        flags |= O_NOFOLLOW;
    Descriptor fd(retrying([&] { return ::open(name.constData(), flags); }));
    if (!fd.valid()) {
        switch (errno) {
        case ENOENT:
        case ENOTDIR:
            *why = NotRead::Missing;
            break;
        case ELOOP:
            *why = links == SymLinks::Refuse ? NotRead::Link : NotRead::Unreadable;
            break;
        case ENXIO: // a socket
            *why = NotRead::Special;
            break;
        default:
            *why = NotRead::Unreadable;
        }
        return -1;
    }
    struct stat info;
    if (::fstat(fd.get(), &info) != 0) {
        *why = NotRead::Unreadable;
        return -1;
    }
    *why = kindOf(info.st_mode);
    if (*why != NotRead::No)
        return -1;
    // Reads of a regular file never wait; the flag only kept the open from doing so.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return fd.release();
}

} // namespace

bool openDataFile(QFile &file, const QString &path, SymLinks links)
{
    NotRead why = NotRead::No;
    const int fd = openRegular(path, links, &why);
    if (fd < 0)
        return false;
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

DataFile readDataFile(const QString &path, qint64 maxBytes, SymLinks links)
{
    NotRead why = NotRead::No;
    const int fd = openRegular(path, links, &why);
    if (fd < 0)
        return {false, {}, why};
    QFile file;
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {false, {}, NotRead::Unreadable};
    }
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {false, {}, NotRead::Unreadable};
    if (bytes.size() > maxBytes)
        return {false, {}, NotRead::TooLarge};
    return {true, std::move(bytes), NotRead::No};
}

namespace {

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

// What stands at `name` in the folder: nothing, a regular file this user may
// write (its mode in `mode`), or something a save must leave alone.
enum class InPlace { Missing, Writable, Untouchable };

InPlace inPlace(int dir, const char *name, mode_t *mode)
{
    struct stat info;
    if (::fstatat(dir, name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? InPlace::Missing : InPlace::Untouchable;
    if (!S_ISREG(info.st_mode))
        return InPlace::Untouchable;
    // Tried for real, without writing: modes, ACLs and read-only mounts all count.
    Descriptor probe(
        retrying([&] { return ::openat(dir, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); }));
    if (!probe.valid())
        return InPlace::Untouchable;
    *mode = info.st_mode & 0666;
    return InPlace::Writable;
}

QByteArray temporaryName(const QByteArray &name)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray temporary = name + '.';
    for (int i = 0; i < 6; ++i)
        temporary += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return temporary;
}

// Gives the whole, unnamed file a temporary name in the folder.
bool nameUnnamed(int dir, int fd, const QByteArray &name, QByteArray *temporary)
{
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = temporaryName(name);
        if (::linkat(AT_FDCWD, self.constData(), dir, temporary->constData(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        if (errno != EEXIST)
            return false;
    }
    return false;
}

// A new file in the folder: unnamed until it is whole, where the file system
// allows that, or else under its temporary name from the start.
int createTemporary(int dir, const QByteArray &name, bool unnamed, mode_t mode, QByteArray *temporary)
{
    temporary->clear();
    if (unnamed) {
#ifdef O_TMPFILE
        return retrying([&] { return ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode); });
#else
        return -1;
#endif
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = temporaryName(name);
        const int fd = retrying([&] {
            return ::openat(dir, temporary->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        });
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

enum class Outcome { Saved, Failed, TryNamed };

Outcome saveVia(int dir, const QByteArray &name, const QByteArray &bytes, InPlace before, mode_t mode, bool unnamed)
{
    QByteArray temporary;
    Descriptor file(createTemporary(dir, name, unnamed, before == InPlace::Writable ? 0600 : mode, &temporary));
    if (!file.valid())
        return unnamed ? Outcome::TryNamed : Outcome::Failed;
    auto fail = [&] {
        if (!temporary.isEmpty())
            ::unlinkat(dir, temporary.constData(), 0);
        return Outcome::Failed;
    };
    if (!writeAll(file.get(), bytes))
        return fail();
    // A rewritten file keeps exactly the mode it had, never a wider one.
    if (before == InPlace::Writable && ::fchmod(file.get(), mode) != 0)
        return fail();
    if (::fdatasync(file.get()) != 0)
        return fail();
    // Without /proc an unnamed file cannot be given a name.
    if (unnamed && !nameUnnamed(dir, file.get(), name, &temporary))
        return Outcome::TryNamed;
    // The rename replaces the directory entry itself: a link put in place
    // meanwhile is replaced, never written through.
    if (::renameat(dir, temporary.constData(), dir, name.constData()) != 0)
        return fail();
    return Outcome::Saved;
}

} // namespace

bool saveDataFile(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    Descriptor dir(openFolderOf(path));
    if (!dir.valid())
        return false;
    mode_t mode = 0666; // the umask takes its share
    const InPlace before = inPlace(dir.get(), name.constData(), &mode);
    if (before == InPlace::Untouchable)
        return false;
    Outcome outcome = saveVia(dir.get(), name, bytes, before, mode, true);
    if (outcome == Outcome::TryNamed)
        outcome = saveVia(dir.get(), name, bytes, before, mode, false);
    return outcome == Outcome::Saved;
}

bool canWriteIn(const QString &folder)
{
    if (!QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.quelp-probe-XXXXXX"));
    return probe.open();
}

bool canSaveAt(const QString &path)
{
    if (!canWriteIn(QFileInfo(path).absolutePath()))
        return false;
    Descriptor dir(openFolderOf(path));
    mode_t mode = 0;
    return dir.valid() &&
           inPlace(dir.get(), QFile::encodeName(QFileInfo(path).fileName()).constData(), &mode) != InPlace::Untouchable;
}

int fileMode(const QString &path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return static_cast<int>(info.st_mode & 0666);
}

Created createDataFile(const QString &path, const QByteArray &bytes, mode_t mode)
{
    const QByteArray name = QFile::encodeName(path);
    // O_EXCL fails on any name that is taken, a dangling link included, and never follows one.
    Descriptor file(retrying(
        [&] { return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode); }));
    if (!file.valid())
        return errno == EEXIST ? Created::Taken : Created::Failed;
    if (::fchmod(file.get(), mode) != 0 || !writeAll(file.get(), bytes) || ::fdatasync(file.get()) != 0) {
        ::unlink(name.constData());
        return Created::Failed;
    }
    return Created::Yes;
}

int removeStaleSaves(const QString &path, std::chrono::seconds age)
{
    const QFileInfo info(path);
    const QDir folder = info.absoluteDir();
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const time_t before = std::time(nullptr) - static_cast<time_t>(age.count());
    int removed = 0;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!leftover.match(name).hasMatch())
            continue;
        struct stat st;
        const QByteArray file = QFile::encodeName(folder.filePath(name));
        if (::lstat(file.constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime > before)
            continue;
        if (::unlink(file.constData()) == 0)
            ++removed;
    }
    return removed;
}

} // namespace ui
