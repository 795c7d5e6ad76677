#include "appfolder.h"
#include "fakes.h"
#include "system/ownfolders.h"

#include <QFile>
#include <QTest>

namespace {

const QStringList WordLists = {"Data/5quelp.txt", "Data/6quelp.txt", "Data/7quelp.txt"};
const QStringList Tune = {"Geluid/pipeswed.mid"};

void writeAll(const AppFolder &folder, const QStringList &files)
{
    for (const QString &file : files)
        folder.write(file, "x");
}

} // namespace

// Where a teacher's word lists and tunes are found: the folder the game is
// started from, then the user's own folder, then the program's shipped files.
class TestOwnFolders : public QObject
{
    Q_OBJECT

private slots:
    void folderHolding_data();
    void folderHolding();
};

void TestOwnFolders::folderHolding_data()
{
    QTest::addColumn<QString>("working");     // "program", "link to program" or "class" (a folder of its own)
    QTest::addColumn<QStringList>("inClass"); // files in the class folder
    QTest::addColumn<bool>("userFolder");     // false: the user has no data folder (no HOME)
    QTest::addColumn<QStringList>("inUser");
    QTest::addColumn<QStringList>("wanted");
    QTest::addColumn<QString>("found"); // "class", "user" or "program"

    const QStringList none;
    QTest::newRow("started in its own folder: the shipped lists")
        << "program" << none << true << none << WordLists << "program";
    QTest::newRow("started in its own folder, lists in the user's folder")
        << "program" << none << true << WordLists << WordLists << "user";
    QTest::newRow("the program's folder through a link counts as its own")
        << "link to program" << none << true << WordLists << WordLists << "user";
    QTest::newRow("a class folder with lists comes before the user's")
        << "class" << WordLists << true << WordLists << WordLists << "class";
    QTest::newRow("one list is enough to choose a folder")
        << "class" << QStringList{"Data/6quelp.txt"} << true << WordLists << WordLists << "class";
    QTest::newRow("a folder without lists: the user's")
        << "class" << QStringList{"Data/Help.txt", "Geluid/pipeswed.mid"} << true << WordLists << WordLists << "user";
    QTest::newRow("no lists of one's own: the shipped ones")
        << "class" << none << true << QStringList{"scores1.dat"} << WordLists << "program";
    QTest::newRow("no user folder at all") << "class" << none << false << none << WordLists << "program";
    QTest::newRow("a tune of the class folder") << "class" << Tune << true << Tune << Tune << "class";
    QTest::newRow("a class folder without tunes plays the shipped ones")
        << "class" << WordLists << true << WordLists << Tune << "program";
}

void TestOwnFolders::folderHolding()
{
    QFETCH(QString, working);
    QFETCH(QStringList, inClass);
    QFETCH(bool, userFolder);
    QFETCH(QStringList, inUser);
    QFETCH(QStringList, wanted);
    QFETCH(QString, found);

    AppFolder program, user, classFolder;
    writeAll(program, WordLists + Tune);
    writeAll(classFolder, inClass);
    writeAll(user, inUser);
    const QString link = classFolder.file(QStringLiteral("quelp"));
    QVERIFY(QFile::link(program.path(), link));

    FixedFolders folders;
    folders.appDir = program.path();
    folders.workDir = working == QLatin1String("program")           ? program.path()
                      : working == QLatin1String("link to program") ? link
                                                                    : classFolder.path();
    folders.userDir = userFolder ? user.path() : QString();

    const QString expected = found == QLatin1String("class")  ? classFolder.path()
                             : found == QLatin1String("user") ? user.path()
                                                              : program.path();
    QCOMPARE(ui::folderHolding(folders, wanted), expected);
}

QTEST_GUILESS_MAIN(TestOwnFolders)
#include "tst_ownfolders.moc"
