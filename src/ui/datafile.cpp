#include "datafile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

bool openDataFile(QFile &file, const QString &path, SymLinks links)
{
    const QByteArray name = QFile::encodeName(path);
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == SymLinks::Refuse)
        flags |= O_NOFOLLOW;
    const int fd = retrying([&] { return ::open(name.constData(), flags); });
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    // Reads of a regular file never wait; the flag only kept the open from doing so.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.setFileName(path);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

DataFile readDataFile(const QString &path, qint64 maxBytes, SymLinks links)
{
    QFile file;
    if (!openDataFile(file, path, links))
        return {};
    QByteArray bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > maxBytes)
        return {};
    return {true, std::move(bytes)};
}

} // namespace ui
