#pragma once
// Whether a player can tell from the picture where he may stand: no two cells
// of a map drawn alike, one of which holds him and the other lets him fall. A
// cell is drawn as its back chip (shaded, behind the sprites) and its front
// chip; a cell of neither is drawn as nothing, so a floor without a chip is
// refused beside any open cell. It holds him when its type stops him or
// crumbles under him.
#include <string>
#include <vector>

#include "core/map/map_file.h"

namespace roomcheck {

// One line per look that cells of both kinds share: "cells drawn alike (back
// chip 13, no front chip): (2, 11) and 22 more hold him (type 14), (21, 9)
// and 3 more let him fall (type 0)".
std::vector<std::string> LookAlikeFaults(const MapFileRecord& map);

// A block a blow opens shows that it stands open, and closes again, only by
// its front chip's fading: one drawn by its back chip alone looks closed
// while he falls through it. One line per look of such blocks: "blocks a
// blow opens drawn without a front chip (back chip 68, type 23): (3, 20)
// and 14 more".
std::vector<std::string> UnseenOpeningFaults(const MapFileRecord& map);

}  // namespace roomcheck
