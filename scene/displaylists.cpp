// SPDX-License-Identifier: MIT
#include "scene/displaylists.h"

#include <QHash>
#include <QOpenGLContext>

#include <GL/gl.h>

namespace {

bool listsOn = true;

QHash<QOpenGLContext*, DisplayLists*>& listsByContext()
{
  static QHash<QOpenGLContext*, DisplayLists*> lists;
  return lists;
}

} // namespace

DisplayLists::~DisplayLists()
{
  release();
}

void DisplayLists::attach()
{
  release();
  m_context = QOpenGLContext::currentContext();
  if (m_context)
    listsByContext().insert(m_context, this);
}

void DisplayLists::release()
{
  if (!m_context)
    return;
  const bool current = QOpenGLContext::currentContext() == m_context;
  for (Entry& entry : m_entries) {
    if (current && entry.name)
      glDeleteLists(entry.name, 1);
    entry = Entry{};
  }
  if (listsByContext().value(m_context) == this)
    listsByContext().remove(m_context);
  m_context = nullptr;
}

void DisplayLists::setEnabled(bool on)
{
  listsOn = on;
}

bool DisplayLists::enabled()
{
  return listsOn;
}

void DisplayLists::call(Piece piece,
                        const std::vector<double>& key,
                        const std::function<void()>& draw)
{
  Entry& entry = m_entries[piece];
  if (!entry.name || entry.key != key) {
    if (!entry.name)
      entry.name = glGenLists(1);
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

void drawCached(DisplayLists::Piece piece,
                const std::vector<double>& key,
                const std::function<void()>& draw)
{
  DisplayLists* lists =
    listsOn ? listsByContext().value(QOpenGLContext::currentContext()) : nullptr;
  if (lists)
    lists->call(piece, key, draw);
  else
    draw();
}
