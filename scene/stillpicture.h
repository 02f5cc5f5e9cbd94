// SPDX-License-Identifier: MIT
#pragma once

#include "scene/bounds.h"

#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QOpenGLContext;
struct Camera;

// A 3D frame split by what moves. The software renderer spends most of a frame on the tube's
// triangles, which stay where they are while a run goes on; only the track and the electrons move.
struct FrameLayers
{
  // Everything the still pieces are drawn from apart from the camera.
  std::vector<double> key;
  // The still pieces that hide what lies behind them and come before the glass.
  std::function<void()> under;
  // The electron spheres, which move every frame; they set all the state they draw with.
  std::function<void()> spheres;
  // Around the spheres, in drawing units under the frame's matrices.
  Bounds sphereBounds;
  // The track only grows until it starts afresh, with a new generation (0: none shown), so a
  // kept picture keeps what it has drawn of it and adds the rest. It sets its own state too.
  std::uint64_t trackGeneration = 0;
  std::size_t trackVertices = 0;
  std::function<void(std::size_t first)> drawTrackFrom;
  std::function<Bounds(std::size_t first)> trackBoundsFrom;
  // The glass, which blends over whatever lies behind it, the electrons included.
  std::function<void()> glass;
  // Of the glass, what the moving pieces may cross: drawn again over them.
  std::function<void()> glassAcross;
  // Of the glass, what always lies in front of the moving pieces: kept as a layer of its own.
  std::function<void()> glassInFront;
  // While the spheres keep clear of the anode's wall its near side lies in front of them too,
  // and the layer in front takes it in: no glass is drawn again over them then.
  bool spheresClearOfAnode = false;
  std::function<void()> anodeNearSide;
  // Whether everything inside a box (drawing units) keeps clear of the anode's wall.
  std::function<bool(const Bounds&)> clearOfAnode;
  // Still pieces drawn after the glass, which hides them where it lies in front.
  std::function<void()> over;
};

// The still part of the 3D picture of one GL context, colour and depth, with the track so far,
// drawn off screen once (the track's new part added each frame) and copied into every frame,
// only where the spheres are and were and the track grew when the window still shows the frame
// before. The spheres are drawn over the copy, and over them (where they show, marked in the
// stencil buffer) the glass they may cross and the glass in front of them, the latter kept off
// screen as well. Drawn anew when anything it is made of changes, once that has stayed for a few
// frames; until then (a window just shown, a drag, a spin) frames are drawn whole.
class StillPicture
{
public:
  StillPicture() = default;
  StillPicture(const StillPicture&) = delete;
  StillPicture& operator=(const StillPicture&) = delete;
  ~StillPicture();

  // Serves the current context from now on.
  void attach();
  // Deletes the buffers while their context is current; otherwise they go with the context.
  void release();
  bool attached() const { return m_context != nullptr; }
  // Whether it holds buffers, which a frame drawn through it made.
  bool holdsBuffers() const { return m_framebuffer != 0; }
  // The next frame draws the still part anew (new texture bitmaps, say), and whole.
  void invalidate()
  {
    m_lastKey.clear();
    m_settledFrames = 0;
    m_keptKey.clear();
    m_shownFrame = false;
  }
  // The next frame is drawn whole (the window lost what it showed).
  void forgetShownFrame() { m_shownFrame = false; }
  // The part of the window the last frame drew, bottom row 0, when it was drawn through the
  // picture (then the rest still shows the frame before); none for a frame drawn whole. Once.
  std::optional<QRect> takeDamage();
  const std::optional<QRect>& damage() const { return m_damage; }
  // After a frame was shown: by a swap, which leaves nothing in the back buffer to build on, or
  // by copying the changed part to the window, which leaves the back buffer as it was.
  void presented(bool swapped);
  // Times the still part was drawn off screen (for tests: a run reuses it).
  int builds() const { return m_builds; }
  // Off: every frame is drawn whole, for comparing the pictures.
  static void setEnabled(bool on);

private:
  friend void drawFrameLayers(const FrameLayers&, const Camera&, StillPicture*);
  bool draw(const FrameLayers& layers, const Camera& camera);
  bool ensureBuffers(int width, int height);
  void deleteBuffers();
  void build(const FrameLayers& layers, const std::vector<double>& key, QRect viewport);
  void drawGlassLayer(QRect area, unsigned int layer) const;
  void addTrack(const FrameLayers& layers, std::size_t first, QRect area, bool clearOfAnode);

  QOpenGLContext* m_context = nullptr;
  unsigned int m_framebuffer = 0;
  unsigned int m_colour = 0;     // texture: the still picture
  unsigned int m_glassLayer = 0; // texture: the glass in front alone, premultiplied, with coverage
  unsigned int m_innerLayer = 0; // texture: the same with the anode's near side under it
  unsigned int m_depth = 0;
  int m_width = 0;
  int m_height = 0;
  bool m_depthAndStencil = false;      // one buffer, copied whole with the stencil cleared
  bool m_unusable = false;             // the GL refused the buffers or the copy
  std::vector<double> m_lastKey;       // what the previous frame's still part was drawn from
  int m_settledFrames = 0;             // frames since that last changed
  std::vector<double> m_keptKey;       // what the kept picture was drawn from
  std::uint64_t m_trackGeneration = 0; // of the track the picture holds
  std::size_t m_trackKept = 0;         // vertices of it drawn into the picture
  bool m_shownFrame = false;           // the back buffer holds the last frame, all of it
  QRect m_lastMoving;                  // where the moving pieces were in it
  QSize m_windowSize;                  // of the last frame drawn
  QSize m_swappedSize;                 // of the last frame swapped to the window
  std::optional<QRect> m_damage;
  int m_builds = 0;
};

// Draws a 3D frame's layers into the current context, seen through `camera` (whose matrices and
// viewport, from the window's corner, the GL has), in the order under, track, spheres, glass,
// over: through the view's still `picture` when it has one that is on and usable, otherwise
// whole.
void drawFrameLayers(const FrameLayers& layers, const Camera& camera, StillPicture* picture);
