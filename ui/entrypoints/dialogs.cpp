/*
 * Finds a request's rules from its current kind, storing nothing.
 */
#include "ui/entrypoints/dialogs.h"

#include "core/documentkindrules.h"

const DocumentKindRules &ProductPickRequest::rules() const { return KindRulesOf(kind); }
