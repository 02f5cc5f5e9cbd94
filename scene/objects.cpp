// SPDX-License-Identifier: MIT
#include "scene/objects.h"

#include "model/experiment.h"
#include "scene/camera.h"
#include "scene/displaylists.h"
#include "scene/textures.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <numbers>

const double domeClipPlane[4] = { 0.0, 0.0, 1.0, -3.0 };

namespace {

GLUquadric* sharedQuadric = nullptr;

// The material tables: ambient, diffuse, specular, emission (RGBA), shininess.
// Where only RGB matters the alpha is 1; only the diffuse alpha reaches the screen.
const Material catodMaterial = makeMaterial({ 0.1745f, 0.01175f, 0.01175f, 1.0f },
                                            { 0.61424f, 0.04136f, 0.04136f, 1.0f },
                                            { 0.727811f, 0.626959f, 0.626959f, 1.0f },
                                            { 0.5f, 0.1f, 0.0f, 1.0f },
                                            12.8f);
const Material glassAnodMaterial = makeMaterial({ 0.10f, 0.11f, 0.11f, 1.0f },
                                                { 0.47f, 0.49f, 0.49f, 0.40f },
                                                { 0.59f, 0.69f, 0.69f, 1.0f },
                                                { 0.0f, 0.0f, 0.0f, 1.0f },
                                                128.0f);
const Material baseMaterial = makeMaterial({ 0.1f, 0.1f, 0.1f, 1.0f },
                                           { 0.53f, 0.49f, 0.40f, 0.70f },
                                           { 0.774597f, 0.774597f, 0.774597f, 1.0f },
                                           { 0.0f, 0.0f, 0.0f, 1.0f },
                                           64.0f);
const Material electronMaterial = makeMaterial({ 0.1f, 0.1f, 0.1f, 1.0f },
                                               { 0.53f, 0.49f, 0.40f, 0.70f },
                                               { 0.774597f, 0.774597f, 0.774597f, 1.0f },
                                               { 0.0f, 0.0f, 0.0f, 1.0f },
                                               64.0f);
const Material planeMaterial = makeMaterial({ 0.04f, 0.04f, 0.04f, 1.0f },
                                            { 0.17f, 0.17f, 0.17f, 0.90f },
                                            { 0.6f, 0.6f, 0.6f, 0.7f },
                                            { 0.0f, 0.0f, 0.0f, 1.0f },
                                            76.8f);
// The track is shaded with the floor's material: the path keeps the grey it has always had.
const Material trackMaterial = planeMaterial;
const Material sectionMaterial = makeMaterial({ 0.24f, 0.24f, 0.24f, 1.0f },
                                              { 0.17f, 0.17f, 0.17f, 0.90f },
                                              { 0.6f, 0.6f, 0.6f, 0.7f },
                                              { 0.0f, 0.0f, 0.0f, 1.0f },
                                              76.8f);
// The marker on the section is the floor's grey, so it reads as a line drawn on the same stuff.
const Material sectionMarkerMaterial = planeMaterial;
const Material arrowBMaterial = makeMaterial({ 0.12f, 0.15f, 0.12f, 1.0f },
                                             { 0.0f, 0.27f, 0.0f, 0.40f },
                                             { 1.0f, 1.0f, 1.0f, 1.0f },
                                             { 0.0f, 0.0f, 0.0f, 1.0f },
                                             128.0f);

// A solid cube of the given edge centred on the origin, with one normal per face and no
// texture coordinates of its own (it takes whatever coordinate is current).
void solidBox(double edge)
{
  const double s = edge / 2;
  struct Face
  {
    GLdouble normal[3];
    GLdouble corners[4][3];
  };
  static const Face faces[6] = {
    { { 1, 0, 0 }, { { 1, -1, -1 }, { 1, 1, -1 }, { 1, 1, 1 }, { 1, -1, 1 } } },
    { { -1, 0, 0 }, { { -1, -1, -1 }, { -1, -1, 1 }, { -1, 1, 1 }, { -1, 1, -1 } } },
    { { 0, 1, 0 }, { { -1, 1, -1 }, { -1, 1, 1 }, { 1, 1, 1 }, { 1, 1, -1 } } },
    { { 0, -1, 0 }, { { -1, -1, -1 }, { 1, -1, -1 }, { 1, -1, 1 }, { -1, -1, 1 } } },
    { { 0, 0, 1 }, { { -1, -1, 1 }, { 1, -1, 1 }, { 1, 1, 1 }, { -1, 1, 1 } } },
    { { 0, 0, -1 }, { { -1, -1, -1 }, { -1, 1, -1 }, { 1, 1, -1 }, { 1, -1, -1 } } },
  };
  glBegin(GL_QUADS);
  for (const Face& face : faces) {
    glNormal3dv(face.normal);
    for (const auto& c : face.corners)
      glVertex3d(c[0] * s, c[1] * s, c[2] * s);
  }
  glEnd();
}

// The anode, in the frame where the glass begins.
void drawAnodeShape(double anodeRadius)
{
  gluCylinder(quadric(), anodeRadius, anodeRadius, 2.6, 32, 1);
}

// The bulb with its dome, in the frame where the glass begins.
void drawBulbShapes(double bulbRadius)
{
  gluCylinder(quadric(), bulbRadius, bulbRadius, 3, 32, 1);
  glEnable(GL_CLIP_PLANE0);
  glClipPlane(GL_CLIP_PLANE0, domeClipPlane);
  glTranslated(0, 0, 3);
  glScaled(1, 1, 0.8);
  gluSphere(quadric(), bulbRadius, 32, 32);
  glScaled(1, 1, 1.25);
  glDisable(GL_CLIP_PLANE0);
}

// The anode and the bulb with its dome, in the frame where the glass begins (one pass).
void drawGlassShapes(double anodeRadius, double bulbRadius)
{
  drawAnodeShape(anodeRadius);
  drawBulbShapes(bulbRadius);
}

} // namespace

