#pragma once

// Wires the report centre in: the report page, a screen for every report,
// the relayout of the open report and the delete and restore menu of the
// document histories.
void RegisterReports();
