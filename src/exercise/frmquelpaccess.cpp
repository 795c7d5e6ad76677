#include "frmquelp.h"

#include "spoken.h"

#include "accessibility/accessible.h"
#include "desktop/keyguard.h"
#include "forms/services.h"
#include "forms/widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>

namespace {

// What a screen reader says for each control, and the key that does what the
// control does; the word, the counters and the mark follow the game
// (updateSpokenNames).
const ui::Spoken Spoken[] = {
    {"frmQuelp", "Quelp", "Zoek de klank en maak het juiste woord."},
    {"Line1", "onderrand van het speelveld"},
    {"Line2", "rechterrand van het speelveld"},
    {"shp1", "menubalk"},
    {"imgInfo", "Over ZENTIX", "toont de gebruiksovereenkomst, ook met de toets O", "O"},
    {"imgMuziek", "muziek aan of uit", "zet de achtergrondmuziek aan of uit, ook met de toets M", "M"},
    {"imgMuziek2", "achtergrondmuziek kiezen", "toont de keuze van de muziek, ook met de toets K", "K"},
    {"imgHelp", "uitleg", "opent een uitlegvenster, ook met de toets F1; Escape sluit het nieuwste", "F1"},
    {"imgInstellen", "instellingen", "aantal letters en geluiden, ook met de toets I", "I"},
    {"imgSluiten", "afsluiten", "stopt het spel, ook met Ctrl+Q", "Ctrl+Q"},
    {"Label2", "Zoek de klank en maak het juiste woord."},
    {"imgPijlL", "pijl naar links", "de klank ervoor, ook met de pijltjestoets naar links", "Left"},
    {"imgPijlR", "pijl naar rechts", "de klank erna, ook met de pijltjestoets naar rechts", "Right"},
    {"Label8", "Gebruik de twee pijlen."},
    {"lbl1", "je punten"},
    {"Label5", "oefening"},
    {"imgControle", "gezichtje van het laatste antwoord"},
    {"imgGoed", "blij gezichtje"},
    {"imgFout", "verdrietig gezichtje"},
    {"img01", "bloementekening", "een klik sluit de uitlegvensters"},
    {"cmdControleer", "Juist ?", nullptr, "Return"},
    {"fraInstellen2", "aantal letters"},
    {"opt1", "5 letters", "woorden van 5 letters, ook met de toets 5", "5"},
    {"opt2", "6 letters", "woorden van 6 letters, ook met de toets 6", "6"},
    {"opt3", "7 letters", "woorden van 7 letters, ook met de toets 7", "7"},
    {"fraInstellen3", "geluiden"},
    {"chkGeluid", "geluiden aan of uit"},
    {"cmdInstellen", "Sluiten", "sluit de instellingen en begint een nieuw spel"},
    {"fraMuziek", "Kies de muziek"},
    {"optMuziek(0)", "even dansen ?"},
    {"optMuziek(1)", "Iers deuntje 1"},
    {"optMuziek(2)", "kleine symfonie"},
    {"optMuziek(3)", "Iers deuntje 2"},
    {"optMuziek(4)", "piano-muziek"},
    {"optMuziek(6)", "regendansje"},
    {"optMuziek(5)", "Iers deuntje 3"},
    {"cmdMuziekKeuze", "O.K.", "speelt de gekozen muziek"},
};

// Keys are held back this long after the main screen appears, takes the
// keyboard back or shows a new word. A child of six to nine needs about 400
// to 500 ms to see a new screen and react at all (and longer to judge a
// word), while the second press of a hurried double press follows the first
// within 100 to 300 ms: so the pause holds back such a second press, meant
// for the screen before, and no key meant for this one.
constexpr int KeyPause = 500;

// ↑ and ↓ choose a tune from the first press. Qt's radio buttons choose the
// next one with an arrow only once one of them is chosen; before that the
// arrow only moved the keyboard, and "O.K." kept the old tune.
class ChooseOnFirstArrow final : public QObject
{
public:
    ChooseOnFirstArrow(QObject *parent, QList<QRadioButton *> options) : QObject(parent), m_options(std::move(options))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right)
            return false;
        for (QRadioButton *option : std::as_const(m_options))
            if (option->isChecked())
                return false;
        auto *from = qobject_cast<QWidget *>(watched);
        // Once Qt has moved the keyboard, the option that has it is chosen.
        QTimer::singleShot(0, this, [this, from] {
            for (QRadioButton *option : std::as_const(m_options))
                if (option->hasFocus() && option != from)
                    option->click();
        });
        return false;
    }

