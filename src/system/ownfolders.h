#pragma once

#include "system.h"

#include <QString>
#include <QStringList>

namespace ui {

// The folders whose Data and Geluid may hold a teacher's own word lists and
// tunes, in the order they are looked in: the working folder (unless it is the
// program's own), the user's data folder (when there is one), and last the
// program's own folder with the files that ship with the game.
QStringList ownFolders(const Folders &folders);

// The first of ownFolders that holds any of `files` (paths relative to it,
// such as "Data/5quelp.txt"); the program's own folder when none does.
QString folderHolding(const Folders &folders, const QStringList &files);

} // namespace ui
