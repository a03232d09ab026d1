/*
 * Runs tasks on a fixed set of threads that take work from one mutex-guarded queue in submission
 * order. submit wraps each task in a packaged_task, so the caller waits on the returned future for
 * its result. Each thread passes its own index to the task it runs. The destructor sets stopping_
 * and joins; threads empty the queue before they leave.
 */
#include "engine/strong/WorkerPool.h"

#include <algorithm>

namespace ombrel::strong {

WorkerPool::WorkerPool(int threads) {
    // At least one thread, even for zero or a negative count.
    for (int i = 0; i < std::max(1, threads); ++i) {
        threads_.emplace_back([this, i] { run(i); });
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

std::future<bool> WorkerPool::submit(Task task) {
    std::packaged_task<bool(int)> packaged(std::move(task));
    std::future<bool> done = packaged.get_future();
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(packaged));
    }
    wake_.notify_one();
    return done;
}

int WorkerPool::threadsForThisMachine() {
    // hardware_concurrency may answer 0; the clamp turns that into 1 and caps any machine at 4.
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
}

void WorkerPool::run(int worker) {
    for (;;) {
        std::packaged_task<bool(int)> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Stopping with tasks still queued keeps running them, so the destructor waits for all
            // queued work; only an empty queue ends the thread.
            if (queue_.empty()) {
                return; // stopping, and nothing left to do
            }
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task(worker);
    }
}

} // namespace ombrel::strong
