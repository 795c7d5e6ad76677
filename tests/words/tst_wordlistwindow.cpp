#include "appfolder.h"
#include "fakes.h"
#include "words/wordlistwindow.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using words::WordListWindow;

namespace {

template <class T>
T *find(const QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

QStringList rows(const QWidget &window)
{
    QStringList texts;
    const auto *list = find<QListWidget>(window, "checkList");
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

struct Fixture {
    Fixture()
    {
        app.copyShipped(QStringLiteral("Data"));
        folders.appDir = app.path();
        folders.workDir = app.path();
        folders.userDir = user.path();
    }
    QByteArray saved(const char *name) const
    {
        QFile file(user.path() + QStringLiteral("/Data/") + QString::fromLatin1(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    AppFolder app;
    QTemporaryDir user;
    FixedFolders folders;
    FakeMessageBoxes messages;
    words::Dictionary dictionary;
};

} // namespace

// The word-list window as a teacher uses it: type, choose, save, go back.
class TestWordListWindow : public QObject
{
    Q_OBJECT

private slots:
    void typeChooseAndSave();
    void theListsComeBackAndGoAway();
};

void TestWordListWindow::typeChooseAndSave()
{
    Fixture f;
    WordListWindow window(f.messages, f.folders, f.dictionary, QString());
    auto *edit = find<QPlainTextEdit>(window, "wordsEdit");
    edit->setPlainText(QStringLiteral("Klauw, nieuw, appel"));
    QCOMPARE(rows(window),
             (QStringList{
                 "klauw: kl - - w (au)",
                 "nieuw: moet anders: twee lettercombinaties, ie en eu; kies welke het kind oefent (Alt+K)",
                 "appel: moet anders: geen van de acht lettercombinaties au, ou, eu, ei, oe, ui, ie en ij; kies een "
                 "ander woord",
             }));
    QCOMPARE(find<QLabel>(window, "countLabel")->text(),
             "Een korte lijst: 3 woorden, waar het spel er 86 kan gebruiken; het spel herhaalt ze, elk even vaak. Dat "
             "mag. 2 woorden moeten anders.");

    find<QPushButton>(window, "saveButton")->click();
    QCOMPARE(f.messages.shown.last().text,
             "Er is niets bewaard. Nog anders moet: 2 woorden in de lijst van 5 letters (rood in de lijst).");
    QCOMPARE(f.saved("5quelp.txt"), QByteArray("(none)"));

    // Pressed once, the first pair of "nieuw" is chosen; again, the second.
    find<QListWidget>(window, "checkList")->setCurrentRow(1);
    find<QPushButton>(window, "pairButton")->click();
    QCOMPARE(rows(window)[1], "nieuw: n - - uw (ie, gekozen uit ie en eu)");
    find<QPushButton>(window, "pairButton")->click();
    QCOMPARE(rows(window)[1], "nieuw: ni - - w (eu, gekozen uit ie en eu)");
    edit->setPlainText(QStringLiteral("Klauw, nieuw, vrouw"));
    QCOMPARE(rows(window)[1], "nieuw: ni - - w (eu, gekozen uit ie en eu)");

    find<QRadioButton>(window, "option7")->click();
    QCOMPARE(edit->toPlainText(), QString());
    edit->setPlainText(QStringLiteral("rijtuig"));
    find<QRadioButton>(window, "option5")->click();
    QCOMPARE(edit->toPlainText(), QStringLiteral("Klauw, nieuw, vrouw"));

    find<QPushButton>(window, "saveButton")->click();
    QCOMPARE(f.messages.shown.last().text,
             "Er is niets bewaard. Nog anders moet: 1 woord in de lijst van 7 letters (rood in de lijst).");
    find<QRadioButton>(window, "option7")->click();
    find<QListWidget>(window, "checkList")->setCurrentRow(0);
    find<QPushButton>(window, "pairButton")->click();
    find<QPushButton>(window, "saveButton")->click();
    QCOMPARE(f.messages.shown.last().text, "De lijsten zijn bewaard. Het spel speelt nu met deze woorden.");

    QCOMPARE(f.saved("5quelp.txt"), QByteArray("klauw|kl|au|w|1\r\nnieuw|ni|eu|w|3\r\nvrouw|vr|ou|w|2\r\n"));
    QCOMPARE(f.saved("7quelp.txt"), QByteArray("rijtuig|r|ij|tuig|8\r\n"));
    // The game takes all three lists from one folder: an empty one is the game's own.
    QCOMPARE(f.saved("6quelp.txt"), f.app.read(QStringLiteral("Data/6quelp.txt")));
}

void TestWordListWindow::theListsComeBackAndGoAway()
{
    Fixture f;
    QDir().mkpath(f.user.path() + QStringLiteral("/Data"));
    const QByteArray five = "nieuw|ni|eu|w|3\r\nkruis|kr|ui|s|6\r\n";
    for (const char *name : {"5quelp.txt", "6quelp.txt", "7quelp.txt"}) {
        QFile file(f.user.path() + QStringLiteral("/Data/") + QString::fromLatin1(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(name) == "5quelp.txt" ? five
                                                    : f.app.read(QStringLiteral("Data/") + QString::fromLatin1(name)));
    }
    {
        WordListWindow window(f.messages, f.folders, f.dictionary, QString());
        QCOMPARE(find<QPlainTextEdit>(window, "wordsEdit")->toPlainText(), QStringLiteral("nieuw\nkruis"));
        QCOMPARE(rows(window)[0], "nieuw: ni - - w (eu, gekozen uit ie en eu)");
        // The other two were saved as the game's own: nothing of hers to show.
        find<QRadioButton>(window, "option6")->click();
        QCOMPARE(find<QPlainTextEdit>(window, "wordsEdit")->toPlainText(), QString());
        find<QRadioButton>(window, "option5")->click();

        f.messages.answers = {false};
        find<QPushButton>(window, "shippedButton")->click();
        QCOMPARE(f.messages.shown.last().kind, "yesno");
        QCOMPARE(f.saved("5quelp.txt"), five);

        f.messages.answers = {true};
        find<QPushButton>(window, "shippedButton")->click();
        QCOMPARE(f.messages.shown.last().text,
                 "De eigen lijsten zijn verwijderd. Het spel speelt weer met zijn eigen woorden.");
        QCOMPARE(QDir(f.user.path() + QStringLiteral("/Data")).entryList(QDir::Files), QStringList());
        QCOMPARE(find<QPlainTextEdit>(window, "wordsEdit")->toPlainText(), QString());
        QCOMPARE(find<QLabel>(window, "countLabel")->text(),
                 "Geen eigen woorden: het spel speelt hier met zijn eigen 86 woorden.");
    }
}

QTEST_MAIN(TestWordListWindow)
#include "tst_wordlistwindow.moc"
