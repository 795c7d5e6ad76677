#pragma once

#include "exercise/woordregel.h"
#include "practice/record.h"

// Answer n of a run of numbered answers: n seconds into 2025, the word
// "woord<n>", the pairs going round the row at two speeds, so some are right.
inline practice::Answer numberedAnswer(qint64 n)
{
    const QString asked = exercise::pairAt(int(n % 8) + 1);
    const QString chosen = exercise::pairAt(int((n * 3) % 8) + 1);
    return {QDate(2025, 1, 1).addDays(n / 86400),
            QTime(0, 0).addSecs(int(n % 86400)),
            1,
            QStringLiteral("woord%1").arg(n),
            asked,
            chosen,
            asked == chosen};
}
