/*
 * Pins down which soundfont file gets picked. One test compares the whole candidate list as plain
 * strings; the other creates real entries in a temporary folder and asks for the first usable one.
 * Its rows write paths relative to the scratch root, and the test body puts the root in front just
 * before the lookup, so the soundfonts installed on the machine play no part.
 */
#include "media/soundfont.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using media::SoundFontSearch;

// The search order for the General MIDI soundfont, on a scratch root where each
// row lays out exactly the files it names.
class TestSoundFont : public QObject
{
    Q_OBJECT

private slots:
    void candidatesComeInOrder();
    void firstPresentWins_data();
    void firstPresentWins();
};

void TestSoundFont::candidatesComeInOrder()
{
    // The doubled colon leaves an empty part in the environment value, which must yield no
    // candidate. The root goes in front of the usual places only, and its closing slash is not
    // doubled: "/r/" gives "/r/usr/share/...".
    const SoundFontSearch search{QStringLiteral("/home/juf/a.sf2::/home/juf/b.sf3"),
                                 QStringLiteral("/opt/quelp/gm.sf2"), QStringLiteral("/r/")};
    const QStringList expected{
        QStringLiteral("/home/juf/a.sf2"),
        QStringLiteral("/home/juf/b.sf3"),
        QStringLiteral("/opt/quelp/gm.sf2"),
        QStringLiteral("/r/usr/share/sounds/sf2/default-GM.sf2"),
        QStringLiteral("/r/usr/share/sounds/sf3/default-GM.sf3"),
        QStringLiteral("/r/usr/share/sounds/sf2/TimGM6mb.sf2"),
        QStringLiteral("/r/usr/share/sounds/sf2/FluidR3_GM.sf2"),
        QStringLiteral("/r/usr/share/soundfonts/default.sf2"),
        QStringLiteral("/r/usr/share/soundfonts/FluidR3_GM.sf2"),
        QStringLiteral("/r/usr/share/soundfonts/freepats-general-midi.sf2"),
    };
    QCOMPARE(media::soundFontCandidates(search), expected);

    // Neither an environment value nor a configured path: the usual places only.
    QCOMPARE(media::soundFontCandidates({}), media::usualSoundFontPlaces());
}

void TestSoundFont::firstPresentWins_data()
{
    // An entry may also start with "link:", which makes a symbolic link to a file that is not
    // there.
    QTest::addColumn<QStringList>("files");     // made under the scratch root; "dir:" makes a folder
    QTest::addColumn<QString>("sdlSoundFonts"); // "@" stands for the scratch root
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("expected"); // empty: nothing found

    const QString configured = QStringLiteral("@/opt/quelp/TimGM6mb.sf2");
    const QString debian = QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2");
    const QString debianSf3 = QStringLiteral("/usr/share/sounds/sf3/default-GM.sf3");
    const QString timgm = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
    const QString fluid = QStringLiteral("/usr/share/sounds/sf2/FluidR3_GM.sf2");
    const QString fedora = QStringLiteral("/usr/share/soundfonts/default.sf2");
    const QString arch = QStringLiteral("/usr/share/soundfonts/FluidR3_GM.sf2");
    const QString freepats = QStringLiteral("/usr/share/soundfonts/freepats-general-midi.sf2");
    const QString own = QStringLiteral("/home/juf/mijn.sf2");

    // A configured path that does not exist is not handed back as a last resort: the result is
    // empty.
    QTest::newRow("nothing anywhere") << QStringList{} << QString() << configured << QString();
    // Candidates of all three kinds exist here, so only their order can decide.
    QTest::newRow("environment present wins")
        << QStringList{own, "/opt/quelp/TimGM6mb.sf2", debian} << "@" + own << configured << own;
    QTest::newRow("environment absent: configured")
        << QStringList{"/opt/quelp/TimGM6mb.sf2", debian} << "@" + own << configured << "/opt/quelp/TimGM6mb.sf2";
    // a.sf2 is not created, so the search has to go on within the environment value before it
    // turns to the configured path.
    QTest::newRow("environment list: second present")
        << QStringList{"/home/juf/b.sf3", debian} << "@/home/juf/a.sf2:@/home/juf/b.sf3" << configured
        << "/home/juf/b.sf3";
    QTest::newRow("empty environment value")
        << QStringList{"/opt/quelp/TimGM6mb.sf2"} << QString() << configured << "/opt/quelp/TimGM6mb.sf2";
    // Four of the usual places are filled at once; the one listed first must win.
    QTest::newRow("configured absent: Debian alternative")
        << QStringList{debian, debianSf3, timgm, fedora} << QString() << configured << debian;
    QTest::newRow("Debian sf3 alternative only")
        << QStringList{debianSf3, fedora} << QString() << configured << debianSf3;
    QTest::newRow("Debian package file without alternative")
        << QStringList{timgm, fedora} << QString() << configured << timgm;
    QTest::newRow("openSUSE FluidR3") << QStringList{fluid, arch} << QString() << configured << fluid;
    QTest::newRow("Fedora default link") << QStringList{fedora, arch} << QString() << configured << fedora;
    QTest::newRow("Arch FluidR3") << QStringList{arch, freepats} << QString() << configured << arch;
    QTest::newRow("Arch freepats") << QStringList{freepats} << QString() << configured << freepats;
    // The folder stands at an earlier candidate than the Fedora file, so a check for mere
    // existence would return the wrong path.
    QTest::newRow("a folder by the name is no soundfont")
        << QStringList{"dir:" + debian, fedora} << QString() << configured << fedora;
    QTest::newRow("a dangling link is no soundfont")
        << QStringList{"link:" + debian, arch} << QString() << configured << arch;
    QTest::newRow("no configured path") << QStringList{fedora} << QString() << QString() << fedora;
}

void TestSoundFont::firstPresentWins()
{
    QFETCH(QStringList, files);
    QFETCH(QString, sdlSoundFonts);
    QFETCH(QString, configured);
    QFETCH(QString, expected);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString &entry : files) {
        if (entry.startsWith(QStringLiteral("dir:"))) {
            QVERIFY(QDir(root.path()).mkpath(root.path() + entry.mid(4)));
            continue;
        }
        const bool link = entry.startsWith(QStringLiteral("link:"));
        const QString path = root.path() + (link ? entry.mid(5) : entry);
        // Opening a file for writing does not create its folders, so they have to be there first.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        if (link) {
            // No row creates gone.sf2, which is what leaves the link dangling.
            QVERIFY(QFile::link(root.path() + QStringLiteral("/gone.sf2"), path));
            continue;
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These four bytes are the whole file, so the lookup has to accept it without reading a
        // real soundfont. The file closes at the end of each round, before the search runs.
        file.write("RIFF");
    }

    // Every "@" is replaced, so each path of a colon-separated list lands under the root:
    // "@/home/juf/a.sf2:@/home/juf/b.sf3" becomes two full paths.
    const SoundFontSearch search{QString(sdlSoundFonts).replace(u'@', root.path()),
                                 QString(configured).replace(u'@', root.path()), root.path()};
    // An empty expectation must stay empty; with the root in front it would ask for the root
    // folder itself.
    QCOMPARE(media::findSoundFont(search), expected.isEmpty() ? QString() : root.path() + expected);
}

QTEST_GUILESS_MAIN(TestSoundFont)
#include "tst_soundfont.moc"
