#include "core/options.h"

namespace {
const Options *g_options = nullptr;
}

const Options &CurrentOptions() {
    static const PlainOptions empty;
    return g_options ? *g_options : empty;
}

void SetOptions(const Options *options) { g_options = options; }
