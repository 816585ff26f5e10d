/*
 * Keeps models in a table and draws each through recordings, one per texture argument. A draw
 * looks for a matching recording and, failing that, replays the command list between the
 * recorder's start and stop to make one, then draws it at the given position. Loading and saving
 * pass the command list through the model text format, and the Model3D functions turn ids into
 * models before they forward the work.
 */
#include "graphics/d3d/model_3d.h"

#include <cmath>

#include "ds/buffer.h"
#include "graphics/graphics.h"
#include "graphics/texture_table.h"
#include "platform/save_area.h"

namespace {

std::vector<std::unique_ptr<C3DModel>>& Table() {
    static std::vector<std::unique_ptr<C3DModel>> table;
    return table;
}

// The back-end texture a texture value names now (null for none).
GR_Texture* ResolveTexture(int64_t texture) {
    // Resolved on each call, because the value may name a different back-end texture later, or
    // none; Draw compares the answer with the one stored in a recording.
    TextureRef ref;
    if (texture == -1 || !Texture_Resolve(texture, &ref)) return nullptr;
    return Texture_GetGRTexture(ref.textureId);
}

}  // namespace

// Recordings go together with the commands they were made from; if they stayed, Draw would go on
// showing the old geometry.
void C3DModel::Clear() {
    commands_.clear();
    commands_.shrink_to_fit();
    recordings_.clear();
}

bool C3DModel::LoadFromText(std::string_view data) {
    Clear();
    std::optional<std::vector<ModelCommand>> commands = ModelText_Read(data);
    if (!commands) return false;
    // The model takes the new list only once the whole text has been read; on failure it stays
    // empty.
    commands_ = std::move(*commands);
    return true;
}

void C3DModel::Draw(float x, float y, float z, int64_t texture) {
    for (auto it = recordings_.begin(); it != recordings_.end(); ++it) {
        GraphicsRecorder& r = **it;
        // The match is on the texture value the script passed. Replay runs only when no recording
        // matches or the match was just erased, so there is at most one per value.
        if (r.textureArgument != texture) continue;
        // A recording whose texture was freed or replaced since it was made
        // would draw with a texture record that is gone: it is made afresh.
        if (texture != -1 && ResolveTexture(texture) != r.texture) {
            recordings_.erase(it);
            // The erase invalidates the iterator, so the loop has to end here; no other recording
            // could match anyway.
            break;
        }
        const uint32_t drawWord = Primitive_DrawColourWord();
        if (r.recordedColour != 1u && r.recordedColour != drawWord) r.Recolour(drawWord);
        r.Draw(x, y, z);
        return;
    }
    Replay(texture);
    // Replay appends, so back() is the recording just made.
    recordings_.back()->Draw(x, y, z);
}

void C3DModel::Replay(int64_t texture) {
    auto recording = std::make_unique<GraphicsRecorder>();
    GraphicsRecorder& r = *recording;
    r.recordedColour = Primitive_DrawColourWord();
    r.textureArgument = texture;
    r.texture = ResolveTexture(texture);
    // The move hands over the pointer, not the recorder, so r stays valid. It would also stay
    // valid if the vector grew.
    recordings_.push_back(std::move(recording));
    r.Start();
    bool drawColourUsed = false;
    for (const ModelCommand& c : commands_) {
        auto f = [&c](int i) { return c.Float(i); };
        // The values read with Int here must be those ModelCommand_IsIntegerField names, since a
        // loaded integer field holds no float bits: kind 9 has its colour in value 8 in both
        // places.
        switch (c.kind) {
            case 0:
                // The clamp keeps the float inside int32 range, where the cast is defined; 2e9 is
                // below 2147483647. A NaN comes out as 2e9, because fmin returns its other
                // operand.
                Primitive_Begin(static_cast<int32_t>(std::nearbyint(std::fmax(std::fmin(f(0), 2e9f), -2e9f))), texture);
                break;
            case 1:
                Primitive_End();
                break;
            case 2:
                Primitive_Vertex(f(0), f(1), f(2));
                break;
            case 3:
                Primitive_VertexColour(f(0), f(1), f(2), static_cast<uint32_t>(c.Int(3)), f(4));
                break;
            case 4:
                Primitive_VertexTexture(f(0), f(1), f(2), f(3), f(4));
                break;
            case 5:
                Primitive_VertexTextureColour(f(0), f(1), f(2), f(3), f(4), static_cast<uint32_t>(c.Int(5)), f(6));
                break;
            case 6:
                Primitive_VertexNormal(f(0), f(1), f(2), f(3), f(4), f(5));
                break;
            case 7:
                Primitive_VertexNormalColour(f(0), f(1), f(2), f(3), f(4), f(5), static_cast<uint32_t>(c.Int(6)), f(7));
                break;
            case 8:
                Primitive_VertexNormalTexture(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7));
                break;
            case 9:
                Primitive_VertexNormalTextureColour(f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7),
                                                    static_cast<uint32_t>(c.Int(8)), f(9));
                break;
            case 10:
                // The shapes take the texture from the draw call, not from the command, so the
                // same command list serves every texture.
                Shape_DrawBlock(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7));
                break;
            case 11:
                Shape_DrawCylinder(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7), c.Int(8), c.Int(9));
                break;
            case 12:
                Shape_DrawCone(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7), c.Int(8), c.Int(9));
                break;
            case 13:
                Shape_DrawEllipsoid(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7), c.Int(8));
                break;
            case 14:
                Shape_DrawWall(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7));
                break;
            case 15:
                Shape_DrawFloor(f(0), f(1), f(2), f(3), f(4), f(5), texture, f(6), f(7));
                break;
            default:
                // Unknown kinds draw nothing, among them the -1 that the reader gives a line
                // without a readable kind.
                break;
        }
        const int32_t k = c.kind;
        if (k == 2 || k == 4 || k == 6 || k == 8 || (k >= 10 && k <= 15)) drawColourUsed = true;
    }
    if (!drawColourUsed) r.recordedColour = 0;
    // Start and Stop bracket the loop, so the recording holds this model's commands and ends
    // before Draw uses it.
    GraphicsRecorder::Stop();
}

