#pragma once

#include "system.h"

#include <QtGlobal>

namespace ui {

// Reseeds from the clock before every draw; a draw counter is mixed into the
// seed, so a retry within the same clock tick still gives a new value.
class ClockRandom final : public RandomSource
{
public:
    float next() override;

private:
    quint64 m_draws = 0;
};

class ProcessFolders final : public Folders
{
public:
    QString applicationDir() const override;
    QString workingDir() const override;
    QString userDataDir() const override;
    QString userDataDirProblem() const override;
};

class ImmediateExit final : public ProcessExit
{
public:
    void endNow() override;
};

// 24 random bits as a float in [0, 1): every value is exact and 1 never comes.
float unitFloat(quint32 bits);

} // namespace ui
