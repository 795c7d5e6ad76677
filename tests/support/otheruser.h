#pragma once

#include <QString>
#include <QStringList>

#include <sys/types.h>

class QProcess;

// Root may write any file whatever its mode or owner, so a case about another
// user's files runs a program as the unprivileged user nobody, through setpriv.

// True when this process can start programs as nobody (it runs as root).
bool canRunAsNobody();

// nobody's user id.
uid_t nobodyUid();

// Starts `program` as nobody, from a copy that nobody can reach (the build
// tree may lie in a folder closed to others).
void startAsNobody(QProcess &process, const QString &program, const QStringList &arguments);

// Runs the current test function and row again, in a copy of this test
// program, as nobody. True when that run passed; its output in `output`.
bool passesAsNobody(QString *output);

// Real user accounts for one test run: a class group and users in it, with
// names made unique by this process's id, removed again by the destructor and,
// should the test end early, at exit. Needs root and useradd.
class ClassAccounts
{
public:
    // `users` accounts, each with a group of its own and a member of the class group.
    explicit ClassAccounts(const QStringList &users);
    ~ClassAccounts();
    ClassAccounts(const ClassAccounts &) = delete;
    ClassAccounts &operator=(const ClassAccounts &) = delete;

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    QString group() const { return m_group; }
    gid_t groupId() const;
    // The account made for `user` (as passed in), and its ids.
    QString account(const QString &user) const;
    uid_t userId(const QString &user) const;
    gid_t ownGroupId(const QString &user) const;

private:
    QString m_group;
    QStringList m_accounts;
    bool m_valid = false;
    QString m_error;
};

// Starts `program` as `account` with its own group and its groups, from a
// copy that every user can reach.
void startAsUser(QProcess &process, const QString &account, const QString &program, const QStringList &arguments);
