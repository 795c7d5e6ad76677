#include "controleer.h"
#include "program.h"

#include "exercise/game.h"
#include "media/sdlfeedbackplayer.h"
#include "media/sdlmusicplayer.h"
#include "practice/overviewcommand.h"
#include "practice/overviewwindow.h"
#include "practice/recordfile.h"
#include "ui/fontsetup.h"
#include "ui/keyguard.h"
#include "ui/layout.h"
#include "ui/log.h"
#include "ui/platform.h"
#include "ui/realservices.h"
#include "ui/realsystem.h"
#include "ui/scale.h"
#include "ui/screenscale.h"

#include <QApplication>
#include <QDate>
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
    std::unique_ptr<QApplication> app = ui::makeScaledApplication(argc, argv, scaleRequest(argc, argv).factor,
                                                                  ui::startsOnX11(environment, platform));
    if (!platform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    return app;
}

// `quelp --overzicht` prints the practice overview, `--wissen` after it
// clears the record, and `--venster` shows the overview in a window at the
// game's scale factor.
int practiceOverview(int argc, char *argv[])
{
    const QByteArray mode = argc > 2 ? QByteArray(argv[2]) : QByteArray();
    if (mode != "--venster") {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Quelp"));
        QTextStream out(stdout);
        const ui::ProcessFolders folders;
        if (argc == 2)
            return practice::printOverview(folders.userDataDir(), folders.userDataDirProblem(), QDate::currentDate(), out);
        if (mode == "--wissen" && argc == 3)
            return practice::clearOverview(folders.userDataDir(), folders.userDataDirProblem(), out);
        qCWarning(ui::quelpLog,
                  "gebruik \"quelp --overzicht\", \"quelp --overzicht --venster\" of \"quelp --overzicht --wissen\"");
        return 2;
    }
    ui::FontSetUp fonts;
    const std::unique_ptr<QApplication> app = makeApplication(argc, argv);
    fonts.applicationMade();
    QApplication::setApplicationName(QStringLiteral("Quelp"));
    const QString path = practice::recordPath(ui::ProcessFolders().userDataDir());
    practice::OverviewWindow window(practice::readRecordFile(path), path, QDate::currentDate());
    ui::showForm(&window, practice::OverviewWindow::form());
    fonts.wait();
    // The window is the whole run: closing it ends the program.
    window.exec();
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    prepareProcess();
    // Checking or mending the word lists needs no window and no display.
    const QByteArray option = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (option == "--controleer" || option == "--herstel") {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Quelp"));
        QTextStream out(stdout);
        // The lists the game would play, from wherever it is started.
        const ui::ProcessFolders folders;
        const QString folder = exercise::wordListFolder(folders);
        out << wordListFolderText(folders, folder) << '\n';
        return checkWordLists(folder, option == "--herstel", out);
    }
    if (option == "--overzicht")
        return practiceOverview(argc, argv);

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

    Program program(messages, random, folders, links, exit, sound, music);
    program.start();
    fonts.wait();
    return QApplication::exec();
}
