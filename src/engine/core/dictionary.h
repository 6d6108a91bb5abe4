#pragma once
// Shared string-keyed map of Variants that keeps insertion order. A key that is absent is
// distinct from a key that holds nil. Copies refer to the same map; duplicate() copies.
//
// Most maps hold a few dozen keys at most (payloads, results, options, contexts): up to SMALL_SIZE
// entries a key is found by walking the entries, which costs less than hashing it and allocates
// nothing; a larger map (data read from JSON) keeps a hash index of its keys besides.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/variant.h"

namespace engine {

namespace detail {
// Looks keys up by view, so a key given as a literal is never copied into a string to be found.
struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

struct DictionaryData {
    std::vector<std::pair<std::string, Variant>> entries;
    // Each key's place in `entries`; kept only while there are more than SMALL_SIZE of them.
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> index;
    // Frees nested containers without recursion (NestedRelease).
    ~DictionaryData();
};
}  // namespace detail

class Dictionary {
public:
    using Entry = std::pair<std::string, Variant>;
    // What a braced list of entries is made of: a key given as a literal is copied only into
    // the map, not first into a string of the list.
    using InitEntry = std::pair<std::string_view, Variant>;
    // Up to this many entries, keys are found without the index.
    static constexpr size_t SMALL_SIZE = 32;

    Dictionary();
    Dictionary(std::initializer_list<InitEntry> entries);
    explicit Dictionary(std::shared_ptr<detail::DictionaryData> data) : data_(std::move(data)) {}

    size_t size() const { return data_->entries.size(); }
    bool empty() const { return data_->entries.empty(); }
    bool has(std::string_view key) const { return find(key) != NOT_FOUND; }
    // `fallback` only when the key is absent (a stored nil is returned as nil).
    Variant get(std::string_view key, const Variant& fallback = Variant()) const;
    // Inserts nil when absent.
    Variant& operator[](std::string_view key);
    Dictionary& set(std::string_view key, Variant value);
    bool erase(std::string_view key);
    void clear();
    std::vector<std::string> keys() const;
    Array values() const;
    // Copies every entry of `other`; existing keys are replaced only when `overwrite`.
    void merge(const Dictionary& other, bool overwrite = false);

    std::vector<Entry>::const_iterator begin() const { return data_->entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return data_->entries.end(); }

    Dictionary duplicate(bool deep = false) const;
    bool same_as(const Dictionary& other) const { return data_ == other.data_; }
    bool operator==(const Dictionary& other) const;

    const std::shared_ptr<detail::DictionaryData>& data() const { return data_; }

private:
    static constexpr size_t NOT_FOUND = static_cast<size_t>(-1);
    static constexpr size_t FIRST_CAPACITY = 8;
    // The key's place in the entries, or NOT_FOUND.
    size_t find(std::string_view key) const;
    // Appends an entry under a key known to be absent.
    Variant& add(std::string_view key, Variant value);
    void rebuild_index();

    std::shared_ptr<detail::DictionaryData> data_;
};

}  // namespace engine
