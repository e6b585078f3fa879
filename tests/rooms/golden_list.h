#pragma once
// A set-up's whole object list as text, kept in tests/rooms/golden/: one
// line per object the rows asked for (class, constructor values, the object
// passed on or switch list or door it took), then the objects stored into
// others. A list that differs from its file is written beside it as
// <name>.actual.txt; a missing file is written and the test fails, to be
// looked at and committed.
#include <string>

#include "tests/rooms/room_fixture.h"

namespace roomtest {

std::string GoldenList(const RecordingFactory& factory);

void ExpectGoldenList(const std::string& name, const std::string& list);

}  // namespace roomtest
