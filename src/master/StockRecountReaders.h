#pragma once
// The readers of the recount of every product beside the saves (StockRecountBeside.cpp).
#include "db/Database.h"
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace stock_recount {

// Reads for a long job on connections of their own, in threads of their own (at most `most`, each
// opens and closes its own; on `c`, one after another, where no other connection can be opened): once every reader's
// connection is open `opened` runs here (opening one can take a while: nothing is held meanwhile),
// then each reader calls `start` on its connection and `ready` runs here once every one has; then `tasks` are taken in
// order by the free readers, their results handed to `use` on this thread in the tasks' order, and
// each reader calls `end`. A failure is thrown here once the tasks before it are used; the readers
// then stop.
template <class Result>
void readBeside(db::Connection& c, size_t tasks, size_t most, const std::function<void()>& opened, const std::function<void(db::Connection&)>& start,
                const std::function<void()>& ready,
                const std::function<Result(db::Connection&, size_t)>& read, const std::function<void(size_t, Result&)>& use,
                const std::function<void(db::Connection&)>& end)
{
    const size_t readers = std::min(tasks, most);
    if (!db::canOpenAnother(c) || tasks < 2) {
        opened();
        ready();
        for (size_t i = 0; i < tasks; ++i) {
            Result r = read(c, i);
            use(i, r);
        }
        return;
    }
    std::mutex m;
    std::condition_variable changed;
    std::vector<std::optional<Result>> results(tasks);
    std::vector<std::exception_ptr> failures(tasks);
    std::exception_ptr startFailure;
    size_t next = 0, open = 0, started = 0;
    bool stop = false, go = false;
    std::vector<std::thread> threads;
    for (size_t t = 0; t < readers; ++t)
        threads.emplace_back([&] {
            std::unique_ptr<db::Connection> own;
            const auto failed = [&] {
                std::lock_guard<std::mutex> g(m);
                if (!startFailure) startFailure = std::current_exception();
                stop = true;
            };
            try {
                own = db::openAnother(c);
            } catch (...) {
                failed();
            }
            {
                std::unique_lock<std::mutex> g(m);
                ++open;
                changed.notify_all();
                changed.wait(g, [&] { return go || stop; });
            }
            try {
                if (own && !stop) start(*own);
            } catch (...) {
                failed();
            }
            {
                std::lock_guard<std::mutex> g(m);
                ++started;
                changed.notify_all();
            }
            for (;;) {
                size_t i;
                {
                    std::lock_guard<std::mutex> g(m);
                    if (stop || next == tasks) break;
                    i = next++;
                }
                std::optional<Result> got;
                std::exception_ptr failed;
                try {
                    got = read(*own, i);
                } catch (...) {
                    failed = std::current_exception();
                }
                std::lock_guard<std::mutex> g(m);
                results[i] = std::move(got);
                failures[i] = failed;
                if (failed) stop = true;
                changed.notify_all();
            }
            try {
                if (own) end(*own);
            } catch (...) {
            }
            own.reset();
        });
    std::exception_ptr failure;
    {
        std::unique_lock<std::mutex> g(m);
        changed.wait(g, [&] { return open == readers; });
        failure = startFailure;
    }
    if (!failure) {
        try {
            opened();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    {
        std::unique_lock<std::mutex> g(m);
        if (failure) stop = true;
        go = true;
        changed.notify_all();
        changed.wait(g, [&] { return started == readers; });
        if (!failure) failure = startFailure;
    }
    if (!failure) {
        try {
            ready();
        } catch (...) {
            failure = std::current_exception();
        }
    }
    for (size_t i = 0; i < tasks && !failure; ++i) {
        std::optional<Result> got;
        {
            std::unique_lock<std::mutex> g(m);
            changed.wait(g, [&] { return results[i] || failures[i] || (stop && i >= next); });
            if (failures[i]) failure = failures[i];
            else if (!results[i]) break;
            else got = std::move(results[i]);
            results[i].reset();
        }
        if (failure) break;
        try {
            use(i, *got);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    {
        std::lock_guard<std::mutex> g(m);
        stop = true;
    }
    for (std::thread& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);
}

} // namespace stock_recount
