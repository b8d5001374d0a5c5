// Whether "ちいさい こ むけ" was on when the player last chose, kept in the application's profile.
#pragma once

namespace pamuri {

// Off when nothing was kept.
bool rememberedForSmallChildren();
void rememberForSmallChildren(bool on);

}  // namespace pamuri
