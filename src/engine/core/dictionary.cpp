/*
 * Stores entries in insertion order in one vector and finds them by a walk or, above SMALL_SIZE,
 * through a hash index from key to place. Lookups go through find(); new keys go through add(),
 * which callers reach only after find() has failed, so keys stay distinct. Whatever moves an entry
 * must keep the index in step, since find() trusts it without looking at the entries.
 */
#include "engine/core/dictionary.h"

#include "engine/core/nested_release.h"

namespace engine {

detail::DictionaryData::~DictionaryData() {
    detail::NestedRelease release;
    for (auto& entry : entries) release.take(entry.second);
}

Dictionary::Dictionary() : data_(std::make_shared<detail::DictionaryData>()) {}

Dictionary::Dictionary(std::initializer_list<InitEntry> entries) : Dictionary() {
    data_->entries.reserve(entries.size());
    // A key listed twice keeps its first place and takes the later value.
    for (const auto& [k, v] : entries) set(k, v);
}

size_t Dictionary::find(std::string_view key) const {
    const detail::DictionaryData& data = *data_;
    if (data.entries.size() > SMALL_SIZE) {
        auto it = data.index.find(key);
        return it != data.index.end() ? it->second : NOT_FOUND;
    }
    // Keys of one length mostly differ in their first letter: that is looked at before the rest.
    const size_t length = key.size();
    for (size_t i = 0; i < data.entries.size(); ++i) {
        const std::string& k = data.entries[i].first;
        if (k.size() != length) continue;
        // The length test comes first because an empty key has no first letter to compare.
        if (length == 0 || (k[0] == key[0] && k.compare(0, length, key) == 0)) return i;
    }
    return NOT_FOUND;
}

void Dictionary::rebuild_index() {
    detail::DictionaryData& data = *data_;
    data.index.clear();
    if (data.entries.size() <= SMALL_SIZE) return;
    data.index.reserve(data.entries.size());
    for (size_t i = 0; i < data.entries.size(); ++i) data.index.emplace(data.entries[i].first, i);
}

Variant Dictionary::get(std::string_view key, const Variant& fallback) const {
    const size_t at = find(key);
    return at != NOT_FOUND ? data_->entries[at].second : fallback;
}

Variant& Dictionary::add(std::string_view key, Variant value) {
    detail::DictionaryData& data = *data_;
    // Room for a few keys at once: most maps are built key by key and stay small.
    if (data.entries.capacity() == 0) data.entries.reserve(FIRST_CAPACITY);
    data.entries.emplace_back(std::string(key), std::move(value));
    // The 33rd entry brings the index into being, so all keys are entered; from the 34th on only
    // the new one is.
    if (data.entries.size() == SMALL_SIZE + 1) {
        rebuild_index();
    } else if (data.entries.size() > SMALL_SIZE) {
        data.index.emplace(data.entries.back().first, data.entries.size() - 1);
    }
    return data.entries.back().second;
}

// The reference points into the vector, so adding or erasing a key can leave it dangling.
Variant& Dictionary::operator[](std::string_view key) {
    const size_t at = find(key);
    if (at != NOT_FOUND) return data_->entries[at].second;
    return add(key, Variant());
}

Dictionary& Dictionary::set(std::string_view key, Variant value) {
    const size_t at = find(key);
    if (at != NOT_FOUND) {
        data_->entries[at].second = std::move(value);
    } else {
        add(key, std::move(value));
    }
    return *this;
}

bool Dictionary::erase(std::string_view key) {
    const size_t at = find(key);
    if (at == NOT_FOUND) return false;
    detail::DictionaryData& data = *data_;
    data.entries.erase(data.entries.begin() + static_cast<long>(at));
    // Going from 33 entries to 32 drops the index, as find() walks again.
    if (data.entries.size() <= SMALL_SIZE) {
        data.index.clear();
    } else {
        data.index.erase(data.index.find(key));
        // Entries behind the gap moved down by one: after erasing place 5 of 40, the places 6 to
        // 39 become 5 to 38.
        for (auto& [k, i] : data.index) {
            if (i > at) --i;
        }
    }
    return true;
}

void Dictionary::clear() {
    data_->entries.clear();
    data_->index.clear();
}

std::vector<std::string> Dictionary::keys() const {
    std::vector<std::string> out;
    out.reserve(size());
    for (const auto& [k, v] : data_->entries) out.push_back(k);
    return out;
}

Array Dictionary::values() const {
    Array out;
    for (const auto& [k, v] : data_->entries) out.push_back(v);
    return out;
}

void Dictionary::merge(const Dictionary& other, bool overwrite) {
    // Both share one map, so there is nothing to add.
    if (other.data_ == data_) return;
    for (const auto& [k, v] : other) {
        if (overwrite || !has(k)) set(k, v);
    }
}

Dictionary Dictionary::duplicate(bool deep) const {
    // The keys are known to be distinct: the copy takes the entries (and the index) as they are.
    Dictionary copy;
    detail::DictionaryData& data = *copy.data_;
    data.entries.reserve(size());
    for (const auto& [k, v] : data_->entries)
        data.entries.emplace_back(k, deep ? v.duplicate(true) : v);
    // Places are the same in the copy, so the index holds for it too.
    data.index = data_->index;
    return copy;
}

bool Dictionary::operator==(const Dictionary& other) const {
    if (data_ == other.data_) return true;
    // With equal sizes and distinct keys, finding each key of one map in the other is enough; the
    // order of entries does not matter.
    if (size() != other.size()) return false;
    for (const auto& [k, v] : data_->entries) {
        const size_t at = other.find(k);
        if (at == NOT_FOUND || other.data_->entries[at].second != v) return false;
    }
    return true;
}

}  // namespace engine
