#include "ui/entrypoints.h"

EntryPoints &Subsystems() {
    static EntryPoints entryPoints;
    return entryPoints;
}
