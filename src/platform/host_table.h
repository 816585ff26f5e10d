// A host table written once. Each table's checked entries are one list,
//
//   #define DRAVIK_SOME_HOST_ENTRIES(ENTRY)
//       ENTRY(name, type)   // type: the entry's pointer type
//
// from which both the struct's members (DRAVIK_HOST_ENTRY, each empty at
// first) and its ListEmpty (DRAVIK_HOST_LIST_EMPTY, the start-up check's view
// of the table) are expanded: an entry cannot be declared without being
// checked, nor checked under another name. Members a table keeps outside its
// list (settings, entries a harness alone installs) are not checked. The
// lists are kept out of clang-format, which reads a named pointer parameter
// inside a macro as a product.
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#define DRAVIK_HOST_ENTRY(name, ...) std::type_identity_t<__VA_ARGS__> name = nullptr;

#define DRAVIK_HOST_NOTE_EMPTY(name, ...) \
    if (name == nullptr) out.push_back(std::string(table) + "." #name);

// Appends "Table.entry" to out for every entry of the list still empty.
#define DRAVIK_HOST_LIST_EMPTY(Table, LIST)                \
    void ListEmpty(std::vector<std::string>& out) const {  \
        [[maybe_unused]] const char* const table = #Table; \
        LIST(DRAVIK_HOST_NOTE_EMPTY)                       \
    }
