#pragma once
// A data file the program could not use, named on standard error: the
// engine's report, which the engine's own loaders use too.
#include "engine/unusable_file.h"

using nobra::ReportUnusableFile;
