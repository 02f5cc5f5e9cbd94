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
//
// A real run's steps are a few pixels long, and once its path has gone round often enough to
// fill a ring, nearly every step joins two cells no step joined before. Past a budget of kept
// segments the batch also keeps a map of the cells the kept segments pass through, a quarter and
// then half a pixel wide as needed, and keeps a segment only where it reaches a cell not
// passed yet: where the path lies that densely its pixels are covered either way, and the count
// follows the pixels the ring covers rather than the steps. That holds where the view faces the
// path's plane, each cell a square of the screen; in a perspective, steps near the cathode are a
// fraction of a pixel, light a pixel only where they leave it, and the ring shows holes.
class TrackBatch
{
public:
  // Takes in the points added since the last call (or starts afresh). `resolution`: drawing
  // units per pixel where the path is finest on screen; `extent`: drawing units from the axis
  // within which the path stays but for its last step; `flat`: whether the view faces the
  // path's plane, each cell a square of the screen.
  void update(const std::vector<point2d>& trajectory,
              double height,
              double resolution,
              double extent,
              bool flat);
  // Gives the kept segments' memory back; the next update starts afresh.
  void release();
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
  // Segments kept before the map of covered cells is taken on; lower for tests.
  static void setSegmentBudget(std::size_t segments);
  // The covered cells' width in pixels: 0 while there is no map, then a quarter, then a half.
  double coverPixels() const { return m_coverCell > 0 ? m_coverCell / (4 * m_cell) : 0; }

private:
  void restart(double height, double cell);
  void add(point2d from, point2d to);
  void keep(float x, float y, float z);
  // Whether the segment between the cells of two points (drawing units) is new; keeps its key.
  bool isNew(double fromX, double fromY, double toX, double toY);
  // Keeps the segment (drawing units) unless the map shows its cells passed already.
  void keepSegment(double x0, double y0, double x1, double y1);
  // Marks the cells the segment passes through; true when one of them was not marked before.
  bool covers(double fromX, double fromY, double toX, double toY);
  // Takes the map of covered cells on, or widens its cells, and keeps of the segments kept so
  // far only those that still reach a cell of their own.
  void thin();
  // Keeps the steps taken together so far, however short.
  void flushPending();
  // Thins while more segments are kept than the budget.
  void thinIfDense();

  std::vector<float> m_vertices;
  std::vector<std::uint64_t> m_keys; // open addressing, 0 for an empty slot
  std::size_t m_keyCount = 0;
  std::size_t m_points = 0;
  double m_height = 0;
  double m_cell = 0; // grid cell in drawing units; 0 while every point is kept
  double m_extent = 0;
  double m_coverCell = 0; // covered cells' width in drawing units; 0: no map
  int m_coverSide = 0;
  std::vector<std::uint64_t> m_covered; // one bit per cell, rows from -extent
  bool m_flat = false;
  // Steps taken together in a perspective until they reach two cells.
  bool m_pending = false;
  point2d m_pendingFrom{ 0, 0 };
  point2d m_pendingTo{ 0, 0 };
  bool m_merged = true;
  point2d m_first{ 0, 0 };
  std::size_t m_drawnSegments = 0;
  std::uint64_t m_generation = 1;
};
