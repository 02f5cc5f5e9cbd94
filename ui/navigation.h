// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>

class QKeyEvent;
struct ViewState;

// Mouse and key navigation of the two views: turns key and mouse events into changes of the
// camera record. Plain logic, so the main window only feeds it events.
class NavigationInput
{
public:
  // Writes the program-wide camera record unless told otherwise.
  NavigationInput();
  explicit NavigationInput(ViewState& view);

  // Key flags indexed by virtual-key code: 1 from a key's key-down to its next key-up.
  int keyDown[256] = {};
  // Position of the last mouse event seen, in the reporting control's coordinates.
  int lastMouseX = 0;
  int lastMouseY = 0;

  // Key-down of virtual-key code `vk`; `alt` tells whether the Alt key was down with it.
  // True when Escape is held: the caller then closes the window. A code outside 0..255
  // sets no flag, but the key still counts as a key-down for the Alt steps.
  bool FormKeyDown(int vk, bool alt);
  // Key-up of `vk`, whatever the modifiers: clears its flag and stops both spins.
  void FormKeyUp(int vk);
  // Every key up at once, as when the keyboard went to another window: the spins stop.
  void releaseAllKeys();
  // Press anywhere, and release over a view: only records the position.
  void FormMouseDown(int x, int y);
  // Move with `buttons` held, on the 3D page or the graphs page.
  void FormMouseMove(bool graphsPage, Qt::MouseButtons buttons, int x, int y);

  ViewState& view() const { return m_view; }

private:
  ViewState& m_view;
};

// Windows virtual-key codes of the keys the navigation knows.
namespace VirtualKey {
inline constexpr int Shift = 16;
inline constexpr int Control = 17;
inline constexpr int Alt = 18;
inline constexpr int Escape = 27;
inline constexpr int PageUp = 33;
inline constexpr int PageDown = 34;
inline constexpr int Left = 37;
inline constexpr int Up = 38;
inline constexpr int Right = 39;
inline constexpr int Down = 40;
} // namespace VirtualKey

// Page Up, Page Down and the four arrows: the keys that move the view while Alt is held.
bool isNavigationKey(int vk);

// The Windows virtual-key code of a key event: letters and digits by their upper-case ASCII
// code, the navigation and modifier keys by theirs, most other keys by their usual code;
// -1 for a key without one (its event still counts as a key event).
int virtualKeyFor(const QKeyEvent* event);

// Whether the Alt key was down with the key, the Alt key's own press included.
bool altHeld(const QKeyEvent* event);
