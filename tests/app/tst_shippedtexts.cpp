#include "appfolder.h"

#include "help/crawl.h"
#include "forms/units.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QStringDecoder>
#include <QTest>

namespace {

QByteArray shipped(const QString &relative)
{
    QFile file(sourceFile(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The texts that ship with the game: a hand edit that breaks one fails here.
class TestShippedTexts : public QObject
{
    Q_OBJECT

private slots:
    void helpTextFitsTheCrawl();
    void agreementText();
    void emptyTopTen();
};

void TestShippedTexts::helpTextFitsTheCrawl()
{
    const QByteArray bytes = shipped(QStringLiteral("Data/Help.txt"));
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QStringDecoder decode("windows-1252", QStringDecoder::Flag::Stateless);
    QVERIFY(!QString(decode(bytes)).contains(QChar::ReplacementCharacter));

    const QStringList lines = help::helpLines(bytes);
    // The play and a paragraph for the keys. A line is 1.8 s of crawl, so 70
    // lines still pass in about two and a half minutes before "Sluiten" shows.
    QVERIFY2(lines.size() >= 30 && lines.size() <= 70, qPrintable(QString::number(lines.size())));
    QVERIFY(lines.contains(QString()));
    // Every line fits the 557 pixels of the crawl in its own font.
    const QFont font = ui::font(ui::arial(12, ui::Bold));
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    const QFontMetrics metrics(font);
    for (const QString &line : lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= 557, qPrintable(line));
}

void TestShippedTexts::agreementText()
{
    const QString text = QString::fromUtf8(shipped(QStringLiteral("resources/gebruiksovereenkomst.txt")));
    QVERIFY2(text.size() > 4800 && text.size() < 5700, qPrintable(QString::number(text.size())));
    const QStringList lines = text.split(u'\n');
    QVERIFY(lines.size() > 40 && lines.size() < 60);
    QVERIFY(lines.count(QString()) >= 5);
    QCOMPARE(text.count(QStringLiteral("{mail}")), 1);
    QCOMPARE(text.count(QStringLiteral("{website}")), 1);
    QCOMPARE(text.count(QStringLiteral("{scorelijst}")), 1);
    QCOMPARE(text.count(QStringLiteral("{scorewissen}")), 1);
    QCOMPARE(text.count(QStringLiteral("{oefenoverzicht}")), 1);
    QVERIFY(text.contains(QStringLiteral("Ik heb de overeenkomst gelezen en ga akkoord")));
}

void TestShippedTexts::emptyTopTen()
{
    QCOMPARE(shipped(QStringLiteral("Data/scores1.dat")), QByteArray("\"\",0,0\r\n").repeated(10));
}

QTEST_MAIN(TestShippedTexts)
#include "tst_shippedtexts.moc"
