#pragma once

#include <QByteArray>
#include <QList>

// The lines of a word file as the game should see them: ended by LF, with the
// CR before it dropped; a last line without a line break counts.
inline QList<QByteArray> wordFileLines(const QByteArray &bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray &line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}
