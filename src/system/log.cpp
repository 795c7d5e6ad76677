#include "log.h"

namespace ui {

Q_LOGGING_CATEGORY(quelpLog, "quelp")

} // namespace ui
