#pragma once

#include "datafile.h"

#include <QString>

#include <chrono>
#include <sys/types.h>

namespace ui {

// A lock file beside a file that several games share, perhaps from several
// computers (a school's shared folder). Its lines name the holder: process id,
// program, computer, a random token of this lock alone, the computer's boot id
// and the process's PID namespace. It is readable by every user of the share.
//
// A lock is taken over at once when its holder has ended on this computer:
// same computer name, same boot and same PID namespace, and no such process.
// A computer cloned from the same disk image, or a game in a container, is
// never taken for this one. Any lock is taken over once it is older than the
// stale time by the clock of the file system that holds it (ui::folderNow),
// so a file server whose clock differs from this computer's neither frees a
// live lock early nor keeps a stuck one. A holder whose lock was taken over
// learns so by its token (stillHeld()), and never removes the lock of another.
//
// What stands at the lock's name is looked at, never followed, opened for
// writing or waited on: a link, folder, FIFO, socket or device there makes the
// lock unusable, and so does a stale lock that this user may not remove.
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
        enum class Kind { None, Link, Folder, Fifo, Socket, Device, Foreign };
        Kind kind = Kind::None;
        QString path;  // the lock, or the second lock that guards its removal
        int error = 0; // why a stale lock could not be removed (errno)
    };

    explicit LockFile(const QString &path);
    ~LockFile();
    LockFile(const LockFile &) = delete;
    LockFile &operator=(const LockFile &) = delete;

    // Tries to take the lock until `wait` has passed; a lock untouched for
    // longer than `stale` counts as left behind.
    Result lock(std::chrono::milliseconds wait, std::chrono::milliseconds stale);
    // True while the lock file at the name is still the one this lock made
    // (its token), not one another game made after taking it over.
    bool stillHeld() const;
    // Lets go of the lock; a lock that another game has taken over meanwhile is left to it.
    void unlock();
    bool isLocked() const { return m_folder.valid(); }
    const Obstacle &obstacle() const { return m_obstacle; }

    // The bytes read of a lock at most: its six short lines fit many times.
    static constexpr qint64 MaxBytes = 1024;

    // What one try at removing a stale lock leaves lock() to do: look at the
    // name again at once, wait a moment for another game, or give up on what
    // stands at `name`.
    struct Removal {
        Obstacle::Kind kind = Obstacle::Kind::None;
        QByteArray name;
        int error = 0;
        enum What { LookAgain, Wait, Blocked } what = LookAgain;
    };

private:
    Result blocked(const Removal &removal);

    QString m_path;
    QByteArray m_name;
    Descriptor m_folder; // open while the lock is held
    QByteArray m_token;  // of the lock held
    Obstacle m_obstacle;
};

} // namespace ui
