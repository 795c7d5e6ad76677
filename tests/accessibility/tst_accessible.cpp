/*
 * Builds a small form and asks its accessible interfaces what a screen reader would ask: roles,
 * names, places, actions, text and rows. init makes a fresh form before each test and cleanup
 * deletes it, so m_form is the one thing the tests share. A test gets an interface through spoken,
 * and where the structure matters it lists the children with tree and compares them with lines
 * made by entry. The expected places and names follow from the tables Form, Layout and Spoken, so
 * a change there has to be carried into the tests.
 */
#include "accessibility/accessible.h"
#include "forms/layout.h"
#include "forms/widgets.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// A window of 600 x 400 pixels with a stage of 400 x 300 in its middle, so
// the stage starts 100 by 50 pixels into the window.
const ui::Form Form{
    .name = "frmProef",
    .caption = "   PROEF",
    .clientWidth = 9000,
    .clientHeight = 6000,
    .stageWidth = 6000,
    .stageHeight = 4500,
};

// clang-format off
const ui::Control Layout[] = {
    {.name = "lblBegin", .kind = ui::Kind::Label, .caption = "tr", .at = {300, 300, 600, 600},
     .font = ui::arial(27.75, ui::Bold), .flags = ui::AutoSize},
    {.name = "lblKlank", .kind = ui::Kind::Label, .caption = "ei", .at = {1200, 300, 600, 600},
     .font = ui::arial(27.75, ui::Bold), .flags = ui::AutoSize},
    {.name = "lblEind", .kind = ui::Kind::Label, .caption = "n", .at = {2100, 300, 600, 600},
     .font = ui::arial(27.75, ui::Bold), .flags = ui::AutoSize},
    {.name = "imgKnop", .kind = ui::Kind::Image, .at = {300, 1500, 630, 630}, .flags = ui::Pressable,
     .picture = ":/help.png"},
    {.name = "imgPlaatje", .kind = ui::Kind::Image, .at = {1200, 1500, 630, 630}, .picture = ":/goed.png"},
    {.name = "imgVerborgen", .kind = ui::Kind::Image, .at = {2100, 1500, 630, 630}, .flags = ui::Hidden,
     .picture = ":/fout.png"},
    {.name = "cmdKnop", .kind = ui::Kind::Button, .caption = "Ga &door", .at = {3000, 1500, 1500, 495}},
    {.name = "fraPaneel", .kind = ui::Kind::Frame, .caption = "paneel", .at = {300, 2400, 2400, 1500},
     .flags = ui::Hidden},
    {.name = "optEen", .kind = ui::Kind::Option, .caption = "een", .at = {120, 480, 1500, 390},
     .parent = "fraPaneel"},
    {.name = "chkVink", .kind = ui::Kind::Check, .caption = "vink", .at = {120, 960, 1500, 390},
     .parent = "fraPaneel"},
    {.name = "lstRijen", .kind = ui::Kind::List, .at = {3000, 2400, 2400, 1500}},
    {.name = "txtTekst", .kind = ui::Kind::TextBox, .caption = "Eerste regel\nTweede regel",
     .at = {300, 3600, 5400, 900}, .flags = ui::ReadOnly},
};
// clang-format on

const ui::Spoken Spoken[] = {
    {"imgKnop", "uitleg", "opent de uitleg, ook met de toets F1", "F1"},
    {"imgPlaatje", "blij gezichtje"},
};

// Qt keeps the interface it made for an object and hands out the same one each time. Callers
// therefore don't delete it, and the tests can compare interfaces by pointer.
QAccessibleInterface *spoken(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// What a screen reader finds under an interface: "role name" a child.
QStringList tree(QAccessibleInterface *parent)
{
    // Lists the direct children and goes no deeper. A child that names another parent, or is found
    // at another index, adds an extra line, so the comparison in the test fails and shows which
    // child it was.
    QStringList found;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface *child = parent->child(i);
        found << QStringLiteral("%1 %2").arg(int(child->role())).arg(child->text(QAccessible::Name));
        if (child->parent() != parent || parent->indexOfChild(child) != i)
            found << QStringLiteral("(not its parent's child %1)").arg(i);
    }
    return found;
}

// Has to write a line just as tree does, with the role as a number: a button called "Ga door"
// becomes "43 Ga door".
QString entry(QAccessible::Role role, const QString &name)
{
    return QStringLiteral("%1 %2").arg(int(role)).arg(name);
}

} // namespace

