// The table of every built-in function the engine's families may register
// (tests/data/builtin-functions.tsv: family, name, argument count, flag byte,
// each family's rows in its fixed registration order, the families in the
// order start-up registers them), and the check that holds the registry
// against it.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "vm/builtin_registry.h"

namespace builtin_table {

struct Row {
    std::string family;
    std::string name;
    std::optional<int> argc;  // absent: the count is not fixed by the table
    std::optional<int> flag;  // absent: the flag byte is not fixed by the table
    int position = 0;         // row number, the registration order
};

inline std::optional<int> Number(const std::string& field) {
    if (field.empty()) return std::nullopt;
    return std::stoi(field);
}

// Every row of the table; an unreadable table fails the calling test.
inline const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = [] {
        std::vector<Row> out;
        std::ifstream in(DRAVIK_SOURCE_DIR "/tests/data/builtin-functions.tsv");
        std::string line;
        if (!std::getline(in, line) || line != "family\tname\targc\tflag") return out;
        while (std::getline(in, line)) {
            std::vector<std::string> fields;
            std::stringstream split(line);
            for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
            fields.resize(4);
            out.push_back({fields[0], fields[1], Number(fields[2]), Number(fields[3]), static_cast<int>(out.size())});
        }
        return out;
    }();
    return rows;
}

// Every family of the table (start-up registers them in the table's order).
inline std::set<std::string> Families() {
    std::set<std::string> out;
    for (const Row& row : Rows()) out.insert(row.family);
    return out;
}

inline const Row* Find(const std::string& name) {
    static const std::map<std::string, const Row*> byName = [] {
        std::map<std::string, const Row*> out;
        for (const Row& row : Rows()) out.emplace(row.name, &row);
        return out;
    }();
    const auto found = byName.find(name);
    return found != byName.end() ? found->second : nullptr;
}

// Names the registry holds, in registration order, each name once (the
// first record of a name is the one every lookup finds).
inline std::vector<const BuiltinFunction*> Registered() {
    std::vector<const BuiltinFunction*> out;
    std::set<std::string> seen;
    for (int id = 0; id < BuiltinFunction_Count(); ++id) {
        const BuiltinFunction* record = BuiltinFunction_Get(id);
        if (seen.insert(record->name).second) out.push_back(record);
    }
    return out;
}

// Holds the registry against the table: every registered name is a row of
// one of the given families with the same argument count and flag byte, and
// the names come in the table's order. Returns the registered names.
inline std::vector<std::string> ExpectRegistryFollowsTable(const std::set<std::string>& families) {
    std::vector<std::string> names;
    EXPECT_FALSE(Rows().empty()) << "tests/data/builtin-functions.tsv is missing or malformed";
    int previous = -1;
    std::string previousName;
    for (const BuiltinFunction* record : Registered()) {
        names.emplace_back(record->name);
        const Row* row = Find(record->name);
        if (row == nullptr) {
            ADD_FAILURE() << record->name << " is registered but is no built-in of the table";
            continue;
        }
        EXPECT_TRUE(families.count(row->family)) << record->name << " belongs to the " << row->family << " family";
        if (row->argc) {
            EXPECT_EQ(record->argc, *row->argc) << "argument count of " << record->name;
        }
        if (row->flag) {
            EXPECT_EQ(record->flag, *row->flag) << "flag of " << record->name;
        }
        EXPECT_GT(row->position, previous) << record->name << " is registered after " << previousName;
        previous = row->position;
        previousName = record->name;
    }
    return names;
}

inline std::vector<std::string> ExpectRegistryFollowsTable(const std::string& family) {
    return ExpectRegistryFollowsTable(std::set<std::string>{family});
}

inline bool Contains(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

}  // namespace builtin_table
