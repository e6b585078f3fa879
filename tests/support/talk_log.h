#pragma once
// The talk log lives with the runner, which answers talks the same way.
#include "tools/sim/talk_log.h"

namespace test {

using sim::ShownTalk;
using sim::TalkBlock;
using sim::TalkLog;

}  // namespace test
