// SPDX-License-Identifier: MIT
#pragma once

#include "model/experiment.h"
#include "scene/objects.h"

#include <memory>

// Everything that draws the apparatus of one Experiment. Hand it to the experiment with
// experiment.setView(std::make_unique<ApparatusScene>(experiment)); the experiment takes its
// step first and then calls draw3D or drawXoY here.
class ApparatusScene : public ExperimentView
{
  Experiment& m_experiment;

public:
  std::unique_ptr<Diod> diod;
  std::unique_ptr<ElectronBunch> electron;
  std::unique_ptr<ArrowB> arrowB;
  std::unique_ptr<Plane> plane;
  std::unique_ptr<Section> section;

  explicit ApparatusScene(Experiment& experiment);

  // Floor, cathode, base, then trajectory and spheres, then glass and indicator, as the display
  // flags allow; the still ones through the context's still picture when it keeps one.
  void draw3D() override;
  // Texturing and blending off, then the trajectory and the section.
  void drawXoY() override;
};
