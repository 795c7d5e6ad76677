#pragma once

#include <QDate>
#include <QString>

class QTextStream;

namespace practice {

// `quelp --overzicht`: writes the overview of the practice record in the
// user's Quelp folder to `out`, with `today` as the last of the last seven
// days. Without a folder, `whyNoFolder` says why. Returns the exit status: 0,
// or 1 when there is no record to read.
int printOverview(const QString &userDataDir, const QString &whyNoFolder, QDate today, QTextStream &out);

// `quelp --overzicht --wissen`: clears the record, keeping it as a backup
// until the next clear, and says so in `out`. Returns 0, or 1 when the record
// could not be cleared.
int clearOverview(const QString &userDataDir, const QString &whyNoFolder, QTextStream &out);

} // namespace practice
