#include "controleer.h"

#include "exercise/woordlijst.h"
#include "system/datafile.h"
#include "system/system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The faults shown of one list: a screenful; more only scroll the first out of sight.
constexpr qsizetype MaxShownFaults = 20;

QString counted(qsizetype n, const char *one, const char *more)
{
    return QString::number(n) + QLatin1Char(' ') + QString::fromLatin1(n == 1 ? one : more);
}

// Keeps `bytes` under the first free name of .bak, .bak.1, .bak.2, ... beside
// the list, with the list's mode, owner and group (`list`). A name that is
// taken, by a file or a link (one to nothing too), is passed by and never
// written through. Returns the name used, or an empty string when no backup
// could be made.
QString keepBackup(const QString &path, const QByteArray &bytes, const struct stat &list)
{
    for (int n = 0; n < 1000; ++n) {
        const QString name =
            path + QStringLiteral(".bak") + (n == 0 ? QString() : QLatin1Char('.') + QString::number(n));
        switch (ui::createDataFile(name, bytes, list.st_mode & 0666)) {
        case ui::Created::Yes:
            // Root mends as the owner would: the backup is the owner's, not root's.
            if (::geteuid() == 0 && ::lchown(QFile::encodeName(name).constData(), list.st_uid, list.st_gid) != 0) {
                QFile::remove(name);
                return QString();
            }
            return name;
        case ui::Created::Taken:
            continue;
        case ui::Created::Failed:
            return QString();
        }
    }
    return QString();
}

// Why a mended list is not written, or an empty string when it can be.
QString whyNotMended(const QString &path, const QByteArray &mended)
{
    if (mended.size() > exercise::MaxListBytes)
        return QStringLiteral("de verbeterde lijst zou groter worden dan %1 bytes, en zo groot is geen "
                              "woordenlijst")
            .arg(exercise::MaxListBytes);
    // A list without write for its owner is left alone, also by root, who
    // could write it anyway.
    struct stat info;
    if (!ui::canSaveAt(path) || (::lstat(QFile::encodeName(path).constData(), &info) == 0 && !(info.st_mode & S_IWUSR)))
        return QStringLiteral("de lijst mag niet veranderd worden (het bestand of de map is alleen te lezen)");
    return QString();
}

// Writes the mended list `name` (at `path`) in place of the one read, after a
// backup of it, and says what came of it. Returns the check of what the list now holds.
exercise::ListCheck writeMended(const QString &name, const QString &path, bool link, const QByteArray &bytes,
                                const QByteArray &mended, const exercise::ListCheck &check,
                                const exercise::Level &level, QTextStream &out)
{
    const QString why = link ? QStringLiteral("de lijst is een koppeling (symbolische link), en quelp "
                                              "verandert niets achter een koppeling")
                             : whyNotMended(path, mended);
    if (!why.isEmpty()) {
        out << name << QStringLiteral(": ") << why << QStringLiteral("; de lijst is niet veranderd.\n");
        return check;
    }
    struct stat list {};
    list.st_mode = 0600;
    list.st_uid = ::geteuid();
    list.st_gid = ::getegid();
    ::lstat(QFile::encodeName(path).constData(), &list);
    const QString backup = keepBackup(path, bytes, list);
    if (backup.isEmpty()) {
        out << name << QStringLiteral(": er kan geen reservekopie gemaakt worden; de lijst is niet veranderd.\n");
        return check;
    }
    if (!ui::saveDataFile(path, mended)) {
        QFile::remove(backup);
        out << name << QStringLiteral(": de verbeterde lijst kan niet bewaard worden; de lijst is niet veranderd.\n");
        return check;
    }
    const exercise::ListCheck after = exercise::checkWordList(mended, level);
    out << name
        << QStringLiteral(": %1 van %2 verbeterd; het oude bestand is bewaard als %3.\n")
               .arg(check.problems.size() - after.problems.size())
               .arg(counted(check.problems.size(), "fout", "fouten"), QFileInfo(backup).fileName());
    return after;
}

