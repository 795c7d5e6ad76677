#pragma once

#include <QString>

namespace ui {

// The seams to the system that the rules need, without any screen: chance,
// the folders and the end of the process.

// Every draw reseeds from the clock and returns a uniform value in [0, 1).
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
};

// The program's own folder (help text, top-10, pictures, feedback sounds), the
// current working directory, read at every use, and the user's own data
// folder, for a top-10 that cannot live beside the program (empty when the
// user has none, and then userDataDirProblem() says why). Word lists and tunes
// are looked for in these (ownFolders).
class Folders
{
public:
    virtual ~Folders() = default;
    virtual QString applicationDir() const = 0;
    virtual QString workingDir() const = 0;
    virtual QString userDataDir() const = 0;
    virtual QString userDataDirProblem() const = 0;
};

// Ends the process at once: no window gets a closing notice.
class ProcessExit
{
public:
    virtual ~ProcessExit() = default;
    virtual void endNow() = 0;
};

} // namespace ui
