// SPDX-License-Identifier: MIT
#pragma once

#include "scene/apparatusscene.h"
#include "scene/displaylists.h"
#include "scene/glcontext.h"
#include "scene/stillpicture.h"
#include "scene/textures.h"

#include <QImage>
#include <QPointer>
#include <QSize>

#include <memory>
#include <vector>

class Experiment;
class GLPanelWindow;

// Everything a frame of either view is drawn from, so that an unchanged picture is not drawn
// again: the camera, light and display records, the apparatus and its electrons, the size.
struct FrameInputs
{
  std::vector<float> records; // the shared records' values
  std::vector<double> model;  // parameters, run flag, electron positions, path length and ends
  QSize deviceSize;

  bool operator==(const FrameInputs&) const = default;
};

// One GL view of the apparatus and its renderer: its native window, the GL context on it, and
// what that context holds (textures, display lists, the kept picture, the scene with its
// batches fitted to this view), its projection and its frame. The 3D model and the XoY
// projection are two of these. It draws only; the frame loop advances the experiment.
class SceneView
{
public:
  enum class Kind
  {
    Model3D,
    ProjectionXoY
  };

  // `experiment` is what the frames draw and what the XoY projection takes Ra from; it must
  // outlive the view. The window is made here; a container may take it over.
  SceneView(Kind kind, Experiment* experiment);
  SceneView(const SceneView&) = delete;
  SceneView& operator=(const SceneView&) = delete;
  ~SceneView();

  Kind kind() const { return m_kind; }
  GLPanelWindow* window() const { return m_window; }
  const GLContextRecord& context() const { return m_context; }
  const TexturePair& textures() const { return m_textures; }
  const DisplayLists& displayLists() const { return m_lists; }
  // What a scene drawn into this view's context draws with.
  ViewResources resources() { return { &m_lists, &m_textures, &m_still }; }
  const StillPicture& stillPicture() const { return m_still; }
  // What the frames draw; none without an experiment.
  ApparatusScene* scene() const { return m_scene.get(); }
  // False when a texture bitmap could not be read and the plain picture stands in.
  bool texturesLoaded() const { return m_texturesLoaded; }

  // Gives the window its context, loads that context's textures and fixed state, starts its
  // display lists, and leaves the context current. Failures are reported (setGLErrorReporter);
  // false then.
  bool create();
  bool makeCurrent();
  // Viewport and projection for a drawing area of `size` logical pixels on a screen of
  // `ratio` device pixels to one (the XoY box follows Ra as it is now); makes the context
  // current.
  void resize(QSize size, qreal ratio);
  // One frame into the back buffer, not shown yet; the spin turns the model on by its step.
  void render();
  // Shows the back buffer, once the window is on screen; true when it went to the window.
  bool present();
  bool drawFrame()
  {
    render();
    return present();
  }
  // The same picture again without turning the spin on, and shown: for an expose, a resize or
  // a page switch.
  bool redraw();
  // The same picture again into the back buffer without the spin, not shown: for saving it as
  // it stands.
  void renderInPlace();
  // For a view not on screen: once the run's path has been cleared, what this view keeps of it
  // goes, rather than wait for the view's next frame.
  void releaseClearedTrack()
  {
    if (m_scene)
      m_scene->electron->releaseClearedTrack();
  }
  // Frames shown by copying only their changed part to the window, since the view was made.
  // True while the window is on screen: frames drawn otherwise are never seen.
  bool isExposed() const;
  // True when what the view shows has changed since its last frame, or a frame was asked for.
  bool needsFrame() const;
  // For a change the frame inputs do not hold (new texture bitmaps, say): the next tick draws.
  void requestFrame()
  {
    m_frameRequested = true;
    m_still.invalidate();
  }
  // One tick of the frame loop has passed, drawn or not. After a quarter of a second without a
  // frame the kept picture's buffers (several copies of the window) go, and the memory with
  // them: they serve a run, which draws every tick and builds them again.
  void countTick();
  // The back buffer as the window shows it, top row first: read after render(), before
  // present().
  QImage grab() const;
  // Deletes the textures, the display lists and the context; safe to call again.
  void release();
  // The same for a view left off screen for a while, while another view draws on: the context
  // that was current stays current, and the heap goes back to the system. create() makes it all
  // again.
  void releaseWhileHidden();

private:
  void applyProjection();
  FrameInputs currentInputs() const;
  QSize windowDeviceSize() const;

  Kind m_kind;
  Experiment* m_experiment;
  std::unique_ptr<ApparatusScene> m_scene;
  QPointer<GLPanelWindow> m_window;
  GLContextRecord m_context;
  TexturePair m_textures;
  DisplayLists m_lists;
  StillPicture m_still;
  bool m_texturesLoaded = false;
  QSize m_deviceSize;
  QSize m_sizeTaken;   // of the window, by the GL driver, as far as this view knows
  FrameInputs m_drawn; // what the last frame was drawn from
  bool m_frameRequested = true;
  int m_ticksWithoutFrame = 0;
};
