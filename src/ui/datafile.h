#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>

class QFile;

namespace ui {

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

enum class SymLinks { Follow, Refuse };

// Opens a data file for reading only when it is a regular file. A FIFO, a
// device or a folder in its place counts as a missing file, and opening never
// waits for a writer. With SymLinks::Refuse a symbolic link counts as missing too.
bool openDataFile(QFile &file, const QString &path, SymLinks links = SymLinks::Follow);

// The whole content of a regular data file, or nothing when it is missing, is
// no regular file, cannot be read or holds more than `maxBytes` bytes.
struct DataFile {
    bool read = false;
    QByteArray bytes;
};
DataFile readDataFile(const QString &path, qint64 maxBytes, SymLinks links = SymLinks::Follow);

} // namespace ui
