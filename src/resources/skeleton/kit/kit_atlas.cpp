// The packer's atlas text: blocks separated by blank lines; each block starts
// with a page (its file name, then "key: value" lines) and goes on with
// regions (a name line, then their own "key: value" lines). Both the older
// keys (size, orig, offset, rotate true/false) and the newer ones (bounds,
// offsets, rotate in degrees) are understood.
#include "resources/skeleton/kit/skeleton_kit.h"

#include <charconv>
#include <cstdio>

namespace skel {
namespace {

// Cuts spaces, tabs and carriage returns from both ends by narrowing the view, so nothing is
// copied and the result still points into the caller's text. LineReader splits on '\n' only, so
// this is also what removes the '\r' of a "\r\n" line ending.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Line by line over the text; never reads past its end.
class LineReader {
  public:
    explicit LineReader(std::string_view text) : text_(text) {}
    // Hands out the next line without its '\n', as a view into the text, which must outlive it.
    // "a\n\nb" gives "a", "" and "b", while a final '\n' adds no empty line after it.
    bool Next(std::string_view* line) {
        if (pos_ >= text_.size()) return false;
        const size_t end = text_.find('\n', pos_);
        const size_t stop = end == std::string_view::npos ? text_.size() : end;
        *line = text_.substr(pos_, stop - pos_);
        // Steps over the '\n'. After an unterminated last line this lands one past the size, which
        // the >= test at the top takes as the end.
        pos_ = stop + 1;
        ++number_;
        return true;
    }
    // The one-based number of the line handed out last, 0 before the first; Where() puts it in
    // error messages.
    int32_t Number() const { return number_; }

