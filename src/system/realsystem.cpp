#include "realsystem.h"

#include <QCoreApplication>
#include <QDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace ui {

float unitFloat(quint32 bits)
{
    return static_cast<float>(bits >> 8) * (1.0f / 16777216.0f);
}

float ClockRandom::next()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    ++m_draws;
    std::seed_seq seed{static_cast<quint32>(now), static_cast<quint32>(static_cast<quint64>(now) >> 32),
                       static_cast<quint32>(steady), static_cast<quint32>(m_draws),
                       static_cast<quint32>(m_draws >> 32)};
    std::mt19937 generator(seed);
    return unitFloat(static_cast<quint32>(generator()));
}

QString ProcessFolders::applicationDir() const
{
    return QCoreApplication::applicationDirPath();
}

QString ProcessFolders::workingDir() const
{
    return QDir::currentPath();
}

QString ProcessFolders::userDataDir() const
{
    // A relative XDG_DATA_HOME is ignored, as the XDG rules say; without it the
    // folder lies in the home folder, and without an absolute home there is none
    // (Qt would answer a folder under the working folder or the file system's root).
    QString base = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(base)) {
        const QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home))
            return QString();
        base = home + QStringLiteral("/.local/share");
    }
    // Named as Qt names an application's data folder.
    for (const QString &name : {QCoreApplication::organizationName(), QCoreApplication::applicationName()}) {
        if (!name.isEmpty())
            base += QLatin1Char('/') + name;
    }
    return QDir::cleanPath(base);
}

QString ProcessFolders::userDataDirProblem() const
{
    if (!userDataDir().isEmpty())
        return QString();
    const QString home = qEnvironmentVariable("HOME");
    QString problem = home.isEmpty() ? QStringLiteral("HOME is niet ingesteld")
                                     : QStringLiteral("HOME is geen absoluut pad: \"%1\"").arg(home);
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty())
        problem += QStringLiteral(", en XDG_DATA_HOME telt niet, want het is geen absoluut pad: \"%1\"").arg(xdg);
    return problem;
}

void ImmediateExit::endNow()
{
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace ui
