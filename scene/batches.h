// SPDX-License-Identifier: MIT
#pragma once

#include "model/point2d.h"
#include "scene/bounds.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class Electron;

// The electron spheres of a whole bunch as one batch of triangles. A hundred separate small
// spheres cost a hundred draw calls, each of which the software renderer sets up anew; one
// batch keeps the frame within its 10 ms. The geometry is that of a GLU sphere (smooth
// normals; no texture coordinates, the spheres are plain), turned and placed per electron.
class SphereBatch
{
public:
  SphereBatch(double radius, int slices, int stacks);
  double radius() const { return m_radius; }
  int slices() const { return m_slices; }
  // Makes the unit sphere anew with `slices` slices and as many stacks, if it has other.
  void setTessellation(int slices);
  // The fewest slices (of 8, 10, 12, 16) whose outline stays within a third of a pixel of the
  // true sphere at `resolution` drawing units per pixel; 16 when the resolution is not known.
  static int slicesFor(double radius, double resolution);
  // Off: always 16 slices, for comparing the pictures.
  static void setFittingToSize(bool on);

  // Fills the arrays for the bunch's electrons and draws them with the current material.
  void draw(const Electron& electron);

  // Vertices of one sphere.
  std::size_t verticesPerSphere() const { return m_positions.size() / 3; }

private:
  void build(int slices, int stacks);

  double m_radius;
  int m_slices = 0;
  std::vector<float> m_positions;  // x, y, z of one sphere about its centre
  std::vector<float> m_normals;    // unit normals
  std::vector<unsigned> m_indices; // triangles of one sphere
  std::vector<float> m_bunchPositions;
  std::vector<float> m_bunchNormals;
  std::vector<unsigned> m_bunchIndices;
};

// The trajectory line as a vertex array in drawing units, extended as the path grows rather
// than rebuilt each frame. A long run holds a million points, mostly going round the same few
// loops: a segment whose two ends fall in the same cells of a grid finer than the view resolves
// as one already kept is drawn once, so the cost follows what the picture shows, not the run's
// length. Zooming in far enough rebuilds the segments on a finer grid from the whole path.
class TrackBatch
{
public:
  // Takes in the points added since the last call (or starts afresh). `resolution`: drawing
  // units per pixel where the path is finest on screen.
  void update(const std::vector<point2d>& trajectory, double height, double resolution);
  // Draws only what was kept from vertex `first` on (joined to the one before in a strip), for
  // a picture that holds the rest already.
  void drawFrom(std::size_t first);
  // Vertices kept so far; they only grow until the track starts afresh, which changes the
  // generation.
  std::size_t vertexCount() const { return m_vertices.size() / 3; }
  std::uint64_t generation() const { return m_generation; }
  // The box around the vertices from `first` on (and the one before, in a strip).
  Bounds boundsFrom(std::size_t first) const;

  // Every point drawn as one strip instead, for comparing the pictures.
  static void setMerging(bool on);
  // Segments drawn by the last draw, for measuring.
  std::size_t segmentsDrawn() const { return m_drawnSegments; }

private:
  void restart(double height, double cell);
  void add(point2d from, point2d to);
  void keep(float x, float y, float z);
  // Whether the segment between the cells of two points (drawing units) is new; keeps its key.
  bool isNew(double fromX, double fromY, double toX, double toY);

  std::vector<float> m_vertices;
  std::vector<std::uint64_t> m_keys; // open addressing, 0 for an empty slot
  std::size_t m_keyCount = 0;
  std::size_t m_points = 0;
  double m_height = 0;
  double m_cell = 0; // grid cell in drawing units; 0 while every point is kept
  bool m_merged = true;
  point2d m_first{ 0, 0 };
  std::size_t m_drawnSegments = 0;
  std::uint64_t m_generation = 1;
};
