#include "scorefile.h"

#include "system/datafile.h"
#include "system/lockfile.h"
#include "system/log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace scores {

namespace {

// More than any real score file; a larger file is garbage, and its first
// ten lines are all that is ever read.
constexpr qint64 MaxFileBytes = 1 << 20;

const QString FileName = QStringLiteral("scores1.dat");

void tell(QSet<QString> &told, const QString &problem)
{
    if (problem.isEmpty() || told.contains(problem))
        return;
    told.insert(problem);
    qCWarning(ui::quelpLog, "%s", qUtf8Printable(problem));
}

// What stands in the way of the lock, in words for the line on stderr.
QString obstacleText(const ui::LockFile::Obstacle &obstacle)
{
    using Kind = ui::LockFile::Obstacle::Kind;
    const QString what = obstacle.kind == Kind::Link     ? QStringLiteral("een koppeling")
                         : obstacle.kind == Kind::Folder ? QStringLiteral("een map")
                         : obstacle.kind == Kind::Fifo   ? QStringLiteral("een FIFO")
                         : obstacle.kind == Kind::Socket ? QStringLiteral("een socket")
                                                         : QStringLiteral("een apparaat");
    if (obstacle.kind != Kind::Foreign)
        return QStringLiteral("het slot van de top-10, \"%1\", is %2 en geen gewoon bestand").arg(obstacle.path, what);
    const QString why = obstacle.error == EPERM
                            ? QStringLiteral("het is van een andere gebruiker, en in deze map mag ieder alleen "
                                             "zijn eigen bestanden weghalen")
                            : QString::fromLocal8Bit(std::strerror(obstacle.error));
    return QStringLiteral("het achtergebleven slot \"%1\" van een spel dat niet meer bewaart, kan niet "
                          "weggehaald worden: %2")
        .arg(obstacle.path, why);
}

// For the teacher, when the program's folder looks meant for a class but a
// pupil cannot save there: how to let the whole class share one top-10.
QString howToShare(const QString &applicationDir)
{
    const QString data = applicationDir + QStringLiteral("/Data");
    return QStringLiteral(" (voor een top-10 van de hele klas: maak \"%1\" schrijfbaar voor alle leerlingen, "
                          "bijvoorbeeld chmod 1777, of chgrp met de groep van de klas en chmod 2775, en maak "
                          "%2 daarin schrijfbaar voor hen: chmod 666 of 664)")
        .arg(data, FileName);
}

// True when the program's folder or its score file lets more than its owner
// write, or this user may write the folder: someone meant it for a class.
// The usual installation, writable by no player, says nothing.
bool meantToShare(const QString &applicationDir)
{
    const QString data = applicationDir + QStringLiteral("/Data");
    const auto othersWrite = [](const QString &path) {
        struct stat info;
        return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && (info.st_mode & (S_IWGRP | S_IWOTH));
    };
    return othersWrite(data) || othersWrite(data + QLatin1Char('/') + FileName) || QFileInfo(data).isWritable();
}

} // namespace

int readScoreFile(const QString &path, ScoreTabel &table)
{
    if (path.isEmpty())
        return 0;
    const ui::DataFile file = ui::readDataFile(path, MaxFileBytes, ui::SymLinks::Refuse);
    return file.read ? readRows(file.bytes, table) : 0;
}

ui::Saved saveScoreFile(const QString &path, const ScoreTabel &table,
                        const std::function<bool(const QByteArray &)> &stillCurrent)
{
    ui::SaveOptions options;
    options.shareLikeFolder = true;
    // Readers read its first ten lines only.
    options.inPlaceForOthers = true;
    options.stillCurrent = stillCurrent;
    return ui::saveDataFile(path, writeRows(table), options);
}

bool saveScoreFile(const QString &path, const ScoreTabel &table)
{
    return saveScoreFile(path, table, {}) == ui::Saved::Yes;
}

ScorePlace chooseScoreFile(const QString &applicationDir, const QString &userDataDir, const QString &noUserDataDir)
{
    const QString shipped = applicationDir + QStringLiteral("/Data/") + FileName;
    if (ui::canSaveAt(shipped))
        return {shipped, QString()};
    const QString why = QStringLiteral("de top-10 kan niet bewaard worden in \"%1\"").arg(shipped);

    if (userDataDir.isEmpty())
        return {QString(), why + QStringLiteral(" en er is geen map voor eigen gegevens") +
                               (noUserDataDir.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(noUserDataDir)) +
                               QStringLiteral("; de scores van dit spel worden niet bewaard")};
    const QString own = userDataDir + QLatin1Char('/') + FileName;
    if (!QDir().mkpath(userDataDir) || !ui::canWriteIn(userDataDir))
        return {
            QString(),
            why +
                QStringLiteral(" en ook niet in \"%1\"; de scores van dit spel worden niet bewaard").arg(userDataDir)};

    QFileInfo ownInfo(own);
    if (!ownInfo.exists() && !ownInfo.isSymLink()) {
        // The first time: the shipped table, if it is a real file of its own.
        const ui::DataFile seed = ui::readDataFile(shipped, MaxFileBytes, ui::SymLinks::Refuse);
        // The user's own copy: the umask decides who else may read it.
        if (seed.read)
            ui::saveDataFile(own, seed.bytes);
    } else if (ownInfo.isFile() && !ownInfo.isSymLink() && ownInfo.ownerId() == ::geteuid() && !ownInfo.isWritable()) {
        // A copy made earlier with the shipped file's read-only mode.
        QFile::setPermissions(own, ownInfo.permissions() | QFileDevice::WriteOwner);
    }
    if (!ui::canSaveAt(own))
        return {QString(),
                why + QStringLiteral(" en ook niet in \"%1\"; de scores van dit spel worden niet bewaard").arg(own)};
    return {own, why + QStringLiteral("; ze staat in \"%1\"").arg(own) + howToShare(applicationDir)};
}

