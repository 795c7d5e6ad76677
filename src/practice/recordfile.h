#pragma once

#include "record.h"

#include <QString>

#include <chrono>

namespace practice {

// The practice record in the user's Quelp folder (the folder of a top-10 that
// cannot lie beside the program); empty when the user has no such folder.
QString recordPath(const QString &userDataDir);

// Where clearing the record keeps what it held.
QString backupPath(const QString &recordPath);

// What stands in the way of writing the record.
enum class NotWritten {
    No,       // written
    NoFolder, // the user has no folder of their own
    NotAFile, // a link, a folder or anything else but a regular file stands in its place
    Busy,     // another game held the record for longer than LockWait
    Failed,   // the folder or the file could not be made, opened or written
};

// The record of one run of the game. Each answer is one line, added by one
// write at the end of the file, so a game killed at any moment leaves whole
// lines; a line cut short by a crash of the machine is finished or cut off by
// the next answer. Only a regular file is written, never one behind a link. A
// new record is readable by its user only. When the record holds maxAnswers
// lines, the next answer first cuts it back to the newest trimmedAnswers, by
// a whole new file that takes the old one's place.
class RecordFile
{
public:
    // How long an answer waits for another game that is writing the same record.
    static constexpr std::chrono::milliseconds LockWait{250};

    // `whyNoFolder` says, for stderr, why `userDataDir` is empty.
    explicit RecordFile(const QString &userDataDir, const QString &whyNoFolder = QString(),
                        qsizetype maxAnswers = MaxAnswers, qsizetype trimmedAnswers = TrimmedAnswers);

    QString path() const { return m_path; }

    // Adds the answer. An answer that cannot be written is skipped, and the
    // game goes on; the reason is said once on stderr (again only when it changes).
    NotWritten append(const Answer &answer);

private:
    QString m_path;
    QString m_whyNoFolder;
    qsizetype m_maxAnswers;
    qsizetype m_trimmedAnswers;
    NotWritten m_told = NotWritten::No;
};

// The answers of the record at `path`, read only from a regular file, never
// through a link; a missing record holds none. Of a record larger than any
// the game writes, only the end is read.
RecordContent readRecordFile(const QString &path);

enum class Cleared {
    Done,          // the record is now the backup; the game starts a new one
    BackupRemoved, // there was no record, and the backup of the last clear is gone
    Nothing,       // there was neither
    NotAFile,      // something else than a regular file stands in its place; left alone
    Failed,
};

// Clears the record: it becomes the backup, replacing an earlier backup.
// Without a record, the backup itself is removed, so clearing twice leaves no
// answer behind.
Cleared clearRecordFile(const QString &path);

} // namespace practice
