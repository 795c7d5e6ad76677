#pragma once

#include "exercise/woordregel.h"

#include <QList>
#include <QString>

// The arrow clicks, false for left and true for right, that a child makes to
// bring the sound row from place `from` to `pair`; a step away and back when
// the row stands on `pair` before any arrow was clicked.
inline QList<bool> arrowsTo(int from, bool answered, const QString &pair)
{
    const int wanted = exercise::pairPosition(pair);
    QList<bool> clicks;
    int at = from;
    if (at == wanted && !answered) {
        clicks << (at == 1);
        at += at == 1 ? 1 : -1;
    }
    for (; at < wanted; ++at)
        clicks << true;
    for (; at > wanted; --at)
        clicks << false;
    return clicks;
}
