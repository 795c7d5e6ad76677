#include "scorefile.h"

#include "ui/datafile.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QtDebug>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace scores {

namespace {

// More than any real score file; a larger file is garbage, and its first
// ten lines are all that is ever read.
constexpr qint64 MaxFileBytes = 1 << 20;

const QString FileName = QStringLiteral("scores1.dat");

// An open descriptor that closes itself.
class Fd
{
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

// The folder that holds `info`, opened to work in by name.
int openFolderOf(const QFileInfo &info)
{
    return ui::retrying([&] {
        return ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    });
}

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
    Fd probe(ui::retrying([&] { return ::openat(dir, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); }));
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

// A new file for the table in the folder: unnamed until it is whole, where
// the file system allows that, or else under its temporary name from the start.
int createTemporary(int dir, const QByteArray &name, bool unnamed, mode_t mode, QByteArray *temporary)
{
    temporary->clear();
    if (unnamed) {
#ifdef O_TMPFILE
        return ui::retrying([&] { return ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode); });
#else
        return -1;
#endif
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary = temporaryName(name);
        const int fd = ui::retrying([&] {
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
    Fd file(createTemporary(dir, name, unnamed, before == InPlace::Writable ? 0600 : mode, &temporary));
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

bool saveBytes(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    Fd dir(openFolderOf(info));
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

void tell(QString &told, const QString &problem)
{
    if (problem.isEmpty() || problem == told)
        return;
    told = problem;
    qWarning("quelp: %s", qUtf8Printable(problem));
}

} // namespace

int readScoreFile(const QString &path, ScoreTabel &table)
{
    if (path.isEmpty())
        return 0;
    const ui::DataFile file = ui::readDataFile(path, MaxFileBytes, ui::SymLinks::Refuse);
    return file.read ? readRows(file.bytes, table) : 0;
}

bool saveScoreFile(const QString &path, const ScoreTabel &table)
{
    return !path.isEmpty() && saveBytes(path, writeRows(table));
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
    const QFileInfo info(path);
    if (!canWriteIn(info.absolutePath()))
        return false;
    Fd dir(openFolderOf(info));
    mode_t mode = 0;
    return dir.valid() && inPlace(dir.get(), QFile::encodeName(info.fileName()).constData(), &mode) != InPlace::Untouchable;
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

ScorePlace chooseScoreFile(const QString &applicationDir, const QString &userDataDir)
{
    const QString shipped = applicationDir + QStringLiteral("/Data/") + FileName;
    if (canSaveAt(shipped))
        return {shipped, QString()};
    const QString why = QStringLiteral("de top-10 kan niet bewaard worden in \"%1\"").arg(shipped);

    if (userDataDir.isEmpty())
        return {QString(), why + QStringLiteral(" en er is geen map voor eigen gegevens (HOME is niet gezet); "
                                                "de scores van dit spel worden niet bewaard")};
    const QString own = userDataDir + QLatin1Char('/') + FileName;
    if (!QDir().mkpath(userDataDir) || !canWriteIn(userDataDir))
        return {QString(), why + QStringLiteral(" en ook niet in \"%1\"; de scores van dit spel worden niet bewaard")
                                    .arg(userDataDir)};

    QFileInfo ownInfo(own);
    if (!ownInfo.exists() && !ownInfo.isSymLink()) {
        // The first time: the shipped table, if it is a real file of its own.
        const ui::DataFile seed = ui::readDataFile(shipped, MaxFileBytes, ui::SymLinks::Refuse);
        if (seed.read)
            saveBytes(own, seed.bytes);
    } else if (ownInfo.isFile() && !ownInfo.isSymLink() && ownInfo.ownerId() == ::geteuid() && !ownInfo.isWritable()) {
        // A copy made earlier with the shipped file's read-only mode.
        QFile::setPermissions(own, ownInfo.permissions() | QFileDevice::WriteOwner);
    }
    if (!canSaveAt(own))
        return {QString(), why + QStringLiteral(" en ook niet in \"%1\"; de scores van dit spel worden niet bewaard")
                                    .arg(own)};
    return {own, why + QStringLiteral("; ze staat in \"%1\"").arg(own)};
}

ScoreFile::ScoreFile(const QString &applicationDir, const QString &userDataDir)
    : m_applicationDir(applicationDir), m_userDataDir(userDataDir)
{
    choose();
}

ScoreFile::~ScoreFile() = default;

bool ScoreFile::besideProgram() const
{
    return !m_place.path.isEmpty() && m_place.path == m_applicationDir + QStringLiteral("/Data/") + FileName;
}

ScoreFile::Update ScoreFile::update()
{
    if (m_place.path.isEmpty())
        return Update(this, nullptr);
    auto lock = std::make_unique<QLockFile>(m_place.path + QStringLiteral(".lock"));
    lock->setStaleLockTime(static_cast<int>(StaleLock.count()));
    // Polled in short steps: QLockFile's own wait sleeps 100 ms at a time,
    // while a save takes about a millisecond.
    const auto deadline = std::chrono::steady_clock::now() + LockWait;
    while (!lock->tryLock(0)) {
        // A folder that takes no lock file takes no save either; the save reports that.
        if (lock->error() != QLockFile::LockFailedError)
            return Update(this, nullptr);
        if (std::chrono::steady_clock::now() >= deadline) {
            m_saveHeldBack = true;
            tell(m_told, QStringLiteral("de top-10 in \"%1\" is bezet door een ander spel; deze score wordt bij "
                                        "het volgende antwoord opnieuw aangeboden")
                             .arg(m_place.path));
            return Update(this, nullptr);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return Update(this, std::move(lock));
}

ScoreFile::Update::Update(ScoreFile *file, std::unique_ptr<QLockFile> lock) : m_file(file), m_lock(std::move(lock)) {}

ScoreFile::Update::Update(Update &&other) noexcept : m_file(other.m_file), m_lock(std::move(other.m_lock))
{
    other.m_file = nullptr;
}

ScoreFile::Update::~Update()
{
    if (m_file)
        m_file->m_saveHeldBack = false;
}

bool ScoreFile::Update::locked() const
{
    return m_lock && m_lock->isLocked();
}

void ScoreFile::choose()
{
    // A save under way takes milliseconds; a minute-old leftover is from a game that was stopped.
    removeStaleSaves(m_applicationDir + QStringLiteral("/Data/") + FileName, std::chrono::minutes(1));
    m_place = chooseScoreFile(m_applicationDir, m_userDataDir);
    if (!m_place.path.isEmpty())
        removeStaleSaves(m_place.path, std::chrono::minutes(1));
    // The usual read-only installation keeps its top-10 in the user's folder without a word.
    if (m_place.path.isEmpty() || QFileInfo(m_applicationDir + QStringLiteral("/Data")).isWritable())
        tell(m_told, m_place.problem);
}

int ScoreFile::read(ScoreTabel &table) const
{
    return readScoreFile(m_place.path, table);
}

bool ScoreFile::save(const ScoreTabel &table)
{
    if (m_saveHeldBack)
        return false;
    if (saveScoreFile(m_place.path, table))
        return true;
    if (m_place.path.isEmpty())
        return false;
    // The file was replaced by a link or something else that must not be
    // written: the top-10 goes on in the user's folder.
    const QString before = m_place.path;
    choose();
    if (m_place.path != before && saveScoreFile(m_place.path, table))
        return true;
    tell(m_told, QStringLiteral("de top-10 kon niet bewaard worden in \"%1\"").arg(before));
    return false;
}

} // namespace scores
