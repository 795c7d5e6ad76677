#pragma once

#include <QObject>

namespace ui {

// The helper object of this kind that a window (or any object) owns as a
// direct child, or nothing. Helpers without Q_OBJECT cannot be found with
// findChild, which would take any child for them.
template <class T>
T *helperOf(const QObject *owner)
{
    for (QObject *child : owner->children())
        if (auto *helper = dynamic_cast<T *>(child))
            return helper;
    return nullptr;
}

} // namespace ui
