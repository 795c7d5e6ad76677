#include "otheruser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

bool canRunAsNobody()
{
    return ::geteuid() == 0 && ::getpwnam("nobody") != nullptr;
}

uid_t nobodyUid()
{
    const struct passwd *nobody = ::getpwnam("nobody");
    return nobody ? nobody->pw_uid : uid_t(65534);
}

void startAsNobody(QProcess &process, const QString &program, const QStringList &arguments)
{
    static QTemporaryDir copies(QDir::tempPath() + QStringLiteral("/quelp-asuser-XXXXXX"));
    static QHash<QString, QString> copied;
    QString &copy = copied[program];
    if (copy.isEmpty()) {
        ::chmod(QFile::encodeName(copies.path()).constData(), 0755);
        copy = copies.filePath(QFileInfo(program).fileName());
        QFile::remove(copy);
        if (!QFile::copy(program, copy))
            qFatal("cannot copy %s for nobody", qPrintable(program));
        ::chmod(QFile::encodeName(copy).constData(), 0755);
    }
    process.setWorkingDirectory(QDir::tempPath());
    process.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=nobody"),
                                                         QStringLiteral("--regid=nogroup"),
                                                         QStringLiteral("--clear-groups"), copy} +
                                                 arguments);
}

bool passesAsNobody(QString *output)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    startAsNobody(child, QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char(':') +
                   QString::fromLatin1(QTest::currentDataTag())});
    const bool ended = child.waitForFinished(60000);
    *output = QString::fromLocal8Bit(child.readAll());
    return ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}
