/*
 * Checks the arithmetic and the text handling behind the window's scale factor, one ui:: function
 * at a time, without opening a window. Each test slot has a _data slot that fills a table; Qt Test
 * runs the test once for each row, and the test fetches the row by column name, calls the function
 * and compares. The Dutch notices and faults are compared in full, so a change of wording in the
 * functions has to be made here too. Where a function can return no value, the tables write 0 for
 * it.
 */
#include "desktop/scale.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Argument 0 of the command lines in requestedScale_data(). The search for options starts after
// it, so a list without it loses its first option.
const QString Program = u"./quelp"_s;
// The common tail of a fault. The rows put the head in front: the source, the rejected text in
// quotes and a space, as in --schaal "groot".
const QString NotAFactor = u"is geen schaal (een getal van 1 tot en met 8) en wordt genegeerd."_s;

} // namespace

// Qt Test finds a table by name: fittingScale() is fed by fittingScale_data(). Rename both
// together, or the test runs without rows and QFETCH has nothing to fetch.
class TestScale : public QObject
{
    Q_OBJECT

private slots:
    void fittingScale_data();
    void fittingScale();
    void fittedRequest_data();
    void fittedRequest();
    void logicalSize_data();
    void logicalSize();
    void xftDpi_data();
    void xftDpi();
    void parseScale_data();
    void parseScale();
    void requestedScale_data();
    void requestedScale();
    void doubleSizeName_data();
    void doubleSizeName();
};

// The expected factor is the smaller of width / 800 and height / 624, cut down to whole hundredths
// and held between 1 and 8. Rounding up would make the design too big: 1366 x 728 gives 1.7075 and
// 1.1667, so 1.16, while 1.17 would need 730.08 pixels of height.
void TestScale::fittingScale_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("factor");

    // The design area is 800 x 624; the tighter of width and height decides.
    QTest::newRow("800 x 600: too low, never below 1") << QSize(800, 600) << 1.0;
    QTest::newRow("640 x 480: smaller than the design") << QSize(640, 480) << 1.0;
    QTest::newRow("800 x 624: exactly the design") << QSize(800, 624) << 1.0;
    QTest::newRow("1024 x 768") << QSize(1024, 768) << 1.23;
    // 1280 / 800 = 1.6 against 1024 / 624 = 1.64. 1.6 has no exact binary form, so the cut to
    // hundredths must not turn it into 1.59.
    QTest::newRow("1280 x 1024: the width decides, exactly 1.6") << QSize(1280, 1024) << 1.6;
    QTest::newRow("1366 x 728: a laptop with a panel") << QSize(1366, 728) << 1.16;
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 1.73;
    QTest::newRow("1920 x 1040: with a panel") << QSize(1920, 1040) << 1.66;
    QTest::newRow("2560 x 1440") << QSize(2560, 1440) << 2.30;
    QTest::newRow("3840 x 2160") << QSize(3840, 2160) << 3.46;
    QTest::newRow("1080 x 1920: standing up") << QSize(1080, 1920) << 1.35;
    QTest::newRow("7680 x 4320") << QSize(7680, 4320) << 6.92;
    QTest::newRow("15360 x 8640: at most 8") << QSize(15360, 8640) << 8.0;
    // A default QSize is -1 x -1. That and 0 x 0 still give a usable factor, 1.
    QTest::newRow("no screen") << QSize() << 1.0;
    QTest::newRow("0 x 0") << QSize(0, 0) << 1.0;
}

void TestScale::fittingScale()
{
    QFETCH(QSize, available);
    QFETCH(double, factor);

    const double found = ui::fittingScale(available);
    // QCOMPARE allows doubles a tiny relative difference, so a factor worked out by division need
    // not match the literal to the last bit.
    QCOMPARE(found, factor);
    // The design area at that factor fits, unless the screen is smaller than
    // the design itself and the factor stays 1.
    QCOMPARE(ui::DesignArea.width() * found <= available.width() &&
                 ui::DesignArea.height() * found <= available.height(),
             available.width() >= ui::DesignArea.width() && available.height() >= ui::DesignArea.height());
}

