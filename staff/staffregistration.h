#pragma once

// Wires employees and attendance in: the shift schedule and the clock-in
// screen, and the shop the schedule's journal rows belong to.
void RegisterStaff();
