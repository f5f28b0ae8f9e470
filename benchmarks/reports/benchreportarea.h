#pragma once

#include "platform/gridmodel.h"
#include "reportengine/reportlayouts.h"

#include <array>

// Six plain report grids as a wide window's report area lays them out,
// with the cost and both variant columns shown.
struct BenchReportArea {
    std::array<GridModel, 6> models;
    ReportLayoutContext c;
    BenchReportArea() {
        for (std::size_t i = 0; i < models.size(); ++i)
            c.grids.grids[i] = &models[i];
        c.width = 18000;
        c.height = 9000;
        c.splitterHeight = 90;
        c.seeCost = true;
        c.useSpec = true;
        c.useModel = true;
    }
};
