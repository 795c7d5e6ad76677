/*
 * Checks how data files, pictures and the user's data folder are found and read, and when a save
 * is refused. Qt Test runs a slot once per row that its _data partner adds. The file and picture
 * tests build a new AppFolder for every row, put something in it and compare what the ui functions
 * return. The folder test changes HOME and XDG_DATA_HOME instead, and the save test plays both an
 * unchanged file and one altered since it was read.
 */
#include "appfolder.h"
#include "otheruser.h"
#include "scopedenv.h"
#include "system/datafile.h"
#include "forms/pictures.h"
#include "system/realsystem.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// What stands at the path a test reads.
enum class Kind { File, Missing, Folder, Fifo, Device, LinkToFile };

namespace {

const QString Name = QStringLiteral("Data/gegevens.txt");

// Puts `kind` at `path`; a file or the file behind a link holds `bytes`.
void make(AppFolder &app, Kind kind, const QByteArray &bytes)
{
    const QString path = app.file(Name);
    switch (kind) {
    case Kind::File:
        app.write(Name, bytes);
        break;
    case Kind::Missing:
        break;
    case Kind::Folder:
        QDir().mkpath(path);
        break;
    case Kind::Fifo:
        // Opening a FIFO for reading normally blocks until a writer comes, and none comes here, so
        // a reader that simply opens it would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        break;
    case Kind::Device:
        // The device row follows links, so the refusal has to come from what lies behind the link.
        // /dev/zero never reaches an end, so reading it until the end would not return.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        break;
    case Kind::LinkToFile:
        app.write(QStringLiteral("Data/echt.txt"), bytes);
        QVERIFY(QFile::link(app.file(QStringLiteral("Data/echt.txt")), path));
        break;
    }
}

} // namespace

class TestDataFile : public QObject
{
    Q_OBJECT

private slots:
    void readsOnlyRegularFiles_data();
    void readsOnlyRegularFiles();
    void picturesAreReadAtTheSizeShown_data();
    void picturesAreReadAtTheSizeShown();
    void userDataFolder_data();
    void userDataFolder();
    void aSaveStopsWhenTheFileIsNoLongerWhatWasRead_data();
    void aSaveStopsWhenTheFileIsNoLongerWhatWasRead();
};

void TestDataFile::readsOnlyRegularFiles_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("refuseLinks");
    QTest::addColumn<qint64>("maxBytes");
    QTest::addColumn<bool>("read");

    QTest::newRow("file") << Kind::File << QByteArray("woord|w|oe|rd|5\r\n") << false << qint64(100) << true;
    // An empty file counts as read: `read` is true with no bytes, which sets it apart from a
    // missing one.
    QTest::newRow("empty file") << Kind::File << QByteArray() << false << qint64(100) << true;
    // The limit is inclusive: with maxBytes 100, a file of 100 bytes is read and one of 101 is
    // refused.
    QTest::newRow("file of exactly the most bytes")
        << Kind::File << QByteArray(100, 'x') << false << qint64(100) << true;
    QTest::newRow("file of one byte more") << Kind::File << QByteArray(101, 'x') << false << qint64(100) << false;
    QTest::newRow("missing") << Kind::Missing << QByteArray() << false << qint64(100) << false;
    QTest::newRow("folder") << Kind::Folder << QByteArray() << false << qint64(100) << false;
    QTest::newRow("FIFO, without waiting for a writer") << Kind::Fifo << QByteArray() << false << qint64(100) << false;
    QTest::newRow("device") << Kind::Device << QByteArray() << false << qint64(100) << false;
    QTest::newRow("link to a file") << Kind::LinkToFile << QByteArray("echt") << false << qint64(100) << true;
    QTest::newRow("link to a file, links refused")
        << Kind::LinkToFile << QByteArray("echt") << true << qint64(100) << false;
}

