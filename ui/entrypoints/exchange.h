#pragma once

#include "core/unitofwork.h"
#include "core/vocabulary.h"
#include "ui/entrypoint.h"

class CaptionCounter;

// Data import tools.
struct ExchangeEntryPoints {
    // The import wizard for the list screen's records (员工资料, 商品资料,
    // 客户资料, 供货资料), modal; the rows it saved, 0 when it did not open.
    EntryPoint<int(ScreenId screen)> Frmg;
    // The login form's maintenance tools (复制数据, 删除商品名称换行,
    // KCXX扩展GX, ZLK1.Z0<300 补PY), each counting on the caption given:
    // rolled back after its failure message, unchanged after a No, saved.
    EntryPoint<SaveResult<>(CaptionCounter &caption)> Command5_Click;
    EntryPoint<SaveResult<>(CaptionCounter &caption)> Command4_Click;
    EntryPoint<SaveResult<>(CaptionCounter &caption)> Command7_Click;
    EntryPoint<SaveResult<>(CaptionCounter &caption)> Command1_Click;

    template <typename Visitor> void visit(Visitor &&v) {
        v("Frmg", Frmg);
        v("Command5_Click", Command5_Click);
        v("Command4_Click", Command4_Click);
        v("Command7_Click", Command7_Click);
        v("Command1_Click", Command1_Click);
    }
};

// The one set of them, set by the subsystem's Register function.
ExchangeEntryPoints &ExchangeEntry();
