#include "overviewcommand.h"

#include "overview.h"
#include "recordfile.h"

#include "system/datafile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>
#include <sys/stat.h>

namespace practice {

namespace {

QString noFolder(const QString &why)
{
    return QStringLiteral("Er is geen map voor eigen gegevens%1, dus ook geen oefenoverzicht.\n")
        .arg(why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why));
}

QString notAFile(const QString &path, const char *what)
{
    return QStringLiteral("\"%1\" is geen gewoon bestand; het wordt niet %2.\n").arg(path, QString::fromUtf8(what));
}

} // namespace

QString recordProblem(const QString &path)
{
    struct stat info;
    if (path.isEmpty())
        return QString();
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ENOENT ? QString() : QStringLiteral("\"%1\" kan niet gelezen worden.").arg(path);
    if (!S_ISREG(info.st_mode))
        return notAFile(path, "gelezen").trimmed();
    QFile file;
    if (!ui::openDataFile(file, path, ui::SymLinks::Refuse))
        return QStringLiteral("\"%1\" kan niet gelezen worden.").arg(path);
    return QString();
}

int printOverview(const QString &userDataDir, const QString &whyNoFolder, QDate today, QTextStream &out)
{
    const QString path = recordPath(userDataDir);
    int status = 0;
    if (path.isEmpty()) {
        out << noFolder(whyNoFolder);
        status = 1;
    } else if (const QString problem = recordProblem(path); !problem.isEmpty()) {
        out << problem << '\n';
        status = 1;
    } else {
        out << overviewText(readRecordFile(path), path, today);
    }
    out.flush();
    return status;
}

int clearOverview(const QString &userDataDir, const QString &whyNoFolder, QTextStream &out)
{
    const QString path = recordPath(userDataDir);
    int status = 0;
    if (path.isEmpty()) {
        out << noFolder(whyNoFolder);
        status = 1;
    } else {
        switch (clearRecordFile(path)) {
        case Cleared::Done:
            out << QStringLiteral("Het oefenoverzicht is gewist. De antwoorden tot nu toe staan nog in de "
                                  "reservekopie \"%1\"; wist u nog een keer, dan verdwijnt ook die.\n")
                       .arg(backupPath(path));
            break;
        case Cleared::BackupRemoved:
            out << QStringLiteral("Er waren geen nieuwe antwoorden. De reservekopie \"%1\" is nu ook gewist.\n")
                       .arg(backupPath(path));
            break;
        case Cleared::Nothing:
            out << QStringLiteral("Er is geen oefenoverzicht om te wissen.\n");
            break;
        case Cleared::NotAFile:
            out << notAFile(path, "gewist");
            status = 1;
            break;
        case Cleared::Failed:
            out << QStringLiteral("Het oefenoverzicht \"%1\" kon niet gewist worden.\n").arg(path);
            status = 1;
            break;
        }
    }
    out.flush();
    return status;
}

} // namespace practice
