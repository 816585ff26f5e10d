#pragma once
// One value of the ds text forms (see ds_textform.cpp for the layouts).
#include "ds/text_stream.h"
#include "values/value.h"

enum class DsValueLayout { kCurrent, kOlder, kLegacy };

// Arrays nested deeper than the readers take fail the stream (Failed()),
// and a failed stream takes no further values.
void DS_WriteValue(DsByteWriter& stream, const KXValue& value);
// Replaces `target` with the next value of the stream. False when a length or
// count in the stream is more than the bytes left can hold (the target is then
// left undefined or holding what was read so far of an array).
bool DS_ReadValue(KXValue& target, DsByteReader& stream, DsValueLayout layout);
