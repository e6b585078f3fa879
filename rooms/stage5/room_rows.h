/*
 * Declares one function per room from 500 to 522, each giving a read-only view of that room's
 * Placement rows rather than a ready-built room. A span is a pointer and a length, so copying it
 * copies no row, and it must not be read after the rows it points to are gone.
 */
#pragma once
// The rows of the stage-5 rooms, for tests that build a room with their own
// factory.
#include <span>

#include "rooms/placement.h"

std::span<const Placement> Room500Rows();
std::span<const Placement> Room501Rows();
std::span<const Placement> Room502Rows();
std::span<const Placement> Room503Rows();
std::span<const Placement> Room504Rows();
std::span<const Placement> Room505Rows();
std::span<const Placement> Room506Rows();
std::span<const Placement> Room507Rows();
std::span<const Placement> Room508Rows();
std::span<const Placement> Room509Rows();
std::span<const Placement> Room510Rows();
std::span<const Placement> Room511Rows();
std::span<const Placement> Room512Rows();
std::span<const Placement> Room513Rows();
std::span<const Placement> Room514Rows();
std::span<const Placement> Room515Rows();
std::span<const Placement> Room516Rows();
std::span<const Placement> Room517Rows();
std::span<const Placement> Room518Rows();
std::span<const Placement> Room519Rows();
std::span<const Placement> Room520Rows();
std::span<const Placement> Room521Rows();
std::span<const Placement> Room522Rows();
