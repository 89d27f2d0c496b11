/*
 * Builds, searches and compares the values of a message: element types, arrays, records, tables,
 * stacks and queues. Comparison is by content and recursive: a value that holds a record goes on
 * to the record's fields, which are values again, and an array compares its element type before
 * its items. Tables and records keep their entries in order and are searched linearly, so no hash
 * or sort order has to be maintained. Order therefore counts in equality.
 */
#include "persistence/BinMsgValue.h"

#include <array>

namespace Persistence {

// One instance per code is built on the first call and shared by every later one, so a change
// through one pointer would show everywhere. The code indexes the array directly and must be below
// TYPE_CODE_COUNT. Only the code is set here; RecordOf and ArrayOf fill in the names, or the
// element and rank.
ElementTypePtr ElementType::Of(TypeCode code) {
    static const auto shared = [] {
        std::array<ElementTypePtr, TYPE_CODE_COUNT> types;
        for (std::size_t i = 0; i < types.size(); ++i) {
            auto type = std::make_shared<ElementType>();
            type->code = static_cast<TypeCode>(i);
            types[i] = std::move(type);
        }
        return types;
    }();
    return shared[static_cast<std::size_t>(code)];
}

ElementTypePtr ElementType::RecordOf(std::string module, std::string name) {
    auto type = std::make_shared<ElementType>();
    type->code = TypeCode::Record;
    type->module = std::move(module);
    type->name = std::move(name);
    return type;
}

ElementTypePtr ElementType::ArrayOf(ElementTypePtr element, int rank) {
    auto type = std::make_shared<ElementType>();
    type->code = TypeCode::Array;
    type->rank = rank;
    type->element = std::move(element);
    return type;
}

bool ElementType::operator==(const ElementType& other) const {
    if (code != other.code) {
        return false;
    }
    if (code == TypeCode::Record) {
        return module == other.module && name == other.name;
    }
    if (code == TypeCode::Array) {
        // Two element pointers are followed only when both are set; otherwise they match only if
        // both are null.
        bool sameElement = element && other.element ? *element == *other.element : element == other.element;
        return rank == other.rank && sameElement;
    }
    return true;
}

bool Stack::operator==(const Stack& other) const {
    return items == other.items;
}
bool Queue::operator==(const Queue& other) const {
    return items == other.items;
}

// Searches from the back, so among duplicate keys left by Append the latest wins.
const Value* Table::Find(const Value& key) const {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->first == key) {
            return &it->second;
        }
    }
    return nullptr;
}

const Value* Table::Find(std::string_view key) const {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        auto* text = it->first.As<std::string>();
        if (text && *text == key) {
            return &it->second;
        }
    }
    return nullptr;
}

Value* Table::Find(std::string_view key) {
    return const_cast<Value*>(std::as_const(*this).Find(key));
}

// Replaces the value that Find would return and keeps the stored key: with k=1, k=2 in the table,
// setting k to 3 leaves k=1, k=3.
void Table::Set(Value key, Value value) {
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->first == key) {
            it->second = std::move(value);
            return;
        }
    }
    _entries.emplace_back(std::move(key), std::move(value));
}

// Adds without looking for the key, which spares the search but lets duplicates in.
void Table::Append(Value key, Value value) {
    _entries.emplace_back(std::move(key), std::move(value));
}

// Erases every entry under the key, not just the latest, as an earlier duplicate would otherwise
// become visible to Find.
bool Table::Remove(std::string_view key) {
    auto before = _entries.size();
    std::erase_if(_entries, [&](const Entry& entry) {
        auto* text = entry.first.As<std::string>();
        return text && *text == key;
    });
    return _entries.size() != before;
}

bool Table::operator==(const Table& other) const {
    return _entries == other._entries;
}

Array Array::Of(TypeCode code, std::vector<Value> items) {
    Array array;
    array.element = ElementType::Of(code);
    // The length is taken before the items are moved out: three items give lengths {3}.
    array.lengths = {static_cast<std::int32_t>(items.size())};
    array.items = std::move(items);
    return array;
}

bool Array::operator==(const Array& other) const {
    bool sameElement = element && other.element ? *element == *other.element : element == other.element;
    return sameElement && lengths == other.lengths && items == other.items;
}

bool Value::operator==(const Value& other) const {
    if (_v.index() != other._v.index()) {
        return false;
    }
    if (auto* record = std::get_if<RecordPtr>(&_v)) {
        auto& theirs = std::get<RecordPtr>(other._v);
        if (!*record || !theirs) {
            return *record == theirs;
        }
        // The same record is equal without a walk through its fields; the variant's own comparison
        // would stop at the pointers.
        return *record == theirs || **record == *theirs;
    }
    return _v == other._v;
}

RecordPtr Record::Make(std::string module, std::string type, std::vector<std::pair<std::string, Value>> fields) {
    auto record = std::make_shared<Record>();
    record->module = std::move(module);
    record->type = std::move(type);
    record->fields = std::move(fields);
    return record;
}

// The first field of that name wins, unlike in Table, where the last does.
const Value* Record::Field(std::string_view name) const {
    for (auto& [fieldName, value] : fields) {
        if (fieldName == name) {
            return &value;
        }
    }
    return nullptr;
}

Value* Record::Field(std::string_view name) {
    return const_cast<Value*>(std::as_const(*this).Field(name));
}

bool Record::operator==(const Record& other) const {
    return module == other.module && type == other.type && fields == other.fields;
}

} // namespace Persistence
