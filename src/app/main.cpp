#include "commandline.h"
#include "controleer.h"
#include "program.h"

#include "accessibility/accessible.h"
#include "exercise/game.h"
#include "media/sdlfeedbackplayer.h"
#include "media/sdlmusicplayer.h"
#include "media/speech.h"
#include "practice/overviewcommand.h"
#include "practice/overviewwindow.h"
#include "practice/recordfile.h"
#include "desktop/fontsetup.h"
#include "desktop/keeponscreen.h"
#include "desktop/keyguard.h"
#include "forms/layout.h"
#include "system/ownfolders.h"
#include "system/log.h"
#include "desktop/platform.h"
#include "forms/realservices.h"
#include "system/realsystem.h"
#include "desktop/scale.h"
#include "desktop/screenscale.h"
#include "words/wordlistwindow.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

// The factor the player asked for, read before Qt takes its own options out
// of the arguments; a value that is not a factor is reported and left out.
ui::ScaleRequest scaleRequest(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    std::optional<QString> environment;
    if (!qEnvironmentVariableIsEmpty("QUELP_SCHAAL"))
        environment = qEnvironmentVariable("QUELP_SCHAAL");
    ui::ScaleRequest request = ui::requestedScale(arguments, environment);
    for (const QString &fault : std::as_const(request.faults))
        qCWarning(ui::quelpLog, "%s", qUtf8Printable(fault));
    return request;
}

// The application object on the platform chosen for the game. The platform
// is handed to Qt for its start only, so the programs the game opens (mail,
// browser) choose their own.
std::unique_ptr<QApplication> makeApplication(int &argc, char *argv[])
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QByteArray platform = ui::chosenPlatform(environment);
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    std::unique_ptr<QApplication> app =
        ui::makeScaledApplication(argc, argv, scaleRequest(argc, argv).factor, ui::startsOnX11(environment, platform));
    if (!platform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    // Once, before any window: every window of the program is read through
    // the program's own accessible interfaces.
    ui::installAccessibility();
    // Every window's size hints ask for no resize step that the window did not.
    ui::leaveOutResizeSteps();
    return app;
}

// `quelp --overzicht` prints the practice overview, `--wissen` after it
// clears the record.
int practiceOverview(int argc, char *argv[], bool clear)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quelp"));
    QTextStream out(stdout);
    const ui::ProcessFolders folders;
    if (clear)
        return practice::clearOverview(folders.userDataDir(), folders.userDataDirProblem(), out);
    return practice::printOverview(folders.userDataDir(), folders.userDataDirProblem(), QDate::currentDate(), out);
}

// `quelp --overzicht --venster` shows the overview in a window at the game's
// scale factor.
int practiceOverviewWindow(int argc, char *argv[])
{
    ui::FontSetUp fonts;
    const std::unique_ptr<QApplication> app = makeApplication(argc, argv);
    fonts.applicationMade();
    QApplication::setApplicationName(QStringLiteral("Quelp"));
    const QString path = practice::recordPath(ui::ProcessFolders().userDataDir());
    // The same answer as the text mode, exit status too.
    const QString problem = practice::recordProblem(path);
    practice::OverviewWindow window(practice::readRecordFile(path), path, QDate::currentDate(), problem);
    ui::showForm(&window, practice::OverviewWindow::form());
    fonts.wait();
    // The window is the whole run: closing it ends the program.
    window.exec();
    return problem.isEmpty() ? 0 : 1;
}

// `quelp --controleer` and `--herstel` need no window and no display.
int wordListCheck(int argc, char *argv[], bool mend)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quelp"));
    QTextStream out(stdout);
    // The lists the game would play, from wherever it is started.
    const ui::ProcessFolders folders;
    const QString folder = exercise::wordListFolder(folders);
    out << wordListFolderText(folders, folder) << '\n';
    return checkWordLists(folder, mend, out);
}

// `quelp --woorden` shows the window in which a teacher gives the game her
// own words; closing it ends the program.
int ownWords(int argc, char *argv[])
{
    ui::FontSetUp fonts;
    const std::unique_ptr<QApplication> app = makeApplication(argc, argv);
    fonts.applicationMade();
    QApplication::setApplicationName(QStringLiteral("Quelp"));
    const ui::ProcessFolders folders;
    ui::QtMessageBoxes messages;
    const words::Dictionary dictionary;
    // The guide beside the program (a built or unpacked copy), else the one
    // the package installs: the game lies in lib/quelp, the guide in share/doc/quelp.
    QString guide;
    for (const QString &path :
         {QStringLiteral("/handleiding.txt"), QStringLiteral("/../../share/doc/quelp/handleiding.txt")}) {
        if (guide.isEmpty() && QFileInfo(folders.applicationDir() + path).isFile())
            guide = QFileInfo(folders.applicationDir() + path).canonicalFilePath();
    }
    words::WordListWindow window(messages, folders, dictionary, guide);
    ui::showForm(&window, words::WordListWindow::form());
    fonts.wait();
    window.exec();
    return 0;
}

int play(int argc, char *argv[])
{
    ui::FontSetUp fonts;
    const std::unique_ptr<QApplication> app = makeApplication(argc, argv);
    fonts.applicationMade();
    QApplication::setApplicationName(QStringLiteral("Quelp"));
    // Windows come and go in a fixed order (the top-10 window is shown before
    // the main screen closes); the program ends through its farewell screen.
    QApplication::setQuitOnLastWindowClosed(false);
    // A held key acts once, in every window.
    ui::HeldKeys::watch();

    ui::QtMessageBoxes messages;
    ui::ClockRandom random;
    ui::ProcessFolders folders;
    ui::DesktopLinks links;
    ui::ImmediateExit exit;
    media::SdlFeedbackPlayer sound;
    media::SdlMusicPlayerFactory music;

    // The voice loads on its own thread while the agreement is read.
    media::Speech speech(ui::ownFolders(folders));

    Program program(messages, random, folders, links, exit, sound, music);
    program.setSpeech(&speech);
    program.start();
    fonts.wait();
    return QApplication::exec();
}

} // namespace

int main(int argc, char *argv[])
{
    prepareProcess();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine command = parseCommandLine(arguments);
    switch (command.task) {
    case CommandLine::Task::Play:
        return play(argc, argv);
    case CommandLine::Task::Check:
    case CommandLine::Task::Mend:
        return wordListCheck(argc, argv, command.task == CommandLine::Task::Mend);
    case CommandLine::Task::Overview:
    case CommandLine::Task::ClearOverview:
        return practiceOverview(argc, argv, command.task == CommandLine::Task::ClearOverview);
    case CommandLine::Task::OverviewWindow:
        return practiceOverviewWindow(argc, argv);
    case CommandLine::Task::OwnWords:
        return ownWords(argc, argv);
    case CommandLine::Task::Help:
        QTextStream(stdout) << usageText();
        return 0;
    case CommandLine::Task::Version:
        QTextStream(stdout) << versionText() << '\n';
        return 0;
    case CommandLine::Task::Wrong:
        break;
    }
    qCWarning(ui::quelpLog, "%s", qUtf8Printable(command.fault));
    // The usage follows the fault, as every tool on the desktop prints it.
    QTextStream(stderr) << usageText();
    return WrongUsage;
}
