#pragma once
// Room 102, in front of the observer's room 103.
// Whether the door to room 103 opens, decided at entry.
bool DoorTo103Opens();
