#pragma once

#include "scoretabel.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace ui {
struct Services;
}

namespace scores {
class ScoreFile;
}

// The top-10 window. Created hidden by the main screen's first top-10 update
// (or by the exit sequence); its "Sluiten" leads on to the farewell screen.
// The list is drawn in its normal colours but takes no input.
class frmScores1 : public QDialog
{
    Q_OBJECT

public:
    frmScores1(ui::Services &services, const scores::ScoreFile &scoreFile, QWidget *parent = nullptr);
    ~frmScores1() override;

    // Fills the list from the score file into the window's own table.
    void VulScores();

    // Replaces the list by the ten lines of a table.
    void fillList(const scores::ScoreTabel &table);

    // Shows the window, not modal, centred on the screen.
    void showCentred();

    void cmdSluiten_Click();

signals:
    // "Sluiten": the farewell screen follows.
    void farewellAsked();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    QListWidget *lstScores = nullptr;
    QPushButton *cmdSluiten = nullptr;

    ui::Services &m_services;
    const scores::ScoreFile &m_scoreFile;
    scores::ScoreTabel m_table; // the window's own table, used only by VulScores
    bool m_closing = false;
    // Told of every focus change of the program while the window lives; the
    // focus moves again while its controls are destroyed.
    QMetaObject::Connection m_focusWatch;
};