Material makeMaterial(const Color4& ambient,
                      const Color4& diffuse,
                      const Color4& specular,
                      const Color4& emission,
                      float shininess)
{
  Material m;
  for (int i = 0; i < 4; ++i) {
    m.ambient[i] = ambient[i];
    m.diffuse[i] = diffuse[i];
    m.specular[i] = specular[i];
    m.emission[i] = emission[i];
  }
  m.shininess = shininess;
  return m;
}

void applyMaterial(const Material& material)
{
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, material.specular);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, material.ambient);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, material.diffuse);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, material.emission);
  glMateriali(GL_FRONT_AND_BACK, GL_SHININESS, static_cast<GLint>(material.shininess));
}

void createQuadric()
{
  if (!sharedQuadric) {
    sharedQuadric = gluNewQuadric();
    gluQuadricNormals(sharedQuadric, GLU_SMOOTH);
    gluQuadricTexture(sharedQuadric, GL_TRUE);
  }
}

GLUquadric* quadric()
{
  createQuadric();
  return sharedQuadric;
}

void drawAxisArrow()
{
  // The head's corners lie on a circle of radius 0.1 around the shaft's end; the lower two
  // share y = -0.05.
  const double z = 0.1 * std::cos(60.0 * std::numbers::pi / 180);
  glBegin(GL_LINES);
  glVertex3d(0, 0, 0);
  glVertex3d(1, 0, 0);
  glVertex3d(1, 0.1, 0);
  glVertex3d(1, -0.05, -z);
  glVertex3d(1, -0.05, -z);
  glVertex3d(1, -0.05, z);
  glVertex3d(1, -0.05, z);
  glVertex3d(1, 0.1, 0);
  glVertex3d(1, 0.1, 0);
  glVertex3d(1.3, 0, 0);
  glVertex3d(1, -0.05, z);
  glVertex3d(1.3, 0, 0);
  glVertex3d(1, -0.05, -z);
  glVertex3d(1.3, 0, 0);
  glEnd();
}