private:
    QList<QRadioButton *> m_options;
};

} // namespace

void frmQuelp::connectKeys()
{
    m_keys = new ui::KeyGuard(this, KeyPause);

    // ← and → are the two arrows and Enter is "Juist ?" wherever the keyboard
    // is on this screen, also on an option (whose selection Up and Down change),
    // but for a button that has the keyboard: Enter presses that one.
    // Enter, F1 and the letters do not repeat while held: one press, one act.
    const auto key = [this](QKeyCombination combination, bool repeats, auto handler) {
        auto *shortcut = new QShortcut(QKeySequence(combination), this);
        shortcut->setAutoRepeat(repeats);
        connect(shortcut, &QShortcut::activated, this, handler);
    };
    key(Qt::Key_Left, true, &frmQuelp::imgPijlL_Click);
    key(Qt::Key_Right, true, &frmQuelp::imgPijlR_Click);
    key(Qt::Key_Return, false, [this] { cmdControleer->click(); });
    key(Qt::Key_Enter, false, [this] { cmdControleer->click(); });
    key(Qt::Key_F1, false, &frmQuelp::imgHelp_Click);
    key(Qt::Key_Escape, false, [this] { emit newestHelpDismissed(); });
    // Alt+F4 reaches the game where the desktop has no close key of its own
    // (a Wayland compositor); Ctrl+Q, the desktops' key to quit a program, asks
    // the same where the window manager keeps Alt+F4 but will not close a
    // window without a close button.
    key(Qt::ALT | Qt::Key_F4, false, &frmQuelp::imgSluiten_Click);
    key(Qt::CTRL | Qt::Key_Q, false, &frmQuelp::imgSluiten_Click);

    // A letter for each icon the game is played with; the panels an icon
    // opens by key take the keyboard, so their options are chosen at once.
    key(Qt::Key_I, false, [this] {
        imgInstellen_Click();
        keyboardInto(fraInstellen2, {opt1, opt2, opt3});
    });
    key(Qt::Key_M, false, &frmQuelp::imgMuziek_Click);
    key(Qt::Key_K, false, [this] {
        if (!imgMuziek2->isEnabled())
            return;
        imgMuziek2_Click();
        keyboardInto(fraMuziek, QList<QRadioButton *>(optMuziek.begin(), optMuziek.end()));
    });
    key(Qt::Key_O, false, &frmQuelp::imgInfo_Click);
    // While the settings are shown, 5, 6 and 7 choose the number of letters.
    key(Qt::Key_5, false, [this] { chooseLetters(opt1); });
    key(Qt::Key_6, false, [this] { chooseLetters(opt2); });
    key(Qt::Key_7, false, [this] { chooseLetters(opt3); });

    // The panels' controls take the keyboard by Tab only: a click on them
    // leaves Space to "Juist ?".
    for (QWidget *control : std::initializer_list<QWidget *>{opt1, opt2, opt3, chkGeluid, cmdInstellen, cmdMuziekKeuze})
        control->setFocusPolicy(Qt::TabFocus);
    for (QRadioButton *option : optMuziek)
        option->setFocusPolicy(Qt::TabFocus);
    auto *choose = new ChooseOnFirstArrow(this, QList<QRadioButton *>(optMuziek.begin(), optMuziek.end()));
    for (QRadioButton *option : optMuziek)
        option->installEventFilter(choose);
}

