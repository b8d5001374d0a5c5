// The zoom factor the player chose last, kept in the application's profile for the next start.
#pragma once

namespace pamuri {

// The remembered factor, 1 to 3; 1 when none was kept or the profile holds something else.
int rememberedZoom();
void rememberZoom(int factor);

}  // namespace pamuri