Object::Object()
{
  gluQuadricNormals(quadric(), GLU_SMOOTH);
  gluQuadricTexture(quadric(), GL_TRUE);
}

void Object::drawCached(const ViewResources& view,
                        DisplayLists::Piece piece,
                        const std::vector<double>& key,
                        const std::function<void()>& draw)
{
  if (view.lists)
    view.lists->draw(piece, key, draw);
  else
    draw();
}

unsigned int Object::texture(const ViewResources& view, int which)
{
  return view.textures ? view.textures->name(which) : 0;
}

Catod::Catod()
{
  material = catodMaterial;
}

void Catod::draw(const ViewResources& view)
{
  const double rc = experiment->Rc * 100;
  applyMaterial(material);
  drawCached(view, DisplayLists::Cathode, { rc }, [rc] {
    glPushMatrix();
    glTranslated(0, 0, 0.9);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    gluCylinder(quadric(), rc, rc, 2.5, 32, 1);
    glTranslated(0, 0, 2.5);
    gluDisk(quadric(), 0, rc, 32, 1);
    glPopMatrix();
  });
}

GlassAnod::GlassAnod()
{
  material = glassAnodMaterial;
}

void GlassAnod::draw(const ViewResources& view)
{
  const double ra = experiment->Ra * 100;
  const double bulb = bulbRadius;
  drawCachedGlass(view, DisplayLists::Glass, { ra, bulb }, [ra, bulb] {
    // The inner (far) surfaces first, so that the near ones blend over them.
    glCullFace(GL_FRONT);
    drawGlassShapes(ra, bulb);
    glTranslated(0, 0, -3);
    glCullFace(GL_BACK);
    drawGlassShapes(ra, bulb);
  });
}

void GlassAnod::drawAnode(const ViewResources& view)
{
  const double ra = experiment->Ra * 100;
  drawCachedGlass(view, DisplayLists::Anode, { ra }, [ra] {
    glCullFace(GL_FRONT);
    drawAnodeShape(ra);
    glCullFace(GL_BACK);
    drawAnodeShape(ra);
  });
}

void GlassAnod::drawAnodeNearSide(const ViewResources& view)
{
  const double ra = experiment->Ra * 100;
  drawCachedGlass(view, DisplayLists::AnodeNearSide, { ra }, [ra] {
    glCullFace(GL_BACK);
    drawAnodeShape(ra);
  });
}

bool GlassAnod::holdsWithin(double radius) const
{
  // The anode is a prism of 32 flat sides inside the circle of radius Ra.
  return radius < experiment->Ra * 100 * std::cos(std::numbers::pi / 32);
}

void GlassAnod::drawBulbNearSide(const ViewResources& view)
{
  const double bulb = bulbRadius;
  drawCachedGlass(view, DisplayLists::BulbNearSide, { bulb }, [bulb] {
    glCullFace(GL_BACK);
    drawBulbShapes(bulb);
  });
}

void GlassAnod::drawCachedGlass(const ViewResources& view,
                                DisplayLists::Piece piece,
                                const std::vector<double>& key,
                                const std::function<void()>& shapes)
{
  applyMaterial(material);
  // The texture name stays out of the list: the pair may be loaded anew.
  glBindTexture(GL_TEXTURE_2D, texture(view, 0));
  drawCached(view, piece, key, [&shapes] {
    glPushMatrix();
    glTranslated(0, 0, 0.9);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    shapes();
    glDisable(GL_CULL_FACE);
    glDisable(GL_CLIP_PLANE0);
    glDisable(GL_BLEND);
    glPopMatrix();
  });
}

Base::Base()
{
  material = baseMaterial;
}

void Base::draw(const ViewResources& view)
{
  applyMaterial(material);
  glBindTexture(GL_TEXTURE_2D, texture(view, 1));
  drawCached(view, DisplayLists::Base, { radius, footOffset }, [this] { drawShapes(); });
}

