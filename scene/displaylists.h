// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <functional>
#include <vector>

class QOpenGLContext;

// The still pieces of the apparatus compiled into GL display lists, one set per context. GLU
// tessellates a piece anew on every call and the immediate mode hands each vertex over on its
// own; a compiled list costs one call a frame. Names belong to the context that made them, so
// each view's renderer keeps its own set, as it does its textures, and hands it to the pieces of
// its scene.
class DisplayLists
{
public:
  enum Piece
  {
    Floor,
    Cathode,
    Base,
    Glass,
    Anode,
    AnodeNearSide,
    BulbNearSide,
    ArrowB,
    Section,
    PieceCount
  };

  DisplayLists() = default;
  DisplayLists(const DisplayLists&) = delete;
  DisplayLists& operator=(const DisplayLists&) = delete;
  ~DisplayLists();

  // Serves the current context from now on; lists are compiled on first use.
  void attach();
  // Draws `draw` through the list for `piece`, compiled again whenever `key` (everything the
  // geometry is made from) differs from the last compile; straight away when the lists are off,
  // not attached, or another context is current. `draw` must leave the matrices as it found
  // them.
  void draw(Piece piece, const std::vector<double>& key, const std::function<void()>& draw);
  // Deletes the lists while their context is current; otherwise they go with the context.
  void release();

  bool attached() const { return m_context != nullptr; }
  // Lists compiled so far (for tests: a changed parameter compiles its piece again).
  int compilations() const { return m_compilations; }

  // Off: every piece is drawn immediately, for comparing the pictures.
  static void setEnabled(bool on);

private:
  QOpenGLContext* m_context = nullptr;
  struct Entry
  {
    unsigned int name = 0;
    std::vector<double> key;
  };
  std::array<Entry, PieceCount> m_entries{};
  int m_compilations = 0;
};