void TestDataFile::readsOnlyRegularFiles()
{
    QFETCH(Kind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refuseLinks);
    QFETCH(qint64, maxBytes);
    QFETCH(bool, read);

    AppFolder app;
    make(app, kind, bytes);
    const ui::SymLinks links = refuseLinks ? ui::SymLinks::Refuse : ui::SymLinks::Follow;
    const ui::DataFile file = ui::readDataFile(app.file(Name), maxBytes, links);
    QCOMPARE(file.read, read);
    QCOMPARE(file.bytes, read ? bytes : QByteArray());
    QFile opened;
    // openDataFile is given no size limit, so the row of 101 bytes expects it to open the file
    // although reading it was refused above.
    const bool regular = kind == Kind::File || (kind == Kind::LinkToFile && !refuseLinks);
    QCOMPARE(ui::openDataFile(opened, app.file(Name), links), regular);
}

void TestDataFile::picturesAreReadAtTheSizeShown_data()
{
    QTest::addColumn<QSize>("declared");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<qreal>("ratio");

    // `declared` is the size of the saved picture and `shown` the box in logical pixels. The
    // pixmap must measure shown * ratio, so the last row wants 942 x 1018 pixels from a picture of
    // 946 x 1022.
    QTest::newRow("a picture of its box's size") << QSize(473, 511) << "JPG" << QSize(471, 509) << 1.0;
    QTest::newRow("a JPEG that declares 5600 x 5600") << QSize(5600, 5600) << "JPG" << QSize(471, 509) << 1.0;
    QTest::newRow("a small PNG, stretched") << QSize(40, 30) << "PNG" << QSize(425, 365) << 1.0;
    QTest::newRow("twice the pixels on a denser screen") << QSize(946, 1022) << "JPG" << QSize(471, 509) << 2.0;
}

void TestDataFile::picturesAreReadAtTheSizeShown()
{
    QFETCH(QSize, declared);
    QFETCH(QString, format);
    QFETCH(QSize, shown);
    QFETCH(qreal, ratio);

    AppFolder app;
    QImage picture(declared, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 60));
    const QString path = app.file(QStringLiteral("Beeld/bloem1.") + format.toLower());
    QVERIFY(picture.save(path, format.toLatin1().constData()));

    const QPixmap read = ui::readPicture(path, shown, ratio);
    QCOMPARE(read.size(), shown * ratio);
    QCOMPARE(read.devicePixelRatio(), ratio);
    const QColor middle = read.toImage().pixelColor(read.width() / 2, read.height() / 2);
    // JPEG is lossy, so even a flat colour may come back slightly altered; each channel may be off
    // by at most 7.
    QVERIFY2(qAbs(middle.red() - 200) < 8 && qAbs(middle.green() - 40) < 8 && qAbs(middle.blue() - 60) < 8,
             qPrintable(middle.name()));

    // A null pixmap is the answer for a missing picture and for a FIFO alike, and the FIFO must
    // not keep the reader waiting.
    QVERIFY(ui::readPicture(app.file(QStringLiteral("Beeld/geen.jpg")), shown, ratio).isNull());
    QCOMPARE(::mkfifo(QFile::encodeName(app.file(QStringLiteral("Beeld/fifo.jpg"))).constData(), 0644), 0);
    QVERIFY(ui::readPicture(app.file(QStringLiteral("Beeld/fifo.jpg")), shown, ratio).isNull());
}

void TestDataFile::userDataFolder_data()
{
    QTest::addColumn<QByteArray>("home");        // null: not set
    QTest::addColumn<QByteArray>("xdgDataHome"); // null: not set
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("problem");

    // A null QByteArray makes ScopedEnv unset the variable, while QByteArray("") sets it to an
    // empty value; for HOME both must give the same message.
    const QByteArray unset;
    QTest::newRow("home") << QByteArray("/home/kind") << unset << "/home/kind/.local/share/Quelp"
                          << "";
    QTest::newRow("no home") << unset << unset << ""
                             << "HOME is niet ingesteld";
    QTest::newRow("empty home") << QByteArray("") << unset << ""
                                << "HOME is niet ingesteld";
    QTest::newRow("relative home") << QByteArray("relhome") << unset << ""
                                   << "HOME is geen absoluut pad: \"relhome\"";
    // An absolute XDG_DATA_HOME is enough by itself: HOME is not needed, and .local/share is not
    // added to it.
    QTest::newRow("XDG_DATA_HOME without a home") << unset << QByteArray("/data/kind") << "/data/kind/Quelp"
                                                  << "";
    // The XDG rules: a relative path there is ignored.
    QTest::newRow("relative XDG_DATA_HOME")
        << QByteArray("/home/kind") << QByteArray("relative/dir") << "/home/kind/.local/share/Quelp"
        << "";
    QTest::newRow("relative XDG_DATA_HOME without a home")
        << unset << QByteArray("relative/dir") << ""
        << "HOME is niet ingesteld, en XDG_DATA_HOME telt niet, want het is geen absoluut pad: \"relative/dir\"";
}

