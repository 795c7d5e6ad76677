/*
 * Builds and inspects a temporary application folder for tests. Relative paths are resolved
 * against the temporary directory, except where shipped data is copied, which starts from the
 * source tree and ends in the same write as the other fixtures.
 */
#include "appfolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

AppFolder::AppFolder()
{
    for (const char *folder : {"Data", "Beeld", "Geluid"})
        QDir(m_dir.path()).mkpath(QString::fromLatin1(folder));
}

QString AppFolder::file(const QString &relative) const
{
    return m_dir.filePath(relative);
}

void AppFolder::write(const QString &relative, const QByteArray &bytes) const
{
    const QString target = file(relative);
    // Opening a file does not create its folders, so missing ones are made first.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(target);
    // A short write counts as failure too, and qFatal ends the run so that no test continues on a
    // broken fixture.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("AppFolder: cannot write %s", qPrintable(target));
}

void AppFolder::remove(const QString &relative) const
{
    const QString target = file(relative);
    if (QFileInfo(target).isDir())
        QDir(target).removeRecursively();
    else
        QFile::remove(target);
}

QByteArray AppFolder::read(const QString &relative) const
{
    QFile f(file(relative));
    // A file that cannot be opened reads as empty, just like a file without content.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void AppFolder::writeWordList(int letters, const QStringList &lines) const
{
    QStringEncoder encode("windows-1252");
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += QByteArray(encode(line)) + "\r\n";
    write(QStringLiteral("Data/%1quelp.txt").arg(letters), bytes);
}

void AppFolder::copyShipped(const QString &relative) const
{
    const QString from = sourceFile(relative);
    if (QFileInfo(from).isFile()) {
        QFile in(from);
        if (!in.open(QIODevice::ReadOnly))
            qFatal("AppFolder: cannot read %s", qPrintable(from));
        write(relative, in.readAll());
        return;
    }
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path relative to the source root keeps the subfolders, and as it names a file, the
        // recursive call ends in the branch above.
        copyShipped(QDir(sourceFile(QString())).relativeFilePath(path));
    }
}

QString sourceFile(const QString &relative)
{
    return QDir(QStringLiteral(QUELP_SOURCE_DIR)).filePath(relative);
}
