// SPDX-License-Identifier: MIT
#include "scene/batches.h"

#include "model/electron.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

bool fittingOn = true;

} // namespace

SphereBatch::SphereBatch(double radius, int slices, int stacks)
  : m_radius(radius)
{
  build(slices, stacks);
}

void SphereBatch::setFittingToSize(bool on)
{
  fittingOn = on;
}

int SphereBatch::slicesFor(double radius, double resolution)
{
  if (!fittingOn || resolution <= 0)
    return 16;
  const double pixels = radius / resolution;
  for (const int slices : { 8, 10, 12 })
    if (pixels * (1 - std::cos(std::numbers::pi / slices)) <= 1.0 / 3)
      return slices;
  return 16;
}

void SphereBatch::setTessellation(int slices)
{
  if (slices != m_slices)
    build(slices, slices);
}

void SphereBatch::build(int slices, int stacks)
{
  m_slices = slices;
  m_positions.clear();
  m_normals.clear();
  m_indices.clear();
  m_bunchIndices.clear();
  const double radius = m_radius;
  // The vertices and normals of gluSphere with smooth normals: rings from the +z pole down,
  // x = sin(phi) sin(theta), y = sin(phi) cos(theta); but each pole and each ring's seam once,
  // and no triangles that the poles make of nothing. The spheres are drawn untextured.
  const double pi = std::numbers::pi;
  const auto add = [&](int j, int i) {
    const double phi = pi * j / stacks;
    const double theta = 2 * pi * i / slices;
    const double nx = std::sin(phi) * std::sin(theta);
    const double ny = std::sin(phi) * std::cos(theta);
    const double nz = std::cos(phi);
    m_normals.insert(m_normals.end(), { float(nx), float(ny), float(nz) });
    m_positions.insert(m_positions.end(),
                       { float(radius * nx), float(radius * ny), float(radius * nz) });
  };
  add(0, 0);
  for (int j = 1; j < stacks; ++j)
    for (int i = 0; i < slices; ++i)
      add(j, i);
  add(stacks, 0);
  const auto at = [slices, stacks](int j, int i) -> unsigned {
    if (j == 0)
      return 0;
    if (j == stacks)
      return unsigned(1 + (stacks - 1) * slices);
    return unsigned(1 + (j - 1) * slices + i % slices);
  };
  for (int j = 0; j < stacks; ++j) {
    for (int i = 0; i < slices; ++i) {
      const unsigned high = at(j, i); // nearer the +z pole
      const unsigned highNext = at(j, i + 1);
      const unsigned low = at(j + 1, i);
      const unsigned lowNext = at(j + 1, i + 1);
      // The strip's quads, split in two triangles wound counter-clockwise seen from outside:
      // back faces are culled, so the other way round would leave only the far inner half.
      if (j != 0)
        m_indices.insert(m_indices.end(), { low, high, highNext });
      if (j != stacks - 1)
        m_indices.insert(m_indices.end(), { low, highNext, lowNext });
    }
  }
}

