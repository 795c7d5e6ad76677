#include "lockfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRandomGenerator>
#include <QSysInfo>

#include <csignal>
#include <limits>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace ui {

namespace {

using Kind = LockFile::Obstacle::Kind;

Kind kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return Kind::Link;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::Fifo;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    return Kind::Device; // a character or block device
}

// The time by the clock of the folder's file system: read once from a file
// made there, then carried on by this computer's steady clock.
class FolderClock
{
public:
    FolderClock(int dir, const QByteArray &name) : m_dir(dir), m_name(name) {}
    // How long ago the file was last changed; a time stamp ahead of the folder's
    // clock is of a lock made a moment ago.
    std::chrono::milliseconds ageOf(const struct stat &info)
    {
        if (!m_read) {
            const struct timespec now = folderNow(m_dir, m_name);
            m_then = qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
            m_since = std::chrono::steady_clock::now();
            m_read = true;
        }
        const qint64 now =
            m_then +
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_since).count();
        const qint64 ms = now - (qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000);
        return std::chrono::milliseconds(ms < 0 ? 0 : ms);
    }

private:
    int m_dir;
    QByteArray m_name;
    bool m_read = false;
    qint64 m_then = 0;
    std::chrono::steady_clock::time_point m_since;
};

QByteArray firstLine(const char *path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readLine(256).trimmed() : QByteArray();
}

// This computer's boot, and the PID namespace of this process: a process id
// means the same process only where both are the same.
const QByteArray &bootId()
{
    static const QByteArray id = firstLine("/proc/sys/kernel/random/boot_id");
    return id;
}

const QByteArray &pidNamespace()
{
    static const QByteArray id = [] {
        char target[128];
        const ssize_t size = ::readlink("/proc/self/ns/pid", target, sizeof target - 1);
        return size > 0 ? QByteArray(target, size) : QByteArray();
    }();
    return id;
}

// The lines of the lock at the name, when it is a regular file of at most
// MaxBytes and is still the one seen (when `seen` is given); else nothing.
QList<QByteArray> linesOf(int dir, const char *name, const struct stat *seen)
{
    Descriptor fd(
        retrying([&] { return ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); }));
    struct stat info;
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        (seen && (info.st_dev != seen->st_dev || info.st_ino != seen->st_ino)))
        return {};
    char buffer[LockFile::MaxBytes + 1];
    qint64 size = 0;
    while (size < qint64(sizeof buffer)) {
        const ssize_t got = ::read(fd.get(), buffer + size, sizeof buffer - size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        size += got;
    }
    if (size > LockFile::MaxBytes)
        return {};
    return QByteArray(buffer, size).split('\n');
}