// The program's own accessible interfaces, as Qt's bridge hands them to a
// screen reader, at the scale factor 1.73 (QT_SCALE_FACTOR of this test).
class TestAccessible : public QObject
{
    Q_OBJECT

private slots:
    // QtTest finds init and cleanup by their names and runs them round each test function, and
    // round each data row too. What one test hides, disables or presses is gone in the next.
    void init();
    void cleanup();
    void treeHoldsTheControlsOnScreen();
    // The ending _data ties this function to the test of the same name, which then runs once for
    // each row.
    void placesInTheScreensOwnPixels_data();
    void placesInTheScreensOwnPixels();
    void buttonsPressAndTellTheirKeys();
    void textBoxIsReadAsText();
    void listRowsAreRead();
    void messageBoxIsAnAlert();
    void hiddenWindowsLeaveTheApplication();

private:
    // Made in init and deleted in cleanup. Pointers to its controls or their interfaces don't
    // outlive one test.
    std::unique_ptr<QWidget> m_form;
};

void TestAccessible::init()
{
    // Qt keeps the first interface made for an object, so this comes before any widget exists.
    ui::installAccessibility();
    m_form = std::make_unique<QWidget>();
    ui::applyForm(m_form.get(), Form);
    ui::build(m_form.get(), Layout);
    ui::speak(m_form.get(), Spoken);
    auto *klank = m_form->findChild<QWidget *>(QStringLiteral("lblKlank"));
    // The word stands on the form as three labels, "tr", "ei" and "n". They are joined under the
    // middle one, which gets the whole word as its name, so the tree should hold one text instead
    // of three.
    ui::readAsOne(klank, {m_form->findChild<QWidget *>(QStringLiteral("lblBegin")), klank,
                          m_form->findChild<QWidget *>(QStringLiteral("lblEind"))});
    klank->setAccessibleName(QStringLiteral("trein"));
    auto *list = m_form->findChild<QListWidget *>(QStringLiteral("lstRijen"));
    list->addItems({QStringLiteral("Anna 3 1"), QStringLiteral("Bram 2 1"), QStringLiteral("Cas 1 1")});
    // Away from the corner of the screen, so that a place which leaves out the window's own
    // position comes out wrong.
    m_form->move(100, 50);
    m_form->show();
    // The tests ask for places and for what is on screen, so the window has to be really shown
    // first. If this fails, QtTest skips the test function.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

// Runs after a failed test as well, so a form left hidden or changed doesn't stay among the
// application's windows.
void TestAccessible::cleanup()
{
    m_form.reset();
}

void TestAccessible::treeHoldsTheControlsOnScreen()
{
    // Checked first, because the expected places elsewhere are worked out for this factor; without
    // the setting the test stops here with a clear reason.
    QCOMPARE(qApp->devicePixelRatio(), 1.73);
    QAccessibleInterface *window = spoken(m_form.get());
    QCOMPARE(window->role(), QAccessible::Window);
    // The stage that holds the controls is left out, and so are the hidden
    // image and panel and the two parts read in the word.
    const QStringList controls{entry(QAccessible::StaticText, "trein"),
                               entry(QAccessible::Button, "uitleg"),
                               entry(QAccessible::Graphic, "blij gezichtje"),
                               entry(QAccessible::Button, "Ga door"),
                               entry(QAccessible::List, ""),
                               entry(QAccessible::EditableText, "")};
    // The order counts too: it is the order of the controls in Layout.
    QCOMPARE(tree(window), controls);

    // A panel shown is there, with what it holds.
    auto *panel = m_form->findChild<QWidget *>(QStringLiteral("fraPaneel"));
    // The option and the check box were not hidden themselves, so they appear together with the
    // panel.
    panel->show();
    QStringList withPanel = controls;
    // In Layout the panel comes after cmdKnop and before lstRijen, so it goes in at index 4, just
    // before the list.
    withPanel.insert(4, entry(QAccessible::Grouping, "paneel"));
    QCOMPARE(tree(window), withPanel);
    QCOMPARE(tree(spoken(panel)),
             (QStringList{entry(QAccessible::RadioButton, "een"), entry(QAccessible::CheckBox, "vink")}));
    // Two steps up, from the option to the panel and from there to the window: the stage between
    // them has to be left out going up as well as going down.
    QCOMPARE(spoken(panel->findChild<QWidget *>(QStringLiteral("optEen")))->parent()->parent(), window);
}

// Column names and types have to match the QFETCH lines of the test.
void TestAccessible::placesInTheScreensOwnPixels_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("place"); // in the window, in pixels at factor 1

    // The stage starts 100 by 50 pixels into the window: imgKnop at 20, 100
    // on the stage lies at 120, 150, 42 pixels square.
    QTest::newRow("the window") << "frmProef" << QRect(0, 0, 600, 400);
    QTest::newRow("an image button") << "imgKnop" << QRect(120, 150, 42, 42);
    // From Layout, at fifteen units a pixel: 3000 / 15 + 100 = 300 across and 1500 / 15 + 50 = 150
    // down, with a size of 1500 / 15 = 100 by 495 / 15 = 33.
    QTest::newRow("a button") << "cmdKnop" << QRect(300, 150, 100, 33);
    // Worked out the same way: 2400 / 15 + 50 = 210 down, and 2400 by 1500 units is 160 by 100
    // pixels.
    QTest::newRow("a list box") << "lstRijen" << QRect(300, 210, 160, 100);
}

