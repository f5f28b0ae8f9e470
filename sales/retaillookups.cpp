#include "sales/retaillookups.h"

#include "caches/employeecache.h"
#include "caches/membercache.h"
#include "core/searchwords.h"
#include "sales/scancommand.h"

int FindMemberByMobile(const QString &boxText) {
    const QString trimmed = TrimBlanks(boxText);
    if (trimmed.size() < 11)
        return 0;
    const QString wanted = trimmed.right(11);
    const MemberCache &members = Members();
    // A text of one word in upper case matches the search text without
    // making it; any other is looked for in the text itself.
    const bool oneWord = wanted == wanted.toUpper() && !wanted.contains(u' ') && !wanted.contains(u'\r') &&
                         !wanted.contains(u'\n');
    const SearchWords words(oneWord ? wanted : QString());
    for (int i = 1; i <= members.count(); ++i) {
        const MemberCacheEntry &e = members[i];
        if (e.K1 <= 0)
            continue;
        if (oneWord ? MemberMatchesSearch(words, e) : QString(e.SearchText).contains(wanted))
            return i;
    }
    return 0;
}

int FindEmployeeByCode(const QString &boxText) { return Find_ZLYGCode(TrimBlanks(boxText).mid(1, 3)); }
