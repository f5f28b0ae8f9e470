#pragma once

#include "caches/cachefields.h"

// The two large caches of a start read at the same time: the members on a
// thread of their own over a read-only connection to the same file, the
// products here on the shared connection. The caches end as Load_ZLKHCache
// and Load_ZLCPCache leave them, with the same messages. step runs on this
// thread only, once for each row of either table; until the call returns,
// what it lets run (the login form's repaint) must not read the member
// cache. The code table must be loaded first. Inside a unit of work, whose
// writes only the shared connection sees, the two load one after the other.
void LoadMembersAndProducts(const CacheLoadStep &step = {});

// The two pickers' prepared texts (the party picker's over the members, the
// product picker's over the products) made on threads of their own, once
// the main window shows, so that neither the login nor a picker's first
// opening waits for them (MemberCache::prepareInBackground).
void PreparePickerTexts();