  private:
    std::string_view text_;
    size_t pos_ = 0;
    int32_t number_ = 0;
};

// Both members are views into the line that was read, so an entry is good only as long as the
// atlas text is.
struct Entry {
    std::string_view key;
    std::vector<std::string_view> values;
};

// A "key: v1, v2, ..." line; false for a line without a colon.
bool ReadEntry(std::string_view line, Entry* entry) {
    line = Trim(line);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || line.empty()) return false;
    entry->key = Trim(line.substr(0, colon));
    // The caller reuses one Entry for all lines, so values of the line before must go first.
    entry->values.clear();
    std::string_view rest = line.substr(colon + 1);
    while (true) {
        const size_t comma = rest.find(',');
        // Runs at least once, so a parsed entry has one value or more: "repeat:" yields a single
        // empty one. The readers below rely on this when they take values[0] without a size check.
        // "size: 64, 32" yields the key "size" with "64" and "32".
        entry->values.push_back(Trim(rest.substr(0, comma)));
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    return true;
}

// Accepts the text only if the number uses all of it: "12px" stops at 'p' and fails, as do an
// empty value and one too large for 32 bits.
bool ToInt(std::string_view s, int32_t* out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, *out);
    return ec == std::errc() && p == end;
}

// Exactly `count` whole numbers.
bool Ints(const Entry& e, size_t count, int32_t* out) {
    if (e.values.size() != count) return false;
    for (size_t i = 0; i < count; ++i)
        if (!ToInt(e.values[i], &out[i])) return false;
    return true;
}

// The match is exact, case included, and *f stays as it was when no name fits.
bool ParseFilter(std::string_view s, AtlasFilter* f) {
    static const struct {
        const char* name;
        AtlasFilter filter;
    } kFilters[] = {{"Nearest", AtlasFilter::Nearest},
                    {"Linear", AtlasFilter::Linear},
                    {"MipMap", AtlasFilter::MipMap},
                    {"MipMapNearestNearest", AtlasFilter::MipMapNearestNearest},
                    {"MipMapLinearNearest", AtlasFilter::MipMapLinearNearest},
                    {"MipMapNearestLinear", AtlasFilter::MipMapNearestLinear},
                    {"MipMapLinearLinear", AtlasFilter::MipMapLinearLinear}};
    for (const auto& k : kFilters)
        if (s == k.name) {
            *f = k.filter;
            return true;
        }
    return false;
}

std::string Where(const LineReader& r, std::string_view what) {
    return "Atlas line " + std::to_string(r.Number()) + ": " + std::string(what);
}

// Applies one entry to the page and returns false, with the reason in *why, only for a malformed
// size or filter. The comma operator in those returns sets the message and then yields false.
// Parse adds the line number.
bool ReadPageEntry(const Entry& e, AtlasPage& page, std::string* why) {
    if (e.key == "size") {
        int32_t v[2];
        if (!Ints(e, 2, v) || v[0] < 0 || v[1] < 0) return *why = "bad page size", false;
        page.width = v[0];
        page.height = v[1];
    } else if (e.key == "filter") {
        if (e.values.size() != 2 || !ParseFilter(e.values[0], &page.minFilter) ||
            !ParseFilter(e.values[1], &page.magFilter))
            return *why = "bad page filter", false;
    } else if (e.key == "repeat") {
        const std::string_view r = e.values[0];
        // Looks for the letters anywhere in the value: "x" repeats across only, "xy" both ways,
        // and "none" has neither letter, so both directions clamp.
        page.uWrap = r.find('x') != std::string_view::npos ? AtlasWrap::Repeat : AtlasWrap::ClampToEdge;
        page.vWrap = r.find('y') != std::string_view::npos ? AtlasWrap::Repeat : AtlasWrap::ClampToEdge;
    } else if (e.key == "pma") {
        page.premultipliedAlpha = e.values[0] == "true";
    }
    // "format" and unknown keys describe nothing the kit uses.
    return true;
}

// What was seen while reading one region, needed once its last entry is in.
struct RegionRead {
    bool hasOrig = false;
};

// Applies one entry to the region. The older and newer keys write the same fields, so if a region
// has both, the later line wins. Sizes may not be negative, but positions and offsets may.
bool ReadRegionEntry(const Entry& e, AtlasRegion& region, RegionRead& read, std::string* why) {
    int32_t v[4];
    if (e.key == "xy") {
        if (!Ints(e, 2, v)) return *why = "bad xy", false;
        region.x = v[0];
        region.y = v[1];
    } else if (e.key == "size") {
        if (!Ints(e, 2, v) || v[0] < 0 || v[1] < 0) return *why = "bad size", false;
        region.width = v[0];
        region.height = v[1];
    } else if (e.key == "bounds") {
        if (!Ints(e, 4, v) || v[2] < 0 || v[3] < 0) return *why = "bad bounds", false;
        region.x = v[0];
        region.y = v[1];
        region.width = v[2];
        region.height = v[3];
    } else if (e.key == "orig") {
        if (!Ints(e, 2, v) || v[0] < 0 || v[1] < 0) return *why = "bad orig", false;
        region.originalWidth = v[0];
        region.originalHeight = v[1];
        read.hasOrig = true;
    } else if (e.key == "offset") {
        if (!Ints(e, 2, v)) return *why = "bad offset", false;
        region.offsetX = v[0];
        region.offsetY = v[1];
    } else if (e.key == "offsets") {
        if (!Ints(e, 4, v) || v[2] < 0 || v[3] < 0) return *why = "bad offsets", false;
        region.offsetX = v[0];
        region.offsetY = v[1];
        region.originalWidth = v[2];
        region.originalHeight = v[3];
        read.hasOrig = true;
    } else if (e.key == "rotate") {
        const std::string_view r = e.values[0];
        if (r == "true") {
            region.degrees = 90;
        } else if (r == "false") {
            region.degrees = 0;
        } else if (!ToInt(r, &region.degrees) || (region.degrees != 0 && region.degrees != 90)) {
            // 180 and 270 are not produced by the packer for atlases the kit reads.
            return *why = "bad rotate", false;
        }
        // Keeps the flag in step with degrees; the texture coordinate code looks at the flag
        // alone.
        region.rotate = region.degrees == 90;
    } else if (e.key == "index") {
        if (!Ints(e, 1, v)) return *why = "bad index", false;
        region.index = v[0];
    } else if (e.key == "split" || e.key == "pad") {
        // Both keys hold four whole numbers and differ only in the list they replace.
        if (!Ints(e, 4, v)) return *why = "bad " + std::string(e.key), false;
        (e.key == "split" ? region.splits : region.pads).assign(v, v + 4);
    }
    return true;
}

// Turns the pixel rectangle into fractions of the page, so the page size must be final and above
// zero. Width and height are those of the upright image; a rotated one takes up the swapped size.
// A 30x10 region rotated at 0,0 on a 100x100 page covers 10x30 pixels, giving u2 = 0.1 and v2 =
// 0.3.
void SetUVs(AtlasRegion& r) {
    const float pw = static_cast<float>(r.page->width), ph = static_cast<float>(r.page->height);
    const int32_t w = r.rotate ? r.height : r.width, h = r.rotate ? r.width : r.height;
    r.u = static_cast<float>(r.x) / pw;
    r.v = static_cast<float>(r.y) / ph;
    r.u2 = static_cast<float>(r.x + w) / pw;
    r.v2 = static_cast<float>(r.y + h) / ph;
}

}  // namespace

