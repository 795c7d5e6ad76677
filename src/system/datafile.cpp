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
    if (S_ISSOCK(mode))
        return NotRead::Socket;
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
            *why = NotRead::Socket;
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

bool writeAll(int fd, QByteArrayView bytes, qint64 offset)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const char *from = bytes.data() + done;
        const auto left = static_cast<size_t>(bytes.size() - done);
        const ssize_t written = offset < 0 ? ::write(fd, from, left) : ::pwrite(fd, from, left, offset + done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

namespace {

constexpr char TemporaryMark[] = ".~quelp~";
constexpr int TemporaryLetters = 8;

QByteArray temporaryName(const QByteArray &name)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray temporary = name + TemporaryMark;
    for (int i = 0; i < TemporaryLetters; ++i)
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

// The most that is written into a file in place: one page, which a signal
// never cuts. A score table is a few hundred bytes.
constexpr qsizetype InPlaceBytes = 4096;

// More than any file the program rewrites whole.
constexpr qint64 MaxCurrentBytes = qint64(1) << 20;

// What the open file holds, from its start; at most MaxCurrentBytes + 1 bytes.
QByteArray contentOf(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    for (qint64 at = 0; at <= MaxCurrentBytes;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bytes.append(buffer, got);
        at += got;
    }
    return bytes;
}

// The file at the name as the save found it.
struct Existing {
    bool missing = true;
    Descriptor fd; // open for reading and writing
    struct stat info {};
};

// The mode and group of a new file shared like its folder: read and write for
// the group, or for everyone, where the folder lets them make files.
void shareLikeFolder(int dir, int fd)
{
    struct stat folder;
    struct stat file;
    if (::fstat(dir, &folder) != 0 || ::fstat(fd, &file) != 0)
        return;
    mode_t mode = file.st_mode & 0666;
    if (folder.st_mode & S_IWGRP)
        mode |= 0660;
    if (folder.st_mode & S_IWOTH)
        mode |= 0666;
    // Without the folder's set-group-id bit a new file gets the maker's own
    // group; a member of the folder's group gives it that one. Failing that it
    // keeps the maker's group, and write for others is then what lets the class in.
    if ((folder.st_mode & S_IWGRP) && file.st_gid != folder.st_gid)
        ::fchown(fd, uid_t(-1), folder.st_gid);
    ::fchmod(fd, mode);
}

Saved renameInto(int dir, const QByteArray &name, const QByteArray &bytes, const Existing &existing,
                 const SaveOptions &options, bool unnamed, bool *tryNamed, bool *inPlaceInstead)
{
    QByteArray temporary;
    Descriptor file(createTemporary(dir, name, unnamed, existing.missing ? 0666 : 0600, &temporary));
    if (!file.valid()) {
        *tryNamed = unnamed;
        return Saved::No;
    }
    auto fail = [&](Saved result = Saved::No) {
        if (!temporary.isEmpty())
            ::unlinkat(dir, temporary.constData(), 0);
        return result;
    };
    if (!writeAll(file.get(), bytes))
        return fail();
    if (existing.missing) {
        if (options.shareLikeFolder)
            shareLikeFolder(dir, file.get());
    } else {
        // A rewritten file keeps exactly the owner, group and mode it had,
        // never a wider mode. Root gives it its owner; any user a group of
        // theirs. Where that fails, a small file is written in place; a larger
        // one (a word list a colleague mends) goes on as this user's.
        struct stat made;
        if (::fstat(file.get(), &made) != 0)
            return fail();
        if ((made.st_uid != existing.info.st_uid || made.st_gid != existing.info.st_gid) &&
            ::fchown(file.get(), existing.info.st_uid, existing.info.st_gid) != 0 &&
            ::fchown(file.get(), uid_t(-1), existing.info.st_gid) != 0 && options.inPlaceForOthers &&
            bytes.size() <= InPlaceBytes) {
            *inPlaceInstead = true;
            return fail();
        }
        if (::fchmod(file.get(), existing.info.st_mode & 0666) != 0)
            return fail();
    }
    if (::fdatasync(file.get()) != 0)
        return fail();
    // Without /proc an unnamed file cannot be given a name.
    if (unnamed && !nameUnnamed(dir, file.get(), name, &temporary)) {
        *tryNamed = true;
        return Saved::No;
    }
    if (options.stillCurrent && !options.stillCurrent(existing.missing ? QByteArray() : contentOf(existing.fd.get())))
        return fail(Saved::Stale);
    // The rename replaces the directory entry itself: a link put in place
    // meanwhile is replaced, never written through.
    if (::renameat(dir, temporary.constData(), dir, name.constData()) != 0) {
        // A folder where only a file's owner may replace it.
        *inPlaceInstead = !existing.missing && (errno == EPERM || errno == EACCES) && options.inPlaceForOthers &&
                          bytes.size() <= InPlaceBytes;
        return fail();
    }
    return Saved::Yes;
}

Saved writeInPlace(const QByteArray &bytes, const Existing &existing, const SaveOptions &options)
{
    const int fd = existing.fd.get();
    if (options.stillCurrent && !options.stillCurrent(contentOf(fd)))
        return Saved::Stale;
    // One write of the whole new content at the file's start, then the cut:
    // the new content is whole from the first moment a reader can see any of it.
    if (!writeAll(fd, bytes, 0) || ::ftruncate(fd, bytes.size()) != 0 || ::fdatasync(fd) != 0)
        return Saved::No;
    return Saved::Yes;
}

} // namespace

QString temporaryNameFor(const QString &path)
{
    const QFileInfo info(path);
    return info.dir().filePath(QFile::decodeName(temporaryName(QFile::encodeName(info.fileName()))));
}

Saved saveDataFile(const QString &path, const QByteArray &bytes, const SaveOptions &options)
{
    if (path.isEmpty())
        return Saved::No;
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    Descriptor dir(openFolderOf(path));
    if (!dir.valid())
        return Saved::No;

    Existing existing;
    if (::fstatat(dir.get(), name.constData(), &existing.info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            return Saved::No;
    } else {
        if (!S_ISREG(existing.info.st_mode))
            return Saved::No;
        // Tried for real: modes, ACLs and read-only mounts all count.
        existing.fd.reset(retrying([&] {
            return ::openat(dir.get(), name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        }));
        struct stat opened;
        if (!existing.fd.valid() || ::fstat(existing.fd.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
            opened.st_ino != existing.info.st_ino || opened.st_dev != existing.info.st_dev)
            return Saved::No;
        existing.missing = false;
    }

    // A file made by this user keeps its owner when a new one takes its
    // place; so does any file that root rewrites (see renameInto).
    if (existing.missing || existing.info.st_uid == ::geteuid() || !options.inPlaceForOthers ||
        bytes.size() > InPlaceBytes) {
        bool tryNamed = false;
        bool inPlaceInstead = false;
        Saved saved = renameInto(dir.get(), name, bytes, existing, options, true, &tryNamed, &inPlaceInstead);
        if (tryNamed)
            saved = renameInto(dir.get(), name, bytes, existing, options, false, &tryNamed, &inPlaceInstead);
        if (!inPlaceInstead)
            return saved;
    }
    return writeInPlace(bytes, existing, options);
}

bool saveDataFile(const QString &path, const QByteArray &bytes)
{
    return saveDataFile(path, bytes, SaveOptions{}) == Saved::Yes;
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
    if (!dir.valid())
        return false;
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    struct stat info;
    if (::fstatat(dir.get(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISREG(info.st_mode))
        return false;
    // Tried for real, without writing: modes, ACLs and read-only mounts all count.
    Descriptor probe(retrying([&] {
        return ::openat(dir.get(), name.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    }));
    return probe.valid();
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
    Descriptor file(
        retrying([&] { return ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode); }));
    if (!file.valid())
        return errno == EEXIST ? Created::Taken : Created::Failed;
    if (::fchmod(file.get(), mode) != 0 || !writeAll(file.get(), bytes) || ::fdatasync(file.get()) != 0) {
        ::unlink(name.constData());
        return Created::Failed;
    }
    return Created::Yes;
}

struct timespec folderNow(int dir, const QByteArray &name)
{
    struct timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QByteArray probe = temporaryName(name);
        Descriptor fd(retrying([&] {
            return ::openat(dir, probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        }));
        if (!fd.valid() && errno == EEXIST)
            continue;
        if (!fd.valid())
            break;
        struct stat info;
        const bool stamped = ::fstat(fd.get(), &info) == 0;
        ::unlinkat(dir, probe.constData(), 0);
        if (stamped)
            now = info.st_mtim;
        break;
    }
    return now;
}

int removeStaleSaves(const QString &path, std::chrono::seconds age)
{
    const QFileInfo info(path);
    const QDir folder = info.absoluteDir();
    // Its lock's clock probes (LockFile) are named after the lock.
    const QRegularExpression leftover(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(info.fileName()) + QStringLiteral("(\\.lock)?") +
                                            QRegularExpression::escape(QLatin1String(TemporaryMark)) +
                                            QStringLiteral("[A-Za-z0-9]{%1}").arg(TemporaryLetters)));
    int removed = 0;
    Descriptor dir;
    time_t before = 0;
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!leftover.match(name).hasMatch())
            continue;
        if (!dir.valid()) {
            dir.reset(openFolderOf(path));
            if (!dir.valid())
                return removed;
            before = folderNow(dir.get(), QFile::encodeName(info.fileName())).tv_sec - time_t(age.count());
        }
        struct stat st;
        const QByteArray file = QFile::encodeName(name);
        if (::fstatat(dir.get(), file.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_mtime > before)
            continue;
        if (::unlinkat(dir.get(), file.constData(), 0) == 0)
            ++removed;
    }
    return removed;
}

} // namespace ui
