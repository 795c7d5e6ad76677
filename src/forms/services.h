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

// What every screen receives: the seams to the desktop, and the seams to the
// system that the rules take on their own. The moves from one screen to the
// next are the screens' signals, which the program connects.
struct Services {
    MessageBoxes &messages;
    RandomSource &random;
    Folders &folders;
    Links &links;
    ProcessExit &exit;
};

} // namespace ui
