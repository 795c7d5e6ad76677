#pragma once

#include "services.h"

namespace ui {

class QtMessageBoxes final : public MessageBoxes
{
public:
    QtMessageBoxes();
    // Boxes without a frame, their title as their first line and their text
    // below it: through Wayland, where a framed box could be minimised for good.
    bool titleInside = false;

    void information(QWidget *parent, const QString &title, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &title, const QString &text) override;
};

class DesktopLinks final : public Links
{
public:
    bool open(const QUrl &url) override;
};

} // namespace ui
