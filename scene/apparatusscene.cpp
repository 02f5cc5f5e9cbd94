// SPDX-License-Identifier: MIT
#include "scene/apparatusscene.h"

#include "scene/engine.h"
#include "scene/stillpicture.h"
#include "scene/textures.h"

#include <cmath>

#include <GL/gl.h>

// Assembles the apparatus picture from pieces that read one shared Experiment, which must outlive
// the scene. draw3D fits the electrons to the camera, then describes the frame as layers: a key
// for the still pieces, callbacks that draw each part, and tests for what lies clear of the anode.
// drawFrameLayers receives the whole description at the end. drawXoY is the flat view and draws
// the track and the section directly.
ApparatusScene::ApparatusScene(Experiment& experiment)
  : m_experiment(experiment)
  , diod(std::make_unique<Diod>(&experiment))
  , electron(std::make_unique<ElectronBunch>())
  , arrowB(std::make_unique<ArrowB>())
  , plane(std::make_unique<Plane>())
  , section(std::make_unique<Section>())
{
  // These three get the experiment only here, after construction, so the pointers must be set
  // before the first draw.
  electron->experiment = &experiment;
  arrowB->experiment = &experiment;
  section->experiment = &experiment;
}

void ApparatusScene::draw3D(const Camera& camera)
{
  // Comes before the sphere bounds and radius are read below, so both are taken after the fit to
  // this camera.
  electron->fitTo(camera);
  FrameLayers layers;
  // What the still pieces are made of and lit with, as the records handed it to the GL (the
  // light travels with the camera, so its position is the record's); the camera is added to it.
  layers.key = { double(displayFlags.showFloor),
                 double(displayFlags.showArrowB),
                 m_experiment.Ra,
                 m_experiment.Rc,
                 m_experiment.B,
                 double(m_resources.textures ? m_resources.textures->name(0) : 0),
                 double(m_resources.textures ? m_resources.textures->name(1) : 0),
                 double(displayFlags.fog) };
  // Five arrays of four values each, added to the eight above. A new setting that alters the still
  // pieces belongs in this key too.
  for (const float* light : { lightSettings.position,
                              lightSettings.ambient,
                              lightSettings.diffuse,
                              lightSettings.specular,
                              lightSettings.background })
    layers.key.insert(layers.key.end(), light, light + 4);
  // The callbacks only record what to draw; none of them runs before layers is handed over at the
  // end.
  layers.under = [this] {
    if (displayFlags.showFloor)
      plane->draw(m_resources);
    diod->catod->draw(m_resources);
    diod->base->draw(m_resources);
  };
  layers.spheres = [this] { electron->draw(m_resources); };
  layers.sphereBounds = electron->sphereBounds();
  if (displayFlags.showTrack) {
    // Brought up to date once per frame, before its generation and vertex count are read, so that
    // both describe the same track. With the track hidden, these fields keep their defaults.
    const TrackBatch& track = electron->updatedTrack();
    layers.trackGeneration = track.generation();
    layers.trackVertices = track.vertexCount();
    layers.drawTrackFrom = [this](std::size_t first) { electron->drawTrackFrom(first); };
    layers.trackBoundsFrom = [&track](std::size_t first) { return track.boundsFrom(first); };
  }
  layers.glass = [this] { diod->glassAnod->draw(m_resources); };
  // Electrons fly inside the bulb, and those that reach the anode sit across its wall.
  layers.glassAcross = [this] { diod->glassAnod->drawAnode(m_resources); };
  layers.glassInFront = [this] { diod->glassAnod->drawBulbNearSide(m_resources); };
  const Electron& bunch = *m_experiment.electron;
  // The factor 100 brings the model's lengths to the scene's scale. The sphere's radius is added
  // because its surface, not its centre, has to stay within the anode: a centre at 0.004 counts as
  // 0.4 plus the radius.
  layers.spheresClearOfAnode = diod->glassAnod->holdsWithin(
    100 * std::hypot(bunch.r[0].x, bunch.r[0].y) + electron->spheres().radius());
  layers.anodeNearSide = [this] { diod->glassAnod->drawAnodeNearSide(m_resources); };
  layers.clearOfAnode = [this](const Bounds& box) {
    // The box corner farthest from the axis decides, so the whole box lies within when that corner
    // does; z plays no part. A box with x from −0.3 to 0.4 and y from 0.1 to 0.3 gives hypot(0.4,
    // 0.3) = 0.5.
    const double x = std::max(std::abs(box.v[0]), std::abs(box.v[3]));
    const double y = std::max(std::abs(box.v[1]), std::abs(box.v[4]));
    return diod->glassAnod->holdsWithin(std::hypot(x, y));
  };
  layers.over = [this] {
    if (displayFlags.showArrowB)
      arrowB->draw(m_resources);
  };
  drawFrameLayers(layers, camera, m_resources.still);
}

void ApparatusScene::drawXoY(const Camera& camera)
{
  electron->fitTo(camera);
  section->fitTo(camera);
  // The flat view is drawn in plain colours; neither state is switched back on here, so a later
  // textured or blended drawing has to enable its own.
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  electron->drawTrack();
  section->draw(m_resources);
}
