// The null output: mixes at the pace of its frequency and throws the blocks
// away, so sources advance and end as they would with a sound card.
#pragma once

#include <vector>

#include "audio/mixer/al_types.h"
#include "platform/threads.h"

struct ALCdevice_null final : ALCdevice_struct {
    ALCdevice_null() = default;
    ~ALCdevice_null() override;
    void StartPlayback() override;
    void StopPlayback() override;

    // The thread's round: mixes every whole block due since base and moves
    // base on by those blocks. Gives the blocks mixed.
    uint32_t MixDueBlocks(int64_t now, int64_t& base, std::vector<unsigned char>& block);

  private:
    static uint32_t Proc(Thread* thread);
    Thread m_thread;
};
