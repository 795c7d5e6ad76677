#include "forms/realservices.h"
#include "desktop/screenscale.h"

#include "largescreen.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

// Message boxes at a fractional factor, as on a 1920 x 1080 screen: a long text
// wraps inside the box, and the box keeps the foot of its last line.
namespace {

constexpr double Factor = 1.73;

struct Seen {
    QRect box;       // the box's own rectangle
    QRect label;     // the text's label, in the box
    int wrapped = 0; // the height the label needs at its width
    int needed = 0;  // the height the box's layout needs at the box's width
    int available = 0;
};

Seen showAndLook(const QString &text)
{
    Seen seen;
    QTimer::singleShot(0, [&seen, text] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !QTest::qWaitForWindowExposed(box))
            return;
        for (QLabel *label : box->findChildren<QLabel *>()) {
            if (label->text() == text) {
                seen.label = QRect(label->mapTo(box, QPoint(0, 0)), label->size());
                seen.wrapped = label->heightForWidth(label->width());
            }
        }
        seen.box = box->rect();
        seen.needed = box->layout()->totalHeightForWidth(box->width());
        seen.available = box->screen()->availableGeometry().width();
        box->done(QDialog::Accepted);
    });
    ui::QtMessageBoxes boxes;
    boxes.information(nullptr, QStringLiteral("QUELP"), text);
    return seen;
}

} // namespace

class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void textStaysInsideTheBox_data();
    void textStaysInsideTheBox();
};

void TestMessageBoxes::textStaysInsideTheBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("one short line") << QStringLiteral("Je hebt het woord gevonden.");
    QTest::newRow("a word list's fault") << QStringLiteral(
        "Regel 15 van het woordbestand \"/home/juf/.local/share/Quelp/Data/5quelp.txt\" is niet in "
        "orde: de klank \"EI\" is geen van de acht lettercombinaties au, ou, eu, ei, oe, ui, ie en "
        "ij.\n\nEr kan nu geen woord getoond worden. Kies bij de instellingen een ander aantal "
        "letters en klik op \"Sluiten\", of vraag een volwassene om hulp.");
}

void TestMessageBoxes::textStaysInsideTheBox()
{
    QFETCH(QString, text);
    QCOMPARE(qApp->devicePixelRatio(), Factor);
    const Seen seen = showAndLook(text);
    QVERIFY2(!seen.label.isEmpty(), "no box with the text");
    QVERIFY2(seen.box.width() <= seen.available, qPrintable(QString::number(seen.box.width())));
    QVERIFY2(seen.box.contains(seen.label), qPrintable(QStringLiteral("label %1,%2 %3x%4 in a box of %5x%6")
                                                           .arg(seen.label.x())
                                                           .arg(seen.label.y())
                                                           .arg(seen.label.width())
                                                           .arg(seen.label.height())
                                                           .arg(seen.box.width())
                                                           .arg(seen.box.height())));
    QVERIFY2(seen.label.height() >= seen.wrapped,
             qPrintable(QStringLiteral("%1 for %2").arg(seen.label.height()).arg(seen.wrapped)));
    // Two pixels to spare, for a window placed on whole device pixels.
    QVERIFY2(seen.box.height() >= seen.needed + 2,
             qPrintable(QStringLiteral("%1 for %2").arg(seen.box.height()).arg(seen.needed)));
}

int main(int argc, char *argv[])
{
    // The factor is set as Qt starts, as the program sets it.
    // A screen on which the main screen fits at the factor.
    const auto screen = useLargeOffscreenScreen(QSize(2560, 1440));
    const std::unique_ptr<QApplication> app = ui::makeScaledApplication(argc, argv, Factor, false);
    if (!qFuzzyCompare(QGuiApplication::primaryScreen()->devicePixelRatio(), Factor))
        qFatal("drawn at %g, not at %g", QGuiApplication::primaryScreen()->devicePixelRatio(), Factor);
    TestMessageBoxes test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_messageboxes.moc"
