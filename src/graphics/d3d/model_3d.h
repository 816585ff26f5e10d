// 3D models: script-built lists of drawing commands kept by id. Drawing a
// model replays its commands through the primitive builder and the shapes;
// the first draw with each texture is captured into a recording, and later
// draws with that texture only draw the recording, translated.
//
// A model id indexes the model table; a destroyed model leaves a free slot
// that the next create takes. Every operation on a bad or free id does
// nothing (the loaders and savers give false).
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/d3d/model_text.h"
#include "graphics/d3d/recorder.h"

class C3DModel {
  public:
    void Clear();
    void AddCommand(const ModelCommand& command) { commands_.push_back(command); }
    void Draw(float x, float y, float z, int64_t texture);
    // The model is emptied first, even when loading then fails.
    bool LoadFromText(std::string_view data);

    const std::vector<ModelCommand>& Commands() const { return commands_; }
    int32_t RecordingCount() const { return static_cast<int32_t>(recordings_.size()); }
    const GraphicsRecorder* Recording(int32_t i) const { return recordings_[static_cast<size_t>(i)].get(); }

  private:
    void Replay(int64_t texture);

    std::vector<ModelCommand> commands_;
    std::vector<std::unique_ptr<GraphicsRecorder>> recordings_;
};

int32_t Model3D_Create();
void Model3D_Destroy(int32_t id);
void Model3D_Clear(int32_t id);
// Every model freed (shut-down and tests).
void Model3D_FreeAll();
C3DModel* Model3D_Get(int32_t id);

// Appends a command (the adders of every kind).
void Model3D_AddCommand(int32_t id, const ModelCommand& command);
void Model3D_Draw(int32_t id, float x, float y, float z, int64_t texture);

// Loads from a full path; saves to a name resolved into the save area
// (missing folders made).
bool Model3D_LoadFromFile(int32_t id, const std::string& path);
bool Model3D_SaveToFile(int32_t id, const char* saveName);
bool Model3D_LoadFromBuffer(int32_t id, int32_t buffer);
bool Model3D_SaveToBuffer(int32_t id, int32_t buffer);
