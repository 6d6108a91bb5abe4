#include "engine/core/dictionary.h"

#include "engine/core/nested_release.h"

namespace engine {

detail::DictionaryData::~DictionaryData() {
    detail::NestedRelease release;
    for (auto& entry : entries) release.take(entry.second);
}

Dictionary::Dictionary() : data_(std::make_shared<detail::DictionaryData>()) {}

Dictionary::Dictionary(std::initializer_list<Entry> entries) : Dictionary() {
    for (const auto& [k, v] : entries) set(k, v);
}

Variant Dictionary::get(const std::string& key, const Variant& fallback) const {
    auto it = data_->index.find(key);
    if (it == data_->index.end()) return fallback;
    return data_->entries[it->second].second;
}

Variant& Dictionary::operator[](const std::string& key) {
    auto it = data_->index.find(key);
    if (it != data_->index.end()) return data_->entries[it->second].second;
    data_->index.emplace(key, data_->entries.size());
    data_->entries.emplace_back(key, Variant());
    return data_->entries.back().second;
}

Dictionary& Dictionary::set(const std::string& key, Variant value) {
    (*this)[key] = std::move(value);
    return *this;
}

bool Dictionary::erase(const std::string& key) {
    auto it = data_->index.find(key);
    if (it == data_->index.end()) return false;
    size_t at = it->second;
    data_->entries.erase(data_->entries.begin() + static_cast<long>(at));
    data_->index.erase(it);
    for (auto& [k, i] : data_->index) {
        if (i > at) --i;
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
    if (other.data_ == data_) return;
    for (const auto& [k, v] : other) {
        if (overwrite || !has(k)) set(k, v);
    }
}

Dictionary Dictionary::duplicate(bool deep) const {
    Dictionary copy;
    copy.data_->entries.reserve(size());
    for (const auto& [k, v] : data_->entries) copy.set(k, deep ? v.duplicate(true) : v);
    return copy;
}

bool Dictionary::operator==(const Dictionary& other) const {
    if (data_ == other.data_) return true;
    if (size() != other.size()) return false;
    for (const auto& [k, v] : data_->entries) {
        if (!other.has(k) || other.get(k) != v) return false;
    }
    return true;
}

}  // namespace engine
