// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace makeassets {

// Both textures tile seamlessly in both directions, because the GL repeats them around the
// glass and the base.

// Pale blue-grey glass with faint vertical streaks and two soft reflections; light, since the
// translucent grey glass material darkens it further.
QImage glassTexture(int size);

// Dark brown-black bakelite with a subtle mottled grain, for the socket.
QImage bakeliteTexture(int size);

} // namespace makeassets
