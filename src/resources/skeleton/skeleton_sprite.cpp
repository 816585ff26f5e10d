// Loading skeleton sprites, their page textures, and the sprite-side lists.
#include "resources/skeleton/skeleton_sprite.h"

#include <cmath>

#include "ds/ds_helpers.h"
#include "ds/ds_tables.h"
#include "graphics/image/image_decode.h"
#include "graphics/texture_table.h"
#include "platform/save_area.h"
#include "platform/text_copy.h"
#include "resources/loader_services.h"
#include "resources/sprite.h"
#include "values/instance.h"

namespace {

// Page images handed over by a data-file record, consumed in order by the
// page callback while the atlas is parsed; further pages reuse the last.
struct PendingPages {
    std::vector<SkeletonPageImage> pages;
    size_t next = 0;
};

// What the atlas callbacks and the posing read while a call is in
// progress: the pending pages of a record being loaded, whether page
// textures are freed (only while a sprite's own atlas is disposed: the
// one-page atlases of run-time attachments share the sprite's textures),
// and the instance being drawn or tested. Each is set for one call and put
// back after it.
struct SkeletonCallState {
    PendingPages pending;
    bool disposeTextures = false;
    CInstance* current = nullptr;
};
SkeletonCallState g_skeletonCall;

std::optional<FileBytes> ReadSaveOrProgramFile(const std::string& name) {
    if (LoadSave_SaveFileExists(name.c_str())) {
        if (auto bytes = LoadSave_ReadSaveFile(name.c_str())) return bytes;
    }
    return LoadSave_ReadBundleFile(name.c_str());
}

void LoadPage(skel::AtlasPage& page, const std::string& path) {
    if (!g_skeletonCall.pending.pages.empty()) {
        const SkeletonPageImage& img = g_skeletonCall.pending.pages[g_skeletonCall.pending.next];
        page.width = img.width;
        page.height = img.height;
        const int32_t id = Texture_CreateFromRGBA(0, 0, img.data, img.size);
        page.texture = id < 0 ? 0 : id;
        if (g_skeletonCall.pending.next + 1 < g_skeletonCall.pending.pages.size()) ++g_skeletonCall.pending.next;
        return;
    }
    const std::optional<FileBytes> bytes = ReadSaveOrProgramFile(path);
    if (!bytes || bytes->empty()) return;
    int32_t w = 0, h = 0;
    const uint8_t* pixels = PNG_Decode(bytes->data(), bytes->size(), &w, &h, false);
    if (pixels && w > 0 && h > 0) {
        const int32_t id = Texture_CreateFromRGBA(w, h, pixels, size_t(w) * size_t(h) * 4);
        page.texture = id < 0 ? 0 : id;
        page.width = w;
        page.height = h;
    }
    PNG_ReleaseDecoded();
}

void UnloadPage(skel::AtlasPage& page) {
    if (!g_skeletonCall.disposeTextures || page.texture == 0) return;
    CTexture* t = Texture_Get(page.texture);
    if (t && t->inUse) Texture_Free(page.texture);
    page.texture = 0;
}

skel::AtlasPageHost PageHost() { return skel::AtlasPageHost{LoadPage, UnloadPage}; }

void AddNames(int32_t list, const auto& items) {
    for (const auto& item : items) DSList_AddString(list, item->name.c_str());
}

}  // namespace

// ---- host ----

SkeletonHost& Skeleton_Host() {
    static SkeletonHost host;
    return host;
}

CInstance* Skeleton_CurrentInstance() { return g_skeletonCall.current; }
void Skeleton_SetCurrentInstance(CInstance* instance) { g_skeletonCall.current = instance; }

CSkeletonInstance* Skeleton_Get(CInstance* instance) {
    if (!instance) return nullptr;
    if (!instance->m_pSkeleton) {
        CSprite* s = Sprite_Data(instance->i_spriteindex);
        if (!s || s->kind != SPRITE_SKELETON || !s->skeleton || !s->skeleton->IsValid()) return nullptr;
        // The values layer holds the state by plain pointer and hands it back
        // to Skeleton_FreeInstanceState when the instance lets go of it.
        instance->m_pSkeleton = std::make_unique<CSkeletonInstance>(s->skeleton.get()).release();
    }
    return instance->m_pSkeleton;
}

bool Skeleton_FrameCount(CInstance* instance, float* frames) {
    if (!instance) return false;
    const CSprite* s = Sprite_Data(instance->i_spriteindex);
    if (!s || s->kind != SPRITE_SKELETON) return false;
    // A skeleton that did not load plays no animation: it has no frames.
    const CSkeletonInstance* state = Skeleton_Get(instance);
    *frames = state ? state->GetAnimationFrames(s, 0) : 0.0f;
    return true;
}

void Skeleton_FreeInstanceState(CInstance* instance) {
    if (!instance) return;
    std::unique_ptr<CSkeletonInstance> state(instance->m_pSkeleton);
    instance->m_pSkeleton = nullptr;
}

void Skeleton_ScaleInstanceFrame(CInstance* instance, float ratio) {
    if (instance && instance->m_pSkeleton)
        instance->m_pSkeleton->lastFrame = std::trunc(instance->m_pSkeleton->lastFrame * ratio);
}

// ---- loading ----

