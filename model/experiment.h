// SPDX-License-Identifier: MIT
#pragma once

#include "model/electron.h"

#include <memory>

// What draws the apparatus. The scene library supplies it; the model only knows that
// something draws a frame of each view after the model has advanced.
class ExperimentView
{
public:
  virtual ~ExperimentView() = default;
  virtual void draw3D() = 0;
  virtual void drawXoY() = 0;
};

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

  // One frame of each view: one step first while running, then the attached view draws.
  void draw3D();
  void drawXoY();

  // Hands the scene that draws this apparatus to the experiment, which keeps it.
  void setView(std::unique_ptr<ExperimentView> view);
  ExperimentView* view() const { return m_view.get(); }

  // Start and stop a run the way the Start and Stop commands do.
  void start(int electronCount);
  void stop();

private:
  void advance();

  std::unique_ptr<ExperimentView> m_view;
};