ScoreFile::ScoreFile(const QString &applicationDir, const QString &userDataDir, const QString &noUserDataDir)
    : m_applicationDir(applicationDir),
      m_userDataDir(userDataDir),
      m_noUserDataDir(noUserDataDir)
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
    m_readDone = false;
    m_offerAgain = false;
    if (m_place.path.isEmpty())
        return Update(this, nullptr);
    auto lock = std::make_unique<ui::LockFile>(m_place.path + QStringLiteral(".lock"));
    switch (lock->lock(LockWait, StaleLock)) {
    case ui::LockFile::Result::Locked:
        return Update(this, std::move(lock));
    case ui::LockFile::Result::Busy:
        m_saveHeldBack = true;
        tell(m_told, QStringLiteral("de top-10 in \"%1\" is bezet door een ander spel; na het volgende antwoord "
                                    "probeert Quelp het opnieuw")
                         .arg(m_place.path));
        break;
    case ui::LockFile::Result::InTheWay:
    case ui::LockFile::Result::CannotTakeOver:
        // Saved as before there was a lock: at worst the row of a game that
        // saves at the same moment is lost, never every row.
        tell(m_told, obstacleText(lock->obstacle()) +
                         QStringLiteral("; de top-10 wordt zonder slot bewaard, zodat een score die een ander spel "
                                        "op hetzelfde moment bewaart, verloren kan gaan"));
        break;
    case ui::LockFile::Result::CannotCreate:
        // A folder that takes no lock file takes no save either; the save reports that.
        break;
    }
    return Update(this, nullptr);
}

ScoreFile::Update::Update(ScoreFile *file, std::unique_ptr<ui::LockFile> lock) : m_file(file), m_lock(std::move(lock))
{
    m_file->m_lock = m_lock.get();
}

ScoreFile::Update::Update(Update &&other) noexcept : m_file(other.m_file), m_lock(std::move(other.m_lock))
{
    other.m_file = nullptr;
}

ScoreFile::Update::~Update()
{
    if (m_file) {
        m_file->m_saveHeldBack = false;
        m_file->m_lock = nullptr;
        m_file->m_readDone = false;
    }
}

bool ScoreFile::Update::locked() const
{
    return m_lock && m_lock->isLocked();
}

void ScoreFile::choose()
{
    // A save under way takes milliseconds; a minute-old leftover is from a game that was stopped.
    ui::removeStaleSaves(m_applicationDir + QStringLiteral("/Data/") + FileName, std::chrono::minutes(1));
    m_place = chooseScoreFile(m_applicationDir, m_userDataDir, m_noUserDataDir);
    if (!m_place.path.isEmpty())
        ui::removeStaleSaves(m_place.path, std::chrono::minutes(1));
    // The usual read-only installation keeps its top-10 in the user's folder without a word.
    if (m_place.path.isEmpty() || meantToShare(m_applicationDir))
        tell(m_told, m_place.problem);
}

int ScoreFile::read(ScoreTabel &table) const
{
    m_readDone = false;
    if (m_place.path.isEmpty())
        return 0;
    const ui::DataFile file = ui::readDataFile(m_place.path, MaxFileBytes, ui::SymLinks::Refuse);
    if (file.read || file.why == ui::NotRead::Missing) {
        m_readDone = true;
        m_readBytes = file.bytes;
    }
    return file.read ? readRows(file.bytes, table) : 0;
}

bool ScoreFile::save(const ScoreTabel &table)
{
    m_offerAgain = false;
    if (m_saveHeldBack)
        return false;
    // Asked at the last moment: a game that was stuck since it read (a slow
    // share, a stopped process) and whose lock another game has taken over
    // would otherwise save over rows it never saw.
    const auto stillCurrent = [this](const QByteArray &current) {
        if (m_lock && !m_lock->stillHeld())
            return false;
        return !m_readDone || current == m_readBytes;
    };
    const ui::Saved saved = saveScoreFile(m_place.path, table, stillCurrent);
    if (saved == ui::Saved::Yes)
        return true;
    if (saved == ui::Saved::Stale) {
        m_offerAgain = true;
        return false;
    }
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