// A request that fits is used as asked, without a notice. One that is too large falls back to the
// factor fittingScale() gives for the same screen, and the notice names both. It writes factors
// with a decimal comma and no trailing zeros: 1,5 and 2.
void TestScale::fittedRequest_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<double>("asked");
    QTest::addColumn<double>("used");
    QTest::addColumn<QString>("notice"); // empty: none

    QTest::newRow("2 on 1920 x 1080: the icons would fall off")
        << QSize(1920, 1080) << 2.0 << 1.73
        << u"De schaal 2 is te groot voor dit scherm (1920 × 1080); het spel gebruikt 1,73, de grootste die past."_s;
    QTest::newRow("1,74 on 1920 x 1080: a hundredth too many")
        << QSize(1920, 1080) << 1.74 << 1.73
        << u"De schaal 1,74 is te groot voor dit scherm (1920 × 1080); het spel gebruikt 1,73, de grootste die past."_s;
    // 1.735 x 624 = 1082.64 is more than 1080, while 1.73 x 624 = 1079.52 fits. The notice has to
    // keep the third decimal, or it could say that 1,73 was refused and 1,73 used.
    QTest::newRow("1.735 on 1920 x 1080: between hundredths")
        << QSize(1920, 1080) << 1.735 << 1.73
        << u"De schaal 1,735 is te groot voor dit scherm (1920 × 1080); het spel gebruikt 1,73, de grootste die past."_s;
    QTest::newRow("1.73 on 1920 x 1080: fits") << QSize(1920, 1080) << 1.73 << 1.73 << QString();
    QTest::newRow("1.5 on 1920 x 1080: smaller than fits") << QSize(1920, 1080) << 1.5 << 1.5 << QString();
    QTest::newRow("1.6 on 1280 x 1024: fits exactly across") << QSize(1280, 1024) << 1.6 << 1.6 << QString();
    QTest::newRow("2 on 1600 x 1248: fits exactly") << QSize(1600, 1248) << 2.0 << 2.0 << QString();
    // 1599 / 800 = 1.99875, cut to 1.99, although the height alone would allow 2.
    QTest::newRow("2 on 1599 x 1248: a pixel too narrow")
        << QSize(1599, 1248) << 2.0 << 1.99
        << u"De schaal 2 is te groot voor dit scherm (1599 × 1248); het spel gebruikt 1,99, de grootste die past."_s;
    QTest::newRow("8 on 3840 x 2160")
        << QSize(3840, 2160) << 8.0 << 3.46
        << u"De schaal 8 is te groot voor dit scherm (3840 × 2160); het spel gebruikt 3,46, de grootste die past."_s;
    // Even 1 does not fit on this screen, so the notice ends in "de kleinste" (the smallest)
    // instead of the largest that fits.
    QTest::newRow("1.5 on 800 x 600: down to 1, never below")
        << QSize(800, 600) << 1.5 << 1.0
        << u"De schaal 1,5 is te groot voor dit scherm (800 × 600); het spel gebruikt 1, de kleinste."_s;
    QTest::newRow("1 on 800 x 600: the smallest stands") << QSize(800, 600) << 1.0 << 1.0 << QString();
    // Without a screen size there is nothing to judge by and the request stands, whereas
    // fittingScale() answers 1 for the same QSize().
    QTest::newRow("no screen to measure") << QSize() << 2.0 << 2.0 << QString();
}

void TestScale::fittedRequest()
{
    QFETCH(QSize, available);
    QFETCH(double, asked);
    QFETCH(double, used);
    QFETCH(QString, notice);
    const ui::FittedScale fitted = ui::fittedRequest(asked, available);
    QCOMPARE(fitted.factor, used);
    // A null and an empty QString compare equal, so the rows without a notice accept either.
    QCOMPARE(fitted.notice, notice);
}

void TestScale::logicalSize_data()
{
    QTest::addColumn<QSize>("native");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("logical");

    QTest::newRow("factor 1") << QSize(1920, 1080) << 1.0 << QSize(1920, 1080);
    QTest::newRow("factor 2") << QSize(3840, 2160) << 2.0 << QSize(1920, 1080);
    // 1109.83 x 624.28: Qt shows 1110 x 624.
    QTest::newRow("1.73 rounds to the nearest") << QSize(1920, 1080) << 1.73 << QSize(1110, 624);
    // Each side is divided and rounded on its own: 2560 / 1.5 = 1706.67 goes up to 1707, 1400 /
    // 1.5 = 933.33 goes down to 933.
    QTest::newRow("desktop at 144 dpi") << QSize(2560, 1400) << 1.5 << QSize(1707, 933);
}

