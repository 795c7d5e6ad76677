#include "otheruser.h"
#include "practice/overviewchart.h"
#include "practice/overviewcommand.h"
#include "practice/overviewwindow.h"
#include "practice/recordfile.h"
#include "forms/units.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDate Today(2025, 3, 14);

practice::Answer answer(QDate day, const char *asked, const char *chosen)
{
    const QString a = QString::fromLatin1(asked);
    const QString c = QString::fromLatin1(chosen);
    return {day, QTime(10, 0), 1, QStringLiteral("woord"), a, c, a == c};
}

// "ei" four times, three of them right and once taken for "ij"; "au" twice,
// both times taken for "ou", and only before the last seven days.
practice::RecordContent fixedRecord()
{
    practice::RecordContent record;
    for (int i = 0; i < 3; ++i)
        record.answers.append(answer(Today, "ei", "ei"));
    record.answers.append(answer(Today, "ei", "ij"));
    record.answers.append(answer(Today.addDays(-10), "au", "ou"));
    record.answers.append(answer(Today.addDays(-10), "au", "ou"));
    record.skipped = 2;
    return record;
}

// The colour drawn at a point of the chart, in the layout's pixels.
QColor drawnAt(const QImage &image, QPoint at)
{
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(int(at.x() * ratio), int(at.y() * ratio));
}

bool near(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
}

} // namespace

class TestOverviewWindow : public QObject
{
    Q_OBJECT

private slots:
    void optionsChooseTheStretchOfTime();
    void barsSplitRightAndWrong();
    void gridShowsRightAndConfusions();
    void sluitenClosesTheWindow();
    void windowAndTextSayTheSame_data();
    void windowAndTextSayTheSame();
};

void TestOverviewWindow::optionsChooseTheStretchOfTime()
{
    practice::OverviewWindow window(fixedRecord(), QStringLiteral("/home/juf/oefeningen.csv"), Today);
    auto *heading = window.findChild<QLabel *>(QStringLiteral("headingLabel"));
    auto *notes = window.findChild<QLabel *>(QStringLiteral("notesLabel"));
    auto *chart = window.findChild<practice::OverviewChart *>(QStringLiteral("chart"));
    QVERIFY(heading && notes && chart);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("fileLabel"))->text(),
             QStringLiteral("Bestand: /home/juf/oefeningen.csv"));
    QCOMPARE(heading->text(), QStringLiteral("6 antwoorden (van 4 maart 2025 tot en met 14 maart 2025)"));
    QCOMPARE(chart->overview().answers, 6);
    QCOMPARE(notes->text(),
             QStringLiteral("2 regels van het bestand konden niet gelezen worden en zijn overgeslagen."));

    window.findChild<QRadioButton *>(QStringLiteral("weekOption"))->click();
    QCOMPARE(heading->text(), QStringLiteral("De laatste zeven dagen: 4 (van 8 maart 2025 tot en met 14 maart 2025)"));
    QCOMPARE(chart->overview().answers, 4);
    QCOMPARE(chart->overview().pair(1).asked, 0);
    QVERIFY(chart->accessibleDescription().contains(QStringLiteral("ij (1 keer)")));

    window.findChild<QRadioButton *>(QStringLiteral("allOption"))->click();
    QCOMPARE(chart->overview().answers, 6);
}

// The longest bar is the pair asked most; its green part is its share right.
void TestOverviewWindow::barsSplitRightAndWrong()
{
    practice::OverviewWindow window(fixedRecord(), QString(), Today);
    auto *chart = window.findChild<practice::OverviewChart *>(QStringLiteral("chart"));
    const QImage image = chart->grab().toImage();
    const QRect ei = practice::OverviewChart::barArea(4);
    const int y = ei.center().y();
    const QColor right = practice::OverviewChart::rightColour();
    const QColor wrong = practice::OverviewChart::wrongColour();
    // Three of four right: green up to three quarters of the bar, red after.
    QVERIFY(near(drawnAt(image, {ei.left() + 5, y}), right));
    QVERIFY(near(drawnAt(image, {ei.left() + ei.width() * 3 / 4 - 5, y}), right));
    QVERIFY(near(drawnAt(image, {ei.left() + ei.width() * 3 / 4 + 5, y}), wrong));
    QVERIFY(near(drawnAt(image, {ei.right() - 5, y}), wrong));
    // Asked half as often, all wrong: red for half the length, nothing after.
    const QRect au = practice::OverviewChart::barArea(1);
    QVERIFY(near(drawnAt(image, {au.left() + 5, au.center().y()}), wrong));
    QVERIFY(near(drawnAt(image, {au.left() + au.width() / 2 - 5, au.center().y()}), wrong));
    QVERIFY(!near(drawnAt(image, {au.left() + au.width() / 2 + 5, au.center().y()}), wrong));
}

