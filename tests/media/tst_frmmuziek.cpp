#include "appfolder.h"
#include "fakemedia.h"
#include "media/frmmuziek.h"

#include <QTest>

#include <memory>

using media::frmMuziek;

namespace {

// The program's folder, which is also the working directory.
const QString programDir = QStringLiteral("/spelen/quelp");

QString tune(const char *file)
{
    return QStringLiteral("setFile ") + programDir + QStringLiteral("/Geluid/") + QLatin1String(file);
}

} // namespace

class TestFrmMuziek : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void creationStartsTheDefaultTune();
    void MuziekAanUit_data();
    void MuziekAanUit();
    void SpeelKeuze_data();
    void SpeelKeuze();
    void SpeelKeuzeLooksForTheTuneAtTheTime();
    void Form_Unload_data();
    void Form_Unload();
    void destructionStopsAPlayingTune();

private:
    QStringList m_calls;
    FixedFolders m_folders;
    FakeMusicPlayer *m_player = nullptr;
    std::unique_ptr<frmMuziek> m_holder;
};

void TestFrmMuziek::init()
{
    m_calls.clear();
    m_folders.appDir = programDir;
    m_folders.workDir = programDir;
    auto player = std::make_unique<FakeMusicPlayer>(m_calls);
    m_player = player.get();
    m_holder = std::make_unique<frmMuziek>(std::move(player), m_folders);
}

void TestFrmMuziek::cleanup()
{
    m_holder.reset();
}

void TestFrmMuziek::creationStartsTheDefaultTune()
{
    QCOMPARE(m_calls, QStringList({tune("cooleys.mid"), QStringLiteral("play")}));
    QCOMPARE(m_holder->txtMuziek, QStringLiteral("7"));
    QCOMPARE(m_holder->MediaPlayer1.get(), m_player);
    QCOMPARE(m_holder->objectName(), QStringLiteral("frmMuziek"));
}

void TestFrmMuziek::MuziekAanUit_data()
{
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QStringList>("calls");

    // The switch reads the state, and once more when it is not playing.
    QTest::newRow("playing: stop") << QList<int>{2} << QStringList{QStringLiteral("stop")};
    QTest::newRow("stopped: play") << QList<int>{0, 0} << QStringList{QStringLiteral("play")};
    QTest::newRow("starting, then stopped: play") << QList<int>{1, 0} << QStringList{QStringLiteral("play")};
    QTest::newRow("starting: nothing") << QList<int>{1, 1} << QStringList{};
    QTest::newRow("stopped, then starting: nothing") << QList<int>{0, 1} << QStringList{};
    QTest::newRow("stopped, then playing: nothing") << QList<int>{0, 2} << QStringList{};
}

void TestFrmMuziek::MuziekAanUit()
{
    QFETCH(QList<int>, states);
    QFETCH(QStringList, calls);
    m_calls.clear();
    m_player->states = states;

    m_holder->MuziekAanUit();

    QCOMPARE(m_calls, calls);
}

void TestFrmMuziek::SpeelKeuze_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("setFile"); // the file set, or none

    QTest::newRow("1") << QStringLiteral("1") << QStringList{tune("wilucome.mid")};
    QTest::newRow("2") << QStringLiteral("2") << QStringList{tune("ballet.mid")};
    QTest::newRow("3") << QStringLiteral("3") << QStringList{tune("highreel.mid")};
    QTest::newRow("4") << QStringLiteral("4") << QStringList{tune("furelise2.mid")};
    QTest::newRow("5") << QStringLiteral("5") << QStringList{tune("duits.mid")};
    QTest::newRow("6") << QStringLiteral("6") << QStringList{tune("singingrain.mid")};
    QTest::newRow("7") << QStringLiteral("7") << QStringList{tune("pipeswed.mid")};
    QTest::newRow("8") << QStringLiteral("8") << QStringList{tune("cooleys.mid")};
    QTest::newRow("7 written as 7.0") << QStringLiteral("7.0") << QStringList{tune("pipeswed.mid")};
    QTest::newRow("9: file unchanged") << QStringLiteral("9") << QStringList{};
    QTest::newRow("0: file unchanged") << QStringLiteral("0") << QStringList{};
    QTest::newRow("7.5: file unchanged") << QStringLiteral("7.5") << QStringList{};
    QTest::newRow("empty: file unchanged") << QString() << QStringList{};
    QTest::newRow("no number: file unchanged") << QStringLiteral("zeven") << QStringList{};
}

void TestFrmMuziek::SpeelKeuze()
{
    QFETCH(QString, number);
    QFETCH(QStringList, setFile);
    m_calls.clear();
    m_holder->txtMuziek = number;

    m_holder->SpeelKeuze();

    const QStringList expected = QStringList{QStringLiteral("stop")} + setFile +
                                 QStringList{QStringLiteral("setPlayCount 20"), QStringLiteral("play")};
    QCOMPARE(m_calls, expected);
}

void TestFrmMuziek::SpeelKeuzeLooksForTheTuneAtTheTime()
{
    // A teacher's folder with the tune plays it; once it is gone, the program's plays.
    AppFolder teacher;
    teacher.write(QStringLiteral("Geluid/pipeswed.mid"), "MThd");
    m_folders.workDir = teacher.path();
    m_calls.clear();
    m_holder->SpeelKeuze();
    QVERIFY(m_calls.contains(QStringLiteral("setFile ") + teacher.file(QStringLiteral("Geluid/pipeswed.mid"))));

    teacher.remove(QStringLiteral("Geluid/pipeswed.mid"));
    m_calls.clear();
    m_holder->SpeelKeuze();
    QVERIFY(m_calls.contains(tune("pipeswed.mid")));
}

void TestFrmMuziek::Form_Unload_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("calls");

    QTest::newRow("playing: stop") << 2 << QStringList{QStringLiteral("stop")};
    QTest::newRow("stopped: nothing") << 0 << QStringList{};
    QTest::newRow("starting: nothing") << 1 << QStringList{};
}

void TestFrmMuziek::Form_Unload()
{
    QFETCH(int, state);
    QFETCH(QStringList, calls);
    m_calls.clear();
    m_player->states = {state};

    m_holder->Form_Unload();

    QCOMPARE(m_calls, calls);
}

void TestFrmMuziek::destructionStopsAPlayingTune()
{
    m_calls.clear();
    m_player->laterState = 2;

    m_holder.reset();

    QCOMPARE(m_calls, QStringList{QStringLiteral("stop")});
}

QTEST_GUILESS_MAIN(TestFrmMuziek)
#include "tst_frmmuziek.moc"
