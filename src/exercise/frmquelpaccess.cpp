#include "frmquelp.h"

#include "spoken.h"

#include "ui/accessible.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

namespace {

// What a screen reader says for each control; the word, the counters and the
// mark follow the game (updateSpokenNames).
const ui::Spoken Spoken[] = {
    {"frmQuelp", "Quelp", "Zoek de klank en maak het juiste woord."},
    {"Line1", "onderrand van het speelveld"},
    {"Line2", "rechterrand van het speelveld"},
    {"shp1", "menubalk"},
    {"imgInfo", "Over ZENTIX", "toont de gebruiksovereenkomst"},
    {"imgMuziek", "muziek aan of uit"},
    {"imgMuziek2", "achtergrondmuziek kiezen"},
    {"imgHelp", "uitleg", "opent een uitlegvenster, ook met de toets F1"},
    {"imgInstellen", "instellingen", "aantal letters en geluiden"},
    {"imgSluiten", "afsluiten", "stopt het spel"},
    {"Label2", "Zoek de klank en maak het juiste woord."},
    {"imgPijlL", "pijl naar links", "de klank ervoor, ook met de pijltjestoets naar links"},
    {"imgPijlR", "pijl naar rechts", "de klank erna, ook met de pijltjestoets naar rechts"},
    {"Label8", "Gebruik de twee pijlen."},
    {"lbl1", "je punten"},
    {"Label5", "oefening"},
    {"imgControle", "gezichtje van het laatste antwoord"},
    {"imgGoed", "blij gezichtje"},
    {"imgFout", "verdrietig gezichtje"},
    {"img01", "bloementekening", "een klik sluit de uitlegvensters"},
    {"cmdControleer", "Juist ?"},
    {"fraInstellen2", "aantal letters"},
    {"opt1", "5 letters"},
    {"opt2", "6 letters"},
    {"opt3", "7 letters"},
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

} // namespace

void frmQuelp::connectKeys()
{
    // ← and → are the two arrows and Enter is "Juist ?" wherever the keyboard
    // is on this screen, also on an option (whose selection Up and Down change).
    // Enter and F1 do not repeat while held: one press, one answer or window.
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
    // Alt+F4 reaches the game where the desktop has no close key of its own
    // (a Wayland compositor); Ctrl+Q, the desktops' key to quit a program, asks
    // the same where the window manager keeps Alt+F4 but will not close a
    // window without a close button.
    key(Qt::ALT | Qt::Key_F4, false, &frmQuelp::imgSluiten_Click);
    key(Qt::CTRL | Qt::Key_Q, false, &frmQuelp::imgSluiten_Click);

    // The panels' controls take the keyboard by Tab only: a click on them
    // leaves Space to "Juist ?".
    for (QWidget *control : std::initializer_list<QWidget *>{opt1, opt2, opt3, chkGeluid, cmdInstellen, cmdMuziekKeuze})
        control->setFocusPolicy(Qt::TabFocus);
    for (QRadioButton *option : optMuziek)
        option->setFocusPolicy(Qt::TabFocus);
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
    for (ui::Label *label : {lblWoord1, lblWoord2, lblWoord3, lblScore, lblAantalOef})
        connect(label, &ui::Label::captionChanged, this, &frmQuelp::updateSpokenNames);
    updateSpokenNames();
}

void frmQuelp::updateSpokenNames()
{
    const QString word = exercise::spokenWord(lblWoord1->caption(), lblWoord2->caption(), lblWoord3->caption());
    const QString wordDescription = QStringLiteral("het woord: ") + word;
    lblWoord1->setAccessibleName(exercise::spokenBeginning(lblWoord1->caption()));
    lblWoord2->setAccessibleName(exercise::spokenSlot(lblWoord2->caption()));
    lblWoord3->setAccessibleName(exercise::spokenEnding(lblWoord3->caption()));
    for (ui::Label *part : {lblWoord1, lblWoord2, lblWoord3})
        part->setAccessibleDescription(wordDescription);
    cmdControleer->setAccessibleDescription(QStringLiteral("kijkt het woord na: ") + word +
                                            QStringLiteral(", ook met de toets Enter of spatie"));
    lblScore->setAccessibleName(QStringLiteral("je punten: ") + lblScore->caption());
    lblAantalOef->setAccessibleName(QStringLiteral("oefening: ") + lblAantalOef->caption());
}
