// SPDX-License-Identifier: MIT
#include "scene/batches.h"

#include "model/electron.h"

#include <GL/gl.h>

#include <cmath>
#include <numbers>

SphereBatch::SphereBatch(double radius, int slices, int stacks)
{
  // Same vertices, normals and texture coordinates as gluSphere with smooth normals: rings
  // from the +z pole down, x = sin(phi) sin(theta), y = sin(phi) cos(theta).
  const double pi = std::numbers::pi;
  for (int j = 0; j <= stacks; ++j) {
    const double phi = pi * j / stacks;
    for (int i = 0; i <= slices; ++i) {
      const double theta = i == slices ? 0 : 2 * pi * i / slices;
      const double nx = std::sin(phi) * std::sin(theta);
      const double ny = std::sin(phi) * std::cos(theta);
      const double nz = std::cos(phi);
      m_normals.insert(m_normals.end(), { float(nx), float(ny), float(nz) });
      m_positions.insert(m_positions.end(),
                         { float(radius * nx), float(radius * ny), float(radius * nz) });
      m_texCoords.insert(m_texCoords.end(),
                         { 1 - float(i) / slices, 1 - float(j) / stacks });
    }
  }
  const unsigned row = slices + 1;
  for (int j = 0; j < stacks; ++j) {
    for (int i = 0; i < slices; ++i) {
      const unsigned high = j * row + i; // nearer the +z pole
      const unsigned low = high + row;
      // The strip's quads, split in two triangles wound counter-clockwise seen from outside:
      // back faces are culled, so the other way round would leave only the far inner half.
      m_indices.insert(m_indices.end(), { low, high, high + 1, low, high + 1, low + 1 });
    }
  }
}

void
SphereBatch::draw(const Electron& electron)
{
  const std::size_t n = verticesPerSphere();
  const int count = electron.count;
  m_bunchPositions.resize(n * 3 * count);
  m_bunchNormals.resize(n * 3 * count);
  m_bunchTexCoords.resize(n * 2 * count);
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
    std::copy(m_texCoords.begin(), m_texCoords.end(), m_bunchTexCoords.begin() + e * n * 2);
  }

  // Closed opaque spheres: their far halves are hidden anyway, and skipping them halves the
  // triangles the software renderer sets up. The culling state is put back as it was.
  const GLboolean culling = glIsEnabled(GL_CULL_FACE);
  GLint cullMode = GL_BACK;
  glGetIntegerv(GL_CULL_FACE_MODE, &cullMode);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, m_bunchPositions.data());
  glNormalPointer(GL_FLOAT, 0, m_bunchNormals.data());
  glTexCoordPointer(2, GL_FLOAT, 0, m_bunchTexCoords.data());
  glDrawElements(GL_TRIANGLES, GLsizei(m_bunchIndices.size()), GL_UNSIGNED_INT,
                 m_bunchIndices.data());
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glCullFace(static_cast<GLenum>(cullMode));
  if (!culling)
    glDisable(GL_CULL_FACE);
}

void
TrackBatch::draw(const std::vector<point2d>& trajectory, double height)
{
  // A cleared and regrown path, or a new height, starts the copy afresh; otherwise only the
  // points added since the last frame are converted.
  const bool restart = trajectory.size() < m_points || height != m_height ||
                       (m_points > 0 && (trajectory[0].x != m_first.x || trajectory[0].y != m_first.y));
  if (restart) {
    m_vertices.clear();
    m_points = 0;
    m_height = height;
  }
  for (std::size_t i = m_points; i < trajectory.size(); ++i) {
    const point2d& p = trajectory[i];
    m_vertices.insert(m_vertices.end(), { float(100 * p.x), float(100 * p.y), float(height) });
  }
  m_points = trajectory.size();
  if (m_points > 0)
    m_first = trajectory[0];
  if (m_points == 0)
    return;

  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, m_vertices.data());
  glDrawArrays(GL_LINE_STRIP, 0, GLsizei(m_points));
  glDisableClientState(GL_VERTEX_ARRAY);
}
