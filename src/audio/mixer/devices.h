// Device set-up shared by every output device: the speaker slots and the
// panning table derived from the output format, and the configuration
// look-ups behind the speaker layout.
#pragma once

#include <cstdint>

#include "audio/mixer/al_types.h"

void InitPanning(ALCdevice_struct* device);
// Reads "key" as "name=angle" entries (fl, fr, fc, bl, br, bc, sl, sr or
// their long names; angles in degrees, -180..180) over the default angles,
// then sorts the n slots by angle.
void ParseSpeakerLayout(const char* key, float* angles, int32_t* channels, int32_t n);
float PanPositionToAngle(int32_t position);

// The mixer keeps no configuration store: every look-up gives its default.
const char* ConfigGetString(const char* block, const char* key, const char* defaultValue);

// Parses a layout text as ParseSpeakerLayout does for its configured value.
void ParseSpeakerLayoutText(const char* key, const char* text, float* angles, int32_t* channels, int32_t n);
// Builds the panning table from sorted speaker angles (radians) and channels.
void BuildPanningTable(ALCdevice_struct* device, const float* angles, const int32_t* channels, int32_t n);
