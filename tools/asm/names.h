// Resource names known to the source before its code is encoded: the parser
// scans every declaration first, so code may name a resource declared later.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace dasm {

enum class ResKind { Script, Object, Room, Timeline, Sprite, Background, Font, Path, Sound, Shader };

const char* ResKindName(ResKind k);

struct ResRef {
    ResKind kind;
    int index;
};

class ResourceNames {
  public:
    // Adds a name; false when the name is already used by any resource.
    bool add(const std::string& name, ResKind kind, int index);
    std::optional<ResRef> find(const std::string& name) const;
    std::optional<int> find(const std::string& name, ResKind kind) const;
    int count(ResKind kind) const;

  private:
    std::map<std::string, ResRef> byName_;
    std::map<ResKind, int> counts_;
};

}  // namespace dasm
