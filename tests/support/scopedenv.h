#pragma once

#include <QByteArray>
#include <QList>

#include <utility>

// Sets environment variables for as long as it lives and then puts back what
// was there, also when a failing check leaves the test early. A null value
// unsets the variable.
class ScopedEnv
{
public:
    explicit ScopedEnv(const QList<std::pair<const char *, QByteArray>> &values)
    {
        for (const auto &[name, value] : values) {
            m_old.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            set(name, value);
        }
    }
    ~ScopedEnv()
    {
        for (auto old = m_old.crbegin(); old != m_old.crend(); ++old)
            set(old->name, old->wasSet ? old->value : QByteArray());
    }
    ScopedEnv(const char *name, const QByteArray &value) : ScopedEnv(QList{std::pair{name, value}}) {}
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    static void set(const char *name, const QByteArray &value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    struct Old {
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    QList<Old> m_old;
};
