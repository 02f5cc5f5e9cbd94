// SPDX-License-Identifier: MIT
#pragma once

#include "model/experiment.h"
#include "scene/camera.h"
#include "scene/objects.h"

#include <memory>

// Everything that draws the apparatus of one Experiment into one view: the pieces read the
// model at every draw, and the batches they keep are fitted to that view's pixels. Drawing only
// draws; the frame loop advances the experiment.
class ApparatusScene
{
  Experiment& m_experiment;
  ViewResources m_resources;

public:
  std::unique_ptr<Diod> diod;
  std::unique_ptr<ElectronBunch> electron;
  std::unique_ptr<ArrowB> arrowB;
  std::unique_ptr<Plane> plane;
  std::unique_ptr<Section> section;

  explicit ApparatusScene(Experiment& experiment);

  // What the view this scene draws into keeps in its context, from its renderer; without it the
  // pieces draw straight away, untextured, and frames are drawn whole.
  void setResources(const ViewResources& resources) { m_resources = resources; }

  // Floor, cathode, base, then trajectory and spheres, then glass and indicator, as the display
  // flags allow, seen through `camera`, whose matrices and viewport the GL has; the still ones
  // through the view's still picture when it keeps one.
  void draw3D(const Camera& camera);
  // Texturing and blending off, then the trajectory and the section.
  void drawXoY(const Camera& camera);

  const Experiment& experiment() const { return m_experiment; }
};