// Works with one line of lookahead: the inner loops read entries until a line is none, and leave
// that line in `line` for the outer loop to judge as a blank, a page name or a region name. On
// failure the result is null and the half-built atlas is destroyed, which unloads the pages loaded
// so far.
std::unique_ptr<Atlas> Atlas::Parse(std::string_view text, const std::string& pageFolder, AtlasPageHost host,
                                    std::string* error) {
    std::unique_ptr<Atlas> atlas(new Atlas());
    atlas->host_ = std::move(host);
    LineReader reader(text);
    std::string_view line;
    bool have = reader.Next(&line);
    AtlasPage* page = nullptr;
    Entry entry;
    std::string why;
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return nullptr;
    };
    // Pages get their texture only once the whole page block is read, so that
    // the host sees the page's size, filter and wrap; their regions' texture
    // coordinates follow once the host may have set the real size.
    auto finishPage = [&]() -> bool {
        // No page is open at leading blank lines or at the second of two in a row.
        if (!page) return true;
        // Folder and name are joined as they are, so the folder has to bring its own trailing
        // separator.
        if (atlas->host_.load) atlas->host_.load(*page, pageFolder + page->name);
        // Counted before the size check, so that a page rejected there is still unloaded by the
        // destructor.
        ++atlas->loadedPages_;
        // Checked after loading because the host may supply a size the text left out. It also
        // keeps SetUVs from dividing by zero.
        if (page->width <= 0 || page->height <= 0) {
            why = "page \"" + page->name + "\" has no size";
            return false;
        }
        for (auto& r : atlas->regions_)
            if (r->page == page) SetUVs(*r);
        return true;
    };
    while (have) {
        if (Trim(line).empty()) {
            if (!finishPage()) return fail("Atlas: " + why);
            // The next line that is not blank now names a page instead of a region.
            page = nullptr;
            have = reader.Next(&line);
            continue;
        }
        if (!page) {
            auto p = std::make_unique<AtlasPage>();
            p->name = std::string(Trim(line));
            // The page lives on the heap, so this pointer and those in the regions stay valid
            // while pages_ grows.
            page = p.get();
            atlas->pages_.push_back(std::move(p));
            while ((have = reader.Next(&line)) && ReadEntry(line, &entry))
                if (!ReadPageEntry(entry, *page, &why)) return fail(Where(reader, why));
            continue;
        }
        auto region = std::make_unique<AtlasRegion>();
        region->name = std::string(Trim(line));
        region->page = page;
        RegionRead read;
        while ((have = reader.Next(&line)) && ReadEntry(line, &entry))
            if (!ReadRegionEntry(entry, *region, read, &why))
                return fail(Where(reader, why + " in region \"" + region->name + "\""));
        // Without original dimensions the image counts as untrimmed. This waits until all entries
        // are read, since the size may come on any of the region's lines.
        if (!read.hasOrig) {
            region->originalWidth = region->width;
            region->originalHeight = region->height;
        }
        atlas->regions_.push_back(std::move(region));
    }
    // The last block may end with the text instead of a blank line, so its page is finished here.
    if (!finishPage()) return fail("Atlas: " + why);
    if (atlas->pages_.empty()) return fail("Atlas: no pages");
    return atlas;
}

// Builds an atlas of one page and one region around an existing texture. The region is copied with
// its texture coordinates as given, and only its page pointer is replaced. No host is set and no
// page counted as loaded, so the destructor leaves the texture to the caller.
std::unique_ptr<Atlas> Atlas::Single(const std::string& pageName, int32_t texture, int32_t pageWidth,
                                     int32_t pageHeight, const AtlasRegion& region) {
    std::unique_ptr<Atlas> atlas(new Atlas());
    auto page = std::make_unique<AtlasPage>();
    page->name = pageName;
    page->texture = texture;
    page->width = pageWidth;
    page->height = pageHeight;
    auto r = std::make_unique<AtlasRegion>(region);
    r->page = page.get();
    atlas->pages_.push_back(std::move(page));
    atlas->regions_.push_back(std::move(r));
    return atlas;
}

Atlas::~Atlas() {
    if (!host_.unload) return;
    // Only pages that went through finishPage are unloaded. If the second page's block has a bad
    // entry, pages_ holds two but loadedPages_ is 1, and just the first is handed back.
    for (size_t i = 0; i < loadedPages_ && i < pages_.size(); ++i) host_.unload(*pages_[i]);
}

// Linear search with an exact match; of several regions with the same name, the first in the text
// is found. The atlas keeps ownership.
AtlasRegion* Atlas::FindRegion(std::string_view name) const {
    for (const auto& r : regions_)
        if (r->name == name) return r.get();
    return nullptr;
}

}  // namespace skel
