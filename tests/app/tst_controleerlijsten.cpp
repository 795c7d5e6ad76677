#include "appfolder.h"
#include "fakes.h"
#include "app/controleer.h"

#include <QDir>
#include <QTest>
#include <QTextStream>

namespace {

struct Run {
    int status = -1;
    QStringList lines;
};

Run run(const AppFolder &folder, bool mend)
{
    QString text;
    QTextStream out(&text);
    Run result;
    result.status = controleerWoordenlijsten(folder.path(), mend, out);
    result.lines = text.split(u'\n', Qt::SkipEmptyParts);
    return result;
}

// The shipped 5-letter list with line 11 given another klik, and line 12
// naming a pair that is not the word's.
QByteArray brokenFive(const AppFolder &folder)
{
    QList<QByteArray> lines = folder.read(QStringLiteral("Data/5quelp.txt")).split('\n');
    lines[10] = "vrouw|vr|ou|w|3\r";
    lines[11] = "trouw|tr|au|w|1\r";
    return lines.join('\n');
}

QStringList entries(const AppFolder &folder)
{
    return QDir(folder.file(QStringLiteral("Data"))).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

// `quelp --controleer` and `--herstel` on a folder of lists: what they print,
// what they return, and what they leave on disk.
class TestControleerLijsten : public QObject
{
    Q_OBJECT

private slots:
    void shippedListsAreInOrder();
    void faultsAreNamedAndNothingIsWritten();
    void mendingKeepsABackupAndLeavesWhatItCannotMend();
    void anExistingBackupIsKept();
    void theFolderIsNamed_data();
    void theFolderIsNamed();
};

void TestControleerLijsten::shippedListsAreInOrder()
{
    AppFolder folder;
    folder.copyShipped(QStringLiteral("Data"));
    const Run result = run(folder, false);
    QCOMPARE(result.lines, (QStringList{
                               "Data/5quelp.txt: 86 regels, in orde.",
                               "Data/6quelp.txt: 107 regels, in orde.",
                               "Data/7quelp.txt: 213 regels, in orde.",
                               "De drie woordenlijsten zijn in orde.",
                           }));
    QCOMPARE(result.status, 0);
    // With nothing to mend, mending writes nothing.
    QCOMPARE(run(folder, true).status, 0);
    QCOMPARE(entries(folder), (QStringList{"5quelp.txt", "6quelp.txt", "7quelp.txt", "Help.txt", "scores1.dat"}));
}

void TestControleerLijsten::faultsAreNamedAndNothingIsWritten()
{
    AppFolder folder;
    folder.copyShipped(QStringLiteral("Data"));
    const QByteArray five = brokenFive(folder);
    const QByteArray six = folder.read(QStringLiteral("Data/6quelp.txt")).replace("\r\n", "\n");
    folder.write(QStringLiteral("Data/5quelp.txt"), five);
    folder.write(QStringLiteral("Data/6quelp.txt"), six);
    folder.remove(QStringLiteral("Data/7quelp.txt"));
    QDir().mkpath(folder.file(QStringLiteral("Data/7quelp.txt")));

    const Run result = run(folder, false);
    QCOMPARE(result.lines,
             (QStringList{
                 "Data/5quelp.txt, regel 11: het klanknummer is 3, maar de klank \"ou\" staat op plaats 2 van de rij "
                 "(herstelbaar)",
                 "Data/5quelp.txt, regel 12: begin \"tr\", klank \"au\" en eind \"w\" vormen samen niet het woord "
                 "\"trouw\"",
                 "Data/6quelp.txt, regel 1: de regel eindigt op LF in plaats van CR LF (net als 106 andere regels) "
                 "(herstelbaar)",
                 "Data/7quelp.txt: het bestand is er niet, is geen gewoon bestand of kan niet gelezen worden",
                 "4 fouten gevonden; 2 daarvan kan quelp --herstel verbeteren.",
             }));
    QCOMPARE(result.status, 1);
    QCOMPARE(folder.read(QStringLiteral("Data/5quelp.txt")), five);
    QCOMPARE(folder.read(QStringLiteral("Data/6quelp.txt")), six);
}

void TestControleerLijsten::mendingKeepsABackupAndLeavesWhatItCannotMend()
{
    AppFolder folder;
    folder.copyShipped(QStringLiteral("Data"));
    const QByteArray shippedFive = folder.read(QStringLiteral("Data/5quelp.txt"));
    const QByteArray shippedSix = folder.read(QStringLiteral("Data/6quelp.txt"));
    const QByteArray five = brokenFive(folder);
    const QByteArray six = QByteArray(shippedSix).replace("\r\n", "\n");
    folder.write(QStringLiteral("Data/5quelp.txt"), five);
    folder.write(QStringLiteral("Data/6quelp.txt"), six);

    const Run result = run(folder, true);
    QCOMPARE(result.lines,
             (QStringList{
                 "Data/5quelp.txt: 1 van 2 fouten verbeterd; het oude bestand is bewaard als 5quelp.txt.bak.",
                 "Data/5quelp.txt, regel 12: begin \"tr\", klank \"au\" en eind \"w\" vormen samen niet het woord "
                 "\"trouw\"",
                 "Data/6quelp.txt: 1 van 1 fout verbeterd; het oude bestand is bewaard als 6quelp.txt.bak.",
                 "Data/6quelp.txt: 107 regels, in orde.",
                 "Data/7quelp.txt: 213 regels, in orde.",
                 "1 fout gevonden.",
             }));
    QCOMPARE(result.status, 1);
    QCOMPARE(folder.read(QStringLiteral("Data/5quelp.txt.bak")), five);
    QCOMPARE(folder.read(QStringLiteral("Data/6quelp.txt.bak")), six);
    QCOMPARE(folder.read(QStringLiteral("Data/6quelp.txt")), shippedSix);
    QList<QByteArray> expectedFive = shippedFive.split('\n');
    expectedFive[11] = "trouw|tr|au|w|1\r";
    QCOMPARE(folder.read(QStringLiteral("Data/5quelp.txt")), expectedFive.join('\n'));

    // A second run finds only the line it cannot mend, and keeps no new backup.
    const Run again = run(folder, true);
    QCOMPARE(again.lines.first(),
             "Data/5quelp.txt, regel 12: begin \"tr\", klank \"au\" en eind \"w\" vormen samen niet het woord "
             "\"trouw\"");
    QCOMPARE(again.status, 1);
    QCOMPARE(entries(folder), (QStringList{"5quelp.txt", "5quelp.txt.bak", "6quelp.txt", "6quelp.txt.bak",
                                           "7quelp.txt", "Help.txt", "scores1.dat"}));
}

void TestControleerLijsten::anExistingBackupIsKept()
{
    AppFolder folder;
    folder.copyShipped(QStringLiteral("Data"));
    const QByteArray six = folder.read(QStringLiteral("Data/6quelp.txt")).replace("\r\n", "\n");
    folder.write(QStringLiteral("Data/6quelp.txt"), six);
    folder.write(QStringLiteral("Data/6quelp.txt.bak"), "last week's list");
    folder.write(QStringLiteral("Data/6quelp.txt.bak.1"), "the week before");

    const Run result = run(folder, true);
    QCOMPARE(result.lines.value(1),
             "Data/6quelp.txt: 1 van 1 fout verbeterd; het oude bestand is bewaard als 6quelp.txt.bak.2.");
    QCOMPARE(result.status, 0);
    QCOMPARE(folder.read(QStringLiteral("Data/6quelp.txt.bak")), QByteArray("last week's list"));
    QCOMPARE(folder.read(QStringLiteral("Data/6quelp.txt.bak.1")), QByteArray("the week before"));
    QCOMPARE(folder.read(QStringLiteral("Data/6quelp.txt.bak.2")), six);
}

void TestControleerLijsten::theFolderIsNamed_data()
{
    QTest::addColumn<QString>("chosen"); // the folder the game plays from
    QTest::addColumn<QString>("userDir");
    QTest::addColumn<QString>("line");

    QTest::newRow("a class folder") << "/home/juf/klas" << "/home/juf/.local/share/Quelp"
                                    << "Quelp speelt met de woordenlijsten in \"/home/juf/klas/Data\".";
    QTest::newRow("the user's folder") << "/home/juf/.local/share/Quelp" << "/home/juf/.local/share/Quelp"
                                       << "Quelp speelt met de woordenlijsten in \"/home/juf/.local/share/Quelp/Data\".";
    QTest::newRow("the shipped lists")
        << "/usr/lib/quelp" << "/home/juf/.local/share/Quelp"
        << "Quelp speelt met de woordenlijsten die bij het spel horen, in \"/usr/lib/quelp/Data\". Eigen lijsten zet u "
           "in \"/home/juf/.local/share/Quelp/Data\".";
    QTest::newRow("the shipped lists, no user's folder")
        << "/usr/lib/quelp" << QString()
        << "Quelp speelt met de woordenlijsten die bij het spel horen, in \"/usr/lib/quelp/Data\".";
}

void TestControleerLijsten::theFolderIsNamed()
{
    QFETCH(QString, chosen);
    QFETCH(QString, userDir);
    QFETCH(QString, line);
    FixedFolders folders;
    folders.appDir = QStringLiteral("/usr/lib/quelp");
    folders.workDir = QStringLiteral("/home/juf/klas");
    folders.userDir = userDir;
    QCOMPARE(lijstenMapTekst(folders, chosen), line);
}

QTEST_GUILESS_MAIN(TestControleerLijsten)
#include "tst_controleerlijsten.moc"
