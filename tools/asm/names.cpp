/*
 * Maps each resource name to its kind and index, with one name space shared by all kinds. The
 * per-kind counts grow with each accepted name, so a caller can take the count as the next free
 * index.
 */
#include "names.h"

namespace dasm {

const char* ResKindName(ResKind k) {
    switch (k) {
        case ResKind::Script:
            return "script";
        case ResKind::Object:
            return "object";
        case ResKind::Room:
            return "room";
        case ResKind::Timeline:
            return "timeline";
        case ResKind::Sprite:
            return "sprite";
        case ResKind::Background:
            return "background";
        case ResKind::Font:
            return "font";
        case ResKind::Path:
            return "path";
        case ResKind::Sound:
            return "sound";
        case ResKind::Shader:
            return "shader";
    }
    return "resource";
}

bool ResourceNames::add(const std::string& name, ResKind kind, int index) {
    if (byName_.count(name)) return false;
    byName_[name] = {kind, index};
    // Raised only after the duplicate check, so a refused name does not shift the index the next
    // resource of that kind gets.
    ++counts_[kind];
    return true;
}

std::optional<ResRef> ResourceNames::find(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return std::nullopt;
    return it->second;
}

std::optional<int> ResourceNames::find(const std::string& name, ResKind kind) const {
    // A name held by another kind gives no result, just like an unknown one.
    auto r = find(name);
    if (!r || r->kind != kind) return std::nullopt;
    return r->index;
}

int ResourceNames::count(ResKind kind) const {
    auto it = counts_.find(kind);
    return it == counts_.end() ? 0 : it->second;
}

}  // namespace dasm