void Base::drawShapes() const
{
  glPushMatrix();
  glEnable(GL_TEXTURE_2D);

  // Three feet at 120 degree steps; after the third turn the frame is back where it was.
  for (int foot = 0; foot < 3; ++foot) {
    glPushMatrix();
    glTranslated(0, -footOffset, 0.2);
    glScaled(3, 0.5, 4);
    solidBox(0.1);
    glPopMatrix();
    glRotated(120, 0, 0, 1);
  }

  glTranslated(0, 0, 0.4);
  gluDisk(quadric(), 0, radius, 32, 1);
  gluCylinder(quadric(), radius, radius, 0.4, 32, 1);

  glTranslated(0, 0, 0.4);
  const double R = radius;
  const double rim[6] = { R, R - 0.005, R - 0.015, R - 0.03, R - 0.05, R - 0.1 };
  for (int ring = 0; ring < 5; ++ring) {
    gluCylinder(quadric(), rim[ring], rim[ring + 1], 0.02, 32, 1);
    glTranslated(0, 0, 0.02);
  }
  gluDisk(quadric(), 0, R - 0.1, 128, 1);
  glPopMatrix();
}

Plane::Plane()
{
  material = planeMaterial;
}

void Plane::draw(const ViewResources& view)
{
  applyMaterial(material);
  drawCached(view, DisplayLists::Floor, {}, [] {
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glPushMatrix();
    glRotated(45, 0, 0, 1);
    glTranslated(0, 0, -0.01);
    gluDisk(quadric(), 0, 50, 4, 1);
    glPopMatrix();
  });
}

Section::Section()
{
  material = sectionMaterial;
  markerMaterial = sectionMarkerMaterial;
}

namespace {

bool discFittingOn = true;

} // namespace

void Section::setFittingToSize(bool on)
{
  discFittingOn = on;
}

Section::Detail Section::detailFor(double inner, double outer, double resolution)
{
  if (!discFittingOn || resolution <= 0)
    return {};
  // The outline keeps all its slices: fewer would move the odd pixel of the long anode ring, and
  // they cost little once the rings are few.
  Detail detail;
  // The light is near the disc: its shading changes across it, and the GL interpolates it in a
  // straight line between rings.
  const double ringPixels = 8;
  detail.loops = std::clamp(int(std::ceil((outer - inner) / resolution / ringPixels)), 1, 128);
  return detail;
}

void Section::fitTo(const Camera& camera)
{
  m_resolution = camera.finestResolution(experiment->Ra * 102, 0);
}

void Section::draw(const ViewResources& view)
{
  const double rc = experiment->Rc * 100;
  const double ra = experiment->Ra * 100;
  const Electron& electron = *experiment->electron;
  const double rim = experiment->Ra * 102;
  const Detail cathode = detailFor(0, rc, m_resolution);
  const Detail anode = detailFor(ra, rim, m_resolution);
  applyMaterial(material);
  drawCached(view,
             DisplayLists::Section,
             { rc,
               ra,
               rim,
               double(cathode.slices),
               double(cathode.loops),
               double(anode.slices),
               double(anode.loops) },
             [rc, ra, rim, cathode, anode] {
               gluDisk(quadric(), 0, rc, cathode.slices, cathode.loops);
               gluDisk(quadric(), ra, rim, anode.slices, anode.loops);
             });
  applyMaterial(markerMaterial);
  glBegin(GL_POINTS);
  glVertex3d(100 * electron.r[0].x, 100 * electron.r[0].y, electron.height[0]);
  glEnd();
}

ArrowB::ArrowB()
{
  material = arrowBMaterial;
}

