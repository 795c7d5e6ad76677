#pragma once

#include "scoretabel.h"

#include "system/datafile.h"

#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace ui {
class LockFile;
}

namespace scores {

// Reads the score file into the table. Only a regular file is read, never one
// behind a symbolic link: anything else reads as a file without rows, as a
// missing or unreadable file does. Returns the number of rows read.
int readScoreFile(const QString &path, ScoreTabel &table);

// Rewrites the score file with the ten rows, through ui::saveDataFile: a
// crash leaves the old table or the new one, the file keeps its owner, group
// and mode, a new one is shared like its folder, and nothing is written
// through a link or into what is no regular file. False when the rows were
// not saved.
bool saveScoreFile(const QString &path, const ScoreTabel &table);
// The same, but only while `stillCurrent` says yes to what the file holds
// just before the new table takes its place (ui::SaveOptions).
ui::Saved saveScoreFile(const QString &path, const ScoreTabel &table,
                        const std::function<bool(const QByteArray &)> &stillCurrent);

// Where the top-10 of a run lives.
struct ScorePlace {
    QString path;    // empty: nowhere on disk; the table is kept in memory only
    QString problem; // why the program's own folder was not used, or why nothing is saved
};

// The score file in the program's Data folder when a save there can work;
// otherwise scores1.dat in the user's data folder, made the first time from
// the file that ships with the program when that is a regular file, and made
// writable for its user whatever the shipped file's mode. Without a user's
// data folder, `noUserDataDir` says why.
ScorePlace chooseScoreFile(const QString &applicationDir, const QString &userDataDir,
                           const QString &noUserDataDir = QString());

// The score file of one run. It cleans up after interrupted saves, says once
// on stderr why the top-10 is not kept beside the program or not kept at
// all, and moves to the user's data folder when the file beside the program
// turns into something that must not be written.
class ScoreFile
{
public:
    // How long a game waits for another's read-offer-save to end, and how old
    // a lock must be to be taken over whoever holds it: a save takes a few
    // milliseconds, so its game is stuck or gone.
    static constexpr std::chrono::milliseconds LockWait{250};
    static constexpr std::chrono::milliseconds StaleLock{3000};

    ScoreFile(const QString &applicationDir, const QString &userDataDir, const QString &noUserDataDir = QString());
    ~ScoreFile();

    QString path() const { return m_place.path; }
    // True when the top-10 lies in the program's own Data folder.
    bool besideProgram() const;
    int read(ScoreTabel &table) const;
    // Saves the table read and offered under the current update(). Nothing is
    // saved when the file no longer holds what read() found there, or when
    // another game took over this game's lock meanwhile (it was stuck for
    // longer than StaleLock): offerAgain() then says to read and offer again.
    bool save(const ScoreTabel &table);
    // True when the last save found the file changed since it was read.
    bool offerAgain() const { return m_offerAgain; }
    // How many times a game reads and offers a score before it gives up on this answer.
    static constexpr int Offers = 3;

    // Held over one read-offer-save, so that games sharing one score file (a
    // school's shared copy) never save over each other's rows: a lock file
    // beside the score file (ui::LockFile), waited for at most LockWait. A
    // lock whose game has ended on this computer is taken over at once, and
    // any lock older than StaleLock whoever holds it. While another game holds
    // it, save() writes nothing and says so once on stderr, and the game goes
    // on; the next answer offers the running score again. A lock that a stuck
    // game held longer than StaleLock is taken over, and the stuck game's
    // save then comes to nothing (offerAgain()). When something else
    // stands at the lock's name, or a stale lock may not be removed, the game
    // saves without the lock and says once what stands in the way.
    class Update
    {
    public:
        Update(Update &&other) noexcept;
        Update &operator=(Update &&) = delete;
        ~Update();
        bool locked() const;

    private:
        friend class ScoreFile;
        Update(ScoreFile *file, std::unique_ptr<ui::LockFile> lock);
        ScoreFile *m_file;
        std::unique_ptr<ui::LockFile> m_lock;
    };
    [[nodiscard]] Update update();

private:
    void choose();

    QString m_applicationDir;
    QString m_userDataDir;
    QString m_noUserDataDir;
    ScorePlace m_place;
    QSet<QString> m_told; // each problem is told once a run
    bool m_saveHeldBack = false;
    bool m_offerAgain = false;
    const ui::LockFile *m_lock = nullptr; // of the update under way
    mutable bool m_readDone = false;      // read() read the file under this update
    mutable QByteArray m_readBytes;       // what it read
};

} // namespace scores
