/*
 * Turns ds maps and lists into json-c trees for printing, and builds maps and lists from parsed
 * JSON. Writing runs through FromValue, which follows the mark bits of a value into FromMap or
 * FromList, all sharing one Visiting for open structures and the first error. Reading recurses
 * through NewMapFrom, FillMap and NewListFrom, which store nested structures in the ds tables and
 * keep their ids as marked reals. The helpers take no lock themselves: Json_MapToText and
 * Json_DecodeIntoMap hold the ds lock around them.
 */
#include "ds/json_convert.h"

#include <json-c/json.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

#include "ds/ds_structures.h"
#include "ds/ds_tables.h"
#include "ds/value_ops.h"
#include "object_runtime/js_json.h"

namespace {

constexpr size_t kMaxJsonNesting = 1000;

struct JsonPut {
    void operator()(json_object* o) const { json_object_put(o); }
};
using JsonPtr = std::unique_ptr<json_object, JsonPut>;

// Structures being converted, so a cycle ends in null; their number is the
// nesting, held to the limit of the script runtime's JSON (the conversion
// and json-c's printing recurse). error is set once a value could not be
// converted, and the conversion then gives up.
struct Visiting {
    std::set<const void*> open;
    std::string error;
    // Leave may follow only a successful Enter; otherwise it would close a structure still open
    // further out. As Leave removes it again, a list held twice side by side is written twice, and
    // only one inside itself becomes null.
    bool Enter(const void* structure) {
        if (!error.empty()) return false;
        // A thousand structures may be open at once; entering one more sets the error.
        if (open.size() >= kMaxJsonNesting) {
            error = "objects nested too deeply";
            return false;
        }
        return open.insert(structure).second;
    }
    void Leave(const void* structure) { open.erase(structure); }
};

json_object* FromValue(const KXValue& v, Visiting& visiting);

json_object* FromMap(const CDS_Map* map, Visiting& visiting) {
    if (!visiting.Enter(map)) return nullptr;
    json_object* object = json_object_new_object();
    map->ForEach([&](const CDS_MapEntry& e) {
        std::string key;
        switch (KXValue_Kind(&e.key)) {
            case VALUE_STRING:
                key = KXValue_GetString(&e.key) ? KXValue_GetString(&e.key) : "";
                break;
            case VALUE_REAL:
                // The cast drops the fraction, so keys 2.2 and 2.7 both become "2", and the later
                // one replaces the earlier in the object.
                key = std::to_string(static_cast<long long>(e.key.val));
                break;
            default:
                return;  // a key without a member name is left out
        }
        // The object takes over the child's reference. A null child prints as JSON null.
        json_object_object_add(object, key.c_str(), FromValue(e.value, visiting));
    });
    visiting.Leave(map);
    return object;
}

json_object* FromList(CDS_List* list, Visiting& visiting) {
    if (!visiting.Enter(list)) return nullptr;
    json_object* array = json_object_new_array();
    for (int i = 0; i < list->Size(); ++i) json_object_array_add(array, FromValue(*list->Get(i), visiting));
    visiting.Leave(list);
    return array;
}

json_object* FromValue(const KXValue& v, Visiting& visiting) {
    // The marks are tested before anything else, because a marked value is a real holding an id
    // and would otherwise be written as a plain number.
    if (v.kind & dsv::kMarkMap) {
        const double index = v.val;
        CDS_Map* map =
            (index >= 0 && index < DS_MapTable().Count()) ? DS_MapTable().Get(static_cast<int>(index)) : nullptr;
        return map ? FromMap(map, visiting) : nullptr;
    }
    if (v.kind & dsv::kMarkList) {
        const double index = v.val;
        CDS_List* list =
            (index >= 0 && index < DS_ListTable().Count()) ? DS_ListTable().Get(static_cast<int>(index)) : nullptr;
        return list ? FromList(list, visiting) : nullptr;
    }
    // Values without a structure mark convert as the script runtime's JSON
    // does (script objects by their enumerable properties), reporting
    // rather than throwing: a game without exception handling would end.
    if (!visiting.error.empty()) return nullptr;
    return JS_ValueToJsonReporting(&v, &visiting.error);
}

void ScalarToValue(json_object* o, KXValue* out) {
    // Leaves undefined in place of the released value before the runtime's conversion writes its
    // own.
    KXValue_Release(out);
    KXValue_SetUndefined(out);
    JS_JsonScalarToValue(o, out);
}

int NewMapFrom(json_object* o);
void FillMap(CDS_Map& map, json_object* o);

int NewListFrom(json_object* array) {
    auto list = std::make_unique<CDS_List>();
    const size_t n = json_object_array_length(array);
    for (size_t i = 0; i < n; ++i) {
        json_object* e = json_object_array_get_idx(array, i);
        KXValue v{};
        KXValue_SetReal(&v, 0);
        switch (e ? json_object_get_type(e) : json_type_null) {
            case json_type_null:
                // A null element stays as the real 0 so that later elements keep their places:
                // [1,null,3] gives 1, 0, 3. FillMap leaves null members out instead.
                break;
            case json_type_array:
                KXValue_SetReal(&v, NewListFrom(e));
                // FromValue reads this mark to write the id back as a nested list.
                v.kind |= dsv::kMarkList;
                break;
            case json_type_object:
                KXValue_SetReal(&v, NewMapFrom(e));
                v.kind |= dsv::kMarkMap;
                break;
            default:
                ScalarToValue(e, &v);
                break;
        }
        list->Add(v);
        KXValue_Release(&v);
    }
    // The slot is looked for only after the nested structures are stored, so none of them can take
    // it in between.
    const int id = DS_ListTable().FindFreeSlot();
    DS_ListTable().Store(id, list.release());
    return id;
}

void FillMap(CDS_Map& map, json_object* o) {
    json_object_object_foreach(o, name, member) {
        if (member == nullptr) continue;
        KXValue key{};
        KXValue_SetReal(&key, 0);
        KXValue_SetString(&key, name);
        KXValue v{};
        KXValue_SetReal(&v, 0);
        switch (json_object_get_type(member)) {
            case json_type_object:
                KXValue_SetReal(&v, NewMapFrom(member));
                v.kind |= dsv::kMarkMap;
                break;
            case json_type_array:
                KXValue_SetReal(&v, NewListFrom(member));
                v.kind |= dsv::kMarkList;
                break;
            default:
                ScalarToValue(member, &v);
                break;
        }
        map.Add(key, v);
        KXValue_Release(&key);
        KXValue_Release(&v);
    }
}

int NewMapFrom(json_object* o) {
    auto map = std::make_unique<CDS_Map>();
    FillMap(*map, o);
    const int id = DS_MapTable().FindFreeSlot();
    DS_MapTable().Store(id, map.release());
    return id;
}

}  // namespace

