#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace ombrel::strong {

// A few threads that run tasks in the order given; each task learns which thread runs it, so
// it can use that thread's own state. The destructor finishes the queued tasks and joins.
class WorkerPool {
public:
    using Task = std::function<bool(int worker)>;

    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int size() const { return static_cast<int>(threads_.size()); }
    std::future<bool> submit(Task task);

    // One thread for each core, but no more than the work can use.
    static int threadsForThisMachine();

private:
    void run(int worker);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<bool(int)>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace ombrel::strong
