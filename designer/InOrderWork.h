#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace designer {

// Runs work over pieces on several threads and hands the results on in the
// order the pieces came. Each of `jobs` threads makes its worker with
// `makeWorker()` and, in turn: takes the next piece with `read(Slot&)` (false
// when there is none), calls `worker(Slot&)` on it, and then `write(Slot&)`s
// every piece whose turn has come, its own and those done after it. `read` and
// `write` are each called by one thread at a time, `write` in the order the
// pieces were read, as soon as a piece and those before it are done. No thread
// waits for another to be woken before the work goes on, which matters on a
// busy machine. Slots are reused: at most 8 x jobs pieces are held at once, so
// memory does not grow with the input, and a thread held up stops the others
// only once the pieces after its own fill every slot. Threads share which
// piece comes next and which are done: a lock or two per piece.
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
    std::mutex reading, writing, state;
    std::condition_variable slotFree;
    bool ended = false;               // under `reading`
    std::uint64_t nextRead = 0;       // under `reading`
    std::uint64_t written = 0;        // under `state`
    std::vector<char> done(slots, 0); // under `state`

    // Writes the pieces whose turn has come; each thread calls it after its
    // piece is done, so that the last piece before a gap finds those after it.
    auto writeInTurn = [&] {
        std::lock_guard lock(writing);
        for (;;) {
            std::size_t slot;
            {
                std::lock_guard stateLock(state);
                slot = written % slots;
                if (!done[slot])
                    return;
            }
            write(ring[slot]); // no other thread touches the slot until it is freed
            {
                std::lock_guard stateLock(state);
                done[slot] = 0;
                ++written;
            }
            slotFree.notify_one();
        }
    };
    auto work = [&] {
        auto worker = makeWorker();
        for (;;) {
            std::uint64_t piece;
            {
                std::lock_guard lock(reading);
                if (ended)
                    return;
                piece = nextRead;
                {
                    std::unique_lock stateLock(state);
                    slotFree.wait(stateLock, [&] { return piece - written < slots; });
                }
                if (!read(ring[piece % slots])) {
                    ended = true;
                    return;
                }
                ++nextRead;
            }
            worker(ring[piece % slots]);
            {
                std::lock_guard stateLock(state);
                done[piece % slots] = 1;
            }
            writeInTurn();
        }
    };
    std::vector<std::thread> threads;
    for (unsigned j = 1; j < jobs; ++j)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace designer
