#pragma once
// The arrival survey of the built data set, made once for a whole test run.
//
// Every reach-rule case runs in its own process and needs the same survey,
// which builds every room in every probed state: under the sanitizers that
// is about half a minute a process. The first process to ask makes it and
// leaves it in the build tree, keyed by the map files and this test program
// itself; the others (and later runs of an unchanged build) read it back.
#include <optional>
#include <string>

#include "tools/roomcheck/room_arrivals.h"

namespace maptest {

// The survey of `BuiltMapFolder()`, as `roomcheck::SurveyArrivals` makes it.
const roomcheck::ArrivalSurvey& BuiltDataSurvey();

// The text form the cache keeps; exact, doubles included.
std::string SurveyText(const roomcheck::ArrivalSurvey& survey);
// The survey back from SurveyText's form, or nothing for a damaged one.
std::optional<roomcheck::ArrivalSurvey> SurveyFromText(const std::string& text);

}  // namespace maptest