// Shows the faults of one list (a screenful of them) and its notes.
void report(const QString &name, const exercise::ListCheck &check, const exercise::Level &level, QTextStream &out)
{
    for (qsizetype i = 0; i < std::min(check.problems.size(), MaxShownFaults); ++i)
        out << exercise::problemText(name, check.problems[i]) << '\n';
    if (check.problems.size() > MaxShownFaults)
        out << name
            << (check.problems.size() - MaxShownFaults == 1
                    ? QStringLiteral(": en nog 1 fout, die hier niet getoond wordt.\n")
                    : QStringLiteral(": en nog %1 fouten, die hier niet getoond worden.\n")
                          .arg(check.problems.size() - MaxShownFaults));
    if (check.problems.isEmpty())
        out << name << QStringLiteral(": %1, in orde.\n").arg(counted(check.lines, "regel", "regels"));
    // A short list is played by repeating its words: a note, not a fault.
    if (check.shortList)
        out << name << QStringLiteral(": let op, ") << exercise::shortListText(check.lines, level) << ".\n";
    if (check.unusedLines > 0)
        out << name
            << QStringLiteral(": let op, het spel kiest alleen uit regel 1 tot en met %1; %2 nooit gebruikt.\n")
                   .arg(level.AantalWoorden)
                   .arg(check.unusedLines == 1 ? QStringLiteral("de regel daarna wordt")
                                               : QStringLiteral("de %1 regels daarna worden").arg(check.unusedLines));
}

} // namespace

QString wordListFolderText(const ui::Folders &folders, const QString &folder)
{
    const auto data = [](const QString &base) {
        return QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(base + QStringLiteral("/Data")));
    };
    if (folder != folders.applicationDir())
        return QStringLiteral("Quelp speelt met de woordenlijsten in %1.").arg(data(folder));
    QString text =
        QStringLiteral("Quelp speelt met de woordenlijsten die bij het spel horen, in %1.").arg(data(folder));
    if (!folders.userDataDir().isEmpty())
        text += QStringLiteral(" Eigen lijsten zet u in %1.").arg(data(folders.userDataDir()));
    return text;
}

int checkWordLists(const QString &folder, bool mend, QTextStream &out)
{
    int faults = 0;
    int mendable = 0;
    for (int option = 1; option <= 3; ++option) {
        const exercise::Level level = exercise::levelFor(option);
        const QString name = QString::fromLatin1(level.file);
        const QString path = folder + QLatin1Char('/') + name;
        // What a mending killed halfway left; only the program's own temporaries.
        if (mend)
            ui::removeStaleSaves(path, std::chrono::minutes(1));
        // A link is followed, as the game follows it: the list it plays is
        // checked. Mending never writes through one: that would change a file
        // elsewhere, perhaps another user's.
        const bool link = QFileInfo(path).isSymLink();
        const ui::DataFile read = ui::readDataFile(path, exercise::MaxListBytes, ui::SymLinks::Follow);
        if (!read.read) {
            out << exercise::problemText(name, exercise::fileProblem(read.why)) << '\n';
            ++faults;
            continue;
        }

        exercise::ListCheck check = exercise::checkWordList(read.bytes, level);
        const bool anyMendable = std::any_of(check.problems.begin(), check.problems.end(),
                                             [](const exercise::ListProblem &p) { return p.mendable; });
        const QByteArray mended = mend && anyMendable ? exercise::mendWordList(read.bytes, level) : read.bytes;
        if (mended != read.bytes)
            check = writeMended(name, path, link, read.bytes, mended, check, level, out);
        report(name, check, level, out);
        faults += int(check.problems.size());
        mendable += int(std::count_if(check.problems.begin(), check.problems.end(),
                                      [](const exercise::ListProblem &p) { return p.mendable; }));
    }

    if (faults == 0)
        out << QStringLiteral("De drie woordenlijsten zijn in orde.\n");
    else if (mendable > 0)
        out << QStringLiteral("%1 gevonden; %2 daarvan kan quelp --herstel verbeteren.\n")
                   .arg(counted(faults, "fout", "fouten"))
                   .arg(mendable);
    else
        out << QStringLiteral("%1 gevonden.\n").arg(counted(faults, "fout", "fouten"));
    out.flush();
    return faults == 0 ? 0 : 1;
}
