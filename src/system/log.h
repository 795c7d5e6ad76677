#pragma once

#include <QLoggingCategory>

namespace ui {

// Every line the program writes to stderr goes through this category, named
// "quelp", so each one reads "quelp: ..." by Qt's own message pattern.
Q_DECLARE_LOGGING_CATEGORY(quelpLog)

} // namespace ui
