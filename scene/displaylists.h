// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <functional>
#include <vector>

class QOpenGLContext;

// The still pieces of the apparatus compiled into GL display lists, one set per context. GLU
// tessellates a piece anew on every call and the immediate mode hands each vertex over on its
// own; a compiled list costs one call a frame. Names belong to the context that made them, so
// each view keeps its own set, as it does its textures; the pieces draw through drawCached,
// which finds the set of whichever context is current.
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
  // Deletes the lists while their context is current; otherwise they go with the context.
  void release();

  bool attached() const { return m_context != nullptr; }
  // Lists compiled so far (for tests: a changed parameter compiles its piece again).
  int compilations() const { return m_compilations; }

  // Off: every piece is drawn immediately, for comparing the pictures.
  static void setEnabled(bool on);
  static bool enabled();

private:
  friend void drawCached(Piece, const std::vector<double>&, const std::function<void()>&);
  void call(Piece piece, const std::vector<double>& key, const std::function<void()>& draw);

  QOpenGLContext* m_context = nullptr;
  struct Entry
  {
    unsigned int name = 0;
    std::vector<double> key;
  };
  std::array<Entry, PieceCount> m_entries{};
  int m_compilations = 0;
};

// Draws `draw` through the current context's list for `piece`, compiled again whenever `key`
// (everything the geometry is made from) differs from the last compile; straight away when the
// context has no lists or they are off. `draw` must leave the matrices as it found them.
void drawCached(DisplayLists::Piece piece,
                const std::vector<double>& key,
                const std::function<void()>& draw);
