#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cerrno>
#include <chrono>
#include <functional>
#include <ctime>
#include <sys/types.h>

class QFile;

namespace ui {

// Reading and saving the program's data files: only regular files are read,
// and a file is saved anew under a temporary name that then takes its place
// (or, for another user's shared file, written into itself), never through a
// link. The two files that are made or added to where they are, the lock
// (lockfile.h) and the practice record's append, open their own descriptors
// with these helpers and write through writeAll().

// A system call that returns a descriptor or -1, made again while a signal
// interrupts it.
int retrying(auto call)
{
    int result = 0;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// An open descriptor that closes itself.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    void reset(int fd = -1);
    // Gives the descriptor up without closing it.
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Writes all of `bytes`, again after a signal or a short write: at the
// descriptor's place (at its end with O_APPEND), or from `offset` on when it
// is not negative. False on an error, which errno then names.
bool writeAll(int fd, QByteArrayView bytes, qint64 offset = -1);

// The folder that holds `path`, opened to work in by name; -1 when it cannot be opened.
int openFolderOf(const QString &path);

enum class SymLinks { Follow, Refuse };

// Opens a data file for reading only when it is a regular file. A FIFO, a
// device or a folder in its place counts as a missing file, and opening never
// waits for a writer. With SymLinks::Refuse a symbolic link counts as missing too.
bool openDataFile(QFile &file, const QString &path, SymLinks links = SymLinks::Follow);

// Why a data file was not read.
enum class NotRead {
    No,      // it was read
    Missing, // nothing there (or, with links followed, a link to nothing)
    Link,    // a symbolic link, with links refused
    Folder,
    Special, // a FIFO or a device
    Socket,
    TooLarge,   // more than the bytes asked for
    Unreadable, // no permission, or a read error
};

// The whole content of a regular data file, or nothing when it is missing, is
// no regular file, cannot be read or holds more than `maxBytes` bytes.
struct DataFile {
    bool read = false;
    QByteArray bytes;
    NotRead why = NotRead::No;
};
DataFile readDataFile(const QString &path, qint64 maxBytes, SymLinks links = SymLinks::Follow);

// The name of a temporary file of the program beside the file at `path`: the
// file's name, ".~quelp~" and eight letters or digits. No person names a file
// so, and removeStaleSaves removes only names of this form.
QString temporaryNameFor(const QString &path);

// How saveDataFile replaces a file.
struct SaveOptions {
    // A new file is shared as its folder is: it gets the folder's group, and
    // read and write for the group or for everyone where the folder lets the
    // group or everyone make files. Otherwise the umask decides.
    bool shareLikeFolder = false;
    // Another user's file of at most a page, whose readers read only a fixed
    // number of lines (a score table), is written in place; see saveDataFile.
    bool inPlaceForOthers = false;
    // Asked just before the new content takes the old one's place, with what
    // the file holds at that moment (empty for a missing file); false stops
    // the save and it answers Saved::Stale.
    std::function<bool(const QByteArray &current)> stillCurrent;
};

enum class Saved { Yes, No, Stale };

// Writes `bytes` as the whole new content of the file at `path`. Nothing is
// written when what stands at `path` is no regular file (a link, a folder, a
// FIFO) or may not be written by this user. The file keeps its owner, group
// and mode wherever this user can keep them, and a kill at any moment leaves
// the old content or the new:
// - a file of this user is written whole under a temporary name
//   (temporaryNameFor) that then takes the old one's place, with the old
//   one's group and mode;
// - with inPlaceForOthers, another user's file of at most a page keeps its
//   inode: the new content goes into it by one write at its start, which a
//   signal does not cut, after which it is cut to the new length. A kill
//   between the two leaves the new content followed by the old one's end, past
//   the lines any reader reads;
// - another user's file otherwise goes by rename too, and gets its owner back
//   when root writes it; anyone else's rename makes it theirs;
// - a new file is written whole under a temporary name first.
Saved saveDataFile(const QString &path, const QByteArray &bytes, const SaveOptions &options);
// The same with the default options; false when the bytes were not saved.
bool saveDataFile(const QString &path, const QByteArray &bytes);

// True when a new file can be made in `folder`.
bool canWriteIn(const QString &folder);

// True when saveDataFile can work at `path`: its folder takes new files, and
// the file is missing or a regular file (not a link) that this user may write.
bool canSaveAt(const QString &path);

// The mode bits (rw for user, group, others) of the regular file at `path`,
// without following a link; -1 when it is none.
int fileMode(const QString &path);

// The time now by the clock of the file system that holds the folder `dir`:
// the time stamp it gives a file just made there (a temporary named after
// `name`, removed at once). A file server's clock may differ from this
// computer's; times of files there are judged against this one. The local
// clock when nothing can be made in the folder.
struct timespec folderNow(int dir, const QByteArray &name);

enum class Created { Yes, Taken, Failed };

// Makes a new file at `path` with `bytes` and `mode`, only where nothing stands
// yet: a file, a link or a dangling link there answers Taken and is left as it
// is. A file that could not be written whole is removed again (Failed).
Created createDataFile(const QString &path, const QByteArray &bytes, mode_t mode);

// Removes what interrupted saves left beside the file at `path`: regular files
// named by temporaryNameFor (for the file or its ".lock"), untouched for at
// least `age` by the folder's own clock, so a save that another process (on
// this computer or another) has under way keeps its file. A file a person named is never touched. Returns
// how many were removed.
int removeStaleSaves(const QString &path, std::chrono::seconds age);

} // namespace ui
