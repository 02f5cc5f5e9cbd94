// SPDX-License-Identifier: MIT
#include "ui/navigation.h"

#include "scene/engine.h"

#include <QKeyEvent>

#include <algorithm>
#include <iterator>

namespace {

// A float field moved by one term: worked out in double precision and stored back as a float,
// so a field moved by two terms rounds after each.
void add(float& field, double term)
{
  field = static_cast<float>(static_cast<double>(field) + term);
}

// Guards the index into keyDown; it also turns away the -1 that virtualKeyFor gives for a key
// without a code.
bool validKey(int vk)
{
  return vk >= 0 && vk < 256;
}

} // namespace

NavigationInput::NavigationInput()
  : m_view(viewState)
{
}

// The record is held by reference and cannot be swapped later, so it must outlive this object.
NavigationInput::NavigationInput(ViewState& view)
  : m_view(view)
{
}

bool NavigationInput::FormKeyDown(int vk, bool alt)
{
  // The flag is set before the Alt steps below, so a key already counts in its own key-down.
  if (validKey(vk))
    keyDown[vk] = 1;
  // Looks at the flag, not at vk: while Escape is held, the key-down of another key returns true
  // as well.
  const bool closeRequested = keyDown[VirtualKey::Escape] == 1;
  if (!alt)
    return closeRequested;
  // Every key-down that comes with Alt (repeats and Alt's own included) steps each navigation
  // key held, not only the one pressed.
  if (keyDown[VirtualKey::PageUp])
    add(m_view.offsetZ, -0.02);
  // The Page keys move the offset itself, one step per key-down. With both held, the two steps
  // cancel out.
  if (keyDown[VirtualKey::PageDown])
    add(m_view.offsetZ, 0.02);
  // The arrows change the rate of spin rather than the angle, so repeats add up: three key-downs
  // with Alt and Right held take spinY from 0 to 1.5.
  if (keyDown[VirtualKey::Up])
    add(m_view.spinX, -0.5);
  if (keyDown[VirtualKey::Down])
    add(m_view.spinX, 0.5);
  if (keyDown[VirtualKey::Right])
    add(m_view.spinY, 0.5);
  if (keyDown[VirtualKey::Left])
    add(m_view.spinY, -0.5);
  return closeRequested;
}

void NavigationInput::FormKeyUp(int vk)
{
  // Only this key's flag is cleared. Another arrow still held keeps its flag, so the next key-down
  // with Alt steps its spin again, from 0.
  if (validKey(vk))
    keyDown[vk] = 0;
  // The angles keep what the spin has turned them to.
  m_view.spinX = 0;
  m_view.spinY = 0;
}

void NavigationInput::releaseAllKeys()
{
  // Key-ups delivered elsewhere never reach FormKeyUp. A flag left at 1 would keep stepping the
  // view at each Alt key-down, and a stuck Escape would make every key-down ask to close.
  std::fill(std::begin(keyDown), std::end(keyDown), 0);
  m_view.spinX = 0;
  m_view.spinY = 0;
}

void NavigationInput::FormMouseDown(int x, int y)
{
  // The next move is measured from here; without it a drag would start with a jump from the last
  // recorded position.
  lastMouseX = x;
  lastMouseY = y;
}

void NavigationInput::FormMouseMove(bool graphsPage, Qt::MouseButtons buttons, int x, int y)
{
  const int dX = x - lastMouseX;
  const int dY = y - lastMouseY;
  if (!graphsPage) {
    // The buttons are tested one by one, so two held together both take effect. Dragging 10 pixels
    // right with the left button adds 2 to rotY.
    if (buttons & Qt::LeftButton) {
      add(m_view.rotX, dY * 0.2);
      add(m_view.rotY, dX * 0.2);
    }
    if (buttons & Qt::MiddleButton) {
      add(m_view.offsetX, dX * 0.005);
      // Screen y grows downwards, hence the minus: 10 pixels up is dY = -10 and adds 0.05 to
      // offsetY.
      add(m_view.offsetY, -dY * 0.005);
    }
    if (buttons & Qt::RightButton) {
      // Both directions feed the same offset: 10 pixels right and 10 up add 0.1 each.
      add(m_view.offsetZ, dX * 0.01);
      add(m_view.offsetZ, -dY * 0.01);
    }
  } else {
    if (buttons & Qt::LeftButton) {
      add(m_view.xoyOffsetX, dX * 0.002);
      add(m_view.xoyOffsetY, -dY * 0.002);
    }
    if (buttons & Qt::RightButton) {
      // The scale never goes negative; each term is refused on its own.
      double t = static_cast<double>(m_view.xoyScale) + dX * 0.002;
      if (t >= 0)
        m_view.xoyScale = static_cast<float>(t);
      // Starts from the scale as the first term left it. From 0.01, dX = -10 would give -0.01 and
      // is refused; dY = -10 then still takes the scale to 0.03.
      t = static_cast<double>(m_view.xoyScale) - dY * 0.002;
      if (t >= 0)
        m_view.xoyScale = static_cast<float>(t);
    }
  }
  // Recorded on every move, with or without a button and even when a scale term was refused, so no
  // movement is counted twice.
  lastMouseX = x;
  lastMouseY = y;
}