void frmQuelp::orderControls()
{
    // Tab goes as the eye reads the screen: the arrows, "Juist ?", the music
    // chooser and the settings while they are shown, then the icons from left
    // to right. The keyboard starts on "Juist ?".
    QList<QWidget *> order{imgPijlL, imgPijlR, cmdControleer};
    for (int index : {0, 1, 2, 3, 4, 6, 5})
        order << optMuziek[static_cast<size_t>(index)];
    order << cmdMuziekKeuze << opt1 << opt2 << opt3 << chkGeluid << cmdInstellen << imgInfo << imgMuziek << imgMuziek2
          << imgHelp << imgInstellen << imgSluiten;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    cmdControleer->setFocus();
}

bool frmQuelp::keyboardOn(const QWidget *control) const
{
    return focusWidget() == control;
}

void frmQuelp::keyboardInto(QGroupBox *panel, const QList<QRadioButton *> &options)
{
    // The chosen option takes the keyboard, or the first one on screen.
    if (!panel->isVisible() || options.isEmpty())
        return;
    QRadioButton *target = options.first();
    for (QRadioButton *option : options)
        if (option->isChecked())
            target = option;
    target->setFocus(Qt::TabFocusReason);
}

void frmQuelp::chooseLetters(QRadioButton *option)
{
    if (!fraInstellen2->isVisible())
        return;
    const bool onLetters = fraInstellen2->isAncestorOf(focusWidget());
    option->setChecked(true);
    if (onLetters)
        option->setFocus(Qt::TabFocusReason);
}
void frmQuelp::keyPressEvent(QKeyEvent *event)
{
    // Space comes here when no control has taken it: on a control of a panel
    // it ticks, chooses or presses that control, on "Juist ?" it presses it.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            cmdControleer->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmQuelp::nameControls()
{
    ui::speak(this, Spoken);
    // The word is read as one: the slot stands for the three labels.
    ui::readAsOne(lblWoord2, {lblWoord1, lblWoord2, lblWoord3});
    updateSpokenNames();
}

namespace {

// A name or description changes, and so tells a screen reader, only when its text does.
void setName(QWidget *control, const QString &name)
{
    if (control->accessibleName() != name)
        control->setAccessibleName(name);
}

void setDescription(QWidget *control, const QString &description)
{
    if (control->accessibleDescription() != description)
        control->setAccessibleDescription(description);
}

} // namespace

void frmQuelp::updateSpokenNames()
{
    // Called once the whole game is on screen (showGame), so a step of an
    // arrow changes the word's name once, and a step that changes nothing
    // changes no name at all.
    // The word as it is shown ("trein", "tr- -n"), its parts apart as the description.
    const QString word = exercise::spokenWord(lblWoord1->caption(), lblWoord2->caption(), lblWoord3->caption());
    setName(lblWoord2, lblWoord1->caption() + lblWoord2->caption() + lblWoord3->caption());
    setDescription(lblWoord2, word);
    // The beginning and the ending keep names of their own, though a screen
    // reader meets them only in the word.
    setName(lblWoord1, exercise::spokenBeginning(lblWoord1->caption()));
    setName(lblWoord3, exercise::spokenEnding(lblWoord3->caption()));
    setDescription(cmdControleer, QStringLiteral("kijkt het woord na: ") + word +
                                      QStringLiteral(", ook met de toets Enter of spatie"));
    setName(lblScore, QStringLiteral("je punten: ") + lblScore->caption());
    setName(lblAantalOef, QStringLiteral("oefening: ") + lblAantalOef->caption());
}

void frmQuelp::announceStep(const QString &before, const QString &end)
{
    // The word as it now reads, "tr, ei, n"; at the end of the row the same
    // word after the end is named, so the child hears that nothing moved.
    const QString word = exercise::spokenWord(lblWoord1->caption(), lblWoord2->caption(), lblWoord3->caption());
    ui::announce(this, m_game.txtAntwoord() == before ? end + QStringLiteral(": ") + word : word);
}
