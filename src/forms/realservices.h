#pragma once

#include "services.h"

namespace ui {

class QtMessageBoxes final : public MessageBoxes
{
public:
    void information(QWidget *parent, const QString &title, const QString &text) override;
    bool askYesNo(QWidget *parent, const QString &title, const QString &text) override;
};

class DesktopLinks final : public Links
{
public:
    bool open(const QUrl &url) override;
};

} // namespace ui
