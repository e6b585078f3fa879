#pragma once
// The runner's key scripts: one line per frame, the keys held in it as button
// names of the default assignment, key names or DIK codes, separated by
// blanks. See docs/sim.md.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// A button name, a key name ("Z", "SPACE") or a DIK code ("0x2C"); 0 when
// unknown.
int KeyOf(std::string_view word);

// The DIK codes held in each frame. False at the first word that names no
// key; `error` then says where ("line 3: unknown key FOO").
bool ParseKeyScript(std::span<const char> text, std::vector<std::vector<int>>& frames, std::string& error);

}  // namespace sim
