#include "audiofixtures.h"
#include "mainscreen.h"
#include "scores/frmscores1.h"
#include "windows.h"

#include "media/speech.h"
#include "desktop/keyguard.h"
#include "system/ownfolders.h"

#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>

#include <cstdio>
#include <memory>

namespace {

// The main screen with the shipped word lists and the real voice, shown,
// active and taking keys.
struct SpeakingScreen {
    DiskOutput disk;
    MainScreen screen;
    std::unique_ptr<media::Speech> speech;
    // Every word the voice has begun to say since it was made.
    std::unique_ptr<QSignalSpy> said;

    // The main screen makes the top-10 window, without a parent, at its first
    // answer; the program's flow ends it, here the test does.
    ~SpeakingScreen()
    {
        if (screen.form)
            delete screen.form->scoresWindow();
    }

    frmQuelp &show(const QByteArray &voorlezen = {})
    {
        screen.folder.copyShipped(QStringLiteral("Data"));
        if (!voorlezen.isEmpty())
            screen.folder.write(QStringLiteral("Data/voorlezen.txt"), voorlezen);
        frmQuelp &form = screen.load({r(1, 15), r(1, 86), r(7, 7)});
        form.findChild<ui::KeyGuard *>()->setPause(50);
        speech = std::make_unique<media::Speech>(ui::ownFolders(screen.fakes.folders));
        said = std::make_unique<QSignalSpy>(speech.get(), &media::Speech::started);
        form.setSpeech(speech.get());
        form.show();
        if (!QTest::qWaitForWindowActive(&form))
            qWarning("the main screen did not become active");
        const ui::KeyGuard *keys = form.findChild<ui::KeyGuard *>();
        if (!QTest::qWaitFor([keys] { return keys->listening(); }, 2000))
            qWarning("the main screen takes no keys");
        return form;
    }
};

} // namespace

// The loudspeaker beside the word and its key, with the voice and without it.
class TestSpeechScreen : public QObject
{
    Q_OBJECT

private slots:
#ifndef QUELP_WITHOUT_VOICE
    void loudspeakerSaysTheWord_data();
    void loudspeakerSaysTheWord();
    void loudspeakerStandsInFreeSpace();
    void everyNewWordSaidWhenTheTeacherAsks();
    void wrongAnswerSaysTheMeantWord_data();
    void wrongAnswerSaysTheMeantWord();
#else
    void playsWithoutTheVoice();
#endif
};

#ifndef QUELP_WITHOUT_VOICE

void TestSpeechScreen::loudspeakerSaysTheWord_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("button") << false;
    QTest::newRow("key W") << true;
}

void TestSpeechScreen::loudspeakerSaysTheWord()
{
    QFETCH(bool, byKey);
    SpeakingScreen speaking;
    frmQuelp &form = speaking.show();
    const QWidget *button = control(form, "imgSpreek");
    QTRY_VERIFY_WITH_TIMEOUT(button->isVisible(), 10000);
    QCOMPARE(button->accessibleName(), QStringLiteral("woord beluisteren"));
    QCOMPARE(button->toolTip(), QStringLiteral("LUISTER : zeg het woord"));
    // Not said by itself: nothing is said before the press.
    QSignalSpy &started = *speaking.said;
    QTest::qWait(300);
    QCOMPARE(started.size(), 0);

    const qint64 press = speaking.disk.framesSoFar();
    if (byKey)
        QTest::keyClick(form.windowHandle(), Qt::Key_W);
    else
        clickOn(form, QStringLiteral("imgSpreek"));
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 3000);
    QCOMPARE(started.first().first().toString(), form.game().txtWoord());
    QSignalSpy finished(speaking.speech.get(), &media::Speech::finished);
    QVERIFY(finished.wait(5000));
    QTest::qWait(100);
    const Pcm pcm = speaking.disk.read();
    // The frames before the press are silent (the stdio buffer of the driver
    // may hold 1024 of them back); the word is heard after it.
    QCOMPARE(pcm.peak(0, std::max<qint64>(0, press - 1024)), 0);
    const qint64 heard = pcm.firstLoudFrame(1000);
    QVERIFY2(heard >= press - 1024, qPrintable(QString::number(heard - press)));
    // Loud: above -12 dBFS.
    QVERIFY2(pcm.peak() > 8000, qPrintable(QString::number(pcm.peak())));
}

