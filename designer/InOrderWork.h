#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace designer {

// Runs work over pieces on several threads and hands the results on in the
// order the pieces came: `read(Slot&)` fills a slot with the next piece (false
// when there is none; called on a thread of its own), each of `jobs` threads
// makes its worker with `makeWorker()` and calls `worker(Slot&)` on the
// pieces it takes, and `write(Slot&)` is called on the calling thread for each
// piece in turn, as soon as it and those before it are done. Slots are reused:
// at most 8 x jobs pieces are held at once, so memory does not grow with the
// input, and yet a thread held up (on a busy machine) does not hold up the
// others until the pieces after its own fill every slot. Threads share only
// which piece comes next, one lock per piece.
template <class Slot, class Read, class MakeWorker, class Write>
void runInOrder(unsigned jobs, Read read, MakeWorker makeWorker, Write write) {
    if (jobs <= 1) {
        Slot slot;
        auto worker = makeWorker();
        while (read(slot)) {
            worker(slot);
            write(slot);
        }
        return;
    }
    const std::size_t slots = 8 * std::size_t{jobs};
    std::vector<Slot> ring(slots);
    std::vector<char> done(slots, 0);
    std::mutex mutex;
    // Each wakes only who waits for it: the reader, the workers, the writer.
    std::condition_variable slotFree, pieceFilled, pieceDone;
    std::uint64_t filled = 0, claimed = 0, written = 0;
    bool ended = false;

    std::thread reader([&] {
        for (std::uint64_t next = 0;; ++next) {
            {
                std::unique_lock lock(mutex);
                slotFree.wait(lock, [&] { return next - written < slots; });
            }
            // The slot is free: no other thread touches it until it is filled.
            const bool more = read(ring[next % slots]);
            {
                std::lock_guard lock(mutex);
                if (more)
                    ++filled;
                else
                    ended = true;
            }
            if (more) {
                pieceFilled.notify_one();
            } else {
                pieceFilled.notify_all();
                pieceDone.notify_one();
                return;
            }
        }
    });
    std::vector<std::thread> workers;
    for (unsigned j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            auto worker = makeWorker();
            for (;;) {
                std::uint64_t piece;
                {
                    std::unique_lock lock(mutex);
                    pieceFilled.wait(lock, [&] { return claimed < filled || ended; });
                    if (claimed == filled)
                        return;
                    piece = claimed++;
                }
                worker(ring[piece % slots]);
                {
                    std::lock_guard lock(mutex);
                    done[piece % slots] = 1;
                }
                pieceDone.notify_one();
            }
        });
    for (;;) {
        const std::size_t slot = written % slots;
        {
            std::unique_lock lock(mutex);
            pieceDone.wait(lock, [&] { return done[slot] || (ended && written == filled); });
            if (!done[slot])
                break;
        }
        write(ring[slot]);
        {
            std::lock_guard lock(mutex);
            done[slot] = 0;
            ++written;
        }
        slotFree.notify_one();
    }
    reader.join();
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace designer
