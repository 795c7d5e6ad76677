#pragma once

#include <QString>

namespace media {

// The file of tune number 1 to 8 in the Geluid folder, with its leading
// slash ("/cooleys.mid"); an empty text for any other number.
QString tuneFile(int number);

} // namespace media
