#include "tunes.h"

namespace media {

QString tuneFile(int number)
{
    switch (number) {
    case 1:
        return QStringLiteral("/wilucome.mid");
    case 2:
        return QStringLiteral("/ballet.mid");
    case 3:
        return QStringLiteral("/highreel.mid");
    case 4:
        return QStringLiteral("/furelise2.mid");
    case 5:
        return QStringLiteral("/duits.mid");
    case 6:
        return QStringLiteral("/singingrain.mid");
    case 7:
        return QStringLiteral("/pipeswed.mid");
    case 8:
        return QStringLiteral("/cooleys.mid");
    default:
        return {};
    }
}

} // namespace media
