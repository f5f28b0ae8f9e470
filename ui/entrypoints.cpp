/*
 * Holds the one shared entry point set, built on first use.
 */
#include "ui/entrypoints.h"

#include "core/documentkindrules.h"

EntryPoints &Subsystems() {
    static EntryPoints entryPoints;
    return entryPoints;
}

const DocumentKindRules &ProductPickRequest::rules() const { return KindRulesOf(kind); }
