#pragma once

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QTimer>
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

// The control called `name` in `window`, found as a user finds it: by the name
// it carries. A missing or renamed control ends the test loudly.
template <class T = QWidget>
T *control(const QObject &window, const QString &name)
{
    T *found = window.findChild<T *>(name);
    if (!found)
        qFatal("%s has no %s called \"%s\"", qPrintable(window.objectName()), T::staticMetaObject.className(),
               qPrintable(name));
    return found;
}

// A left click on the control called `name`, as the player clicks it.
inline void clickOn(const QObject &window, const QString &name)
{
    QTest::mouseClick(control(window, name), Qt::LeftButton);
}

// One tick of the timer called `name`, without waiting its interval.
inline void tick(const QObject &window, const QString &name)
{
    if (!QMetaObject::invokeMethod(control<QTimer>(window, name), "timeout"))
        qFatal("the timer %s did not tick", qPrintable(name));
}