// True when the lock names a process of this computer, this boot and this PID
// namespace that has ended. A lock that cannot be read, holds anything but a
// lock's lines, or lacks the boot or namespace, names no one.
bool holderHasEnded(int dir, const char *name, const struct stat &seen)
{
    const QList<QByteArray> lines = linesOf(dir, name, &seen);
    bool number = false;
    const qint64 pid = lines.value(0).toLongLong(&number);
    if (!number || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
        return false;
    if (QString::fromUtf8(lines.value(2)) != QSysInfo::machineHostName())
        return false;
    if (bootId().isEmpty() || lines.value(4) != bootId() || pidNamespace().isEmpty() ||
        lines.value(5) != pidNamespace())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

QByteArray newToken()
{
    return QByteArray::number(QRandomGenerator::system()->generate64(), 36) +
           QByteArray::number(QRandomGenerator::system()->generate64(), 36);
}

// What stands at the lock's name.
struct Seen {
    enum What { Gone, Held, Stale, InTheWay } what = Gone;
    struct stat info {};
};

Seen look(int dir, const char *name, std::chrono::milliseconds stale, bool askHolder, FolderClock &clock)
{
    Seen seen;
    if (::fstatat(dir, name, &seen.info, AT_SYMLINK_NOFOLLOW) != 0) {
        seen.what = errno == ENOENT ? Seen::Gone : Seen::Held;
        return seen;
    }
    if (!S_ISREG(seen.info.st_mode))
        seen.what = Seen::InTheWay;
    else if (clock.ageOf(seen.info) > stale || (askHolder && holderHasEnded(dir, name, seen.info)))
        seen.what = Seen::Stale;
    else
        seen.what = Seen::Held;
    return seen;
}

bool same(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The lines of a new lock: pid, program, host, token, boot id, PID namespace.
QByteArray lockLines(const QByteArray &token)
{
    return QByteArray::number(qint64(::getpid())) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' + token + '\n' + bootId() + '\n' + pidNamespace() + '\n';
}

QByteArray guardNameOf(const QByteArray &lockName)
{
    return lockName + ".rmlock";
}

// Another game's guard stands in the way of a stale lock's removal.
LockFile::Removal guardInTheWay(int dir, const QByteArray &guardName, std::chrono::milliseconds stale,
                                FolderClock &clock)
{
    const Seen guard = look(dir, guardName.constData(), stale, false, clock);
    if (guard.what == Seen::InTheWay)
        return {kindOf(guard.info.st_mode), guardName, 0, LockFile::Removal::Blocked};
    if (guard.what == Seen::Gone)
        return {};
    // A guard this old was left by a game stopped while it removed a lock.
    if (guard.what == Seen::Stale) {
        if (::unlinkat(dir, guardName.constData(), 0) != 0 && errno != ENOENT)
            return {Kind::Foreign, guardName, errno, LockFile::Removal::Blocked};
        return {};
    }
    // Another game is removing the lock right now.
    return {Kind::None, {}, 0, LockFile::Removal::Wait};
}

// Removes the stale lock `name` under a second lock, its guard, so that of two
// games that found the same stale lock, the second never removes the first
// one's new lock.
LockFile::Removal removeStale(int dir, const QByteArray &name, std::chrono::milliseconds stale, FolderClock &clock)
{
    const QByteArray guardName = guardNameOf(name);
    Descriptor guard(retrying([&] {
        return ::openat(dir, guardName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    }));
    if (!guard.valid()) {
        if (errno != EEXIST)
            return {Kind::Foreign, name, errno, LockFile::Removal::Blocked};
        return guardInTheWay(dir, guardName, stale, clock);
    }
    struct stat guardInfo;
    if (::fstat(guard.get(), &guardInfo) != 0) {
        // Made by this game a moment ago, so removed by its name.
        const int error = errno;
        ::unlinkat(dir, guardName.constData(), 0);
        return {Kind::Foreign, guardName, error, LockFile::Removal::Blocked};
    }
    // Judged again under the guard: another game may have taken the lock over
    // meanwhile, and its new lock may even have the old one's inode.
    const Seen again = look(dir, name.constData(), stale, true, clock);
    int error = 0;
    if (again.what == Seen::Stale && ::unlinkat(dir, name.constData(), 0) != 0)
        error = errno;
    struct stat guardNow;
    if (::fstatat(dir, guardName.constData(), &guardNow, AT_SYMLINK_NOFOLLOW) == 0 && same(guardNow, guardInfo))
        ::unlinkat(dir, guardName.constData(), 0);
    if (error != 0 && error != ENOENT)
        return {Kind::Foreign, name, error, LockFile::Removal::Blocked};
    return {};
}

} // namespace

LockFile::LockFile(const QString &path) : m_path(path), m_name(QFile::encodeName(QFileInfo(path).fileName())) {}

LockFile::~LockFile()
{
    unlock();
}

LockFile::Result LockFile::lock(std::chrono::milliseconds wait, std::chrono::milliseconds stale)
{
    unlock();
    m_obstacle = {};
    const auto deadline = std::chrono::steady_clock::now() + wait;
    Descriptor dir(openFolderOf(m_path));
    if (!dir.valid())
        return Result::CannotCreate;
    FolderClock clock(dir.get(), m_name);
    for (int round = 0;; ++round) {
        if (round > 0 && std::chrono::steady_clock::now() >= deadline)
            return Result::Busy;
        Descriptor fd(retrying([&] {
            return ::openat(dir.get(), m_name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        }));
        if (fd.valid()) {
            // Readable by every user whatever the umask, so that a game on this
            // computer can tell at once that the game which left it has ended.
            ::fchmod(fd.get(), 0644);
            m_token = newToken();
            // An empty lock still locks; its age alone then tells when it is stale.
            writeAll(fd.get(), lockLines(m_token));
            m_folder.reset(dir.release());
            return Result::Locked;
        }
        if (errno != EEXIST)
            return Result::CannotCreate;
        const Seen seen = look(dir.get(), m_name.constData(), stale, true, clock);
        if (seen.what == Seen::InTheWay)
            return blocked({kindOf(seen.info.st_mode), m_name, 0});
        if (seen.what == Seen::Gone)
            continue;
        if (seen.what == Seen::Stale) {
            const Removal removal = removeStale(dir.get(), m_name, stale, clock);
            if (removal.what == Removal::Blocked)
                return blocked(removal);
            if (removal.what == Removal::LookAgain)
                continue;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

LockFile::Result LockFile::blocked(const Removal &removal)
{
    m_obstacle = {removal.kind, QFileInfo(m_path).absoluteDir().filePath(QFile::decodeName(removal.name)),
                  removal.error};
    return removal.kind == Kind::Foreign ? Result::CannotTakeOver : Result::InTheWay;
}

bool LockFile::stillHeld() const
{
    if (!m_folder.valid())
        return false;
    return linesOf(m_folder.get(), m_name.constData(), nullptr).value(3) == m_token;
}

void LockFile::unlock()
{
    if (!m_folder.valid())
        return;
    if (stillHeld())
        ::unlinkat(m_folder.get(), m_name.constData(), 0);
    m_folder.reset();
}

} // namespace ui
