#pragma once

#include "ui/layout.h"

#include <array>
#include <span>

namespace exercise {

// The main screen's window and its controls.
extern const ui::Form MainForm;
std::span<const ui::Control> mainLayout();

// The tune number each music option stands for, by the option's index.
extern const std::array<const char *, 7> MusicOptionTags;

} // namespace exercise