void TestScale::logicalSize()
{
    QFETCH(QSize, native);
    QFETCH(double, factor);
    QFETCH(QSize, logical);

    QCOMPARE(ui::logicalSize(native, factor), logical);
}

// The input is X resource text, one resource on a line. A line counts when it begins with Xft.dpi,
// a colon and a tab, and its value is a number above zero; a fraction is reduced to a whole
// number.
void TestScale::xftDpi_data()
{
    QTest::addColumn<QByteArray>("resources");
    QTest::addColumn<int>("dpi"); // 0: none

    QTest::newRow("none") << QByteArray() << 0;
    QTest::newRow("as xrdb writes it") << QByteArray("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n") << 192;
    QTest::newRow("last line, no line end") << QByteArray("Xcursor.size:\t24\nXft.dpi:\t144") << 144;
    QTest::newRow("with a fraction") << QByteArray("Xft.dpi:\t120.4\n") << 120;
    QTest::newRow("a space is not the tab Qt reads") << QByteArray("Xft.dpi: 192\n") << 0;
    QTest::newRow("another program's dpi") << QByteArray("Xterm.Xft.dpi:\t192\n") << 0;
    QTest::newRow("the later line wins") << QByteArray("Xft.dpi:\t96\nXft.dpi:\t192\n") << 192;
    // A line with an unreadable value is passed over; it does not wipe out what an earlier line
    // set.
    QTest::newRow("a later word leaves the number") << QByteArray("Xft.dpi:\t144\nXft.dpi:\tgroot\n") << 144;
    QTest::newRow("zero is none") << QByteArray("Xft.dpi:\t0\n") << 0;
    QTest::newRow("negative") << QByteArray("Xft.dpi:\t-96\n") << 0;
}

void TestScale::xftDpi()
{
    QFETCH(QByteArray, resources);
    QFETCH(int, dpi);

    QCOMPARE(ui::xftDpi(resources).value_or(0), dpi);
}

// Accepted is one whole number or decimal from 1 to 8, both ends included, with a point or a comma
// and with spaces around it. Text left over after the number rejects the whole input.
void TestScale::parseScale_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("factor"); // 0: not a factor

    QTest::newRow("1") << u"1"_s << 1.0;
    QTest::newRow("1.5") << u"1.5"_s << 1.5;
    QTest::newRow("decimal comma 1,75") << u"1,75"_s << 1.75;
    QTest::newRow("spaces around") << u" 2 "_s << 2.0;
    QTest::newRow("8, the largest") << u"8"_s << 8.0;
    QTest::newRow("exponent 2e0") << u"2e0"_s << 2.0;
    QTest::newRow("0.99, below 1") << u"0.99"_s << 0.0;
    QTest::newRow("0") << u"0"_s << 0.0;
    QTest::newRow("negative") << u"-2"_s << 0.0;
    QTest::newRow("8.01, above 8") << u"8.01"_s << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("word") << u"groot"_s << 0.0;
    QTest::newRow("trailing letter") << u"1.5x"_s << 0.0;
    QTest::newRow("two points") << u"1.5.2"_s << 0.0;
    // A NaN compares false with both limits, so a check for "below 1 or above 8" would let it
    // through. It has to be refused as a case of its own.
    QTest::newRow("nan") << u"nan"_s << 0.0;
    QTest::newRow("inf") << u"inf"_s << 0.0;
    QTest::newRow("hexadecimal") << u"0x2"_s << 0.0;
}

void TestScale::parseScale()
{
    QFETCH(QString, text);
    QFETCH(double, factor);

    QCOMPARE(ui::parseScale(text).value_or(0), factor);
}

