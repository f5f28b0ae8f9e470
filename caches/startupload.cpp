#include "caches/startupload.h"

#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/database.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>

void LoadMembersAndProducts(const CacheLoadStep &step) {
    if (InUnitOfWork() || !OpenDB()) {
        Load_ZLKHCache(step);
        Load_ZLCPCache(step);
        return;
    }
    // The member load reads nothing but its rows: no options, no widgets,
    // no shared connection.
    std::atomic<std::int64_t> memberRows{0};
    std::future<void> members =
        std::async(std::launch::async, [path = DbConnection()->path(), &memberRows] {
            SqliteDatabase connection;
            connection.open(path, SqliteDatabase::OpenMode::ReadOnly);
            Members().load([&memberRows] { memberRows.fetch_add(1, std::memory_order_relaxed); }, &connection);
        });

    // The member rows read so far are stepped here, between product rows.
    std::int64_t stepped = 0;
    const auto stepMembers = [&] {
        for (const std::int64_t read = memberRows.load(std::memory_order_relaxed); stepped < read; ++stepped)
            if (step)
                step();
    };
    Load_ZLCPCache([&] {
        if (step)
            step();
        stepMembers();
    });
    while (members.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        stepMembers();
    stepMembers();
    try {
        members.get();
    } catch (const DbError &) {
        // Read again on the shared connection, which shows its message if
        // that fails too (a bar stepped twice for some rows stops at its end).
        Load_ZLKHCache(step);
    }
}

void PreparePickerTexts() {
    Members().prepareInBackground();
    Products().prepareInBackground();
}
