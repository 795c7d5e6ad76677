#pragma once

#include <QByteArray>
#include <QDir>
#include <QSize>
#include <QTemporaryFile>
#include <QtGlobal>

#include <memory>

// Qt's offscreen platform, on which the tests draw, has one screen of
// 800 x 600: smaller than the main screen at factor 1, so a factor above 1
// would be lowered to fit it. Called before the application object exists,
// this gives the platform one screen of `size` instead, through the
// configuration file it reads as it starts; the file lives as long as the
// object returned. Other platforms keep their screens (nothing is returned).
inline std::unique_ptr<QTemporaryFile> useLargeOffscreenScreen(QSize size)
{
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return nullptr;
    auto file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/quelp-screen-XXXXXX.json"));
    if (!file->open())
        qFatal("cannot write the offscreen screen's configuration in %s", qPrintable(QDir::tempPath()));
    file->write(QStringLiteral(R"({"screens": [{"name": "quelp", "x": 0, "y": 0, "width": %1, "height": %2,)"
                               R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(size.width())
                    .arg(size.height())
                    .toUtf8());
    file->flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(file->fileName()));
    return file;
}
