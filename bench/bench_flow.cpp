// The step from the agreement screen to the game, and the memory of a whole
// game with music.
//  - From the agreement button to the main screen shown with its first word
//    (goal: median at most 50 ms). Each round is a fresh program, so the main
//    screen is created and loaded each time, as at the first press of a run.
//  - The peak resident memory of a scripted game: the tour from the agreement
//    screen through 200 answers with their feedback sounds, the background
//    music and a change of tune, three help windows, the information icon, to
//    the top-10 and the farewell (goal: at most 80 MB). Real players on SDL's
//    silent driver; message boxes answered at once.

#include "answering.h"
#include "appfolder.h"
#include "benchutil.h"
#include "fakes.h"
#include "windows.h"

#include "app/frmeinde.h"
#include "app/frmgebruik.h"
#include "help/frmhelp.h"
#include "help/helpwindows.h"
#include "app/program.h"
#include "exercise/frmquelp.h"
#include "media/sdlfeedbackplayer.h"
#include "media/sdlmusicplayer.h"
#include "scores/frmscores1.h"
#include "system/realsystem.h"
#include "forms/layout.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTest>

namespace {

long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field))).trimmed().split(' ').value(0).toLong();
    return -1;
}

struct Folder {
    AppFolder folder;
    FakeServices fakes;
    ui::ClockRandom random;

    Folder()
    {
        for (const char *part : {"Data", "Beeld", "Geluid"})
            folder.copyShipped(QString::fromLatin1(part));
        fakes.folders.appDir = folder.path();
        fakes.folders.workDir = folder.path();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    Folder f;
    media::SdlFeedbackPlayer sound;
    media::SdlMusicPlayerFactory music;

    const long before = statusKiB("VmHWM:");
    {
        Program program(f.fakes.messages, f.random, f.fakes.folders, f.fakes.links, f.fakes.exit, sound, music);
        program.start();
        control<QPushButton>(*visibleWindow<frmGebruik>(), QStringLiteral("cmdSluit"))->click();
        frmQuelp *main = program.mainScreen();
        clickOn(*main, "imgMuziek");
        for (int i = 0; i < 3; ++i)
            clickOn(*main, "imgHelp");
        for (int answer = 1; answer <= 200; ++answer) {
            if (answer % 2)
                answerRight(*main);
            control<QPushButton>(*main, "cmdControleer")->click();
            if (answer == 100) {
                clickOn(*main, "imgMuziek2");
                clickOn(*main, "optMuziek(4)");
                clickOn(*main, "cmdMuziekKeuze");
                clickOn(*main, "imgInfo");
                control<QPushButton>(*visibleWindow<frmGebruik>(), QStringLiteral("cmdSluit"))->click();
            }
            for (help::frmHelp *help : program.helpWindows().windows())
                help->tmrVeld_Timer();
            QCoreApplication::processEvents();
        }
        f.fakes.messages.answers = {true};
        clickOn(*main, "imgSluiten");
        ui::control<QPushButton>(visibleWindow<frmScores1>(), "cmdSluiten")->click();
        QCoreApplication::processEvents();
        std::printf("peak resident memory of a whole game with music: %.1f MB (%.1f MB before it)\n",
                    static_cast<double>(statusKiB("VmHWM:")) / 1024.0, static_cast<double>(before) / 1024.0);
    }
    deleteWindows();

    std::vector<qint64> clicks;
    for (int round = 0; round < 33; ++round) {
        Program program(f.fakes.messages, f.random, f.fakes.folders, f.fakes.links, f.fakes.exit, sound, music);
        program.start();
        frmGebruik *agreement = visibleWindow<frmGebruik>();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        control<QPushButton>(*agreement, QStringLiteral("cmdSluit"))->click();
        if (!QTest::qWaitForWindowExposed(program.mainScreen()))
            qFatal("the main screen did not come");
        const qint64 took = clock.nsecsElapsed();
        if (round >= 3) // the first rounds warm the caches
            clicks.push_back(took);
        deleteWindows();
    }
    std::printf("%-58s median %9.1f us   (%zu runs)\n", "agreement button to the main screen with its first word",
                medianMicroseconds(clicks), clicks.size());

    return 0;
}
