#pragma once

// Wires members and loyalty in: the points of a sale, the member updates a
// save runs, the SMS notice after a sale and the member password check.
void RegisterMembers();
