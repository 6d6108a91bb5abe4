#pragma once
// Shared string-keyed map of Variants that keeps insertion order. A key that is absent is
// distinct from a key that holds nil. Copies refer to the same map; duplicate() copies.

#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/variant.h"

namespace engine {

namespace detail {
struct DictionaryData {
    std::vector<std::pair<std::string, Variant>> entries;
    std::unordered_map<std::string, size_t> index;
    // Frees nested containers without recursion (NestedRelease).
    ~DictionaryData();
};
}  // namespace detail

class Dictionary {
public:
    using Entry = std::pair<std::string, Variant>;

    Dictionary();
    Dictionary(std::initializer_list<Entry> entries);
    explicit Dictionary(std::shared_ptr<detail::DictionaryData> data) : data_(std::move(data)) {}

    size_t size() const { return data_->entries.size(); }
    bool empty() const { return data_->entries.empty(); }
    bool has(const std::string& key) const { return data_->index.count(key) != 0; }
    // `fallback` only when the key is absent (a stored nil is returned as nil).
    Variant get(const std::string& key, const Variant& fallback = Variant()) const;
    // Inserts nil when absent.
    Variant& operator[](const std::string& key);
    Dictionary& set(const std::string& key, Variant value);
    bool erase(const std::string& key);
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
    std::shared_ptr<detail::DictionaryData> data_;
};

}  // namespace engine