void TestAccessible::placesInTheScreensOwnPixels()
{
    QFETCH(QString, control);
    QFETCH(QRect, place);
    // The window's inner corner lies where Qt puts it, which the platform may
    // move by a frame of its own; from there every place counts 1.73 screen
    // pixels a pixel, to within the rounding of a pixel.
    const QRect window = spoken(m_form.get())->rect();
    // mapToGlobal counts in Qt's own pixels, the accessible rect in those of the screen. A corner
    // at 100, 50 belongs at 173, 86.5; such halves are why some room is left in the comparison.
    const QPoint corner = m_form->mapToGlobal(QPoint());
    QVERIFY2(
        std::abs(window.x() - corner.x() * 1.73) <= 1.5 && std::abs(window.y() - corner.y() * 1.73) <= 1.5,
        qPrintable(QStringLiteral("%1,%2 for %3,%4").arg(window.x()).arg(window.y()).arg(corner.x()).arg(corner.y())));
    // findChild looks below the form and doesn't find the form itself, so its own name is handled
    // apart.
    QWidget *w = control == m_form->objectName() ? m_form.get() : m_form->findChild<QWidget *>(control);
    const QRect got = spoken(w)->rect();
    // Measured from the window's reported corner, so a shift by the platform's frame doesn't count
    // twice. For imgKnop this gives 207.6 across, 259.5 down and a size of 72.66.
    const QRectF wanted(window.x() + place.x() * 1.73, window.y() + place.y() * 1.73, place.width() * 1.73,
                        place.height() * 1.73);
    // One pixel of room takes either rounding: for 72.66 both 72 and 73 pass, and 71 doesn't.
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1.0; };
    QVERIFY2(near(got.x(), wanted.x()) && near(got.y(), wanted.y()) && near(got.width(), wanted.width()) &&
                 near(got.height(), wanted.height()),
             qPrintable(QStringLiteral("%1,%2 %3x%4, drawn at %5,%6 %7x%8")
                            .arg(got.x())
                            .arg(got.y())
                            .arg(got.width())
                            .arg(got.height())
                            .arg(wanted.x())
                            .arg(wanted.y())
                            .arg(wanted.width())
                            .arg(wanted.height())));
}