// The lowest free slot is taken first: with 0 to 3 in use and 1 destroyed, the next id is 1. An id
// kept after its model was destroyed can therefore come to name a new model.
int32_t Model3D_Create() {
    auto& table = Table();
    for (size_t i = 0; i < table.size(); ++i)
        if (!table[i]) {
            table[i] = std::make_unique<C3DModel>();
            return static_cast<int32_t>(i);
        }
    // Capacity grows by 16 slots at a time. Growth moves only the owning pointers, so a C3DModel
    // pointer from Model3D_Get survives it.
    if (table.size() == table.capacity()) table.reserve(table.size() + 16);
    table.push_back(std::make_unique<C3DModel>());
    return static_cast<int32_t>(table.size() - 1);
}

// Gives null for an id out of range and for a freed slot alike. The table keeps ownership, so the
// pointer is good until the model is destroyed or all are freed.
C3DModel* Model3D_Get(int32_t id) {
    auto& table = Table();
    if (id < 0 || static_cast<size_t>(id) >= table.size()) return nullptr;
    return table[static_cast<size_t>(id)].get();
}

void Model3D_Destroy(int32_t id) {
    // The slot is emptied rather than erased, as erasing would shift the ids of the models after
    // it.
    if (Model3D_Get(id)) Table()[static_cast<size_t>(id)].reset();
}

void Model3D_Clear(int32_t id) {
    if (C3DModel* m = Model3D_Get(id)) m->Clear();
}

// The slots go as well, so ids start from 0 again.
void Model3D_FreeAll() { Table().clear(); }

void Model3D_AddCommand(int32_t id, const ModelCommand& command) {
    if (C3DModel* m = Model3D_Get(id)) m->AddCommand(command);
}

void Model3D_Draw(int32_t id, float x, float y, float z, int64_t texture) {
    if (C3DModel* m = Model3D_Get(id)) m->Draw(x, y, z, texture);
}

bool Model3D_LoadFromFile(int32_t id, const std::string& path) {
    C3DModel* m = Model3D_Get(id);
    if (!m) return false;
    // Cleared before the read, so an unreadable file also leaves the model empty.
    m->Clear();
    const std::optional<FileBytes> bytes = LoadSave_ReadFile(path);
    if (!bytes) return false;
    return m->LoadFromText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool Model3D_SaveToFile(int32_t id, const char* saveName) {
    C3DModel* m = Model3D_Get(id);
    if (!m) return false;
    const std::string text = ModelText_WriteFile(m->Commands());
    return LoadSave_WriteFile(saveName, text.data(), text.size());
}

bool Model3D_LoadFromBuffer(int32_t id, int32_t buffer) {
    C3DModel* m = Model3D_Get(id);
    if (!m) return false;
    m->Clear();
    const Buffer* b = Buffer_Get(buffer);
    if (!b) return false;
    // A negative size would turn into a huge size_t, so it is taken as 0. Empty data has no
    // version line, and the load then gives false.
    const auto used = static_cast<size_t>(b->UsedSize() > 0 ? b->UsedSize() : 0);
    return m->LoadFromText(std::string_view(reinterpret_cast<const char*>(b->Data()), b->Data() ? used : 0));
}

bool Model3D_SaveToBuffer(int32_t id, int32_t buffer) {
    C3DModel* m = Model3D_Get(id);
    Buffer* b = Buffer_Get(buffer);
    if (!m || !b) return false;
    const std::string text = ModelText_WriteBuffer(m->Commands());
    // Each line goes in as a string with its terminating NUL.
    size_t start = 0;
    while (start < text.size()) {
        const size_t nul = text.find('\0', start);
        const size_t end = nul == std::string::npos ? text.size() : nul;
        // The piece still carries its newline, and WriteString supplies the NUL that ended it:
        // "100\n" goes in first and the next search starts at byte 5.
        b->WriteString(text.substr(start, end - start).c_str());
        start = end + 1;
    }
    b->Seek(0, 0);
    return true;
}
