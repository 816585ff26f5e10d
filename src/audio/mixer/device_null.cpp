/*
 * A worker thread keeps the pace of a sound card: it compares the clock with a base time, mixes
 * the whole blocks that have come due and sleeps a millisecond when there are none. StopPlayback
 * only asks the thread to end; the destructor waits until it has.
 */
#include "audio/mixer/device_null.h"

#include "audio/mixer/mixing.h"
#include "platform/clock.h"

ALCdevice_null::~ALCdevice_null() {
    m_thread.SetStop(true);
    m_thread.Join();
}

void ALCdevice_null::StartPlayback() { m_thread.Start(&Proc, this, "ALCdevice_null thread", kThreadPriorityNormal); }

void ALCdevice_null::StopPlayback() { m_thread.SetStop(true); }

uint32_t ALCdevice_null::MixDueBlocks(int64_t now, int64_t& base, std::vector<unsigned char>& block) {
    if (frequency == 0 || updateSize == 0) return 0;
    // Microseconds to frames: 50000 at 44100 Hz is 2205 frames, which holds two blocks of 1024 and
    // leaves 157 for a later round.
    int64_t due = (now - base) * static_cast<int64_t>(frequency) / 1000000;
    uint32_t mixed = 0;
    while (due >= static_cast<int64_t>(updateSize)) {
        MixData(this, block.data(), updateSize);
        AdvanceSources(this, updateSize);
        due -= updateSize;
        base += static_cast<int64_t>(static_cast<uint64_t>(updateSize) * 1000000u / frequency);
        ++mixed;
    }
    return mixed;
}

uint32_t ALCdevice_null::Proc(Thread* thread) {
    auto* device = static_cast<ALCdevice_null*>(thread->Argument());
    std::vector<unsigned char> block(static_cast<std::size_t>(device->updateSize) *
                                     FormatBytesPerSample(device->format) * FormatChannelCount(device->format));
    int64_t base = Timing_Time();
    while (!thread->ShouldStop()) {
        if (device->MixDueBlocks(Timing_Time(), base, block) == 0) ThreadSleep(1);
    }
    return 0;
}
