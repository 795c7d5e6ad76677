#pragma once

#include <QString>
#include <QStringList>

// What the program is asked to do by its command line. Qt's own options
// (-platform, -display, -style and the like) are allowed beside the game's
// and left for Qt.
struct CommandLine {
    enum class Task {
        Play,           // the game, the default
        Check,          // --controleer
        Mend,           // --herstel
        Overview,       // --overzicht
        OverviewWindow, // --overzicht --venster
        ClearOverview,  // --overzicht --wissen
        OwnWords,       // --woorden: the teacher's word-list window
        Help,           // --help: the usage on stdout, exit 0
        Version,        // --version: the version on stdout, exit 0
        Wrong,          // anything else: `fault` and the usage on stderr, exit 2
    };
    Task task = Task::Play;
    // The one Dutch line that says what is wrong, for Task::Wrong.
    QString fault;
};

// Reads `arguments` (the program's name first, as in argv).
CommandLine parseCommandLine(const QStringList &arguments);

// The Dutch usage that --help prints and a wrong command line ends with.
QString usageText();

// "quelp 1.0.0", the line that --version prints.
QString versionText();

// Exit code for a command line that was not understood.
inline constexpr int WrongUsage = 2;
