#pragma once

#include "forms/layout.h"

#include <array>
#include <span>

namespace exercise {

// The main screen's window and its controls.
extern const ui::Form MainForm;
std::span<const ui::Control> mainLayout();

// Where the word's beginning stands, in twips from the left: it never moves,
// and the pair and the ending follow it.
inline constexpr double WordLeft = 1185;

// The tune number each music option stands for, by the option's index.
extern const std::array<const char *, 7> MusicOptionTags;

} // namespace exercise
