#pragma once
// A data file the program could not use, named on standard error. The
// program goes on with its fallback (a silent sound, no background, a talk
// that ends at once, the error scene), and whatever box it shows does not say
// which file was at fault.
#include <string_view>

namespace nobra {

// "morvetalna: cannot load PATH (WHY)". Returns false, for callers that fail
// with it.
bool ReportUnusableFile(std::string_view path, std::string_view why = "missing, unreadable or damaged");

}  // namespace nobra
