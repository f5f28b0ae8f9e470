#pragma once

#include "ui/entrypoint.h"

// Master-data editors and list screens.
struct MasterDataEntryPoints {
    EntryPoint<void()> Init_FzspGrid1;     // the product editor's variant grid set up again
    EntryPoint<void()> Init_FzspGrids;     // its size and colour lists after a code-table change

    template <typename Visitor> void visit(Visitor &&v) {
        v("Init_FzspGrid1", Init_FzspGrid1);
        v("Init_FzspGrids", Init_FzspGrids);
    }
};

// The one set of them, set by the subsystem's Register function.
MasterDataEntryPoints &MasterDataEntry();
