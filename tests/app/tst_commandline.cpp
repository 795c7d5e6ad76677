/*
 * Starts the built program once per table row, with that row's arguments, and compares its exit
 * code, stdout and stderr with what the row expects. answers_data() fills the table; answers()
 * runs the program and judges it. An empty `fault` decides which half of the checks applies: such
 * a row wants exit code 0 and text on stdout alone, the others want 2 and text on stderr alone.
 */
#include <QProcess>
#include <QTest>

// The real program's answer to its command line: what it prints where, and its
// exit code. None of these rows starts the game or opens a window.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs these two slots by name: answers_data() fills the rows first, then answers()
    // runs once for each row.
    void answers_data();
    void answers();
};

void TestCommandLine::answers_data()
{
    // QFETCH in answers() looks the columns up by these names and types, so a change here needs
    // the same change there. The values of a row follow this order.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");   // the start of stdout
    QTest::addColumn<QString>("fault"); // the first line of stderr

    const QString usage = QStringLiteral("Gebruik: quelp [--schaal F]\n");
    const QString version = QStringLiteral("quelp " QUELP_VERSION "\n");
    QTest::newRow("help") << QStringList{"--help"} << 0 << usage << QString();
    QTest::newRow("help, short") << QStringList{"-h"} << 0 << usage << QString();
    // Help wins over the task named before it: the usage and exit code 0, not the refusal or
    // output of a task.
    QTest::newRow("help beside a task") << QStringList{"--controleer", "--help"} << 0 << usage << QString();
    // "offscreen" is the value of Qt's own option and must not be refused as a stray word, as
    // "trein" is below.
    QTest::newRow("help beside Qt's own option")
        << QStringList{"-platform", "offscreen", "--help"} << 0 << usage << QString();
    QTest::newRow("version") << QStringList{"--version"} << 0 << version << QString();
    QTest::newRow("version, short") << QStringList{"-v"} << 0 << version << QString();

    QTest::newRow("unknown option") << QStringList{"--alles"} << 2 << QString()
                                    << QStringLiteral("quelp: onbekende optie --alles");
    QTest::newRow("unknown option after a task")
        << QStringList{"--overzicht", "--alles"} << 2 << QString() << QStringLiteral("quelp: onbekende optie --alles");
    QTest::newRow("unknown letter") << QStringList{"-x"} << 2 << QString()
                                    << QStringLiteral("quelp: onbekende optie -x");
    QTest::newRow("a word") << QStringList{"trein"} << 2 << QString()
                            << QStringLiteral("quelp: onverwacht argument \"trein\"");
    QTest::newRow("scale without a value")
        << QStringList{"--schaal"} << 2 << QString() << QStringLiteral("quelp: --schaal zonder waarde");
    QTest::newRow("clear alone") << QStringList{"--wissen"} << 2 << QString()
                                 << QStringLiteral("quelp: --venster en --wissen horen bij --overzicht");
    QTest::newRow("window alone") << QStringList{"--venster"} << 2 << QString()
                                  << QStringLiteral("quelp: --venster en --wissen horen bij --overzicht");
    QTest::newRow("window and clear") << QStringList{"--overzicht", "--venster", "--wissen"} << 2 << QString()
                                      << QStringLiteral("quelp: kies --venster of --wissen, niet allebei");
    QTest::newRow("check and mend") << QStringList{"--controleer", "--herstel"} << 2 << QString()
                                    << QStringLiteral(
                                           "quelp: kies één van --controleer, --herstel, --overzicht en --woorden");
    QTest::newRow("check and overview") << QStringList{"--overzicht", "--controleer"} << 2 << QString()
                                        << QStringLiteral(
                                               "quelp: kies één van --controleer, --herstel, --overzicht en --woorden");
    QTest::newRow("words and the overview")
        << QStringList{"--woorden", "--overzicht"} << 2 << QString()
        << QStringLiteral("quelp: kies één van --controleer, --herstel, --overzicht en --woorden");
    QTest::newRow("words with a word") << QStringList{"--woorden", "trein"} << 2 << QString()
                                       << QStringLiteral("quelp: onverwacht argument \"trein\"");
    // The value stands apart here and behind an equals sign in the next row; both spellings must
    // meet the same refusal.
    QTest::newRow("scale with the check")
        << QStringList{"--controleer", "--schaal", "2"} << 2 << QString()
        << QStringLiteral("quelp: --schaal hoort bij het spel, --woorden en --overzicht --venster");
    QTest::newRow("scale with the text overview")
        << QStringList{"--overzicht", "--schaal=2"} << 2 << QString()
        << QStringLiteral("quelp: --schaal hoort bij het spel, --woorden en --overzicht --venster");
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, fault);

    QProcess program;
    program.start(QStringLiteral(QUELP_PROGRAM), arguments);
    // False after a minute, or when the program could not start; the test function then returns
    // before it looks at any output.
    QVERIFY(program.waitForFinished(60000));
    // After a crash the exit code means nothing, so this is settled before exitCode() is compared.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    const QString stdOut = QString::fromUtf8(program.readAllStandardOutput());
    // Some messages hold letters outside ASCII, as in "één", so the bytes are decoded as UTF-8
    // before they meet the expected text.
    const QString stdErr = QString::fromUtf8(program.readAllStandardError());
    QCOMPARE(program.exitCode(), exitCode);
    if (fault.isEmpty()) {
        QCOMPARE(stdErr, QString());
        QVERIFY2(stdOut.startsWith(out), qPrintable(stdOut));
    } else {
        QCOMPARE(stdOut, QString());
        // One line that says what is wrong, then the whole usage.
        QCOMPARE(stdErr.section(QLatin1Char('\n'), 0, 0), fault);
        // Section 1 is all that follows the first LF. For "-x" section 0 is "quelp: onbekende
        // optie -x" and this part has to begin with the usage.
        QVERIFY2(stdErr.section(QLatin1Char('\n'), 1).startsWith(QStringLiteral("Gebruik: quelp")), qPrintable(stdErr));
    }
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