void ArrowB::draw(const ViewResources& view)
{
  applyMaterial(material);
  length = experiment->B;
  if (length == 0)
    return;
  length = 150 * length;
  const bool down = length < 0;
  if (down)
    length = length - 0.4;
  length = length + 0.2;
  const double shaft = std::fabs(length);
  drawCached(view, DisplayLists::ArrowB, { double(down), shaft }, [down, shaft] {
    glPushMatrix();
    glPushAttrib(GL_CURRENT_BIT);
    glTranslated(-2.5, 0, 2);
    if (down)
      glRotated(180, 1, 0, 0);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    gluDisk(quadric(), 0, 0.05, 64, 1);
    gluCylinder(quadric(), 0.05, 0.05, shaft, 64, 1);
    glTranslated(0, 0, shaft);
    gluDisk(quadric(), 0, 0.08, 64, 1);
    gluCylinder(quadric(), 0.08, 0, 0.3, 64, 1);
    glPopAttrib();
    glPopMatrix();
  });
}

ElectronBunch::ElectronBunch()
{
  material = electronMaterial;
}

void ElectronBunch::fitTo(const Camera& camera)
{
  const Electron& electron = *experiment->electron;
  // A hundred spheres a few pixels across need not be as finely made as one filling the view.
  const auto [lowest, highest] =
    std::minmax_element(electron.height, electron.height + std::max(electron.count, 1));
  double resolution = 0;
  for (const double height : { *lowest, *highest }) {
    const double finest = camera.finestResolution(experiment->Ra * 100, height);
    if (finest == 0)
      resolution = -1; // somewhere too near to tell: finest make
    else if (resolution >= 0)
      resolution = resolution == 0 ? finest : std::min(resolution, finest);
  }
  m_spheres.setTessellation(SphereBatch::slicesFor(m_spheres.radius(), resolution));
  m_trackResolution = camera.finestResolution(experiment->Ra * 100, electron.height[0]);
  m_trackFlat = camera.facesPathPlane;
}

void ElectronBunch::draw(const ViewResources&)
{
  const Electron& electron = *experiment->electron;
  // Whatever was drawn before, the spheres look the same: plain, opaque.
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  applyMaterial(material);
  m_spheres.draw(electron);
}

void ElectronBunch::updateTrack()
{
  const Electron& electron = *experiment->electron;
  // The electron stops at its first point beyond the anode.
  m_track.update(electron.trajectory,
                 electron.height[0],
                 m_trackResolution,
                 experiment->Ra * 100 * 1.1,
                 m_trackFlat);
}

void ElectronBunch::drawTrack()
{
  drawTrackFrom(0);
}

void ElectronBunch::drawTrackFrom(std::size_t firstVertex)
{
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_BLEND);
  applyMaterial(trackMaterial);
  glNormal3f(0, 0, 1);
  updateTrack();
  m_track.drawFrom(firstVertex);
}

void ElectronBunch::releaseClearedTrack()
{
  if (experiment->electron->trajectory.empty() && m_track.vertexCount() > 0)
    m_track.release();
}

const TrackBatch& ElectronBunch::updatedTrack()
{
  updateTrack();
  return m_track;
}

Bounds ElectronBunch::sphereBounds() const
{
  const Electron& electron = *experiment->electron;
  Bounds box;
  // Each sphere turned about z by its azimuth from the computed electron, as they are drawn.
  const double cx = 100 * electron.r[0].x;
  const double cy = 100 * electron.r[0].y;
  for (int e = 0; e < electron.count; ++e) {
    const double a = electron.angle[e] * std::numbers::pi / 180;
    box.include(cx * std::cos(a) - cy * std::sin(a),
                cx * std::sin(a) + cy * std::cos(a),
                electron.height[e],
                m_spheres.radius());
  }
  return box;
}

Diod::Diod(Experiment* experiment)
  : base(std::make_unique<Base>())
  , catod(std::make_unique<Catod>())
  , glassAnod(std::make_unique<GlassAnod>())
{
  base->experiment = experiment;
  catod->experiment = experiment;
  glassAnod->experiment = experiment;
}
