#include "app/frmeinde.h"
#include "desktop/screenscale.h"
#include "exercise/game.h"
#include "fakes.h"
#include "forms/realservices.h"
#include "forms/widgets.h"
#include "largescreen.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

// Wrapped text at the program's scale factors. Qt takes a factor only as it
// starts, and draws text differently at a fractional one, so each factor is
// looked at by a run of this program of its own (`--at <factor>`), which
// prints what the windows drew:
//   lines <label>: <line>|<line>|...   a word-wrapped label's lines as drawn
//   cut <label>: yes|no                 ink of its text lies outside its box
//   box <title>: <texts> texts, <rows> rows   a box's text lines, as drawn
namespace {

// A pixel of text: dark enough, and not the transparent background of a grab.
bool ink(QRgb pixel)
{
    return qAlpha(pixel) > 0 && qGray(pixel) < 160;
}

QList<bool> inkRows(const QImage &image)
{
    QList<bool> rows;
    for (int y = 0; y < image.height(); ++y) {
        bool any = false;
        for (int x = 0; x < image.width() && !any; ++x)
            any = ink(image.pixel(x, y));
        rows.append(any);
    }
    return rows;
}

// The rows of text a grab shows: runs of rows with ink.
int textRows(const QImage &image)
{
    int runs = 0;
    bool before = false;
    for (bool row : inkRows(image)) {
        runs += row && !before;
        before = row;
    }
    return runs;
}

// Whether the label's text reaches beyond its box: drawn again in a box 40
// pixels taller, it shows ink below the height of the real one.
bool cutOff(QWidget *label)
{
    const QImage inBox = label->grab().toImage();
    label->resize(label->width(), label->height() + 40);
    const QList<bool> rows = inkRows(label->grab().toImage());
    label->resize(label->width(), label->height() - 40);
    return rows.mid(inBox.height()).contains(true);
}

// Shows a box as the program does, prints its text rows and closes it.
void lookAtBox(ui::QtMessageBoxes &boxes, bool question, const QString &title, const QString &text)
{
    QTimer::singleShot(0, [title] {
        QMessageBox *box = nullptr;
        const bool shown = QTest::qWaitFor([&box] {
            box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            return box && box->isVisible();
        });
        if (!shown)
            return;
        QApplication::processEvents();
        int texts = 0;
        int rows = 0;
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            for (const QString &line : label->text().split(u'\n'))
                texts += !line.isEmpty();
            rows += textRows(label->grab().toImage());
        }
        std::printf("box %s: %d texts, %d rows\n", qPrintable(title), texts, rows);
        box->done(0);
    });
    if (question)
        boxes.askYesNo(nullptr, title, text);
    else
        boxes.information(nullptr, title, text);
}

int lookAt(int argc, char *argv[], double factor)
{
    const auto screen = useLargeOffscreenScreen(QSize(2560, 1440));
    const std::unique_ptr<QApplication> app = ui::makeScaledApplication(argc, argv, factor, false);
    FakeServices fakes;
    const exercise::Player player;
    frmEinde farewell(fakes.services, player);
    farewell.show();
    for (ui::Label *label : farewell.findChildren<ui::Label *>()) {
        if (!label->wordWrap())
            continue;
        std::printf("lines %s: %s\n", qPrintable(label->objectName()), qPrintable(label->lines().join(u'|')));
        std::printf("cut %s: %s\n", qPrintable(label->objectName()), cutOff(label) ? "yes" : "no");
    }
    // The boxes as they appear through Wayland (title inside, the text below
    // it) and elsewhere.
    for (bool inside : {true, false}) {
        ui::QtMessageBoxes boxes;
        boxes.titleInside = inside;
        lookAtBox(boxes, true, u"EINDE VAN 'QUELP'."_s, u"Wil je de 10 hoogste scores zien ?"_s);
        lookAtBox(boxes, false, u"OEPS !"_s,
                  u"Je hebt de klank NIET JUIST gekozen.\r\n\r\nHet woord dat we zochten was 'geitje'.\r\n\r\n"
                  "Probeer het volgende woord eens te vinden."_s);
    }
    std::fflush(stdout);
    return 0;
}

} // namespace

class TestWrappedText : public QObject
{
    Q_OBJECT

private slots:
    void textAtFactor_data();
    void textAtFactor();

private:
    QStringList seenAt(const QString &factor);
    QStringList m_atOne;
};

QStringList TestWrappedText::seenAt(const QString &factor)
{
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.remove(u"QT_SCALE_FACTOR"_s);
    environment.remove(u"QUELP_SCHAAL"_s);
    run.setProcessEnvironment(environment);
    run.start(QCoreApplication::applicationFilePath(), {u"--at"_s, factor});
    if (!run.waitForFinished(60000) || run.exitCode() != 0)
        qWarning() << "the run at" << factor << "failed:" << run.readAllStandardError();
    return QString::fromUtf8(run.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

void TestWrappedText::textAtFactor_data()
{
    QTest::addColumn<QString>("factor");
    // 1.23 and 1.73: the largest factors on screens of 1366 x 768 and 1920 x 1080.
    for (const char *factor : {"1", "1.23", "1.5", "1.73", "2"})
        QTest::newRow(factor) << QString::fromLatin1(factor);
}

void TestWrappedText::textAtFactor()
{
    QFETCH(QString, factor);
    if (m_atOne.isEmpty())
        m_atOne = seenAt(u"1"_s);
    const QStringList seen = factor == u"1"_s ? m_atOne : seenAt(factor);
    const auto starting = [](const QStringList &all, const QString &kind) {
        return all.filter(QRegularExpression(u"^"_s + kind + u" "_s));
    };

    // The farewell's label breaks its lines where it does at factor 1, and
    // draws every line whole, the foot of the "g" of "volgende" too.
    const QStringList lines = starting(seen, u"lines"_s);
    QVERIFY2(!lines.isEmpty(), qPrintable(seen.join(u'\n')));
    QCOMPARE(lines, starting(m_atOne, u"lines"_s));
    QVERIFY(lines.contains(u"lines Label1: Vond je het de moeite waard ?                  |Fijn zo !                "
                           "Bedankt voor |je moeite en ...          tot een |volgende keer !"_s));
    for (const QString &cut : starting(seen, u"cut"_s))
        QVERIFY2(cut.endsWith(u": no"_s), qPrintable(cut));

    // A box's texts stand each on one line: the exit question is never
    // broken, least of all before its "?".
    const QStringList boxes = starting(seen, u"box"_s);
    QCOMPARE(boxes.size(), 4);
    for (const QString &box : boxes) {
        const QRegularExpressionMatch counts = QRegularExpression(u": (\\d+) texts, (\\d+) rows$"_s).match(box);
        QVERIFY2(counts.hasMatch() && counts.captured(1) == counts.captured(2), qPrintable(box));
    }
}

int main(int argc, char *argv[])
{
    if (argc == 3 && qstrcmp(argv[1], "--at") == 0)
        return lookAt(argc, argv, QByteArray(argv[2]).toDouble());
    QCoreApplication app(argc, argv);
    TestWrappedText test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wrappedtext.moc"
