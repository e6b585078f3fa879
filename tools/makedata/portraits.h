#pragma once
// The talk portraits of face.png: one face per cell, each character its own
// shapes and colours. They carry no lettering, since a talk shows one of the
// two portraits mirrored.
#include "tools/makedata/canvas.h"

namespace makedata {

// The opaque w x h portrait of face cell `cell` (0 the player; the cells the
// story characters speak with have their own faces, the rest plain ones
// varied by number).
Canvas DrawPortrait(int cell, int w, int h);

}  // namespace makedata
