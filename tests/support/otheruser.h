#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

class QProcess;

// Root may write any file whatever its mode or owner, so a case about another
// user's files runs a program as the unprivileged user nobody, through setpriv.

// True when this process can start programs as nobody (it runs as root).
bool canRunAsNobody();

// nobody's user id.
uid_t nobodyUid();

// Starts `program` as nobody, from a copy that nobody can reach (the build
// tree may lie in a folder closed to others).
void startAsNobody(QProcess &process, const QString &program, const QStringList &arguments);

// Runs the current test function and row again, in a copy of this test
// program, as nobody. True when that run passed; its output in `output`.
bool passesAsNobody(QString *output);
