#include "ownfolders.h"

#include <QFileInfo>

namespace ui {

QStringList ownFolders(const Folders &folders)
{
    const QString program = folders.applicationDir();
    const QString working = folders.workingDir();
    const QString user = folders.userDataDir();
    // Started from its own folder (the build folder, or an unpacked copy), the
    // working folder holds the shipped files, which come last.
    const QString canonicalProgram = QFileInfo(program).canonicalFilePath();
    const bool workingIsProgram = working == program || (!canonicalProgram.isEmpty() &&
                                                         QFileInfo(working).canonicalFilePath() == canonicalProgram);
    QStringList list;
    if (!working.isEmpty() && !workingIsProgram)
        list << working;
    if (!user.isEmpty())
        list << user;
    list << program;
    return list;
}

QString folderHolding(const Folders &folders, const QStringList &files)
{
    const QStringList candidates = ownFolders(folders);
    for (const QString &folder : candidates) {
        for (const QString &file : files) {
            if (QFileInfo::exists(folder + QLatin1Char('/') + file))
                return folder;
        }
    }
    return candidates.last();
}

} // namespace ui
