// SPDX-License-Identifier: MIT
#pragma once

#include "scene/glcontext.h"
#include "scene/textures.h"

#include <QImage>

class ApparatusScene;
class Experiment;

// Light 0 and the background colour; the lighting controls write it.
struct LightSettings
{
  float ambient[4] = { 0.3f, 0.3f, 0.3f, 1.0f };
  float diffuse[4] = { 0.7f, 0.7f, 0.7f, 1.0f };
  float specular[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
  float position[4] = { 0.0f, 6.0f, 3.0f, 1.0f }; // w = 1: a point light
  float background[4] = { 1.0f, 1.0f, 1.0f, 1.0f };
};

// The camera of both views; the navigation input writes it.
struct ViewState
{
  float rotX = -80;
  float rotY = 0;
  float spinX = 0; // added to rotX after every 3D frame
  float spinY = 0;
  float offsetX = 0;
  float offsetY = -1.7f;
  float offsetZ = -10; // shared by both views
  float xoyOffsetX = 0;
  float xoyOffsetY = 0;
  float xoyScale = 1;
};

// What the 3D view shows; the display check boxes write it.
struct DisplayFlags
{
  bool showFloor = true;
  bool showArrowB = true;
  bool showTrack = true;
  bool showAxes = false;
  bool fog = false; // as setFog left the current context
};

extern LightSettings lightSettings;
extern ViewState viewState;
extern DisplayFlags displayFlags;

// Puts the three records back to their defaults.
void resetSharedRecords();

// Loads the current context's texture pair and sets its fixed GL state. False when a texture
// bitmap could not be read; the state is complete all the same.
bool initGL(TexturePair& textures);

// Viewport and projection of the current context; a height of 0 counts as 1.
void setProjection3D(int bottom, int width, int height);
// The square box spans 1.04 times the anode radius Ra of the experiment, as it is now.
void setProjectionXoY(int bottom, int width, int height, const Experiment& experiment);

// One frame of `scene` into the current context, which must be the view's own, with its
// viewport of `viewport` device pixels. Draws only: the frame loop advances the experiment. The
// caller swaps buffers.
bool renderView3D(ApparatusScene& scene, QSize viewport);
bool renderViewXoY(ApparatusScene& scene, QSize viewport);

// Hand the colours of lightSettings to the current context.
void applyBackground();
void applyLightAmbient();
void applyLightDiffuse();
void applyLightSpecular();

// Switches the fog of the current context.
void setFog(bool on);

// The back buffer of the current context (read after a frame, before the swap), top row first.
QImage grabFramebuffer(int width, int height);

// The GL renderer of the current context, as the driver names it (for benchmark reports).
QString rendererName();
