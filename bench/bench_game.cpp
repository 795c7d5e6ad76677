// The main screen's work around one judged answer, on the shipped word lists:
// the top-10 update as the check button runs it (goal: median under 1 ms) and
// everything from the closing of the message box to the next word on screen
// (goal: median under 2 ms). Message boxes and sounds are fakes that return
// at once; the files and the widgets are real.

#include "answering.h"
#include "appfolder.h"
#include "benchutil.h"
#include "fakemedia.h"
#include "fakes.h"

#include "exercise/frmquelp.h"
#include "scores/frmscores1.h"
#include "ui/realsystem.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>

namespace {

struct Game {
    AppFolder folder;
    FakeServices fakes;
    ui::ClockRandom random;
    ui::Services services{fakes.messages, random, fakes.folders, fakes.links, fakes.exit, fakes.screens};
    exercise::Speler speler;
    FakeFeedbackPlayer sound;
    FakeMusicPlayerFactory music;

    Game()
    {
        folder.copyShipped(QStringLiteral("Data"));
        folder.copyShipped(QStringLiteral("Geluid/goed.wav"));
        folder.copyShipped(QStringLiteral("Geluid/fout.wav"));
        fakes.folders.appDir = folder.path();
        fakes.folders.workDir = folder.path();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    Game game;
    scores::ScoreFile scoreFile(game.fakes.folders.appDir, game.fakes.folders.userDir);
    frmQuelp form(game.services, game.speler, scoreFile, game.sound, game.music);
    form.show();

    // The top-10 steps on a game of their own beside the screen's, on the same score file.
    exercise::Spel spel(game.random, game.fakes.folders, scoreFile, game.speler);
    spel.startGame(1);
    measureMicroseconds("  read", 500, [&] { spel.LeesScores(); });
    measureMicroseconds("  offer", 500, [&] { spel.VerwerkScore(); });
    measureMicroseconds("  save", 500, [&] { spel.BewaarScores(); });
    measureMicroseconds("top-10 update (locked read, offer, save, read; list twice)", 2000, [&] {
        spel.updateTopTen([&](const scores::ScoreTabel &table) { form.scoresWindow()->fillList(table); });
    });

    auto *judge = control<QPushButton>(form, "cmdControleer");
    for (const char *option : {"opt1", "opt3"}) {
        control<QRadioButton>(form, option)->click();
        control<QPushButton>(form, "cmdInstellen")->click();
        QElapsedTimer sinceBox;
        game.fakes.messages.onShow = [&](const FakeMessageBoxes::Shown &) { sinceBox.start(); };
        // The arrows are clicked to the right pair before each check and not timed.
        std::vector<qint64> whole;
        std::vector<qint64> afterBox;
        QElapsedTimer check;
        for (int run = -10; run < 2000; ++run) {
            answerRight(form);
            check.start();
            judge->click();
            if (run >= 0) {
                whole.push_back(check.nsecsElapsed());
                afterBox.push_back(sinceBox.nsecsElapsed());
            }
        }
        const auto report = [option](const char *what, std::vector<qint64> times) {
            std::sort(times.begin(), times.end());
            std::printf("%-58s median %9.1f us   p90 %9.1f us   (%zu runs)\n",
                        qPrintable(QStringLiteral("%1 (%2)").arg(QString::fromLatin1(what), QString::fromLatin1(option))),
                        static_cast<double>(times[times.size() / 2]) / 1000.0,
                        static_cast<double>(times[times.size() * 9 / 10]) / 1000.0, times.size());
        };
        report("whole check, box closed at once", whole);
        report("  from the box closing to the next word", afterBox);
    }
    return 0;
}
