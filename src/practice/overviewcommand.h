#pragma once

#include <QDate>
#include <QString>

class QTextStream;

namespace practice {

// `quelp --overzicht`: writes the overview of the practice record in the
// user's Quelp folder to `out`, with `today` as the last of the last seven
// days. Without a folder, `whyNoFolder` says why. Returns the exit status: 0,
// or 1 when there is no folder or the record cannot be read (recordProblem()).
int printOverview(const QString &userDataDir, const QString &whyNoFolder, QDate today, QTextStream &out);

// Why the record at `path` cannot be shown, in the same words for the text
// and the window: a link, a FIFO, a folder or anything but a regular file in
// its place, or a record that cannot be read. Empty when it can be shown; a
// missing record can (it holds no answers yet).
QString recordProblem(const QString &path);

// `quelp --overzicht --wissen`: clears the record, keeping it as a backup
// until the next clear, and says so in `out`. Returns 0, or 1 when the record
// could not be cleared.
int clearOverview(const QString &userDataDir, const QString &whyNoFolder, QTextStream &out);

} // namespace practice
