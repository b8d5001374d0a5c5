// The one key table of the game: a Qt key press to the game's key code, a Windows virtual-key code
// as the old platform's keyboard gave it.
#pragma once

#include <Qt>
#include <QtGlobal>

namespace pamuri {

// The code of a key the old platform had no code for: it still reaches the game's key handler, so
// that it restarts the idle timer, and lies outside every range the handler acts on.
inline constexpr unsigned kKeyWithoutCode = 0xFF;

// The game's key code of a Qt key. scanCode is the native scan code (the X keycode under X11), 0
// when unknown; it tells which key gave a shifted character, as the game's codes count keys, not
// characters. Never 0.
unsigned virtualKey(int qtKey, Qt::KeyboardModifiers modifiers, quint32 scanCode = 0);

}  // namespace pamuri
