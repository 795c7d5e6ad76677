#pragma once

#include "soundrow.h"
#include "windows.h"

#include "exercise/frmquelp.h"
#include "forms/widgets.h"

#include <QTest>

// The text a label of the main screen shows.
inline QString caption(const frmQuelp &form, const QString &name)
{
    return control<ui::Label>(form, name)->caption();
}

// Clicks the arrows of the main screen, as a child does, until the sound row
// shows `pair`.
inline void answerWith(frmQuelp &form, const QString &pair)
{
    const exercise::Game &game = form.game();
    for (const bool right : arrowsTo(game.KlankNr(), !game.txtAntwoord().isEmpty(), pair))
        clickOn(form, right ? QStringLiteral("imgPijlR") : QStringLiteral("imgPijlL"));
}

// Clicks the arrows to the word's own pair.
inline void answerRight(frmQuelp &form)
{
    answerWith(form, form.game().txtKlank());
}