void TestAccessible::buttonsPressAndTellTheirKeys()
{
    auto *image = m_form->findChild<ui::Picture *>(QStringLiteral("imgKnop"));
    QAccessibleInterface *imageSpoken = spoken(image);
    QAccessibleActionInterface *imageActions = imageSpoken->actionInterface();
    QVERIFY(imageActions);
    QCOMPARE(imageActions->actionNames().constFirst(), QAccessibleActionInterface::pressAction());
    // The key comes from the last column of Spoken and the description below from the third.
    QCOMPARE(imageActions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QStringLiteral("F1")});
    QCOMPARE(imageSpoken->text(QAccessible::Description), QStringLiteral("opent de uitleg, ook met de toets F1"));
    QVERIFY(imageSpoken->state().focusable);
    // A spy counts from the moment it is made, so it has to be there before the press. The count
    // is read straight after doAction, so the signal has to come within that call and not later
    // from the event loop.
    QSignalSpy pressed(image, &ui::Picture::clicked);
    imageActions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(pressed.size(), 1);

    // A picture that is no button has nothing to press.
    QVERIFY(!spoken(m_form->findChild<QWidget *>(QStringLiteral("imgPlaatje")))
                 ->actionInterface()
                 ->actionNames()
                 .contains(QAccessibleActionInterface::pressAction()));

    auto *button = m_form->findChild<QPushButton *>(QStringLiteral("cmdKnop"));
    QSignalSpy clicked(button, &QPushButton::clicked);
    QAccessibleActionInterface *buttonActions = spoken(button)->actionInterface();
    // cmdKnop has no entry in Spoken; its key is the letter after the ampersand in "Ga &door", so
    // Alt+D. NativeText writes it the way the platform does.
    QCOMPARE(buttonActions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
             QStringList{QKeySequence(Qt::ALT | Qt::Key_D).toString(QKeySequence::NativeText)});
    buttonActions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.size(), 1);
    // The interface was fetched before the button was disabled, so it has to look at the button at
    // each call. The press is then no longer offered, and asking for it anyway leaves the count at
    // 1.
    button->setEnabled(false);
    QVERIFY(!buttonActions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    buttonActions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.size(), 1);

    // The option and the check box lie in the hidden panel, which has to be on screen before they
    // can be worked.
    m_form->findChild<QWidget *>(QStringLiteral("fraPaneel"))->show();
    auto *option = m_form->findChild<QRadioButton *>(QStringLiteral("optEen"));
    auto *check = m_form->findChild<QCheckBox *>(QStringLiteral("chkVink"));
    spoken(option)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    spoken(check)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(option->isChecked());
    QVERIFY(check->isChecked());
    // The interface has to tell the same state as the widget after the toggle.
    QVERIFY(spoken(option)->state().checked);
    QVERIFY(spoken(check)->state().checkable);

    // Behind another window, the form's controls leave the tree and do nothing.
    m_form->hide();
    // Hiding deletes nothing, so the interfaces fetched earlier can still be asked.
    QCOMPARE(spoken(m_form.get())->childCount(), 0);
    QVERIFY(!imageActions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    imageActions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(pressed.size(), 1);
    m_form->show();
    QVERIFY(spoken(m_form.get())->childCount() > 0);
    imageActions->doAction(QAccessibleActionInterface::pressAction());
    // Two and not three: the press asked for while the form was hidden was dropped, not kept for
    // later.
    QCOMPARE(pressed.size(), 2);
}

// The text has two lines, "Eerste regel" at offsets 0 to 11 and "Tweede regel" at 13 to 24, with
// the line break at 12. The numbers below rest on this.
void TestAccessible::textBoxIsReadAsText()
{
    auto *box = m_form->findChild<QPlainTextEdit *>(QStringLiteral("txtTekst"));
    QAccessibleInterface *boxSpoken = spoken(box);
    QAccessibleTextInterface *text = boxSpoken->textInterface();
    QVERIFY(text);
    QVERIFY(boxSpoken->state().readOnly);
    // Twelve characters, the line break and twelve more make 25.
    QCOMPARE(text->characterCount(), 25);
    QCOMPARE(text->text(0, 12), QStringLiteral("Eerste regel"));
    int start = -1;
    int end = -1;
    // Offset 15 lies inside "Tweede", which runs from 13 to 18, so the whole word has to come back
    // and not just the rest of it.
    QCOMPARE(text->textAtOffset(15, QAccessible::WordBoundary, &start, &end), QStringLiteral("Tweede"));
    // Each character lies inside the box where the screen shows it, and a
    // point in its first quarter finds it again.
    const QRect inside = boxSpoken->rect();
    // Offset 0 and 13 start a line, 6 is the space in the first line and 20 the "r" in the second.
    // The line break at 12 is left out.
    for (int offset : {0, 6, 13, 20}) {
        const QRect character = text->characterRect(offset);
        QVERIFY2(inside.contains(character), qPrintable(QString::number(offset)));
        // Finding text by a point often goes by the nearest gap between characters, and past the
        // middle of a character that would be the next one. A quarter of the way in avoids this.
        QCOMPARE(text->offsetAtPoint(QPoint(character.left() + character.width() / 4, character.center().y())), offset);
    }
    // Offset 13 is the first character of the second line, so it has to lie wholly below the first
    // line.
    QVERIFY(text->characterRect(13).top() > text->characterRect(0).bottom());
}