CSkeletonSprite::~CSkeletonSprite() {
    clipper_.reset();
    data_.reset();
    reader_.reset();
    g_skeletonCall.disposeTextures = true;
    atlas_.reset();
    g_skeletonCall.disposeTextures = false;
}

bool CSkeletonSprite::LoadFromRecord(const SkeletonRecord& record) {
    if (record.version > 2) {
        Spine_ErrorSink("unsupported skeleton format version");
        return false;
    }
    g_skeletonCall.pending.pages = record.pages;
    g_skeletonCall.pending.next = 0;
    std::string error;
    atlas_ = skel::Atlas::Parse(record.atlas, "", PageHost(), &error);
    g_skeletonCall.pending = PendingPages{};
    if (!atlas_) {
        Spine_ErrorSink(error.c_str());
        return false;
    }
    reader_ = std::make_unique<skel::SkeletonJson>(atlas_.get());
    data_ = reader_->ReadSkeletonData(record.json);
    if (!data_) {
        Spine_ErrorSink(reader_->Error().c_str());
        return false;
    }
    return true;
}

bool CSkeletonSprite::LoadFromPath(const std::string& path) {
    const size_t cut = path.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? "" : path.substr(0, cut + 1);
    std::string base = cut == std::string::npos ? path : path.substr(cut + 1);
    if (const size_t dot = base.rfind('.'); dot != std::string::npos) base.resize(dot);
    g_skeletonCall.pending = PendingPages{};
    return LoadFromFiles(base, folder);
}

bool CSkeletonSprite::LoadFromFiles(const std::string& name, const std::string& folder) {
    const std::optional<FileBytes> atlasText = ReadSaveOrProgramFile(folder + name + ".atlas");
    const std::optional<FileBytes> jsonText = ReadSaveOrProgramFile(folder + name + ".json");
    if (!atlasText || !jsonText) return false;
    std::string error;
    atlas_ = skel::Atlas::Parse(std::string_view(reinterpret_cast<const char*>(atlasText->data()), atlasText->size()),
                                folder, PageHost(), &error);
    if (!atlas_) {
        Spine_ErrorSink(error.c_str());
        return false;
    }
    if (!atlas_->Regions().empty()) {
        const skel::AtlasRegion& r = *atlas_->Regions().front();
        Loader_DebugOutput("First region name: %s, x: %d, y: %d\n", r.name.c_str(), r.x, r.y);
    }
    if (!atlas_->Pages().empty()) {
        const skel::AtlasPage& p = *atlas_->Pages().front();
        Loader_DebugOutput("First page name: %s, size: %d, %d\n", p.name.c_str(), p.width, p.height);
    }
    reader_ = std::make_unique<skel::SkeletonJson>(atlas_.get());
    data_ =
        reader_->ReadSkeletonData(std::string_view(reinterpret_cast<const char*>(jsonText->data()), jsonText->size()));
    if (data_)
        Loader_DebugOutput("Default skin name: %s\n", data_->defaultSkin ? data_->defaultSkin->Name().c_str() : "");
    else
        Loader_DebugOutput("Error: %s\n", reader_->Error().c_str());
    return data_ != nullptr;
}

int32_t CSkeletonSprite::GetPageCount() const { return atlas_ ? static_cast<int32_t>(atlas_->Pages().size()) : 0; }

int32_t CSkeletonSprite::GetPageTexture(int32_t n) const {
    if (!atlas_ || atlas_->Pages().empty()) return -1;
    const auto& pages = atlas_->Pages();
    if (n < 0 || static_cast<size_t>(n) >= pages.size()) n = 0;
    return pages[static_cast<size_t>(n)]->texture;
}

// ---- lists ----

void CSkeletonSprite::AnimationNames(int32_t list) const {
    if (!data_) return;
    for (const auto& a : data_->animations) DSList_AddString(list, a->Name().c_str());
}
void CSkeletonSprite::BoneNames(int32_t list) const {
    if (data_) AddNames(list, data_->bones);
}
void CSkeletonSprite::SkinNames(int32_t list) const {
    if (!data_) return;
    for (const auto& s : data_->skins) DSList_AddString(list, s->Name().c_str());
}
void CSkeletonSprite::SlotNames(int32_t list) const {
    if (data_) AddNames(list, data_->slots);
}

void CSkeletonSprite::SlotData(int32_t list) const {
    if (!data_) return;
    for (const auto& s : data_->slots) {
        const char* attachment = s->attachmentName.empty() ? "(none)" : s->attachmentName.c_str();
        const int map =
            DSMap_CreateWithPairs(3, "name", 0, s->name.c_str(), "bone", 0,
                                  s->boneData ? s->boneData->name.c_str() : "", "attachment", 0, attachment);
        DSList_AddMap(list, map);
    }
}

void CSkeletonSprite::SlotDataInstance(const CSkeletonInstance& state, int32_t list) {
    if (!state.skeleton) return;
    for (const auto& slot : state.skeleton->Slots()) {
        const skel::Attachment* a = slot->GetAttachment();
        const char* attachment = a ? a->Name().c_str() : "(none)";
        const skel::SlotData& d = slot->Data();
        const int map = DSMap_CreateWithPairs(3, "name", 0, d.name.c_str(), "bone", 0,
                                              d.boneData ? d.boneData->name.c_str() : "", "attachment", 0, attachment);
        DSList_AddMap(list, map);
    }
}
