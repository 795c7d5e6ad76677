/*
 * Runs programs under another user id and makes temporary accounts to run them as. Programs start
 * through setpriv, from a copy that other users can execute and that is kept per program path.
 * Accounts and groups are made with the system's own tools and noted in two process-wide lists;
 * the destructor of ClassAccounts takes its entries off again, and an exit handler removes what is
 * still listed.
 */
#include "otheruser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QCoreApplication>
#include <QTest>

#include <cstdlib>
#include <grp.h>
#include <mutex>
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

namespace {

// A copy of `program` in a folder that every user can reach.
QString reachableCopy(const QString &program)
{
    // One folder serves the whole process and goes when this static object does. QTemporaryDir
    // opens it to its owner alone, hence the chmod to 0755.
    static QTemporaryDir copies(QDir::tempPath() + QStringLiteral("/quelp-asuser-XXXXXX"));
    static QHash<QString, QString> copied;
    QString &copy = copied[program];
    if (copy.isEmpty()) {
        ::chmod(QFile::encodeName(copies.path()).constData(), 0755);
        copy = copies.filePath(QFileInfo(program).fileName());
        // QFile::copy does not overwrite, so an existing file of that name has to go first.
        QFile::remove(copy);
        if (!QFile::copy(program, copy))
            qFatal("cannot copy %s for nobody", qPrintable(program));
        ::chmod(QFile::encodeName(copy).constData(), 0755);
    }
    return copy;
}

// Every account and group made by a ClassAccounts of this process, for the
// removal at exit should a test end without its destructor.
// Kept until the process ends: the exit handler that removes the accounts
// runs after the static objects are gone.
QStringList &madeAccounts()
{
    static auto *accounts = new QStringList;
    return *accounts;
}

QStringList &madeGroups()
{
    static auto *groups = new QStringList;
    return *groups;
}

// True only for a normal exit with code 0 within 30 seconds; a tool that cannot be started gives
// false too. Merged channels bring its stderr into `error`.
bool run(const QString &program, const QStringList &arguments, QString *error = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ok =
        process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!ok && error)
        *error = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") +
                 QString::fromLocal8Bit(process.readAll()).trimmed();
    return ok;
}

void removeAccount(const QString &account)
{
    run(QStringLiteral("userdel"), {account});
    run(QStringLiteral("groupdel"), {account}); // its own group, should userdel leave it
}

void removeAllAtExit()
{
    for (const QString &account : madeAccounts())
        removeAccount(account);
    for (const QString &group : madeGroups())
        run(QStringLiteral("groupdel"), {group});
}

} // namespace

ClassAccounts::ClassAccounts(const QStringList &users)
{
    static std::once_flag atExit;
    std::call_once(atExit, [] { std::atexit(removeAllAtExit); });
    const QString suffix = QString::number(::getpid());
    m_group = QStringLiteral("qklas") + suffix;
    if (!run(QStringLiteral("groupadd"), {m_group}, &m_error))
        return;
    // Noted as soon as it exists, so that the group is still cleaned up when a useradd further on
    // fails.
    madeGroups() << m_group;
    for (const QString &user : users) {
        const QString account = user + suffix;
        if (!run(QStringLiteral("useradd"),
                 {QStringLiteral("--no-create-home"), QStringLiteral("--user-group"), QStringLiteral("--groups"),
                  m_group, QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"), account},
                 &m_error))
            return;
        m_accounts << account;
        madeAccounts() << account;
    }
    m_valid = true;
}

ClassAccounts::~ClassAccounts()
{
    for (const QString &account : std::as_const(m_accounts)) {
        removeAccount(account);
        madeAccounts().removeAll(account);
    }
    // m_group is filled in before groupadd runs, so the name alone does not prove that the group
    // was made here; the list does. A group that groupadd refused because it already existed is
    // left alone.
    if (!m_group.isEmpty() && madeGroups().contains(m_group)) {
        run(QStringLiteral("groupdel"), {m_group});
        madeGroups().removeAll(m_group);
    }
}

// gid_t(-1) means that there is no such group. chown reads that value as "leave unchanged", so
// check isValid() before passing it on.
gid_t ClassAccounts::groupId() const
{
    const struct group *entry = ::getgrnam(m_group.toLocal8Bit().constData());
    return entry ? entry->gr_gid : gid_t(-1);
}

QString ClassAccounts::account(const QString &user) const
{
    return user + QString::number(::getpid());
}

uid_t ClassAccounts::userId(const QString &user) const
{
    const struct passwd *entry = ::getpwnam(account(user).toLocal8Bit().constData());
    return entry ? entry->pw_uid : uid_t(-1);
}

gid_t ClassAccounts::ownGroupId(const QString &user) const
{
    const struct passwd *entry = ::getpwnam(account(user).toLocal8Bit().constData());
    return entry ? entry->pw_gid : gid_t(-1);
}

// setpriv switches the ids and then becomes the copy, so `process` follows the program itself.
// --init-groups loads the account's groups, the class group among them; --regid can take the
// account's name because useradd made a group of that name.
void startAsUser(QProcess &process, const QString &account, const QString &program, const QStringList &arguments)
{
    const QString copy = reachableCopy(program);
    process.setWorkingDirectory(QDir::tempPath());
    process.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--reuid=") + account, QStringLiteral("--regid=") + account,
                              QStringLiteral("--init-groups"), copy} +
                      arguments);
}

// --clear-groups drops root's supplementary groups, which could otherwise still open files to the
// child.
void startAsNobody(QProcess &process, const QString &program, const QStringList &arguments)
{
    const QString copy = reachableCopy(program);
    process.setWorkingDirectory(QDir::tempPath());
    process.start(QStringLiteral("setpriv"),
                  QStringList{QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                              QStringLiteral("--clear-groups"), copy} +
                      arguments);
}

bool passesAsNobody(QString *output)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Qt Test takes `function:row` as an argument, so the child repeats this one row and not the
    // whole program.
    startAsNobody(child, QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(QTest::currentTestFunction()) + QLatin1Char(':') +
                   QString::fromLatin1(QTest::currentDataTag())});
    const bool ended = child.waitForFinished(60000);
    *output = QString::fromLocal8Bit(child.readAll());
    return ended && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}