void TestAccessible::listRowsAreRead()
{
    QAccessibleInterface *list = spoken(m_form->findChild<QWidget *>(QStringLiteral("lstRijen")));
    QCOMPARE(list->childCount(), 3);
    // A row's name is its whole text, with the numbers after the player's name.
    QCOMPARE(tree(list),
             (QStringList{entry(QAccessible::ListItem, "Anna 3 1"), entry(QAccessible::ListItem, "Bram 2 1"),
                          entry(QAccessible::ListItem, "Cas 1 1")}));
    const QRect first = list->child(0)->rect();
    const QRect second = list->child(1)->rect();
    QVERIFY(list->rect().contains(first));
    // QRect counts bottom as the last pixel inside, so rows that touch differ by one here.
    // Allowing them to be equal leaves a pixel for rounding at this scale.
    QVERIFY(second.top() >= first.bottom());
    // childAt takes a point on the screen, the same measure as rect, and has to give back the same
    // interface as asking for the row by its number.
    QCOMPARE(list->childAt(second.center().x(), second.center().y()), list->child(1));
}

void TestAccessible::messageBoxIsAnAlert()
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("PRIMA !"), QStringLiteral("Je hebt het woord gevonden."),
                    QMessageBox::Ok);
    // show returns at once, where exec would wait for an answer and hold up the test.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QAccessibleInterface *alert = spoken(&box);
    QCOMPARE(alert->role(), QAccessible::AlertMessage);
    QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("PRIMA !"));
    // The title is the name of the alert and the message is a child of it. The checks look for the
    // text and the button among the children, so other children, such as an icon, don't matter.
    const QStringList inside = tree(alert);
    QVERIFY2(inside.contains(entry(QAccessible::StaticText, "Je hebt het woord gevonden.")),
             qPrintable(inside.join('|')));
    QVERIFY2(inside.contains(entry(QAccessible::Button, "OK")), qPrintable(inside.join('|')));
}

// Makes the main function, with the QApplication that widgets need. The class declares all its
// tests above, so the last one can still be defined after this line.
QTEST_MAIN(TestAccessible)
// Only what is on screen can be worked: a window that is hidden (the main
// screen behind the agreement) is no child of the application, and comes back
// when it shows again; a window that was never shown is none either.
void TestAccessible::hiddenWindowsLeaveTheApplication()
{
    QWidget other;
    ui::applyForm(&other, Form);
    // Both windows are set up from the same Form, so this one gets another name to tell them
    // apart.
    other.setObjectName(QStringLiteral("frmAnder"));
    QWidget never;
    ui::applyForm(&never, Form);
    never.winId(); // a window of its own that the platform knows, never shown
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));

    QAccessibleInterface *application = spoken(qApp);
    // Reads the application's children afresh at each call. A null goes into the list when a
    // child's index or parent doesn't agree, so the comparisons below fail on it.
    const auto windows = [application] {
        QList<QObject *> found;
        for (int i = 0; i < application->childCount(); ++i) {
            QAccessibleInterface *window = application->child(i);
            found << window->object();
            if (application->indexOfChild(window) != i || window->parent() != application)
                found << nullptr;
        }
        return found;
    };
    QCOMPARE(application->role(), QAccessible::Application);
    // The lists are compared item by item, so the order counts: the form shown in init comes
    // first, and the window that was not shown is missing.
    QCOMPARE(windows(), (QList<QObject *>{m_form.get(), &other}));

    m_form->hide();
    QCOMPARE(windows(), QList<QObject *>{&other});
    // The interface of the hidden form can still be asked, but the application no longer counts it
    // as a child and it has no children of its own.
    QCOMPARE(application->indexOfChild(spoken(m_form.get())), -1);
    QCOMPARE(spoken(m_form.get())->childCount(), 0);

    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // Asks whether the form is back and how many windows there are, so its place among them is
    // left free.
    QVERIFY(windows().contains(m_form.get()));
    QCOMPARE(windows().size(), 2);
    QVERIFY(spoken(m_form.get())->childCount() > 0);
}

#include "tst_accessible.moc"
