// SPDX-License-Identifier: MIT
#include "scene/displaylists.h"

#include <QOpenGLContext>

#include <GL/gl.h>

namespace {

// One switch for all instances: turning it off leaves compiled lists in place, so those whose key
// still matches are reused later.
bool listsOn = true;

} // namespace

DisplayLists::~DisplayLists()
{
  release();
}

void DisplayLists::attach()
{
  release();
  m_context = QOpenGLContext::currentContext();
}

void DisplayLists::release()
{
  if (!m_context)
    return;
  const bool current = QOpenGLContext::currentContext() == m_context;
  for (Entry& entry : m_entries) {
    // Under another context the same number could name a list of that context, so the name is only
    // forgotten.
    if (current && entry.name)
      glDeleteLists(entry.name, 1);
    entry = Entry{};
  }
  m_context = nullptr;
}

void DisplayLists::setEnabled(bool on)
{
  listsOn = on;
}

void DisplayLists::draw(Piece piece,
                        const std::vector<double>& key,
                        const std::function<void()>& draw)
{
  if (!listsOn || !m_context || QOpenGLContext::currentContext() != m_context) {
    draw();
    return;
  }
  Entry& entry = m_entries[piece];
  // The name is tested too: the floor's key is empty, equal to a fresh entry's, and would
  // otherwise never be compiled.
  if (!entry.name || entry.key != key) {
    if (!entry.name)
      entry.name = glGenLists(1);
    // Without a name the entry stays empty, so the next call tries again.
    if (!entry.name) {
      draw();
      return;
    }
    // Compiled only: executing while compiling would hand the vertices over twice.
    glNewList(entry.name, GL_COMPILE);
    draw();
    glEndList();
    entry.key = key;
    ++m_compilations;
  }
  glCallList(entry.name);
}
