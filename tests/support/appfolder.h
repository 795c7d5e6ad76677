#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A whole application folder (Data, Beeld, Geluid) in a temporary directory.
// It starts empty; a test writes exactly the files it needs, or copies the
// program's shipped data.
class AppFolder
{
public:
    AppFolder();

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString file(const QString &relative) const;

    void write(const QString &relative, const QByteArray &bytes) const;
    void remove(const QString &relative) const;
    QByteArray read(const QString &relative) const;

    // A word list of the given lines, each ended by CR LF, Windows-1252.
    void writeWordList(int letters, const QStringList &lines) const;

    // Copies a file or folder of the source tree (Data, Beeld, Geluid, ...).
    void copyShipped(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};

// The path of a file in the source tree.
QString sourceFile(const QString &relative);