void TestSpeechScreen::loudspeakerStandsInFreeSpace()
{
    SpeakingScreen speaking;
    frmQuelp &form = speaking.show();
    QWidget *button = control(form, "imgSpreek");
    QTRY_VERIFY_WITH_TIMEOUT(button->isVisible(), 10000);
    // Right of the widest word the game shows: each shipped word with the
    // wider of its pair and the blank in the slot, laid out as the screen lays
    // it out, with the gaps it leaves between the labels.
    auto *begin = control<ui::Label>(form, "lblWoord1");
    auto *slot = control<ui::Label>(form, "lblWoord2");
    auto *end = control<ui::Label>(form, "lblWoord3");
    const int gap = slot->x() - begin->geometry().right() - 1;
    QVERIFY(gap > 0);
    int widest = 0;
    QString widestWord;
    for (const char *list : {"Data/5quelp.txt", "Data/6quelp.txt", "Data/7quelp.txt"}) {
        QFile file(sourceFile(QLatin1String(list)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        for (const QByteArray &line : file.readAll().split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split('|');
            if (parts.size() < 4)
                continue;
            begin->setCaption(QString::fromLatin1(parts[1]));
            const int beginWidth = begin->width();
            slot->setCaption(QString::fromLatin1(parts[2]));
            int slotWidth = slot->width();
            slot->setCaption(QStringLiteral("- -"));
            slotWidth = std::max(slotWidth, slot->width());
            end->setCaption(QString::fromLatin1(parts[3]));
            const int right = begin->x() + beginWidth + gap + slotWidth + gap + end->width();
            if (right > widest) {
                widest = right;
                widestWord = QString::fromLatin1(parts[0]);
            }
        }
    }
    QVERIFY2(widest < button->x(), qPrintable(QStringLiteral("%1 ends at %2").arg(widestWord).arg(widest)));
    const QRect place = button->geometry();
    for (QWidget *other : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (other != button && other->isVisible() && !other->objectName().startsWith(QStringLiteral("Label2")))
            QVERIFY2(!other->geometry().intersects(place), qPrintable(other->objectName()));
    }
}

void TestSpeechScreen::everyNewWordSaidWhenTheTeacherAsks()
{
    SpeakingScreen speaking;
    frmQuelp &form = speaking.show("aan\r\n");
    QSignalSpy &started = *speaking.said;
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000);
    QCOMPARE(started.first().first().toString(), form.game().txtWoord());

    // A right answer: the next word is said by itself too.
    speaking.screen.willDraw({r(2, 86), r(7, 7)});
    answerRight(form);
    clickOn(form, QStringLiteral("cmdControleer"));
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 2, 5000);
    QCOMPARE(started.last().first().toString(), form.game().txtWoord());
    QCOMPARE(form.game().txtWoord(), QStringLiteral("miauw"));
}

void TestSpeechScreen::wrongAnswerSaysTheMeantWord_data()
{
    QTest::addColumn<bool>("sounds");
    QTest::newRow("sounds on") << true;
    QTest::newRow("sounds off") << false;
}

void TestSpeechScreen::wrongAnswerSaysTheMeantWord()
{
    QFETCH(bool, sounds);
    SpeakingScreen speaking;
    frmQuelp &form = speaking.show();
    QTRY_VERIFY_WITH_TIMEOUT(control(form, "imgSpreek")->isVisible(), 10000);
    if (!sounds)
        control<QCheckBox>(form, "chkGeluid")->setChecked(false);
    const QString meant = form.game().txtWoord();
    QStringList order;
    speaking.screen.fakes.messages.onShow = [&](const FakeMessageBoxes::Shown &box) {
        order << QStringLiteral("sounds %1").arg(speaking.screen.sound.played.size());
        order << QStringLiteral("box %1, speaking %2").arg(box.title).arg(speaking.speech->isSpeaking());
    };
    QSignalSpy started(speaking.speech.get(), &media::Speech::started);
    const QString wrong = form.game().txtKlank() == QStringLiteral("ei") ? QStringLiteral("ij") : QStringLiteral("ei");
    speaking.screen.willDraw({r(2, 86), r(7, 7)});
    answerWith(form, wrong);
    clickOn(form, QStringLiteral("cmdControleer"));
    // The sound first, then the box, with the word being said while it shows.
    QCOMPARE(order, QStringList({QStringLiteral("sounds %1").arg(sounds ? 1 : 0),
                                 QStringLiteral("box OEPS !, speaking %1").arg(sounds)}));
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), sounds ? 1 : 0, 3000);
    if (sounds)
        QCOMPARE(started.first().first().toString(), meant);
}

#else

namespace {

QStringList told;

void keep(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg && qstrcmp(context.category, "quelp") == 0)
        told << text;
}

} // namespace

void TestSpeechScreen::playsWithoutTheVoice()
{
    qInstallMessageHandler(&keep);
    SpeakingScreen speaking;
    frmQuelp &form = speaking.show();
    QSignalSpy ready(speaking.speech.get(), &media::Speech::ready);
    if (speaking.speech->isLoading())
        QVERIFY(ready.wait(10000));
    QVERIFY(!speaking.speech->isLoading());
    QVERIFY(!speaking.speech->canSpeak());
    QVERIFY(!control(form, "imgSpreek")->isVisible());
    // The key does nothing, and the game plays on.
    QTest::keyClick(form.windowHandle(), Qt::Key_W);
    const int before = form.game().AantalOef();
    speaking.screen.willDraw({r(2, 86), r(7, 7)});
    answerRight(form);
    clickOn(form, QStringLiteral("cmdControleer"));
    QCOMPARE(form.game().AantalOef(), before + 1);
    QVERIFY(!control(form, "imgSpreek")->isVisible());
    QVERIFY(!speaking.speech->isSpeaking());

    // Said once on stderr, however often a voice is asked for.
    media::Speech again({});
    QSignalSpy readyAgain(&again, &media::Speech::ready);
    QVERIFY(readyAgain.wait(10000));
    qInstallMessageHandler(nullptr);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().endsWith(QStringLiteral("de woorden worden niet uitgesproken.")), qPrintable(told.first()));
}

#endif

QTEST_MAIN(TestSpeechScreen)
#include "tst_speechscreen.moc"