bool isNavigationKey(int vk)
{
  // The range test works because Left, Up, Right and Down are consecutive, 37 to 40.
  return vk == VirtualKey::PageUp || vk == VirtualKey::PageDown ||
         (vk >= VirtualKey::Left && vk <= VirtualKey::Down);
}

int virtualKeyFor(const QKeyEvent* event)
{
  const int key = event->key();
  // Qt gives a keypad key the same key() as its twin on the main keyboard; only this modifier
  // tells them apart.
  const bool keypad = event->modifiers() & Qt::KeypadModifier;

  // A 5 on the keypad gives 101, in the top row 53, the code of '5'.
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return keypad ? 96 + (key - Qt::Key_0) : '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return 112 + (key - Qt::Key_F1);

  // Has to come before the general switch, where the same Qt keys get their main keyboard codes:
  // Plus is 107 here and 187 there. Keypad keys not listed, such as Enter, go on to that switch.
  if (keypad) {
    switch (key) {
      case Qt::Key_Asterisk:
        return 106;
      case Qt::Key_Plus:
        return 107;
      case Qt::Key_Minus:
        return 109;
      case Qt::Key_Period:
      case Qt::Key_Comma:
        return 110;
      case Qt::Key_Slash:
        return 111;
      default:
        break;
    }
  }

  switch (key) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return 9;
    case Qt::Key_Clear:
      return 12;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return VirtualKey::Shift;
    case Qt::Key_Control:
      return VirtualKey::Control;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
      return VirtualKey::Alt;
    case Qt::Key_Pause:
      return 19;
    case Qt::Key_CapsLock:
      return 20;
    case Qt::Key_Escape:
      return VirtualKey::Escape;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_PageUp:
      return VirtualKey::PageUp;
    case Qt::Key_PageDown:
      return VirtualKey::PageDown;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return VirtualKey::Left;
    case Qt::Key_Up:
      return VirtualKey::Up;
    case Qt::Key_Right:
      return VirtualKey::Right;
    case Qt::Key_Down:
      return VirtualKey::Down;
    case Qt::Key_Select:
      return 41;
    case Qt::Key_Printer:
      return 42;
    case Qt::Key_Execute:
      return 43;
    case Qt::Key_Print:
    case Qt::Key_SysReq:
      return 44;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_Help:
      return 47;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
      return 91;
    case Qt::Key_Super_R:
      return 92;
    case Qt::Key_Menu:
      return 93;
    case Qt::Key_NumLock:
      return 144;
    case Qt::Key_ScrollLock:
      return 145;
    // Shifted digits of the US layout keep the code of their key, so that none of them
    // passes for a navigation key (Key_Exclam is 33, the code of Page Up).
    case Qt::Key_Exclam:
      return '1';
    case Qt::Key_At:
      return '2';
    case Qt::Key_NumberSign:
      return '3';
    case Qt::Key_Dollar:
      return '4';
    case Qt::Key_Percent:
      return '5';
    case Qt::Key_AsciiCircum:
      return '6';
    case Qt::Key_Ampersand:
      return '7';
    // The keypad's asterisk has returned 106 already, so this one is Shift+8.
    case Qt::Key_Asterisk:
      return '8';
    case Qt::Key_ParenLeft:
      return '9';
    case Qt::Key_ParenRight:
      return '0';
    // Both characters of a US key share one code, so a key pressed as ";" and released as ":"
    // after Shift went down still clears the flag it set.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
      return 186;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      return 187;
    case Qt::Key_Comma:
    case Qt::Key_Less:
      return 188;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      return 189;
    case Qt::Key_Period:
    case Qt::Key_Greater:
      return 190;
    case Qt::Key_Slash:
    case Qt::Key_Question:
      return 191;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
      return 192;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
      return 219;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
      return 220;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
      return 221;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
      return 222;
    default:
      return -1;
  }
}

bool altHeld(const QKeyEvent* event)
{
  if (event->modifiers() & Qt::AltModifier)
    return true;
  // X11 reports a modifier key's own press without its modifier; Windows sends it with Alt.
  return event->type() == QEvent::KeyPress && event->key() == Qt::Key_Alt;
}