void SphereBatch::draw(const Electron& electron)
{
  const std::size_t n = verticesPerSphere();
  const int count = electron.count;
  m_bunchPositions.resize(n * 3 * count);
  m_bunchNormals.resize(n * 3 * count);
  if (m_bunchIndices.size() != m_indices.size() * count) {
    m_bunchIndices.resize(m_indices.size() * count);
    for (int e = 0; e < count; ++e)
      for (std::size_t k = 0; k < m_indices.size(); ++k)
        m_bunchIndices[e * m_indices.size() + k] = unsigned(e * n) + m_indices[k];
  }

  const double cx = 100 * electron.r[0].x;
  const double cy = 100 * electron.r[0].y;
  for (int e = 0; e < count; ++e) {
    // Turned by the electron's azimuth about z after being placed at the computed electron.
    const double a = electron.angle[e] * std::numbers::pi / 180;
    const double c = std::cos(a);
    const double s = std::sin(a);
    const double h = electron.height[e];
    float* p = &m_bunchPositions[e * n * 3];
    float* q = &m_bunchNormals[e * n * 3];
    for (std::size_t v = 0; v < n; ++v) {
      const double x = cx + m_positions[3 * v];
      const double y = cy + m_positions[3 * v + 1];
      p[3 * v] = float(c * x - s * y);
      p[3 * v + 1] = float(s * x + c * y);
      p[3 * v + 2] = float(h + m_positions[3 * v + 2]);
      const double nx = m_normals[3 * v];
      const double ny = m_normals[3 * v + 1];
      q[3 * v] = float(c * nx - s * ny);
      q[3 * v + 1] = float(s * nx + c * ny);
      q[3 * v + 2] = m_normals[3 * v + 2];
    }
  }

  // Closed opaque spheres: their far halves are hidden anyway, and skipping them halves the
  // triangles the software renderer sets up. The culling state is put back as it was.
  const GLboolean culling = glIsEnabled(GL_CULL_FACE);
  GLint cullMode = GL_BACK;
  glGetIntegerv(GL_CULL_FACE_MODE, &cullMode);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Only front faces get drawn, so lighting the back ones as well is wasted work per vertex.
  // For a single sphere that waste is less than what the software renderer spends, once, on
  // code for one more lighting state: it keeps the state the other pieces are drawn with.
  GLint twoSided = GL_FALSE;
  glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
  if (count > 1)
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, m_bunchPositions.data());
  glNormalPointer(GL_FLOAT, 0, m_bunchNormals.data());
  // GL 1.1's call: the range variant is not in every library's exports.
  glDrawElements(
    GL_TRIANGLES, GLsizei(m_bunchIndices.size()), GL_UNSIGNED_INT, m_bunchIndices.data());
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, twoSided);
  glCullFace(static_cast<GLenum>(cullMode));
  if (!culling)
    glDisable(GL_CULL_FACE);
}