void TestOverviewWindow::gridShowsRightAndConfusions()
{
    practice::OverviewWindow window(fixedRecord(), QString(), Today);
    auto *chart = window.findChild<practice::OverviewChart *>(QStringLiteral("chart"));
    const QImage image = chart->grab().toImage();
    auto corner = [&](int asked, int chosen) {
        return drawnAt(image, practice::OverviewChart::cell(asked, chosen).topLeft() + QPoint(4, 4));
    };
    const QColor panel = ui::colour(0x00C0FFFF);
    // "au" taken for "ou" twice, the largest confusion: the full red.
    QVERIFY(near(corner(1, 2), practice::OverviewChart::wrongColour()));
    // "ei" right three times of four: mostly green.
    QVERIFY(corner(4, 4).green() > 200 && corner(4, 4).red() < 120);
    // "ei" taken for "ij" once: a paler red, but plainly not empty.
    QVERIFY(!near(corner(4, 8), panel) && corner(4, 8).red() > corner(4, 8).green());
    // Never asked: the empty panel colour.
    QVERIFY(near(corner(5, 5), panel));
    QVERIFY(near(corner(4, 1), panel));
}

void TestOverviewWindow::sluitenClosesTheWindow()
{
    practice::OverviewWindow window({}, QString(), Today);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("headingLabel"))->text(),
             QStringLiteral("Er zijn nog geen antwoorden bewaard."));
    QVERIFY(
        window.findChild<QLabel *>(QStringLiteral("fileLabel"))->text().startsWith(QStringLiteral("Er is geen map")));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *close = window.findChild<QPushButton *>(QStringLiteral("closeButton"));
    QVERIFY(close->isDefault());
    QTest::keyClick(&window, Qt::Key_Return);
    QVERIFY(!window.isVisible());
}

void TestOverviewWindow::windowAndTextSayTheSame_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("status");   // of the text mode, and of the window's run
    QTest::addColumn<QString>("said"); // the window's heading, and the text's first line
    QTest::newRow("a record") << "file" << 0 << "1 antwoord (op 14 maart 2025)";
    QTest::newRow("no record yet") << "missing" << 0 << "Er zijn nog geen antwoorden bewaard.";
    QTest::newRow("a link") << "link" << 1 << "is geen gewoon bestand; het wordt niet gelezen.";
    QTest::newRow("a FIFO") << "fifo" << 1 << "is geen gewoon bestand; het wordt niet gelezen.";
    QTest::newRow("a folder") << "folder" << 1 << "is geen gewoon bestand; het wordt niet gelezen.";
    QTest::newRow("unreadable, mode 000") << "unreadable" << 1 << "kan niet gelezen worden.";
}

// `quelp --overzicht` and `--overzicht --venster` give the same answer, and
// the same exit status, whatever stands at the record's name.
void TestOverviewWindow::windowAndTextSayTheSame()
{
    QFETCH(QString, kind);
    QFETCH(int, status);
    QFETCH(QString, said);
    // Root reads a file of mode 000 all the same: that row runs as another user.
    if (kind == QLatin1String("unreadable") && ::geteuid() == 0) {
        if (!canRunAsNobody())
            QSKIP("root reads any file");
        QString output;
        QVERIFY2(passesAsNobody(&output), qPrintable(output));
        return;
    }
    QTemporaryDir user;
    QVERIFY(user.isValid());
    const QString path = practice::recordPath(user.path());
    const QByteArray line = practice::formatLine(answer(Today, "ei", "ij"));
    const auto write = [&](const QString &to) {
        QFile file(to);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(practice::headerLine() + line);
    };
    if (kind == QLatin1String("file") || kind == QLatin1String("unreadable")) {
        write(path);
        if (kind == QLatin1String("unreadable"))
            QVERIFY(QFile::setPermissions(path, {}));
    } else if (kind == QLatin1String("link")) {
        write(user.filePath(QStringLiteral("elders.csv")));
        QVERIFY(QFile::link(user.filePath(QStringLiteral("elders.csv")), path));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    }

    QString text;
    QTextStream out(&text);
    QCOMPARE(practice::printOverview(user.path(), QString(), Today, out), status);
    QVERIFY2(text.contains(said), qPrintable(text));

    const QString problem = practice::recordProblem(path);
    QCOMPARE(problem.isEmpty() ? 0 : 1, status);
    practice::OverviewWindow window(practice::readRecordFile(path), path, Today, problem);
    const QString heading = window.findChild<QLabel *>(QStringLiteral("headingLabel"))->text();
    QVERIFY2(heading.endsWith(said), qPrintable(heading));
    // The window's heading is a line of the text, word for word.
    QVERIFY2(text.split(QLatin1Char('\n')).contains(heading), qPrintable(text + QStringLiteral(" / ") + heading));
}

QTEST_MAIN(TestOverviewWindow)
#include "tst_overviewwindow.moc"
