// SPDX-License-Identifier: MIT
#include "model/experiment.h"

// Owns the electron and gates its steps by a run flag that start() sets and stop() clears.
Experiment::Experiment()
  : electron(std::make_unique<Electron>())
{
  // The electron keeps this address, so the object must stay where it was built.
  electron->experiment = this;
}

void Experiment::advance()
{
  if (running)
    electron->step();
}

void Experiment::start(int electronCount)
{
  electron->reset(electronCount);
  running = true;
  electron->clearTrajectory();
}

void Experiment::stop()
{
  running = false;
}