namespace {

bool mergingOn = true;
// Lines of a few pixels that a whole frame of the software renderer draws in a few milliseconds.
std::size_t segmentBudget = 10'000;

std::uint64_t mix(std::uint64_t x)
{
  // splitmix64's finaliser: nearby cells land far apart in the table.
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

} // namespace

void TrackBatch::setMerging(bool on)
{
  mergingOn = on;
}

void TrackBatch::setSegmentBudget(std::size_t segments)
{
  segmentBudget = segments;
}

void TrackBatch::restart(double height, double cell)
{
  // Swapped out: a long track's arrays go back, not only their contents.
  std::vector<float>().swap(m_vertices);
  std::vector<std::uint64_t>(1024, 0).swap(m_keys);
  std::vector<std::uint64_t>().swap(m_covered);
  m_pending = false;
  m_coverCell = 0;
  m_coverSide = 0;
  m_keyCount = 0;
  m_points = 0;
  ++m_generation;
  m_height = height;
  m_cell = cell;
}

void TrackBatch::release()
{
  restart(0, 0);
}

void TrackBatch::keep(float x, float y, float z)
{
  m_vertices.insert(m_vertices.end(), { x, y, z });
}

bool TrackBatch::isNew(double fromX, double fromY, double toX, double toY)
{
  const auto cell = [this](double v) { return std::int64_t(std::floor(v / m_cell)); };
  const std::int64_t a[2] = { cell(fromX), cell(fromY) };
  const std::int64_t b[2] = { cell(toX), cell(toY) };
  // Within one cell: invisible on its own, but it must not break the line either.
  if (a[0] == b[0] && a[1] == b[1] && !m_vertices.empty())
    return false;
  // Kept in its direction: a line leaves out its last pixel for the next one to draw, and
  // the segment that drew a point's pixel before was one that started there.
  std::uint64_t key =
    mix(mix(mix(mix(std::uint64_t(a[0])) ^ std::uint64_t(a[1])) ^ std::uint64_t(b[0])) ^
        std::uint64_t(b[1]));
  key |= 1; // never the empty slot
  if (2 * (m_keyCount + 1) > m_keys.size()) {
    std::vector<std::uint64_t> old(m_keys.size() * 2, 0);
    old.swap(m_keys);
    for (const std::uint64_t k : old) {
      if (!k)
        continue;
      std::size_t i = k & (m_keys.size() - 1);
      while (m_keys[i])
        i = (i + 1) & (m_keys.size() - 1);
      m_keys[i] = k;
    }
  }
  std::size_t i = key & (m_keys.size() - 1);
  while (m_keys[i]) {
    if (m_keys[i] == key)
      return false; // drawn already
    i = (i + 1) & (m_keys.size() - 1);
  }
  m_keys[i] = key;
  ++m_keyCount;
  return true;
}

bool TrackBatch::covers(double fromX, double fromY, double toX, double toY)
{
  // Points half a cell apart along the segment: a cell it only grazes may be missed, and the
  // segment's line covers that pixel in part at most.
  const double length = std::hypot(toX - fromX, toY - fromY);
  const int samples = 1 + int(std::ceil(2 * length / m_coverCell));
  bool reaches = false;
  for (int k = 0; k <= samples; ++k) {
    const double t = double(k) / samples;
    const double x = (fromX + t * (toX - fromX) + m_extent) / m_coverCell;
    const double y = (fromY + t * (toY - fromY) + m_extent) / m_coverCell;
    if (x < 0 || y < 0 || x >= m_coverSide || y >= m_coverSide) {
      reaches = true; // beyond the map: always drawn
      continue;
    }
    const std::size_t cell = std::size_t(y) * std::size_t(m_coverSide) + std::size_t(x);
    const std::uint64_t bit = std::uint64_t(1) << (cell % 64);
    if (!(m_covered[cell / 64] & bit)) {
      m_covered[cell / 64] |= bit;
      reaches = true;
    }
  }
  return reaches;
}

void TrackBatch::thin()
{
  m_coverCell = m_coverCell > 0 ? 2 * m_coverCell : m_cell;
  // No finer than the map's memory allows (a megabyte or so): a view zoomed in far enough to
  // need finer sees little of a dense path anyway.
  const double side = std::ceil(2 * m_extent / m_coverCell);
  m_coverCell *= std::max(1.0, side / 4096);
  m_coverSide = int(std::ceil(2 * m_extent / m_coverCell));
  std::vector<std::uint64_t>((std::size_t(m_coverSide) * m_coverSide + 63) / 64, 0).swap(m_covered);
  std::vector<float> kept;
  kept.swap(m_vertices);
  m_vertices.reserve(kept.size() / 2);
  m_pending = false;
  for (std::size_t v = 0; v + 5 < kept.size(); v += 6)
    keepSegment(kept[v], kept[v + 1], kept[v + 3], kept[v + 4]);
  flushPending();
  ++m_generation;
}

void TrackBatch::thinIfDense()
{
  // No wider than half a pixel: a line lights one pixel of two where it passes between them, and
  // with cells a pixel wide a filled ring shows speckles of the pixels left unlit.
  while (vertexCount() / 2 > segmentBudget && m_coverCell < 2 * m_cell)
    thin();
}

void TrackBatch::add(point2d from, point2d to)
{
  const double x0 = 100 * from.x, y0 = 100 * from.y, x1 = 100 * to.x, y1 = 100 * to.y;
  if (m_cell > 0 && !isNew(x0, y0, x1, y1))
    return;
  keepSegment(x0, y0, x1, y1);
}

void TrackBatch::keepSegment(double x0, double y0, double x1, double y1)
{
  if (m_coverCell > 0 && !m_flat) {
    // In a perspective the steps near the cathode are shorter than a pixel, and a step lights a
    // pixel only where it leaves one: it may light none of the cells it passes. Steps that join
    // are taken together until they reach two cells, which bends the line by a hundredth of a
    // pixel where the path curves most.
    if (m_pending && x0 == m_pendingTo.x && y0 == m_pendingTo.y) {
      m_pendingTo = { x1, y1 };
    } else {
      flushPending();
      m_pending = true;
      m_pendingFrom = { x0, y0 };
      m_pendingTo = { x1, y1 };
    }
    if (std::hypot(m_pendingTo.x - m_pendingFrom.x, m_pendingTo.y - m_pendingFrom.y) <
        2 * m_coverCell)
      return;
    m_pending = false;
    x0 = m_pendingFrom.x;
    y0 = m_pendingFrom.y;
    x1 = m_pendingTo.x;
    y1 = m_pendingTo.y;
  }
  if (m_coverCell > 0) {
    if (!covers(x0, y0, x1, y1))
      return;
    // A line leaves out the pixel where it ends: a step left out just before may have been the
    // one that lit it. Started where the last kept one ended, the line takes the short way left
    // out along with it.
    const std::size_t n = m_vertices.size();
    if (n >= 3) {
      const double lx = m_vertices[n - 3], ly = m_vertices[n - 2];
      if (std::hypot(lx - x0, ly - y0) < m_coverCell) {
        x0 = lx;
        y0 = ly;
      }
    }
  }
  const float h = float(m_height);
  keep(float(x0), float(y0), h);
  keep(float(x1), float(y1), h);
}

void TrackBatch::flushPending()
{
  // Too short to tell by the cells it passes: kept as it is, the map left as it was.
  if (!m_pending)
    return;
  m_pending = false;
  const float h = float(m_height);
  keep(float(m_pendingFrom.x), float(m_pendingFrom.y), h);
  keep(float(m_pendingTo.x), float(m_pendingTo.y), h);
}

void TrackBatch::update(const std::vector<point2d>& trajectory,
                        double height,
                        double resolution,
                        double extent,
                        bool flat)
{
  // A quarter pixel: what merging moves stays well inside the pixel the line covers anyway.
  const double cell = mergingOn && resolution > 0 ? resolution / 4 : 0;
  // A cleared and regrown path, a new height, or a view that resolves finer (or much coarser)
  // than the grid starts afresh; otherwise only the points added since the last frame count.
  const bool restartNeeded =
    trajectory.size() < m_points || height != m_height || m_merged != mergingOn ||
    (m_points > 0 && (trajectory[0].x != m_first.x || trajectory[0].y != m_first.y)) ||
    (cell == 0) != (m_cell == 0) || (cell > 0 && (cell < m_cell / 2 || cell > m_cell * 4));
  if (restartNeeded) {
    restart(height, cell);
    m_merged = mergingOn;
    m_extent = extent;
  }
  m_flat = flat;
  if (!trajectory.empty()) {
    m_first = trajectory[0];
    if (m_cell == 0) {
      // Every point, as one strip.
      for (std::size_t i = m_points; i < trajectory.size(); ++i)
        keep(float(100 * trajectory[i].x), float(100 * trajectory[i].y), float(height));
    } else {
      for (std::size_t i = std::max<std::size_t>(m_points, 1); i < trajectory.size(); ++i) {
        add(trajectory[i - 1], trajectory[i]);
        // Checked as the path is read, so that a long one read at once stays cheap.
        thinIfDense();
      }
      thinIfDense();
    }
  }
  m_points = trajectory.size();
}

void TrackBatch::drawFrom(std::size_t first)
{
  m_drawnSegments = 0;
  const std::size_t count = vertexCount();
  if (m_points == 0 || count == 0)
    return;
  const bool strip = m_cell == 0;
  // A strip's next piece starts where the last one ended; lines come in pairs.
  const std::size_t from = strip ? (first > 0 ? first - 1 : 0) : first - first % 2;
  if (from >= count || count - from < 2)
    return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, m_vertices.data());
  glDrawArrays(strip ? GL_LINE_STRIP : GL_LINES, GLint(from), GLsizei(count - from));
  m_drawnSegments = strip ? count - from - 1 : (count - from) / 2;
  glDisableClientState(GL_VERTEX_ARRAY);
}

Bounds TrackBatch::boundsFrom(std::size_t first) const
{
  Bounds box;
  const std::size_t from = first > 0 ? first - 1 : 0;
  for (std::size_t v = from; v < vertexCount(); ++v)
    box.include(m_vertices[3 * v], m_vertices[3 * v + 1], m_vertices[3 * v + 2]);
  return box;
}
