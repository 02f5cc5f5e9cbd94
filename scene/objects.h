// SPDX-License-Identifier: MIT
#pragma once

#include "scene/batches.h"
#include "scene/displaylists.h"

#include <array>
#include <memory>

class Experiment;
class GLUquadric;
class StillPicture;
class TexturePair;
struct Camera;

// What the renderer of one view keeps in its GL context and hands to each draw: the display
// lists the pieces are compiled into, the texture pair they bind, and the kept still picture its
// 3D frames are drawn over. Without them (`{}`) a piece draws straight away, untextured, and a
// frame is drawn whole.
struct ViewResources
{
  DisplayLists* lists = nullptr;
  const TexturePair* textures = nullptr;
  StillPicture* still = nullptr;
};

// Surface properties handed to the GL lighting: 17 floats in this order.
struct Material
{
  float ambient[4];
  float diffuse[4];
  float specular[4];
  float emission[4];
  float shininess; // the GL gets it truncated to an integer
};

using Color4 = std::array<float, 4>;

Material makeMaterial(const Color4& ambient,
                      const Color4& diffuse,
                      const Color4& specular,
                      const Color4& emission,
                      float shininess);

// Front and back faces: specular, ambient, diffuse, emission, then the shininess as an integer.
void applyMaterial(const Material& material);

// The one GLU quadric every piece draws with: smooth normals, texture coordinates generated.
// Needs no GL context; create it once at program start. quadric() creates it if nobody has.
void createQuadric();
GLUquadric* quadric();

// Keeps z >= 3 of the frame in which it is handed to the GL (the upper half of the dome).
extern const double domeClipPlane[4];

// One wire arrow glyph along +x in the current colour (a line list of seven segments).
void drawAxisArrow();

// A drawable piece of the apparatus: geometry and material. Draws into the current context with
// what the view keeps there, and leaves the modelview matrix as it found it.
class Object
{
public:
  Material material{};

  Object();
  virtual ~Object() = default;
  virtual void draw(const ViewResources& view) = 0;

protected:
  // Through the view's display list for `piece`, compiled again when `key` changes.
  static void drawCached(const ViewResources& view,
                         DisplayLists::Piece piece,
                         const std::vector<double>& key,
                         const std::function<void()>& draw);
  // The name of the view's texture `which` (0 glass, 1 base); 0 without one.
  static unsigned int texture(const ViewResources& view, int which);
};

class Catod : public Object
{
public:
  Experiment* experiment = nullptr;

  Catod();
  void draw(const ViewResources& view) override;
};

class GlassAnod : public Object
{
public:
  double bulbRadius = 1.0;
  Experiment* experiment = nullptr;

  GlassAnod();
  // The far (inner) surfaces, then the near ones over them.
  void draw(const ViewResources& view) override;
  // The anode alone, far surfaces then near ones: electrons may cross its wall.
  void drawAnode(const ViewResources& view);
  // The side of the anode that faces the eye: nearer than anything well inside it.
  void drawAnodeNearSide(const ViewResources& view);
  // Whether a figure reaching `radius` from the axis (drawing units) stays inside the anode.
  bool holdsWithin(double radius) const;
  // The side of the bulb and its dome that faces the eye: nearer than anything inside.
  void drawBulbNearSide(const ViewResources& view);

private:
  void drawCachedGlass(const ViewResources& view,
                       DisplayLists::Piece piece,
                       const std::vector<double>& key,
                       const std::function<void()>& shapes);
};

class Base : public Object
{
public:
  double radius = 1.2;
  double footOffset = 1.0;
  Experiment* experiment = nullptr;

  Base();
  void draw(const ViewResources& view) override;

private:
  void drawShapes() const;
};

class Plane : public Object
{
public:
  Plane();
  void draw(const ViewResources& view) override;
};

// The cut through the tube at z = 0 and the marker of electron 0, for the XoY view.
class Section : public Object
{
public:
  Experiment* experiment = nullptr;
  Material markerMaterial{};

  Section();
  // The discs with the detail fitted to the view last given (the finest before any).
  void draw(const ViewResources& view) override;
  // Fits the discs' slices and loops to the pixels they cover in `camera`'s view.
  void fitTo(const Camera& camera);

  // Slices and loops of a flat disc (or ring) between `inner` and `outer` drawing units from
  // its centre at `resolution` drawing units per pixel: 128 slices, and rings a few pixels
  // apart, so that the lighting, worked out at the vertices, shades it as the finest disc does;
  // 128 loops when the resolution is not known.
  struct Detail
  {
    int slices = 128;
    int loops = 128;
  };
  static Detail detailFor(double inner, double outer, double resolution);
  // Off: always the finest discs, for comparing the pictures.
  static void setFittingToSize(bool on);

private:
  double m_resolution = 0;
};

// The induction indicator beside the tube; nothing is drawn at B = 0.
class ArrowB : public Object
{
public:
  Experiment* experiment = nullptr;
  double length = 0; // worked out anew on every draw

  ArrowB();
  void draw(const ViewResources& view) override;
};

// The bunch of electron spheres and the trajectory line of electron 0, read from the model.
class ElectronBunch : public Object
{
public:
  Experiment* experiment = nullptr;

  ElectronBunch();
  // The spheres, made as finely as the view last given needs (16 slices before any).
  void draw(const ViewResources& view) override;
  // Fits the spheres' detail and the track's merging to `camera`'s view.
  void fitTo(const Camera& camera);
  // The trajectory as lines, lit as the floor; texturing and blending off.
  void drawTrack();
  // Only what the trajectory has kept from vertex `firstVertex` on, in the same way.
  void drawTrackFrom(std::size_t firstVertex);
  // Gives the track batch's memory back once the model's path has been cleared, for a view
  // that is not drawn meanwhile.
  void releaseClearedTrack();
  // The trajectory's batch, brought up to the model's path for the view last given.
  const TrackBatch& updatedTrack();
  // The box around the spheres.
  Bounds sphereBounds() const;
  const TrackBatch& track() const { return m_track; }
  const SphereBatch& spheres() const { return m_spheres; }

private:
  void updateTrack();

  SphereBatch m_spheres{ 0.05, 16, 16 };
  TrackBatch m_track;
  double m_trackResolution = 0; // drawing units per pixel where the track shows finest
  bool m_trackFlat = false;     // the view faces the track's plane
};

// The tube: base, cathode and the glass bulb with the anode.
class Diod
{
public:
  std::unique_ptr<Base> base;
  std::unique_ptr<Catod> catod;
  std::unique_ptr<GlassAnod> glassAnod;

  explicit Diod(Experiment* experiment);
};