// The command line goes before the environment, and the environment before the screen. A bad value
// is reported and skipped, so the next source gets its turn; faults come in the same order,
// command line first.
void TestScale::requestedScale_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environment"); // "-": not set
    QTest::addColumn<double>("factor");       // 0: the screen decides
    QTest::addColumn<QStringList>("faults");

    const QString unset = u"-"_s;
    QTest::newRow("nothing asked") << QStringList{Program} << unset << 0.0 << QStringList{};
    QTest::newRow("--schaal 2") << QStringList{Program, u"--schaal"_s, u"2"_s} << unset << 2.0 << QStringList{};
    QTest::newRow("--schaal=1,5") << QStringList{Program, u"--schaal=1,5"_s} << unset << 1.5 << QStringList{};
    QTest::newRow("among Qt's own options")
        << QStringList{Program, u"-platform"_s, u"xcb"_s, u"--schaal"_s, u"3"_s} << unset << 3.0 << QStringList{};
    QTest::newRow("the last --schaal counts")
        << QStringList{Program, u"--schaal"_s, u"2"_s, u"--schaal"_s, u"3"_s} << unset << 3.0 << QStringList{};
    QTest::newRow("QUELP_SCHAAL=2.5") << QStringList{Program} << u"2.5"_s << 2.5 << QStringList{};
    QTest::newRow("both: the command line wins")
        << QStringList{Program, u"--schaal"_s, u"1"_s} << u"3"_s << 1.0 << QStringList{};
    QTest::newRow("bad command line, good environment") << QStringList{Program, u"--schaal"_s, u"groot"_s} << u"2"_s
                                                        << 2.0 << QStringList{u"--schaal \"groot\" "_s + NotAFactor};
    // The environment is checked even when the command line has already settled the factor, so its
    // fault is still reported.
    QTest::newRow("good command line, bad environment") << QStringList{Program, u"--schaal"_s, u"2"_s} << u"0"_s << 2.0
                                                        << QStringList{u"QUELP_SCHAAL \"0\" "_s + NotAFactor};
    QTest::newRow("both bad: the screen decides")
        << QStringList{Program, u"--schaal=9"_s} << u"x"_s << 0.0
        << QStringList{u"--schaal \"9\" "_s + NotAFactor, u"QUELP_SCHAAL \"x\" "_s + NotAFactor};
    QTest::newRow("--schaal without a number") << QStringList{Program, u"--schaal"_s} << unset << 0.0
                                               << QStringList{u"--schaal zonder getal wordt genegeerd."_s};
    // An equals sign with nothing behind it is an empty value and is quoted as such; a bare
    // --schaal at the end has no value at all and gets the other message.
    QTest::newRow("--schaal= empty") << QStringList{Program, u"--schaal="_s} << unset << 0.0
                                     << QStringList{u"--schaal \"\" "_s + NotAFactor};
    // Here --schaal stands at index 0 and is taken as the program's name, which leaves "2" as a
    // loose argument without a fault.
    QTest::newRow("the program's own name is no option")
        << QStringList{u"--schaal"_s, u"2"_s} << unset << 0.0 << QStringList{};
    QTest::newRow("a look-alike option is ignored")
        << QStringList{Program, u"--schaalx"_s, u"2"_s} << unset << 0.0 << QStringList{};
}

void TestScale::requestedScale()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environment);
    QFETCH(double, factor);
    QFETCH(QStringList, faults);

    // The dash keeps "not set" apart from a variable that is set to an empty text.
    const std::optional<QString> variable = environment == u"-"_s ? std::nullopt : std::optional<QString>(environment);
    const ui::ScaleRequest request = ui::requestedScale(arguments, variable);
    QCOMPARE(request.factor.value_or(0), factor);
    QCOMPARE(request.faults, faults);
}

// The @2x mark goes before the extension, which starts at the last dot of the file name itself.
// Dots in folder names do not count; without an extension the mark goes at the end.
void TestScale::doubleSizeName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("big");

    QTest::newRow("resource") << u":/info.png"_s << u":/info@2x.png"_s;
    QTest::newRow("slideshow picture") << u"/opt/quelp/Beeld/bloem12.jpg"_s << u"/opt/quelp/Beeld/bloem12@2x.jpg"_s;
    QTest::newRow("two dots: the last one") << u"Beeld/kinderen.klein.gif"_s << u"Beeld/kinderen.klein@2x.gif"_s;
    QTest::newRow("dot in a folder only") << u"/home/a.b/Beeld/plaatje"_s << u"/home/a.b/Beeld/plaatje@2x"_s;
    // A dot that opens the file name marks a hidden file, not an extension; otherwise the result
    // would be "Beeld/@2x.plaatje".
    QTest::newRow("hidden file") << u"Beeld/.plaatje"_s << u"Beeld/.plaatje@2x"_s;
}

void TestScale::doubleSizeName()
{
    QFETCH(QString, path);
    QFETCH(QString, big);

    QCOMPARE(ui::doubleSizeName(path), big);
}

// Runs on a QCoreApplication, so no display is needed. A test that makes a widget would need
// QTEST_MAIN.
QTEST_GUILESS_MAIN(TestScale)
#include "tst_scale.moc"
