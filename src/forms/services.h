#pragma once

#include "system/system.h"

#include <QString>

class QUrl;
class QWidget;

namespace ui {

// Modal message boxes with the information icon and Dutch buttons.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    // "OK" only; returns when the player has closed the box.
    virtual void information(QWidget *parent, const QString &title, const QString &text) = 0;
    // "Ja" and "Nee"; true for "Ja".
    virtual bool askYesNo(QWidget *parent, const QString &title, const QString &text) = 0;
};

// Hands a mailto: or web address to the user's own mail program or browser.
class Links
{
public:
    virtual ~Links() = default;
    virtual bool open(const QUrl &url) = 0;
};

// The moves between screens that one screen asks of the program.
class Screens
{
public:
    virtual ~Screens() = default;
    virtual void showMain() = 0;       // the one main screen, created the first time
    virtual void openAgreement() = 0;  // a new agreement screen
    virtual void openHelp() = 0;       // one more help window
    virtual void closeAllHelp() = 0;   // every help window still open
    virtual void closeNewestHelp() = 0; // the help window opened last that is still open
    virtual void showFarewell() = 0;   // the farewell screen, which ends the program
};

// What every screen receives: the seams to the desktop, and the seams to the
// system that the rules take on their own.
struct Services {
    MessageBoxes &messages;
    RandomSource &random;
    Folders &folders;
    Links &links;
    ProcessExit &exit;
    Screens &screens;
};

} // namespace ui
