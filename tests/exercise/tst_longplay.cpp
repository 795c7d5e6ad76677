#include "mainscreen.h"

#include "scores/frmscores1.h"
#include "scores/scorefile.h"
#include "system/realsystem.h"
#include "forms/layout.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>

namespace {

// The resident set of this process in KiB, from /proc.
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Boxes and sounds that only count, so the test itself keeps nothing per answer.
class CountingBoxes final : public ui::MessageBoxes
{
public:
    void information(QWidget *, const QString &, const QString &) override { ++shown; }
    bool askYesNo(QWidget *, const QString &, const QString &) override { return false; }
    int shown = 0;
};

class CountingSound final : public media::FeedbackPlayer
{
public:
    void play(const QByteArray &) override { ++played; }
    int played = 0;
};

} // namespace

// A long game in one run: many judged answers on the shipped word lists.
class TestLongPlay : public QObject
{
    Q_OBJECT

private slots:
    void tenThousandAnswers();
};

void TestLongPlay::tenThousandAnswers()
{
    const int answers = qEnvironmentVariableIntValue("QUELP_LONGPLAY_ANSWERS") > 0
                            ? qEnvironmentVariableIntValue("QUELP_LONGPLAY_ANSWERS")
                            : 10000;
    MainScreen screen;
    screen.folder.copyShipped(QStringLiteral("Data"));
    screen.folder.copyShipped(QStringLiteral("Geluid/goed.wav"));
    screen.folder.copyShipped(QStringLiteral("Geluid/fout.wav"));
    ui::ClockRandom random;
    CountingBoxes boxes;
    CountingSound sound;
    ui::Services services{boxes, random, screen.fakes.folders, screen.fakes.links, screen.fakes.exit};
    scores::ScoreFile scoreFile(screen.fakes.folders.appDir, screen.fakes.folders.userDir);
    frmQuelp form(services, screen.player, scoreFile, sound, screen.music);
    form.show();

    long atHundred = 0;
    int right = 0;
    for (int answer = 1; answer <= answers; ++answer) {
        // Every third answer is wrong; the others are right.
        if (answer % 3 != 0) {
            answerRight(form);
            ++right;
        }
        control<QPushButton>(form, "cmdControleer")->click();
        if (answer == 100)
            atHundred = residentKiB();
    }
    const long atEnd = residentKiB();
    qInfo("resident set after 100 answers: %ld KiB, after %d answers: %ld KiB", atHundred, answers, atEnd);

    QCOMPARE(form.game().Punten(), right);
    QCOMPARE(form.game().AantalOef(), answers + 1);
    QCOMPARE(boxes.shown, answers);
    QCOMPARE(sound.played, answers);
    // Memory stays flat: nothing an answer makes outlives the answer. Under
    // AddressSanitizer freed memory is held back on purpose, and its leak
    // check at the end takes this place.
#if !defined(__SANITIZE_ADDRESS__)
    QVERIFY2(atEnd - atHundred < 4096, qPrintable(QStringLiteral("%1 KiB more").arg(atEnd - atHundred)));
#endif

    // The top-10 file is whole and ordered, and its best row is the last total.
    const QByteArray bytes = screen.folder.read(QStringLiteral("Data/scores1.dat"));
    QCOMPARE(bytes.count("\r\n"), 10);
    scores::ScoreTabel table;
    QCOMPARE(scores::readRows(bytes, table), 10);
    QCOMPARE(table.Scores[1], double(right));
    for (int row = 2; row <= 10; ++row)
        QVERIFY(table.Scores[row] <= table.Scores[row - 1]);
    QCOMPARE(scores::writeRows(table), bytes);
    QCOMPARE(ui::control<QListWidget>(form.scoresWindow(), "lstScores")->count(), 10);
}

QTEST_MAIN(TestLongPlay)
#include "tst_longplay.moc"
