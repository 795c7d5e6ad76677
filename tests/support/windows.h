#pragma once

#include <QApplication>
#include <QStringList>
#include <QWidget>

// The first visible top-level window of a kind, or null.
template <class T>
T *visibleWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *t = qobject_cast<T *>(w); t && t->isVisible())
            return t;
    return nullptr;
}

// The names of the visible top-level windows, sorted.
inline QStringList visibleWindowNames()
{
    QStringList names;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->objectName().isEmpty())
            names << w->objectName();
    names.sort();
    return names;
}

// Deletes every top-level window but `keep`.
inline void deleteWindows(const QWidget *keep = nullptr)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != keep)
            delete w;
}
