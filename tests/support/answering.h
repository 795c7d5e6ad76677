#pragma once

#include "soundrow.h"
#include "windows.h"

#include "exercise/frmquelp.h"
#include "ui/widgets.h"

#include <QTest>

// Clicks the arrows of the main screen, as a child does, until the sound row
// shows `pair`.
inline void answerWith(frmQuelp &form, const QString &pair)
{
    const exercise::Spel &spel = form.spel();
    for (const bool right : arrowsTo(spel.KlankNr(), !spel.txtAntwoord().isEmpty(), pair))
        QTest::mouseClick(control<ui::Picture>(form, right ? "imgPijlR" : "imgPijlL"), Qt::LeftButton);
}

// Clicks the arrows to the word's own pair.
inline void answerRight(frmQuelp &form)
{
    answerWith(form, form.spel().txtKlank());
}
