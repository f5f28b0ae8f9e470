#pragma once

#include "core/vocabulary.h"

#include <cstdint>

// The member and supplier editor's context: the screen that opens it
// (客户资料 and 供货资料, or a quick add from 商品销售, 商品批发, 商品采购 or
// the product editor on 商品资料), the kind of party, a new one or the
// list row's party (its ID and cache index), and whether the caller's
// toolbar shows 新增, which is when the editor's 保存 shows.
struct PartyEditorRequest {
    ScreenId screen = ScreenId::Customers;
    bool supplier = false;
    std::int64_t id = 0; // 0: a new party
    int cacheIndex = 0;
    bool canSave = true;
};
