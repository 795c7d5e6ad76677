#pragma once

#include "datafile.h"

#include <QString>

#include <chrono>
#include <sys/types.h>

namespace ui {

// A lock file beside a file that several games share, perhaps from several
// computers (a school's shared folder). It holds the holder's process id,
// program and computer, and is readable by every user of the share.
//
// A lock is taken over at once when its holder has ended on this computer,
// and by anyone once it is older than the stale time, whoever holds it. What
// stands at the lock's name is looked at, never followed, opened for writing
// or waited on: a link, folder, FIFO or device there makes the lock unusable,
// and so does a stale lock that this user may not remove.
class LockFile
{
public:
    enum class Result {
        Locked,
        Busy,           // another game holds it and it is not stale; waited for it the whole time
        InTheWay,       // something that is no lock file stands at the lock's name (obstacle())
        CannotTakeOver, // a stale lock that this user may not remove (obstacle())
        CannotCreate,   // the folder takes no new file
    };

    // What made the lock unusable.
    struct Obstacle {
        enum class Kind { None, Link, Folder, Fifo, Device, Foreign };
        Kind kind = Kind::None;
        QString path; // the lock, or the second lock that guards its removal
        int error = 0; // why a stale lock could not be removed (errno)
    };

    explicit LockFile(const QString &path);
    ~LockFile();
    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;

    // Tries to take the lock until `wait` has passed; a lock untouched for
    // longer than `stale` counts as left behind.
    Result lock(std::chrono::milliseconds wait, std::chrono::milliseconds stale);
    // Lets go of the lock; a lock that another game has taken over meanwhile is left to it.
    void unlock();
    bool isLocked() const { return m_folder.valid(); }
    const Obstacle &obstacle() const { return m_obstacle; }

    // The bytes read of a lock at most: its three short lines fit many times.
    static constexpr qint64 MaxBytes = 1024;

private:
    QString m_path;
    QByteArray m_name;
    Descriptor m_folder; // open while the lock is held
    dev_t m_device = 0;
    ino_t m_inode = 0;
    Obstacle m_obstacle;
};

} // namespace ui
