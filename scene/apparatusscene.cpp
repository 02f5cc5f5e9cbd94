// SPDX-License-Identifier: MIT
#include "scene/apparatusscene.h"

#include "scene/engine.h"

#include <GL/gl.h>

ApparatusScene::ApparatusScene(Experiment& experiment)
  : diod(std::make_unique<Diod>(&experiment))
  , electron(std::make_unique<ElectronBunch>())
  , arrowB(std::make_unique<ArrowB>())
  , plane(std::make_unique<Plane>())
  , section(std::make_unique<Section>())
{
  electron->experiment = &experiment;
  arrowB->experiment = &experiment;
  section->experiment = &experiment;
}

void ApparatusScene::draw3D()
{
  if (displayFlags.showFloor)
    plane->draw();
  if (displayFlags.showTrack)
    electron->drawTrack();
  electron->draw();
  diod->draw();
  if (displayFlags.showArrowB)
    arrowB->draw();
}

void ApparatusScene::drawXoY()
{
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  electron->drawTrack();
  section->draw();
}
