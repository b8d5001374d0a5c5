// Virtual-key codes the game handles, and the timer ids its rules start and stop.
#pragma once

namespace pamuri {

inline constexpr unsigned VK_BACK = 0x08;
inline constexpr unsigned VK_RETURN = 0x0D;
inline constexpr unsigned VK_PRIOR = 0x21;
inline constexpr unsigned VK_NEXT = 0x22;
inline constexpr unsigned VK_LEFT = 0x25;
inline constexpr unsigned VK_UP = 0x26;
inline constexpr unsigned VK_RIGHT = 0x27;
inline constexpr unsigned VK_DOWN = 0x28;

// Timer ids: the message box's blink and the idle timer.
inline constexpr unsigned kBlinkTimer = 1;
inline constexpr unsigned kIdleTimer = 2;

}  // namespace pamuri