std::optional<std::string> Json_MapToText(int mapId, std::string* error) {
    DsLockGuard lock;
    CDS_Map* map = DS_MapTable().Get(mapId);
    if (map == nullptr) return std::nullopt;
    Visiting visiting;
    JsonPtr object(FromMap(map, visiting));
    // Checked before the object, since a failure deep inside still leaves an outer object, with
    // nulls where the conversion gave up.
    if (!visiting.error.empty()) {
        *error = visiting.error;
        return std::nullopt;
    }
    if (!object) return std::nullopt;
    // The text belongs to the json-c object, so it is copied before the object is released.
    return std::string(json_object_to_json_string(object.get()));
}

int Json_DecodeIntoMap(const char* text, int mapId) {
    if (text == nullptr) return -1;
    // Parsing touches no ds table and is done before the lock is taken.
    JsonPtr parsed(json_tokener_parse(text));
    if (!parsed || json_object_get_type(parsed.get()) != json_type_object) return -1;
    DsLockGuard lock;
    if (mapId < 0) return NewMapFrom(parsed.get());
    if (CDS_Map* map = DS_MapTable().Get(mapId)) FillMap(*map, parsed.get());
    return -1;
}

int Json_Decode(const char* text) {
    if (text == nullptr) return -1;
    if (std::strlen(text) >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) text += 3;
    // These two pointers only find the outermost characters; the text is wrapped with its
    // surrounding spaces.
    const char* first = text;
    while (*first && std::isspace(static_cast<unsigned char>(*first))) ++first;
    const char* last = text + std::strlen(text);
    while (last > first && std::isspace(static_cast<unsigned char>(last[-1]))) --last;
    std::string wrapped;
    // [1,2] becomes a list under "default", while 42 is put in quotes and arrives as the text
    // "42".
    if (*first == '{' && last > first && last[-1] == '}') {
        wrapped = text;
    } else if (*first == '[' && last > first && last[-1] == ']') {
        wrapped = std::string("{ \"default\" : ") + text + " }";
    } else {
        wrapped = std::string("{ \"default\" : \"") + text + "\" }";
    }
    int id = Json_DecodeIntoMap(wrapped.c_str(), -1);
    // Catches text that only looks like an object: {abc} fails to parse, then becomes the text
    // "{abc}" under "default".
    if (id < 0) id = Json_DecodeIntoMap((std::string("{ \"default\" : \"") + wrapped + "\" }").c_str(), -1);
    return id;
}
