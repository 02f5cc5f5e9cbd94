// SPDX-License-Identifier: MIT
#pragma once

#include "model/electron.h"

#include <memory>

// The apparatus: the four parameters, the run flag and the electron.
class Experiment
{
public:
  double Ua = 1.131; // V
  double Ra = 0.006; // m
  double Rc = 0.003; // m
  double B = 0.0016; // T, along +z; may be negative
  std::unique_ptr<Electron> electron;
  bool running = false;

  Experiment();
  Experiment(const Experiment&) = delete;
  Experiment& operator=(const Experiment&) = delete;

  // One step of the electrons while running, nothing otherwise: the frame loop calls it once
  // per frame it draws, before drawing.
  void advance();

  // Start and stop a run the way the Start and Stop commands do.
  void start(int electronCount);
  void stop();
};
