#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <chrono>
#include <sys/types.h>

class QFile;

namespace ui {

// The one place where the program's data files are read and written: only
// regular files are read, and a file is written anew under a temporary name
// that then takes its place, never through a link.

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

// The folder that holds `path`, opened to work in by name; -1 when it cannot be opened.
int openFolderOf(const QString &path);

enum class SymLinks { Follow, Refuse };

// Opens a data file for reading only when it is a regular file. A FIFO, a
// device or a folder in its place counts as a missing file, and opening never
// waits for a writer. With SymLinks::Refuse a symbolic link counts as missing too.
bool openDataFile(QFile &file, const QString &path, SymLinks links = SymLinks::Follow);

// Why a data file was not read.
enum class NotRead {
    No,         // it was read
    Missing,    // nothing there (or, with links followed, a link to nothing)
    Link,       // a symbolic link, with links refused
    Folder,
    Special,    // a FIFO, a device or a socket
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

// Writes `bytes` as the whole new content of the file at `path`. The file is
// written whole under a temporary name beside it and then takes the old one's
// place, so a crash leaves the old content or the new. Nothing is written when
// what stands at `path` is no regular file (a link, a folder, a FIFO) or may
// not be written by this user; a new file gets the mode the umask gives, a
// rewritten one keeps its own. False when the bytes were not saved.
bool saveDataFile(const QString &path, const QByteArray &bytes);

// True when a new file can be made in `folder`.
bool canWriteIn(const QString &folder);

// True when saveDataFile can work at `path`: its folder takes new files, and
// the file is missing or a regular file (not a link) that this user may write.
bool canSaveAt(const QString &path);

// The mode bits (rw for user, group, others) of the regular file at `path`,
// without following a link; -1 when it is none.
int fileMode(const QString &path);

enum class Created { Yes, Taken, Failed };

// Makes a new file at `path` with `bytes` and `mode`, only where nothing stands
// yet: a file, a link or a dangling link there answers Taken and is left as it
// is. A file that could not be written whole is removed again (Failed).
Created createDataFile(const QString &path, const QByteArray &bytes, mode_t mode);

// Removes what interrupted saves left beside the file at `path`: regular files
// named like it with a dot and six letters or digits after it, untouched for
// at least `age`, so a save that another process has under way keeps its file.
// Returns how many were removed.
int removeStaleSaves(const QString &path, std::chrono::seconds age);

} // namespace ui
