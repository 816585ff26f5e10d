// Game save and load: one binary stream holding the run globals, the global
// variables, the cameras, every running room and the virtual-button table.
//
//   run state: s32 version 852, game id, room, next-room code, transition
//     kind, score, show score, caption flag, text score caption, s32 lives,
//     show lives, text lives caption, f64 health, s32 show health, text
//     health caption, s32 cursor sprite, step counter, drawing enabled;
//   globals: values/variables.h (Variable_SaveGlobals);
//   cameras: s32 slot count, per slot s32 present (0/1) and a 448-byte
//     record: s32 id, six 4x4 f32 matrices (projection, view,
//     view-projection and their inverses, row by row), f32 view x, y, width,
//     height, speed x, y, border x, y, angle, s32 target, begin, end and
//     update script, s32 is-2D, dirty;
//   rooms: s32 slot count, s32 last instance id, s32 last tile id, per slot
//     s32 present (0/1) and the room's state (resources/room_save.h head,
//     world/game_save_layers.h layers, then its instances);
//   input: the virtual-button block (input/input.h).
//
// Saving happens at once. Loading is queued and carried out at the start of
// the next frame step: the whole stream is read and checked first, and only
// a sound save replaces the running game; any other is reported and changes
// nothing. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t kGameSaveVersion = 852;

// The saved-game stream of the running game; nothing, with the reason in
// *error, when a value in it could not be read back (arrays nested too
// deeply, or an array larger than the reader takes).
std::vector<uint8_t> Run_WriteSaveStream(std::string* error);
// Reads a whole stream and, when every part of it is sound, makes it the
// running game. False (the game unchanged) with the reason in *error.
bool Run_LoadSaveStream(const uint8_t* data, size_t size, size_t* consumed, std::string* error);

// game_save_buffer: writes the stream at the buffer's position. A refused
// stream (see Run_WriteSaveStream) is reported on the debug-output console
// and writes nothing, here and in game_save.
void Run_SaveGameToBuffer(int32_t bufferId);
// game_save: writes the stream as the whole file in the save area; a failed
// write is reported on the debug-output console. True when written.
bool Run_SaveGameToFile(const char* name);
// game_load_buffer: the buffer is read at the start of the next frame step.
bool Run_QueueLoadFromBuffer(int32_t bufferId);
// game_load: reads the file (save area first, then the bundle) into a new
// buffer and queues it.
void Run_LoadGameFromFile(const char* name);
// Called by the frame step before the input update.
void Run_ProcessPendingLoad();
// Forgets a queued load (game end).
void Run_ForgetPendingLoad();
