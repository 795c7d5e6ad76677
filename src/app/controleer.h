#pragma once

#include <QString>

class QTextStream;

namespace ui {
class Folders;
}

// `quelp --controleer` and `quelp --herstel`: checks the three word lists in
// Data under `folder` and writes one Dutch line per fault, with file and line
// number, to `out`. With `mend`, each list with a fault that can be mended is
// first kept as a backup and then rewritten mended (see mendWordList); the
// lines that stay wrong are reported. Returns 0 when every list is in order.
int checkWordLists(const QString &folder, bool mend, QTextStream &out);

// The line that heads the check: the Data folder the game plays its lists from
// (`folder`, as exercise::wordListFolder chose it) and, when those are the
// shipped lists, where a teacher's own lists go.
QString wordListFolderText(const ui::Folders &folders, const QString &folder);