void TestDataFile::userDataFolder()
{
    QFETCH(QByteArray, home);
    QFETCH(QByteArray, xdgDataHome);
    QFETCH(QString, folder);
    QFETCH(QString, problem);

    // The expected folders end in the application's name, so it is set before they are asked for.
    QCoreApplication::setApplicationName(QStringLiteral("Quelp"));
    QString dir;
    QString why;
    {
        // Both answers are copied out while the variables are set; the comparisons run with the
        // old environment back in place.
        const ScopedEnv env({{"HOME", home}, {"XDG_DATA_HOME", xdgDataHome}});
        const ui::ProcessFolders folders;
        dir = folders.userDataDir();
        why = folders.userDataDirProblem();
    }
    QCOMPARE(dir, folder);
    QCOMPARE(why, problem);
}

void TestDataFile::aSaveStopsWhenTheFileIsNoLongerWhatWasRead_data()
{
    QTest::addColumn<bool>("othersFile"); // written in place rather than by rename
    QTest::addColumn<bool>("current");    // the file still holds what the caller read
    QTest::newRow("by rename, unchanged") << false << true;
    QTest::newRow("by rename, changed meanwhile") << false << false;
    QTest::newRow("in place, unchanged") << true << true;
    QTest::newRow("in place, changed meanwhile") << true << false;
}

// The last-moment question sees what the file holds, and a no leaves the file
// exactly as it was, on both ways of saving; a yes saves and keeps the owner.
void TestDataFile::aSaveStopsWhenTheFileIsNoLongerWhatWasRead()
{
    QFETCH(bool, othersFile);
    QFETCH(bool, current);
    // Giving a file to another user takes root; the rename rows run as any user.
    if (othersFile && ::geteuid() != 0)
        QSKIP("another user's file needs root to make it");
    AppFolder app;
    const QByteArray read = "\"Anna\",7,1\r\n";
    const QByteArray meanwhile = "\"Bram\",9,2\r\n\"Anna\",7,1\r\n";
    // The caller is taken to have read `read`. In the changed rows the file already holds one line
    // more, as if Bram had been added in between.
    app.write(Name, current ? read : meanwhile);
    const QByteArray path = QFile::encodeName(app.file(Name));
    if (othersFile)
        QCOMPARE(::chown(path.constData(), nobodyUid(), gid_t(-1)), 0);
    // Taken after the chown, so the owner and inode compared below are those the save found.
    struct stat before;
    QCOMPARE(::stat(path.constData(), &before), 0);

    QByteArray seen;
    ui::SaveOptions options;
    // Set for every row, since the file's owner is what tells the two ways apart; the rename rows
    // thus also check that one's own file is not written in place.
    options.inPlaceForOthers = true;
    options.stillCurrent = [&](const QByteArray &now) {
        seen = now;
        return now == read;
    };
    const QByteArray table = "\"Anna\",8,1\r\n";
    QCOMPARE(ui::saveDataFile(app.file(Name), table, options), current ? ui::Saved::Yes : ui::Saved::Stale);
    // `seen` stays empty unless the question is asked, so this also proves that the callback ran.
    QCOMPARE(seen, current ? read : meanwhile);
    QCOMPARE(app.read(Name), current ? table : meanwhile);
    struct stat after;
    QCOMPARE(::stat(path.constData(), &after), 0);
    QCOMPARE(after.st_uid, before.st_uid);
    // In place keeps the very file; a rename puts a new one there when it saves.
    QCOMPARE(after.st_ino == before.st_ino, othersFile || !current);
    // Hidden files count too, so a temporary file left behind by a save, done or refused, would
    // make this more than 1.
    QCOMPARE(QDir(app.file(QStringLiteral("Data"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// QPixmap needs a GUI application object, which QTEST_MAIN makes before the tests run when Qt Gui
// or Widgets is linked.
QTEST_MAIN(TestDataFile)
#include "tst_datafile.moc"
